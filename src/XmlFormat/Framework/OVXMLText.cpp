#include "OVXMLText.h"

#include "OVNullXMLNodeReader.h"
#include "OVQuireText.h"
#include "OVTextLocker.h"
#include "OVXML.h"
#include "OVXMLDynamicLabelNodeReader.h"
#include "OVXMLHeaderFooterNodeWriter.h"
#include "OVXMLNewNode.h"
#include "OVXMLNodeWriter.h"
#include "OVXMLParagraphMarkNodeReader.h"
#include "OVXMLReadNode.h"
#include "OVXMLTabStopsNodeReader.h"
#include "OVXMLTextNodeReader.h"
#include "OVXMLTextParagraphNodeReader.h"
#include "OVXMLTextParagraphNodeWriter.h"
#include "StViewNoticesHeld.h"
#include "UserDataItems.h"
#include "XMLHeaderFieldNames.h"
#include "XMLParagraphMark.h"
#include "XMLTabStopKinds.h"

namespace {

const std::string kSectionParagraphElement = "Paragraph";
const std::string kSectionTextElement = "Text";
const std::string kSectionHeaderElement = "Header";
const std::string kSectionFooterElement = "Footer";

} // namespace

OVXMLText::OVXMLText(OVXML* xml, OVQuireText* text) : mXML(xml), mText(text) {}

OVXMLText::~OVXMLText() = default;

std::unique_ptr<OVXMLNodeReader> OVXMLText::CreateReader()
{
    const std::string name = mXML->GetNodeName();
    if (name == kSectionParagraphElement)
        return std::make_unique<OVXMLTextParagraphNodeReader>(this, mXML, mText);
    if (name == kSectionTextElement)
        return std::make_unique<OVXMLTextNodeReader>(this, mXML, mText);
    if (name == kDynamicLabelElement)
        return std::make_unique<OVXMLDynamicLabelNodeReader>(this, mXML, mText);
    if (name == kTabstopsElement)
        return std::make_unique<OVXMLTabStopsNodeReader>(this, mXML, mText);
    if (name == kParagraphMarkElement)
        return std::make_unique<OVXMLParagraphMarkNodeReader>(this, mXML);
    // Kept elements are copied whole by their owner; their children are
    // someone else's, never text of ours: without a factory they are not
    // walked.
    if (name == kUserParagraphDataElement || name == kUserDocumentDataElement)
        return std::make_unique<OVNullXMLNodeReader>(nullptr, mXML);
    return std::make_unique<OVNullXMLNodeReader>(this, mXML);
}

std::unique_ptr<OVXMLNodeWriter> OVXMLText::CreateWriter(const OVGenericRange<int>& range)
{
    // A header's or footer's fields are written as fields, whatever the text
    // they belong to.
    const std::string name = mXML->GetNodeName();
    if (name == kSectionHeaderElement || name == kSectionFooterElement)
        return std::make_unique<OVXMLHeaderFooterNodeWriter>(mText, range, mXML);
    return std::make_unique<OVXMLTextParagraphNodeWriter>(mText, range, mXML);
}

void OVXMLText::WriteParagraphs()
{
    // The length is asked again on every pass: writers do not change the
    // text, but nothing here relies on that.
    for (std::int32_t offset = 0; offset <= mText->GetTextLength();) {
        OVGenericRange<int> paragraph = mText->GetParagraphRange(offset);
        // After a final mark the engine answers the paragraph before it.
        if (paragraph.mStart < offset)
            paragraph = OVGenericRange<int>(offset, offset);
        if (paragraph.mEnd > paragraph.mStart && mText->GetCharAt(paragraph.mEnd - 1) == '\r')
            --paragraph.mEnd;
        CreateWriter(paragraph)->Write();
        offset = paragraph.mEnd + 1;
    }
}

void OVXMLText::WriteSection(const std::string& name)
{
    OVXMLNewNode section(*mXML, name);
    WriteParagraphs();
}

void OVXMLText::ReadSection(const std::string& name)
{
    // Thousands of inserts, one redraw at most: none. Views hear of the
    // fonts and the scroll range once.
    OVTextLocker locker(mText, false);
    const StViewNoticesHeld notices(mText);
    OVXMLReadNode section(*mXML, name);
    if (!section.Exists())
        return;
    CreateReader()->Read();
}
