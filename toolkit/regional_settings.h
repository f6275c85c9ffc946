#pragma once

// The user's regional settings as the results need them.

#include <QString>

namespace quadratic {

// The decimal separator of the user's locale: its decimal point when that is one character,
// "." otherwise. Read anew on every call, so a caller that hears of a change of the settings
// picks up the new separator.
QString UserDecimalSeparator();

} // namespace quadratic
