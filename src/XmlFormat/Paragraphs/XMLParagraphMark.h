#pragma once

#include <string>

// The element after a paragraph's runs that holds the font attributes in
// which the mark closing it differs from the text before it, written only
// where it differs.
inline const std::string kParagraphMarkElement = "ParagraphMark";
