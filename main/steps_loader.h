#pragma once

// Finds and loads the module «Ход решения».

#include <QString>

namespace quadratic {

class TStepsModule;

// The module's file: at a fixed place relative to the program's own folder, never in the
// current folder or anywhere a setting could point to.
QString StepsModulePath();

// Loads the module from `path`. It stays loaded until the program ends, and loading the same
// file again gives the same module. Throws a std::runtime_error whose Russian message names the
// file when it is missing, cannot be loaded or is not this program's module of this version.
TStepsModule& LoadStepsModule(const QString& path);

} // namespace quadratic
