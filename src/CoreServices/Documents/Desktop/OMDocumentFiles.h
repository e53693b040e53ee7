#pragma once

#include <optional>
#include <string>

// Small file-name and file-content helpers of the document controller and
// its documents. Paths are native bytes.

// The name without its last extension; the name itself when it has none.
std::string CutAtLastDot(const std::string& name);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadDocumentFile(const std::string& path);
// The same, with the reason when nothing is read: the system's error number
// (EISDIR for a folder, EINVAL for anything else that is not a plain file).
std::optional<std::string> ReadDocumentFile(const std::string& path, int& error);
