#pragma once

#include <string>
#include <vector>

// The type identifiers under which documents are read and written: the
// maker's reverse-domain prefix and a suffix for the program's own formats,
// the public identifiers for plain text, RTF and HTML.

inline constexpr const char* kDocumentTypePrefix = "com.orvane";

extern const std::string kNativeDocumentType;     // XML script or text document
extern const std::string kTemplateDocumentType;   // XML template
extern const std::string kLegacyDocumentType;     // versions 5 to 7 binary document
extern const std::string kLegacyTemplateType;     // versions 5 to 7 binary template
extern const std::string kConverterDocumentType;  // converter format
extern const std::string kScriptNoteXMLType;      // script notes as XML
extern const std::string kLayoutTextType;         // layout text
extern const std::string kScriptBasedEditingType; // script-based-editing text
extern const std::string kTabDelimitedTextType;   // tab-delimited text
extern const std::string kPlainTextType;          // "public.plain-text"
extern const std::string kRTFType;                // "public.rtf"
extern const std::string kHTMLType;               // "public.html"
// Opened only: the factory decides what becomes of them.
extern const std::string kSecureDocumentType;     // secure binary script
extern const std::string kSpellingDictionaryType; // spelling dictionaries
extern const std::string kPhoneticDictionaryType;
extern const std::string kLexiconDictionaryType;

// Every type a document can be written in, in the order the export panel
// offers them: native, XML template, legacy binary, legacy template,
// converter format, script-note XML, HTML, RTF, plain text, layout text,
// script-based editing, tab-delimited text.
std::vector<std::string> GetWritableTypes();

bool IsNativeType(const std::string& type);
bool IsScreenplayTemplate(const std::string& type);
bool IsLegacyFileType(const std::string& type);
bool IsLegacyTemplateType(const std::string& type);

// The file-name extension of a type, without the dot ("" for an unknown
// type). Several text types share "txt".
std::string GetExtensionForType(const std::string& type);
// The type a file of that extension opens as (any case); "" when the program
// does not open such files.
std::string GetTypeForExtension(const std::string& extension);
// The name of a type in the save panel's format list.
std::string GetTypeDescription(const std::string& type);
