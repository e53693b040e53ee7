/*
 * Translates between file-type numbers, file-name extensions and Mac types. One constant table is
 * the source: the constructor spreads its rows over four maps, one for each direction of lookup.
 * The static methods reach the single registry through Get and pass the question to the matching
 * LookUp method. A miss is answered with a fallback value, not an exception.
 */
#include "OVFileTypeRegistry.h"

namespace {

// One file type. The constructor fills the maps from these rows alone, so a new type needs a row
// here to be found.
struct FileTypeRow
{
    OVFileType mType;
    // Lower case and without the period, the form that OVFileImp::GetFileTypeFromExtension looks
    // up.
    const char* mExtension;
    const char* mMacType;    // null when the type has none
    bool mMacTypeIdentifies; // whether a file's Mac type alone tells this type
};

// The Mac types of the two oldest formats are written but never recognised.
constexpr FileTypeRow kRows[] = {
    {kFileTypeOvav, "ovav", "OVav", false},  {kFileTypeOvavt, "ovavt", "OVat", false},
    {kFileTypeXav, "xav", "XVpG", true},     {kFileTypeXavt, "xavt", "XTpG", true},
    {kFileTypeAv, "av", "AVpG", true},       {kFileTypeOvr, "ovr", "OVpG", true},
    {kFileTypeOvx, "ovx", nullptr, false},   {kFileTypeOvs, "ovs", "OVSc", true},
    {kFileTypeOvxt, "ovxt", nullptr, false}, {kFileTypeOvt, "ovt", "sDpG", true},
    {kFileTypeKey, "key", "KEY ", true},     {kFileTypeKth, "kth", "KTH ", true},
    {kFileTypeOvict, "ovict", "DICT", true}, {kFileTypePhn, "phn", "PHON", true},
    {kFileTypeLex, "lex", "LEX ", true},     {kFileTypeOvdct, "ovdct", "UDCT", true},
    {kFileTypeThs, "ths", "THES", true},     {kFileTypeOcf, "ocf", "OCF2", true},
    {kFileTypeRtf, "rtf", "RTF ", true},     {kFileTypeTxt, "txt", "TEXT", true},
    {kFileTypeHtml, "html", "MSIE", true},   {kFileTypePdf, "pdf", "PDF ", true},
    {kFileTypeSuit, "suit", "FFIL", true},
};

} // namespace

OVFileTypeRegistry::OVFileTypeRegistry()
{
    // No number, extension or Mac type occurs in two rows. A new row must keep this, or two types
    // would compete for one key.
    for (const FileTypeRow& row : kRows) {
        mExtensionToType.emplace(row.mExtension, row.mType);
        mTypeToExtension.emplace(row.mType, row.mExtension);
        // Types such as ovx stay reachable by number and extension, but get no entry in either Mac
        // map.
        if (row.mMacType == nullptr)
            continue;
        const OVFourCharCode macType(row.mMacType);
        mTypeToMacType.emplace(row.mType, macType);
        // The flag closes one direction only: type 0 gives "OVav", but "OVav" gives
        // kFileTypeUnknown.
        if (row.mMacTypeIdentifies)
            mMacTypeToType.emplace(macType, row.mType);
    }
}

const OVFileTypeRegistry& OVFileTypeRegistry::Get()
{
    // Built at the first lookup; the language runs this initialisation once even when threads
    // arrive together. The registry is const afterwards, so lookups only read it.
    static const OVFileTypeRegistry registry;
    return registry;
}

OVFileType OVFileTypeRegistry::GetFileType(const std::string& extension)
{
    return Get().LookUpFileType(extension);
}

OVFileType OVFileTypeRegistry::GetFileType(const OVFourCharCode& macType)
{
    return Get().LookUpFileType(macType);
}

std::string OVFileTypeRegistry::GetExtension(OVFileType fileType)
{
    return Get().LookUpExtension(fileType);
}

std::string OVFileTypeRegistry::GetExtension(const OVFourCharCode& macType)
{
    return Get().LookUpExtension(macType);
}

OVFourCharCode OVFileTypeRegistry::GetMacType(OVFileType fileType)
{
    return Get().LookUpMacType(fileType);
}

OVFileType OVFileTypeRegistry::LookUpFileType(const std::string& extension) const
{
    const auto found = mExtensionToType.find(extension);
    return found == mExtensionToType.end() ? kFileTypeUnknown : found->second;
}

OVFileType OVFileTypeRegistry::LookUpFileType(const OVFourCharCode& macType) const
{
    const auto found = mMacTypeToType.find(macType);
    return found == mMacTypeToType.end() ? kFileTypeUnknown : found->second;
}

std::string OVFileTypeRegistry::LookUpExtension(OVFileType fileType) const
{
    const auto found = mTypeToExtension.find(fileType);
    // kFileTypeUnknown (26) and kFileTypeFolder (27) have no row, so both give "".
    return found == mTypeToExtension.end() ? std::string() : found->second;
}

std::string OVFileTypeRegistry::LookUpExtension(const OVFourCharCode& macType) const
{
    const auto found = mMacTypeToType.find(macType);
    // Goes through the type number: "PDF " gives 23, and 23 gives "pdf". A Mac type that does not
    // identify its file type ends at the first step with "".
    return found == mMacTypeToType.end() ? std::string() : LookUpExtension(found->second);
}

OVFourCharCode OVFileTypeRegistry::LookUpMacType(OVFileType fileType) const
{
    const auto found = mTypeToMacType.find(fileType);
    // The fallback is a code built from the number 26, not an empty one. A known type without a
    // Mac type gets it too, for example ovx (6).
    return found == mTypeToMacType.end() ? OVFourCharCode(kFileTypeUnknown) : found->second;
}
