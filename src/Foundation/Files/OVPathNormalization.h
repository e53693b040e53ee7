#pragma once

#include <string>

// Resolves "." and ".." components of a path lexically. "/" and "\" both
// separate and stay as written; a ".." that would climb above the first
// component removes nothing. "/a/b/../c" gives "/a/c", "/a/b/.." gives "/a/".
std::string NormalizePath(const std::string& path);
