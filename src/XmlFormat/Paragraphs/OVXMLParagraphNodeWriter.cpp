#include "OVXMLParagraphNodeWriter.h"

#include "Examine.h"
#include "OVAbstractParagraphDataMgr.h"
#include "OVAbstractParagraphRun.h"
#include "OVFontDesc.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLParagraphAttributes.h"
#include "OVXMLQuireTextNodeWriter.h"
#include "OVXMLUserDataCollection.h"
#include "ParagraphObjects.h"
#include "QuireStyleInfo.h"
#include "QuireStyleWalker.h"
#include "UserDataItems.h"
#include "XMLFontAttributes.h"
#include "XMLParagraphMark.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const std::string kWrittenParagraphElement = "Paragraph";

constexpr std::int32_t kParagraphWriterWalkStyles = 0;

} // namespace

OVXMLParagraphNodeWriter::OVXMLParagraphNodeWriter(OVXML* xml, const OVGenericRange<int>& range)
    : OVXMLNodeWriter(xml, kWrittenParagraphElement), mRange(range)
{}

OVXMLParagraphNodeWriter::~OVXMLParagraphNodeWriter() = default;

void OVXMLParagraphNodeWriter::Write()
{
    WriteAttributes();
    WriteChildren();
}

std::unique_ptr<OVXMLNodeWriter>
OVXMLParagraphNodeWriter::CreateTextWriter(const OVGenericRange<int>& range)
{
    return std::make_unique<OVXMLQuireTextNodeWriter>(GetText(), range, &GetXML());
}

std::unique_ptr<OVXMLNodeWriter>
OVXMLParagraphNodeWriter::CreateObjectWriter(const OVQuireParagraph& styleRun)
{
    // In a plain text an object is written as its text.
    return std::make_unique<OVXMLQuireTextNodeWriter>(GetText(), ClipToParagraph(styleRun),
                                                      &GetXML());
}

OVParagraphDesc OVXMLParagraphNodeWriter::GetParagraphDesc() const
{
    return GetText()->GetParagraphDesc(OVRangeSpec(mRange));
}

void OVXMLParagraphNodeWriter::WriteAttributes()
{
    OVXMLParagraphAttributes(&GetXML()).Write(GetParagraphDesc());
}

void OVXMLParagraphNodeWriter::WriteChildren()
{
    WriteRuns();
    WriteUserData();
}

OVGenericRange<int>
OVXMLParagraphNodeWriter::ClipToParagraph(const OVQuireParagraph& styleRun) const
{
    const int start = std::max(styleRun.GetStart(), mRange.mStart);
    const int end = std::min(styleRun.GetEnd(), mRange.mEnd);
    return {start, std::max(start, end)};
}

void OVXMLParagraphNodeWriter::WriteRuns()
{
    // An empty paragraph writes the format at its own place, so that a blank
    // line keeps its size wherever it stands.
    if (mRange.mEnd <= mRange.mStart) {
        CreateTextWriter(OVGenericRange<int>(mRange.mStart, mRange.mStart))->Write();
        return;
    }
    // A word the spell checker marks is a style run of its own; the mark is
    // not saved, so the word is written in one run with its neighbours and
    // a script saves alike with spelling on or off.
    OVGenericRange<int> pending(mRange.mStart, mRange.mStart);
    quire_style_info pendingStyle{};
    const auto writePending = [&] {
        if (pending.mEnd > pending.mStart)
            CreateTextWriter(pending)->Write();
        pending = OVGenericRange<int>(pending.mEnd, pending.mEnd);
    };
    OVQuireParagraphIterator runs(*GetText(), OVRangeSpec(mRange), kParagraphWriterWalkStyles);
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        const OVGenericRange<int> clipped = ClipToParagraph(run);
        if (clipped.mStart >= clipped.mEnd)
            continue;
        if (run.HasEmbed()) {
            writePending();
            CreateObjectWriter(run)->Write();
            continue;
        }
        if (pending.mEnd > pending.mStart && pending.mEnd == clipped.mStart &&
            Examine::AlikeButForAdornmentStyle(pendingStyle, *record->style)) {
            pending.mEnd = clipped.mEnd;
            continue;
        }
        writePending();
        pending = clipped;
        pendingStyle = *record->style;
    }
    writePending();
    WriteMarkFormat();
}

void OVXMLParagraphNodeWriter::WriteMarkFormat()
{
    // A reader gives each mark the format its paragraph's text ends in. A
    // mark whose revision, font, size, styles or colours are not that
    // format's (a format that stops at the paragraph's last character or
    // starts at the mark) says how it differs: an empty paragraph after it
    // takes its format. An empty paragraph's run is its mark's format
    // already.
    OVQuireText& text = *GetText();
    if (mRange.mEnd <= mRange.mStart || mRange.mEnd >= text.GetTextLength() ||
        text.GetCharAt(mRange.mEnd) != '\r')
        return;
    const OVFontDesc mark = text.GetFontDesc(OVRangeSpec(mRange.mEnd, mRange.mEnd + 1));
    const OVFontDesc before = text.GetFontDesc(OVRangeSpec(mRange.mEnd - 1, mRange.mEnd));
    OVFontDesc differs;
    if (mark.GetCustomStyle() != before.GetCustomStyle())
        differs.SetCustomStyle(mark.GetCustomStyle());
    if (mark.GetFont() != before.GetFont())
        differs.SetFont(mark.GetFont());
    if (mark.GetSize() != before.GetSize())
        differs.SetSize(mark.GetSize());
    if (mark.GetStyle() != before.GetStyle()) {
        differs.SetStyle(mark.GetStyle());
        differs.SetValidStyles(OVFontDesc::kAllStyles);
    }
    if (mark.GetTextColor() != before.GetTextColor())
        differs.SetTextColor(mark.GetTextColor());
    if (mark.GetBackColor() != before.GetBackColor())
        differs.SetBackColor(mark.GetBackColor());
    if (!differs.HasAnyValid())
        return;
    const OVXMLNewNode node(GetXML(), kParagraphMarkElement);
    WriteFontAttributes(GetXML(), differs);
}

void OVXMLParagraphNodeWriter::WriteUserData()
{
    const OVAbstractParagraphRun* run = GetParagraphRun();
    if (!run || run->GetUserData()->IsEmpty())
        return;
    const auto objects = FindParagraphObjects(*GetText(), mRange);
    // A copy of the list; each item is written as a copy whose offsets are
    // changed, so a save leaves the paragraph's data as it was.
    const OVXMLUserDataCollection items = *run->GetUserData();
    for (const OVXMLUserDataCollection::Item& item : items)
        WriteUserDataItem(item, GetXML(),
                          [&objects](OVXML& copy) { MapUserDataOffsets(copy, objects, true); });
}

OVAbstractParagraphRun* OVXMLParagraphNodeWriter::GetParagraphRun() const
{
    OVAbstractParagraphDataMgr* manager = GetText()->GetParagraphDataMgr();
    if (!manager)
        return nullptr;
    OVAbstractParagraphRun* run = manager->FindRunAt(mRange.mStart);
    // A run that starts before belongs to an earlier paragraph.
    if (run && run->GetRange().mStart != mRange.mStart)
        return nullptr;
    return run;
}
