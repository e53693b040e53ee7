/*
 * Spellings shared by the code that writes revision sets and the code that reads them; changing
 * one changes the file format, and sets saved under the old name no longer match.
 */
#pragma once

#include <string>

// The attributes of one revision set, a "Revision" inside "Revisions".
inline const std::string kRevisionElement = "Revision";
inline const std::string kRevisionIDAttribute = "ID";
inline const std::string kRevisionNameAttribute = "Name";
inline const std::string kRevisionPageColorAttribute = "PageColor";
inline const std::string kRevisionColorAttribute = "Color";
inline const std::string kRevisionStyleAttribute = "Style";
inline const std::string kRevisionMarkAttribute = "Mark";
inline const std::string kRevisionFullAttribute = "FullRevision";
