/*
 * Passes each request on to the shared document factory and keeps no state of its own. Opening
 * hands the factory's answer straight back, null included, so the caller must test it; saving has
 * no null to return and throws instead.
 */
#include "OVXMLDocumentRoadImp.h"

#include "OVException.h"
#include "OVQuireDocument.h"
#include "OVXMLDocument.h"
#include "OVXMLDocumentFactory.h"
#include "OVXMLFormat.h"

OVXMLDocumentRoadImp::~OVXMLDocumentRoadImp() = default;

std::unique_ptr<OVXMLDocumentRoad::XMLDocument> OVXMLDocumentRoadImp::OpenFile(const OVFile& file)
{
    return OVXMLDocumentFactory::Instance()->OpenFile(file);
}

std::unique_ptr<OVXMLDocumentRoad::XMLDocument>
OVXMLDocumentRoadImp::OpenString(const std::string& text)
{
    return OVXMLDocumentFactory::Instance()->OpenString(text);
}

std::string OVXMLDocumentRoadImp::WriteToString(OVQuireDocument& document)
{
    const std::unique_ptr<OVXMLDocument> xml =
        OVXMLDocumentFactory::Instance()->CreateXMLDocument(&document);
    if (!xml)
        throw OVException("This kind of document cannot be saved as XML", 0);
    // The XML document lives only for this call; the caller gets the finished text by value.
    return xml->WriteToString();
}

OVSaveAsFormat OVXMLDocumentRoadImp::CreateFormat() const
{
    return OVSaveAsFormat(new OVXMLFormat);
}
