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
