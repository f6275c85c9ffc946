#include "regional_settings.h"

#include <QLocale>

namespace quadratic {

namespace {

    // Qt reads the locale variables of a Unix process once, when the system locale is first
    // used, so a change announced later would bring nothing new through QLocale::system().
    // They are read here instead, in the C library's order of precedence; where none is set
    // (as on Windows) the system locale, which Qt keeps up to date there, is the answer.
    QLocale UserLocale()
    {
        for (const char* variable : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
            const QString name = qEnvironmentVariable(variable);
            if (!name.isEmpty())
                return QLocale(name);
        }
        return QLocale::system();
    }

} // namespace

QString UserDecimalSeparator()
{
    const QString point = UserLocale().decimalPoint();
    return point.size() == 1 ? point : QStringLiteral(".");
}

} // namespace quadratic
