#include "OVXMLSPEmbeddedRefNodeReader.h"

#include "OVEmbeddedRef.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "OVXMLScratchScript.h"
#include "OVXMLText.h"

#include <string>

namespace {

const std::string kEmbeddedRefParagraphElement = "Paragraph";

} // namespace

OVXMLSPEmbeddedRefNodeReader::OVXMLSPEmbeddedRefNodeReader(OVXMLText* factory, OVXML* xml,
                                                           OVSPText* host)
    : OVXMLNodeReader(factory, xml), mHostText(host)
{}

OVXMLSPEmbeddedRefNodeReader::~OVXMLSPEmbeddedRefNodeReader() = default;

void OVXMLSPEmbeddedRefNodeReader::ReadContent()
{
    OVXML& xml = GetXML();
    if (!xml.GoToChild(kEmbeddedRefParagraphElement)) {
        mResult.reset();
        return;
    }
    OVXMLScratchScript scratch(*mHostText);
    {
        OVTextLocker locker(&scratch.GetText(), false);
        // One factory for every paragraph: it knows that a paragraph was
        // started even while the text is still empty.
        const std::unique_ptr<OVXMLText> factory = scratch.CreateFactory(&xml);
        do {
            scratch.BorrowNotes();
            factory->CreateReader()->Read();
        } while (xml.GoToNextNamedSibling(kEmbeddedRefParagraphElement));
    }
    xml.GoToParent();
    MakeEmbeddedRef(scratch.GetText());
}

void OVXMLSPEmbeddedRefNodeReader::Apply()
{
    if (!mResult)
        return;
    const std::int32_t end = mHostText->GetTextLength();
    // Inserting replaces the selection, which must not take any text along.
    mHostText->Select(OVRangeSpec(end), false);
    mHostText->InsertEmbeddedRef(*mResult, OVTextPosition(end), false);
}
