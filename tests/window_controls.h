#pragma once

// The window's controls as the GUI tests find them: by the names they carry.

#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace quadratic {

template <typename Widget> Widget* Control(const QWidget* form, const char* name)
{
    return form->findChild<Widget*>(QLatin1StringView(name));
}

// The texts of the three result lines, line 1 first.
inline QStringList ResultTexts(const QWidget* form)
{
    QStringList texts;
    for (const char* name : { "StaticText1", "StaticText2", "StaticText3" })
        texts << Control<QLabel>(form, name)->text();
    return texts;
}

inline QList<bool> ResultsVisible(const QWidget* form)
{
    QList<bool> visible;
    for (const char* name : { "StaticText1", "StaticText2", "StaticText3" })
        visible << Control<QLabel>(form, name)->isVisible();
    return visible;
}

}
