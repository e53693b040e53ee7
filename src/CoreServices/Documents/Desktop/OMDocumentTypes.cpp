/*
 * Keeps one table that ties each document type to its extension, its description and whether it is
 * read, written or both. The lookups by type and by extension and the list of writable types all
 * walk that table, so a new type needs a constant and a row there. The yes-or-no tests compare
 * with a single constant and do not use the table.
 */
#include "OMDocumentTypes.h"

#include <array>

namespace {

// A dot joins the two parts: "ovx" gives "com.orvane.ovx".
std::string Prefixed(const char* suffix)
{
    return std::string(kDocumentTypePrefix) + "." + suffix;
}

struct TypeEntry
{
    // Refers to one of the constants below and does not copy it, so that string must outlive the
    // entry.
    const std::string& mType;
    const char* mExtension;
    const char* mDescription;
    // Files of this type are opened (the exports are written only).
    bool mReadable;
    // Documents are written in this type (secure scripts and dictionaries
    // are only opened).
    bool mWritable;
};

} // namespace

const std::string kNativeDocumentType = Prefixed("ovx");
const std::string kTemplateDocumentType = Prefixed("ovxt");
const std::string kLegacyDocumentType = Prefixed("ovr");
const std::string kLegacyTemplateType = Prefixed("ovt");
const std::string kConverterDocumentType = Prefixed("ocf");
const std::string kScriptNoteXMLType = Prefixed("scriptnote.xml");
const std::string kLayoutTextType = Prefixed("layout.text");
const std::string kScriptBasedEditingType = Prefixed("sbe.txt");
const std::string kTabDelimitedTextType = Prefixed("tabdelimited.txt");
const std::string kPlainTextType = "public.plain-text";
const std::string kRTFType = "public.rtf";
const std::string kHTMLType = "public.html";
const std::string kSecureDocumentType = Prefixed("ovs");
const std::string kSpellingDictionaryType = Prefixed("ovict");
const std::string kPhoneticDictionaryType = Prefixed("phn");
const std::string kLexiconDictionaryType = Prefixed("lex");

namespace {

// The writable types first, in their order; then the types that are only
// opened.
const std::array<TypeEntry, 16>& Types()
{
    // Built at the first call and shared from then on. The rows refer to strings that are
    // themselves built during static initialisation, so a static initialiser in another source
    // file must not look up a type. The count in the array type has to grow with each row added.
    static const std::array<TypeEntry, 16> sTypes = {{
        {kNativeDocumentType, "ovx", "Orvane Document", true, true},
        {kTemplateDocumentType, "ovxt", "Orvane Template", true, true},
        {kLegacyDocumentType, "ovr", "Orvane 5-7 Document", true, true},
        {kLegacyTemplateType, "ovt", "Orvane 5-7 Template", true, true},
        {kConverterDocumentType, "ocf", "Converter Format", true, true},
        {kScriptNoteXMLType, "xml", "Script Notes XML", false, true},
        {kHTMLType, "html", "HTML", false, true},
        {kRTFType, "rtf", "Rich Text Format (RTF)", true, true},
        {kPlainTextType, "txt", "Plain Text", true, true},
        {kLayoutTextType, "txt", "Layout Text", false, true},
        {kScriptBasedEditingType, "txt", "Script-Based Editing Text", false, true},
        {kTabDelimitedTextType, "txt", "Tab-Delimited Text", false, true},
        {kSecureDocumentType, "ovs", "Orvane Secure Document", true, false},
        {kSpellingDictionaryType, "ovict", "Spelling Dictionary", true, false},
        {kPhoneticDictionaryType, "phn", "Phonetic Dictionary", true, false},
        {kLexiconDictionaryType, "lex", "Lexicon", true, false},
    }};
    return sTypes;
}

// Null for a type without a row, the empty string included. The pointer leads into the static
// table, so it stays valid.
const TypeEntry* FindType(const std::string& type)
{
    for (const TypeEntry& entry : Types())
        if (entry.mType == type)
            return &entry;
    return nullptr;
}

} // namespace

std::vector<std::string> GetWritableTypes()
{
    std::vector<std::string> types;
    // The order of the rows is the order of the result: moving a row moves the format in the list.
    for (const TypeEntry& entry : Types())
        if (entry.mWritable)
            types.push_back(entry.mType);
    return types;
}

bool IsNativeType(const std::string& type)
{
    return type == kNativeDocumentType;
}

bool IsScreenplayTemplate(const std::string& type)
{
    return type == kTemplateDocumentType;
}

// True for the binary document only, not for its template: the two get their titles by different
// rules when they are opened.
bool IsLegacyFileType(const std::string& type)
{
    return type == kLegacyDocumentType;
}

bool IsLegacyTemplateType(const std::string& type)
{
    return type == kLegacyTemplateType;
}

std::string GetExtensionForType(const std::string& type)
{
    const TypeEntry* entry = FindType(type);
    return entry ? entry->mExtension : std::string();
}

// Lowers the case, turns "text" into "txt" and takes the first readable row. So "TEXT" gives
// "public.plain-text", while "html" and "xml" give an empty string because their rows are written
// only.
std::string GetTypeForExtension(const std::string& extension)
{
    // File names are UTF-8: only ASCII letters change case.
    std::string lower = extension;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "text")
        lower = "txt";
    // The first readable type of the extension: plain text for "txt".
    for (const TypeEntry& entry : Types())
        if (entry.mReadable && lower == entry.mExtension)
            return entry.mType;
    return {};
}

std::string GetTypeDescription(const std::string& type)
{
    const TypeEntry* entry = FindType(type);
    return entry ? entry->mDescription : std::string();
}
