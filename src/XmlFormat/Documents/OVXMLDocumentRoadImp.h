#pragma once

#include "OVXMLDocumentRoad.h"

// The XML format's road for the text documents of the model below it: opens
// through the document factory, saves through the XML document the factory
// makes, and offers the format's save-as format. The application installs
// it at start-up.
class OVXMLDocumentRoadImp : public OVXMLDocumentRoad
{
public:
    OVXMLDocumentRoadImp() = default;
    ~OVXMLDocumentRoadImp() override;

    std::unique_ptr<XMLDocument> OpenFile(const OVFile& file) override;
    std::unique_ptr<XMLDocument> OpenString(const std::string& text) override;
    // Throws OVException for a document the factory makes no XML document
    // of.
    std::string WriteToString(OVQuireDocument& document) override;
    OVSaveAsFormat CreateFormat() const override;
};
