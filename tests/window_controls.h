#pragma once

// A test that drives one window at a time and finds its controls by the names they carry.

#include "main.h"
#include "spin_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>

namespace quadratic {

class WindowTest : public QObject {
protected:
    template <typename Widget> Widget* control(const char* name) const
    {
        return m_form->findChild<Widget*>(QLatin1StringView(name));
    }
    QLineEdit* edit() const { return control<QLineEdit>("EditUravn"); }
    QPushButton* solveButton() const { return control<QPushButton>("butStart"); }
    TSpinEdit* spin() const { return control<TSpinEdit>("SpinEdit1"); }
    QPlainTextEdit* memo() const { return control<QPlainTextEdit>("Memo1"); }
    QWidget* clientArea() const { return control<QWidget>("ClientArea"); }

    // The texts of the three result lines, line 1 first, and whether each is shown.
    QStringList results() const
    {
        QStringList texts;
        for (const char* name : { "StaticText1", "StaticText2", "StaticText3" })
            texts << control<QLabel>(name)->text();
        return texts;
    }
    QList<bool> resultsVisible() const
    {
        QList<bool> visible;
        for (const char* name : { "StaticText1", "StaticText2", "StaticText3" })
            visible << control<QLabel>(name)->isVisible();
        return visible;
    }

    std::unique_ptr<TForm1> m_form;
};

} // namespace quadratic
