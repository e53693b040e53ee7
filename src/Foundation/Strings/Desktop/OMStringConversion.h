#pragma once

#include <QString>

#include <string>

// The one crossing between the program's Mac OS Roman text and Qt strings,
// and between native path bytes and Qt's file names.

// The Mac OS Roman form of a Qt string; a character that Mac OS Roman cannot
// hold becomes "?", the rest of the text is kept.
std::string QStringToStdString(const QString& text);
// A Qt string of Mac OS Roman text (every byte has a character).
QString StdStringToQString(const std::string& text);

// A Qt file name of native path bytes, decoded as the file system does.
QString NativePathToQString(const std::string& path);
// The native bytes of a Qt file name.
std::string QStringToNativePath(const QString& path);
