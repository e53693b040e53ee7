#include "OVXercesXMLFactory.h"

#include "OVLightXML.h"
#include "OVXercesXML.h"
#include "XMLTextConversion.h"

#include <xercesc/util/PlatformUtils.hpp>

template <> OVXMLFactory* OVAbstractSingleton<OVXMLFactory>::Instance()
{
    return sInstance;
}

namespace {

// The one factory, installed before main; OVAbstractSingleton deletes it at
// exit.
const bool kFactoryInstalled = [] {
    OVXMLFactory::SetInstance(new OVXercesXMLFactory);
    return true;
}();

} // namespace

#if defined(__ELF__)
// A Xerces built with libcurl as its net accessor starts libcurl in its own
// start, and libcurl then starts its TLS, SSH and Kerberos libraries: well
// over a megabyte of memory for nothing, as no document is fetched through
// the library. Defined in the program, this start comes before libcurl's own
// for the library that calls it and does nothing; libcurl still starts
// itself the first time a transfer is made, and its end does nothing for a
// start that never ran.
extern "C" __attribute__((visibility("default"))) int curl_global_init(long)
{
    return 0;
}
#endif

OVXercesXMLFactory::OVXercesXMLFactory() = default;

OVXercesXMLFactory::~OVXercesXMLFactory()
{
    if (sLibraryInitialized) {
        xercesc::XMLPlatformUtils::Terminate();
        sLibraryInitialized = false;
    }
}

void OVXercesXMLFactory::InitializeLibrary()
{
    if (sLibraryInitialized)
        return;
    xercesc::XMLPlatformUtils::Initialize();
    sLibraryInitialized = true;
}

std::unique_ptr<OVXML> OVXercesXMLFactory::CreateXML()
{
    InitializeLibrary();
    return std::make_unique<OVXercesXML>();
}

std::unique_ptr<OVXML> OVXercesXMLFactory::CreateWritingXML()
{
    // Its names are checked and its errors made by the library.
    InitializeLibrary();
    return std::make_unique<OVLightXML>();
}

std::unique_ptr<OVXML> OVXercesXMLFactory::CreateReadingXML()
{
    // Parsed by the library's scanner.
    InitializeLibrary();
    return std::make_unique<OVLightXML>();
}

std::string OVXercesXMLFactory::CleanText(const std::string& text)
{
    InitializeLibrary();
    const std::u16string clean = CleanXMLText(MacRomanToXMLText(text));
    return XMLTextToMacRoman(clean.c_str());
}
