#pragma once

#include <QString>

#include <string>

// Where the program's shipped data lies, found the same way for each kind.

// The running program's file; empty when it cannot be told.
QString GetExecutablePath();

// The folder of the shipped data called `name`: the environment variable's
// value when set, <executable folder>/../share/orvane/<name> when that
// exists (an installed program), else <executable folder>/<name> (a build
// tree). "" when the program's own file cannot be told. Native path bytes.
std::string FindProgramDataFolder(const char* environmentVariable, const char* name);
