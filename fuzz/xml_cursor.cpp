// The XML cursor: foreign bytes parsed into a document, every node visited
// and asked for what the program asks of it, and the document copied and
// written back out; and the same bytes read by the cursor documents are
// opened with, which must hold what the library's DOM holds.

#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVOStream.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "XercesLargeBlocks.h"

#include <cstdlib>
#include <string>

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

std::string Written(OVXML& xml)
{
    OVMemObject written(0, 1024);
    {
        OVOStream writer(written);
        xml.Serialize(writer);
    }
    return std::string(written.GetData(), static_cast<std::size_t>(written.GetLength()));
}

// Every node in document order as a reader sees it, and the document and a
// copy of its root as written.
std::string Read(OVXML& xml)
{
    std::string read = std::to_string(xml.CountElements());
    xml.SetCurrentNode(xml.GetRootElement());
    do {
        read += "\n" + std::to_string(xml.GetNodeType()) + " " + xml.GetNodeName() + " [" +
                xml.GetValue() + "] [" + xml.GetText() + "] [" + xml.GetAttribute("Left") + "] " +
                std::to_string(xml.HasPreviousSiblingOfType(OVXML::kTextNode));
    } while (xml.GoToNext());
    xml.SetCurrentNode(xml.GetRootElement());
    read += "\n" + Written(xml) + "\n" + Written(*xml.Clone());
    return read;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartXercesWithLargeBlocksKept();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        const std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateXML();
        const bool parsed = xml->Parse(*memory);
        {
            // One way of reading per input, the input's last byte choosing.
            // Without dropping, the library's document is the one parsed
            // above. A document the library is slow to refuse (nested
            // entities up to the expansion limit: under AddressSanitizer
            // each expansion's reader of 160 KB is mapped and unmapped) is
            // then parsed two or three times, not five.
            const bool dropping = size > 0 && (data[size - 1] & 1) != 0;
            std::unique_ptr<OVXML> dropped;
            const std::unique_ptr<OVXML> reading = OVXMLFactory::Instance()->CreateReadingXML();
            if (dropping) {
                dropped = OVXMLFactory::Instance()->CreateXML();
                dropped->DropSpaceBetweenElements({"Text"});
                reading->DropSpaceBetweenElements({"Text"});
            }
            OVXML& library = dropping ? *dropped : *xml;
            const bool read = reading->Parse(*memory);
            const bool libraryParsed = dropping ? library.Parse(*memory) : parsed;
            if (read != parsed || (libraryParsed && Read(library) != Read(*reading)))
                std::abort();
        }
        if (!parsed)
            return;
        xml->CountElements();
        const OVXMLNode root = xml->GetRootElement();
        xml->SetCurrentNode(root);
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
