#include "OVXMLSPParagraphNodeReader.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVStyleSheetID.h"
#include "OVXML.h"
#include "XMLScriptParagraphNames.h"

OVXMLSPParagraphNodeReader::OVXMLSPParagraphNodeReader(OVXMLText* factory, OVXML* xml,
                                                       OVSPText* text)
    : OVXMLParagraphNodeReader(factory, xml), mText(text)
{}

OVXMLSPParagraphNodeReader::~OVXMLSPParagraphNodeReader() = default;

void OVXMLSPParagraphNodeReader::ReadAttributes()
{
    OVXML& xml = GetXML();
    if (OVElementList* elements = mText->GetElementList()) {
        // A missing "Type" names no element either.
        mElement = elements->FindByName(xml.GetAttribute(kParagraphTypeAttribute));
        if (!mElement)
            mElement = elements->GetAction();
    }
    mNumber = xml.GetAttribute(kParagraphNumberAttribute);
    mBookmark = xml.GetAttribute(kParagraphBookmarkAttribute);
    mLabel = xml.GetAttribute(kParagraphLabelAttribute);
    OVXMLParagraphNodeReader::ReadAttributes();
}

void OVXMLSPParagraphNodeReader::ApplyParagraphFormat()
{
    OVSPText& text = *mText;
    const std::int32_t start = GetParagraphStart();
    const std::int32_t end = text.GetTextLength();
    if (mElement) {
        const OVStyleSheetID sheet = mElement->GetParagraphSpec().GetStyleSheetID();
        const OVRangeSpec paragraph(start, end);
        // The runs are appended at the caret, where the element's style then
        // waits for them: a run without attributes looks like its element.
        // The read's caret is no selection anyone watches: the stored one is
        // set and announced at the end.
        text.SetSelectionRange(OVRangeSpec(end, end), false);
        if (start == end)
            text.ClearFormattingBeforeSheet(paragraph, sheet);
        // Reading a file is no edit of the script to offer anyone.
        text.OVQuireText::ApplyStyleSheet(sheet, paragraph);
        if (start != end)
            text.ReselectInsertionPoint();
    }
    const auto setOnRun = [this](const std::string& value, auto setter) {
        if (value.empty())
            return;
        if (auto* run = dynamic_cast<OVSPParagraphRun*>(GetOrCreateParagraphRun()))
            (run->*setter)(value);
    };
    setOnRun(mNumber, &OVSPParagraphRun::SetNumber);
    setOnRun(mBookmark, &OVSPParagraphRun::SetBookmark);
    setOnRun(mLabel, &OVSPParagraphRun::SetLabel);
    OVXMLParagraphNodeReader::ApplyParagraphFormat();
}

OVQuireText* OVXMLSPParagraphNodeReader::GetText() const
{
    return mText;
}

std::unique_ptr<OVAbstractParagraphRun> OVXMLSPParagraphNodeReader::CreateParagraphRun() const
{
    return std::make_unique<OVSPParagraphRun>();
}
