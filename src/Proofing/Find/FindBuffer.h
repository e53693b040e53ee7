#pragma once

#include <string>

// The find text shared by the whole process: the desktop has no find
// pasteboard, so the Find/Replace window keeps its text here when it finds,
// replaces or loses the focus, and reads it back when the program becomes
// active again.
std::string GetFindBuffer();
void SetFindBuffer(const std::string& text);
