#pragma once

#include <string>

// Rewrites the bytes 128 to 255 of a string kept in script data (names,
// markers, short texts) from the other platform's character set into Mac OS
// Roman, the way the engine converts the document text it reads. A byte with
// no counterpart becomes the engine's replacement character. The length never
// changes, embedded zero bytes included.
void ConvertHighCharacters(std::string& text);
