#pragma once

#include <QString>

#include <string>

// The one crossing between the program's Mac OS Roman text and Qt strings.

// The Mac OS Roman form of a Qt string; a character that Mac OS Roman cannot
// hold becomes "?", the rest of the text is kept.
std::string QStringToStdString(const QString& text);
// A Qt string of Mac OS Roman text (every byte has a character).
QString StdStringToQString(const std::string& text);
