#pragma once

#include "OVFileType.h"
#include "OVFourCharCode.h"

#include <map>
#include <string>

// The one table that ties file-type numbers to file-name extensions (lower
// case, no dot) and Mac file types. Fixed at build time; built on first use
// and read-only afterwards.
class OVFileTypeRegistry
{
public:
    static const OVFileTypeRegistry& Get();

    // kFileTypeUnknown when the extension is not known; no case folding, no dot.
    static OVFileType GetFileType(const std::string& extension);
    // kFileTypeUnknown when the Mac type is not known; matched by code alone.
    static OVFileType GetFileType(const OVFourCharCode& macType);
    // Empty when the type has no extension.
    static std::string GetExtension(OVFileType fileType);
    // Empty when the Mac type is not known.
    static std::string GetExtension(const OVFourCharCode& macType);
    // A bare code of kFileTypeUnknown, which matches no real Mac type, when
    // the type has no Mac type.
    static OVFourCharCode GetMacType(OVFileType fileType);

    OVFileType LookUpFileType(const std::string& extension) const;
    OVFileType LookUpFileType(const OVFourCharCode& macType) const;
    std::string LookUpExtension(OVFileType fileType) const;
    std::string LookUpExtension(const OVFourCharCode& macType) const;
    OVFourCharCode LookUpMacType(OVFileType fileType) const;

    OVFileTypeRegistry(const OVFileTypeRegistry&) = delete;
    OVFileTypeRegistry& operator=(const OVFileTypeRegistry&) = delete;

private:
    OVFileTypeRegistry();

    std::map<std::string, OVFileType> mExtensionToType;
    std::map<OVFileType, std::string> mTypeToExtension;
    std::map<OVFileType, OVFourCharCode> mTypeToMacType;
    std::map<OVFourCharCode, OVFileType> mMacTypeToType;
};
