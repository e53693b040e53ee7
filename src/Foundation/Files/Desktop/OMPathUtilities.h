#pragma once

#include <string>

// Path handling shared by the file and folder implementations. Paths are the
// platform's native bytes (UTF-8 on the desktop) and are never converted. A
// location is kept as an absolute path without a trailing "/" (the root is
// "/"); "" stands for no location.

// The path made absolute against the current folder, trailing separators
// removed; "" stays "".
std::string MakeLocationPath(const std::string& path);
// The location with the name appended as one component; "" when the
// location is "" (a name is never joined onto nothing).
std::string AppendPathComponent(const std::string& location, const std::string& name);
// The location without its last component; "" for "" and for the root.
std::string DeleteLastPathComponent(const std::string& location);
// The last component; "" for "" and the root itself for "/".
std::string GetLastPathComponent(const std::string& location);
// The text of a "file://" URL as a location path, percent escapes decoded;
// false when the text is not a file URL.
bool FileURLToPath(const std::string& text, std::string& path);
