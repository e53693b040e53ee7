#pragma once

#include <string>

// The attributes of a script "Paragraph" beside its formats: its element
// and its scene number, bookmark and label.
inline const std::string kParagraphTypeAttribute = "Type";
inline const std::string kParagraphNumberAttribute = "Number";
inline const std::string kParagraphBookmarkAttribute = "Bookmark";
inline const std::string kParagraphLabelAttribute = "Label";
