#pragma once

#include "OVXMLFactory.h"

// Makes cursors over the Xerces-C DOM. The library is started on first use
// and ended when the factory goes at exit; no cursor may outlive it.
class OVXercesXMLFactory : public OVXMLFactory
{
public:
    OVXercesXMLFactory();
    ~OVXercesXMLFactory() override;

    std::unique_ptr<OVXML> CreateXML() override;
    // An OVLightXML.
    std::unique_ptr<OVXML> CreateWritingXML() override;
    // An OVLightXML, which the library's scanner fills.
    std::unique_ptr<OVXML> CreateReadingXML() override;
    std::string CleanText(const std::string& text) override;

    // Starts the library unless it runs already.
    static void InitializeLibrary();
    static bool IsLibraryInitialized() { return sLibraryInitialized; }

private:
    inline static bool sLibraryInitialized = false;
};
