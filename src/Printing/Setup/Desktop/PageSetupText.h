#pragma once

#include <QString>

// A text of the page set-up sheets from the program's string table.
QString PageSetupText(const char* key);
