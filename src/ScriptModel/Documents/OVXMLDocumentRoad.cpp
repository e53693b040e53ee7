/*
 * Keeps the one installed road in a function-local static, created on first use. Installing
 * another destroys the previous one, so pointers from Get must not be kept across it.
 */
#include "OVXMLDocumentRoad.h"

#include <utility>

namespace {

std::unique_ptr<OVXMLDocumentRoad>& InstalledRoad()
{
    static std::unique_ptr<OVXMLDocumentRoad> sRoad;
    return sRoad;
}

} // namespace

OVXMLDocumentRoad::XMLDocument::~XMLDocument() = default;

OVXMLDocumentRoad::~OVXMLDocumentRoad() = default;

void OVXMLDocumentRoad::Install(std::unique_ptr<OVXMLDocumentRoad> road)
{
    InstalledRoad() = std::move(road);
}

OVXMLDocumentRoad* OVXMLDocumentRoad::Get()
{
    return InstalledRoad().get();
}
