#pragma once

#include <cstdint>
#include <string>

// How the saved document names the kinds of tab stop.

inline const std::string kTabstopsElement = "Tabstops";
inline const std::string kTabstopElement = "Tabstop";

// "Left", "Center", "Right", "Decimal" for 1 to 4; empty for any other kind.
std::string TabStopKindToString(std::int32_t kind);
// The kind of exactly one of those four names; 0 for anything else.
std::int32_t StringToTabStopKind(const std::string& text);
