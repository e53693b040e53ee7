// The XML document factory's road from foreign bytes to a document: parsing
// without anything fetched from outside, the checks of the root, the size and
// the depth, and the document made for the root's type; then what the
// program asks of a document before it reads one; then a text document read
// into a rich-text document, every section of it (page layout, header and
// footer, content, watermark, spelling lists, window state, text state, user
// data), or a script document into a script with every section of a script,
// and written back as a save would.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVXML.h"
#include "OVXMLDocument.h"
#include "OVXMLDocumentFactory.h"
#include "TextPlatformSupport.h"
#include "XMLDocumentRoot.h"
#include "XercesLargeBlocks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartXercesWithLargeBlocksKept();
    StartApplicationAndTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = TextOf(data, size);
    RunReader([&] {
        OVXMLDocumentFactory* factory = OVXMLDocumentFactory::Instance();
        const std::unique_ptr<OVXMLDocument> document = factory->OpenString(text);
        if (document) {
            document->GetDocumentType();
            document->GetVersion();
            document->IsTemplate();
            GetXMLDocumentVersion(document->GetXML());
            document->GetXML().CountElements();
        }
        OVXMLDocumentFactory::IsTextXMLString(text);
        OVXMLDocumentFactory::IsScriptXMLString(text);
        if (!document)
            return;
        if (document->GetDocumentType() == "Text") {
            OVRTDocument opened(nullptr);
            document->ReadDocument(&opened, "fuzz");
            factory->CreateXMLDocument(&opened)->WriteToString();
        } else if (document->GetDocumentType() == "Script") {
            OVSPDocument opened(nullptr);
            document->ReadDocument(&opened, "fuzz");
            factory->CreateXMLDocument(&opened)->WriteToString();
        }
    });
    return 0;
}
