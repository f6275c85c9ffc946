#pragma once

// A test that drives one window at a time and finds its controls by the names they carry.

#include "main.h"
#include "spin_edit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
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

    // Opens a fresh window from a scratch directory of its own, as the program starts in its
    // folder; `placePicture` puts what the test wants under the name fon.bmp there, by default a
    // copy of the shipped picture. True once the window is shown and active.
    bool openWindow(
        const std::function<bool(const QString& picturePath)>& placePicture = CopyShippedPicture)
    {
        m_form.reset();
        if (m_startDirectory.isEmpty())
            m_startDirectory = QDir::currentPath();
        m_directory = std::make_unique<QTemporaryDir>();
        if (!placePicture(m_directory->filePath(QStringLiteral("fon.bmp")))
            || !QDir::setCurrent(m_directory->path()))
            return false;
        m_form = std::make_unique<TForm1>();
        m_form->show();
        return QTest::qWaitForWindowActive(m_form.get());
    }

    // Destroys the window and goes back to the directory the test started in.
    void closeWindow()
    {
        m_form.reset();
        QDir::setCurrent(m_startDirectory);
        m_directory.reset();
    }

    static bool CopyShippedPicture(const QString& path)
    {
        return QFile::copy(QUADRATIC_ASSETS_DIR "/fon.bmp", path);
    }

    std::unique_ptr<TForm1> m_form;

private:
    QString m_startDirectory;
    std::unique_ptr<QTemporaryDir> m_directory;
};

} // namespace quadratic
