#pragma once

#include <QFont>
#include <QSizeF>

#include <string>

// The size of Mac OS Roman text drawn in the font on screen: the width of
// its widest line and the height of all its lines. A return, a line feed or
// both together break a line.
QSizeF CalcSizeWithFont(const std::string& text, const QFont& font);
