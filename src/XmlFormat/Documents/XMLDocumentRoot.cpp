/*
 * Looks up the version on the root element, then puts the cursor back on the node its caller was
 * reading.
 */
#include "XMLDocumentRoot.h"

#include "OVNumberText.h"
#include "OVXML.h"
#include "OVXMLDocument.h"

int GetXMLDocumentVersion(OVXML& xml)
{
    const OVXMLNode current = xml.GetCurrentNode();
    if (current == nullptr)
        return OVXMLDocument::kWrittenVersion;
    xml.SetCurrentNode(xml.GetRootElement());
    const int version = StringToInt(xml.GetAttribute(kXMLVersionAttribute));
    xml.SetCurrentNode(current);
    return version;
}
