// The paragraphs of a text document: the bytes parsed by the XML cursor, the
// "Content" section read into a rich text (paragraphs, runs, their formats,
// tab stops and paragraph user data) and the "HeaderAndFooter" section into
// a header manager (flags, starting page, texts with their fields), then
// both written back, as saving the document would.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVHeaderMgr.h"
#include "OVOStream.h"
#include "OVRTText.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLHeaderAndFooterNode.h"
#include "OVXMLText.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        const std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateXML();
        if (!xml->Parse(*memory))
            return;
        OVRTText text(nullptr, nullptr, nullptr);
        OVXMLText(xml.get(), &text).ReadSection("Content");
        OVHeaderMgr headers;
        OVXMLHeaderAndFooterNode(xml.get(), &headers).Read();

        const std::unique_ptr<OVXML> out = OVXMLFactory::Instance()->CreateXML();
        out->CreateDocument("Orvane");
        OVXMLText(out.get(), &text).WriteSection("Content");
        OVXMLHeaderAndFooterNode(out.get(), &headers).Write();
        OVMemObject written(0, 1024);
        OVOStream stream(written);
        out->Serialize(stream);
    });
    return 0;
}
