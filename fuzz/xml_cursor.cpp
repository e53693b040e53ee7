// The XML cursor: foreign bytes parsed into a document, every node visited
// and asked for what the program asks of it, and the document copied and
// written back out.

#include "FuzzSupport.h"
#include "OVOStream.h"
#include "OVXML.h"
#include "OVXMLFactory.h"

namespace {

void VisitNode(OVXML& xml)
{
    const std::string name = xml.GetNodeName();
    xml.GetNodeType();
    xml.GetText();
    xml.GetValue();
    xml.HasAttribute("X");
    xml.GetAttribute("Left");
    xml.GetIntAttribute("Width");
    xml.HasPreviousSiblingOfType(OVXML::kTextNode);
    xml.HasPreviousSibling(name);
    // Finds the node itself, leaving the cursor where it is.
    xml.FindSibling(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        const std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateXML();
        if (!xml->Parse(*memory))
            return;
        xml->CountElements();
        const OVXMLNode root = xml->GetRootElement();
        do {
            VisitNode(*xml);
        } while (xml->GoToNext());

        xml->SetCurrentNode(root);
        const std::unique_ptr<OVXML> copy = xml->Clone();
        OVMemObject written(0, 1024);
        OVOStream writer(written);
        copy->Serialize(writer);
    });
    return 0;
}
