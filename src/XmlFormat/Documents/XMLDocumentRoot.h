#pragma once

#include <string>

class OVXML;

// The root element of the program's XML documents and its attributes.
inline const std::string kXMLRootName = "Orvane";
inline const std::string kXMLVersionAttribute = "Version";
inline const std::string kXMLDocumentTypeAttribute = "DocumentType";
inline const std::string kXMLTemplateAttribute = "Template";
inline const std::string kXMLScriptDocumentType = "Script";
inline const std::string kXMLTextDocumentType = "Text";

// The "Version" of the cursor's document, for the readers that must tell
// older files apart: -1 when it is not a number, the version written when
// the cursor holds no document. The cursor does not move.
int GetXMLDocumentVersion(OVXML& xml);
