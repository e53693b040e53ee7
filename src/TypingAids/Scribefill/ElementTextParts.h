#pragma once

#include <string>

// Single parts cut out of a paragraph's text, keeping its case. To trim is
// to remove tabs, returns and blanks; trimRight asks for the right end too.

// The text before the first "(" (all of it without one), trimmed on the left.
std::string CharacterNamePart(const std::string& text, bool trimRight);
// From the last "(" to the end, empty without one; trimmed on the left.
std::string CharacterExtensionPart(const std::string& text, bool trimRight);
// The first word; with trimRight, trailing characters that are neither
// letters nor digits go, unless the word has no letter or digit at all.
std::string SceneIntroPart(const std::string& text, bool trimRight);
// After the first blank, from its first letter or digit, cut before the last
// " -"; empty when the text has no blank or starts with one.
std::string SceneLocationPart(const std::string& text, bool trimRight);
// After the last " -", from its first letter or digit; empty without " -".
std::string SceneTimePart(const std::string& text);
// A transition's text.
std::string TrimmedText(const std::string& text, bool trimRight);

// A length in points as eighths of the paper's height, rounded up: "0",
// "3/8", "2", "1 1/8".
std::string PageEighthsText(int length);
// The same for a paper of that height.
std::string PageEighthsText(int length, int paperHeight);
