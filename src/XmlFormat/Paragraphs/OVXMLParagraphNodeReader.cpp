#include "OVXMLParagraphNodeReader.h"

#include "OVAbstractParagraphDataMgr.h"
#include "OVAbstractParagraphRun.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "OVXMLParagraphAttributes.h"
#include "OVXMLText.h"
#include "OVXMLUserDataCollection.h"
#include "ParagraphObjects.h"
#include "UserDataItems.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

const std::string kReadParagraphElement = "Paragraph";

void GiveMarkTheFormatOfObjectBefore(OVQuireText& text)
{
    // Text put in after an object takes the format before the object, never
    // the object's own; a writer gives a mark the format of the character
    // before it, the object's, and says only how the mark differs from it.
    const std::int32_t end = text.GetTextLength();
    if (end < 2 || !text.GetEmbeddedRefAt(OVTextPosition(end - 2)).GetHandle())
        return;
    OVFontDesc object = text.GetFontDesc(OVRangeSpec(end - 2, end - 1));
    object.SetAdornmentStyleValid(false);
    text.OVQuireText::ApplyFontDesc(object, OVRangeSpec(end - 1, end), 0);
}

} // namespace

OVXMLParagraphNodeReader::OVXMLParagraphNodeReader(OVXMLText* factory, OVXML* xml)
    : OVXMLNodeReader(factory, xml)
{}

OVXMLParagraphNodeReader::~OVXMLParagraphNodeReader() = default;

void OVXMLParagraphNodeReader::Read()
{
    OVXMLNodeReader::Read();
    ReadUserData();
}

void OVXMLParagraphNodeReader::ReadAttributes()
{
    OVXMLParagraphAttributes(&GetXML()).Read(mParagraphDesc);
}

void OVXMLParagraphNodeReader::Apply()
{
    StartParagraph();
    ApplyParagraphFormat();
    ClearCarriedTabstops();
}

void OVXMLParagraphNodeReader::StartParagraph()
{
    OVQuireText& text = *GetText();
    // The factory also knows of paragraphs read inside elements it does not
    // know, which are no siblings of this one.
    const bool earlier = GetXML().HasPreviousSibling(kReadParagraphElement) ||
                         (GetFactory() && GetFactory()->HasStartedParagraph());
    if (text.GetTextLength() > 0 || earlier) {
        text.InsertTextAt("\r", OVTextPosition(text.GetTextLength()));
        GiveMarkTheFormatOfObjectBefore(text);
        // The mark took the format the text ends in, unless the paragraph
        // before gave it its own. Reading a file is no edit to offer anyone.
        if (GetFactory())
            if (const std::optional<OVFontDesc> mark = GetFactory()->TakeMarkFormat()) {
                const std::int32_t end = text.GetTextLength();
                text.OVQuireText::ApplyFontDesc(*mark, OVRangeSpec(end - 1, end), 0);
            }
    }
    if (GetFactory())
        GetFactory()->SetStartedParagraph();
    // Either after the new mark or, in an empty text, at 0.
    mStart = text.GetTextLength();
}

void OVXMLParagraphNodeReader::ApplyParagraphFormat()
{
    OVQuireText& text = *GetText();
    text.SetParagraphSpec(mParagraphDesc, OVRangeSpec(mStart, text.GetTextLength()));
}

void OVXMLParagraphNodeReader::ClearCarriedTabstops()
{
    OVQuireText& text = *GetText();
    // Most scripts hold no tab stop at all, and reading the paragraph's
    // was a pass over its format runs per paragraph.
    if (!text.MayHaveTabstops())
        return;
    const OVRangeSpec paragraph(mStart, text.GetTextLength());
    for (const OVTabstop& tab : text.GetTabstops(paragraph)) {
        OVTabstop none = tab;
        none.SetType(0);
        text.SetTabstop(none, paragraph);
    }
}

OVAbstractParagraphRun* OVXMLParagraphNodeReader::GetParagraphRun() const
{
    OVAbstractParagraphDataMgr* manager = GetText()->GetParagraphDataMgr();
    if (!manager)
        return nullptr;
    OVAbstractParagraphRun* run = manager->FindRunAt(mStart);
    // A run that starts before belongs to an earlier paragraph.
    if (run && run->GetRange().mStart != mStart)
        return nullptr;
    return run;
}

OVAbstractParagraphRun* OVXMLParagraphNodeReader::GetOrCreateParagraphRun()
{
    if (OVAbstractParagraphRun* run = GetParagraphRun())
        return run;
    OVAbstractParagraphDataMgr* manager = GetText()->GetParagraphDataMgr();
    if (!manager)
        return nullptr;
    manager->SetRunData(*CreateParagraphRun(), mStart);
    return GetParagraphRun();
}

void OVXMLParagraphNodeReader::ReadUserData()
{
    OVXML& xml = GetXML();
    if (!xml.GoToChild(kUserParagraphDataElement))
        return;
    xml.GoToParent();
    OVAbstractParagraphRun* run = GetOrCreateParagraphRun();
    // A text that keeps no paragraph data drops it.
    if (!run)
        return;
    OVXMLUserDataCollection& collection = *run->GetUserData();
    const std::size_t before = collection.GetCount();
    ReadUserDataElements(xml, GetFactory(), collection, kUserParagraphDataElement);

    // The file's offsets leave the paragraph's embedded objects out.
    OVQuireText& text = *GetText();
    const auto objects = FindParagraphObjects(text, {mStart, text.GetTextLength()});
    for (std::size_t i = before; i < collection.GetCount(); ++i) {
        OVXML& item = *collection.GetItem(i);
        item.SetCurrentNode(item.GetRootElement());
        MapUserDataOffsets(item, objects, false);
    }
}
