/*
 * Turns a text into a stream of tagged records, one paragraph a step. The first step writes the
 * header and the first record together; a later step takes up at the offset where the one before
 * it ended, carried in the position as offset plus one. A missing or empty text still yields the
 * header and one record without characters.
 */
#include "OVFileConverterExportObject.h"

#include "OVElement.h"
#include "OVFileConverterImportObject.h"
#include "OVMultiPageText.h"
#include "OVOStream.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"

#include <algorithm>

OVFileConverterExportObject::OVFileConverterExportObject(OVTextInterface* text, OVOStream* stream,
                                                         const std::string& name)
    : OVExportObject(text, stream, name)
{}

int OVFileConverterExportObject::GetWorkCount()
{
    // One more than the text, since positions run one ahead of offsets: a text of 6 characters
    // ends at position 7.
    return (GetText() ? GetText()->GetTextLength() : 0) + 1;
}

std::int32_t OVFileConverterExportObject::CodeOfElement(int elementType)
{
    switch (elementType) {
    case OVElement::kSceneHeadingType:
        return 1;
    case OVElement::kActionType:
        return 2;
    case OVElement::kCharacterType:
        return 3;
    case OVElement::kParentheticalType:
        return 4;
    case OVElement::kDialogueType:
        return 5;
    case OVElement::kTransitionType:
        return 6;
    case OVElement::kCastListType:
        return 7;
    case OVElement::kActType:
        return 8;
    default:
        return 0;
    }
}

bool OVFileConverterExportObject::DoStep(int& position)
{
    OVOStream& out = *GetOutput();
    if (position == 0) {
        out.WriteInt(kFormatCode);
        out.WriteInt(1);
        out.WriteInt(0);
        out.WriteInt(0);
        out.WriteInt(0);
        position = 1;
    }
    OVMultiPageText* text = GetText();
    const int length = text ? text->GetTextLength() : 0;
    const int q = position - 1;
    OVSPText* script = GetScriptText();
    // An offset equal to the length is let through, so an empty script still asks for the element
    // at 0.
    const std::int32_t code =
        script && q <= length ? CodeOfElement(script->GetElementTypeAt(OVTextPosition(q))) : 0;
    // The paragraph with its return; the last one has none.
    OVGenericRange<int> paragraph{q, q};
    if (text && q < length) {
        paragraph.mStart = text->GetParagraphRange(q).mStart;
        paragraph.mEnd = q;
        while (paragraph.mEnd < length && text->GetCharAt(paragraph.mEnd) != '\r')
            ++paragraph.mEnd;
        if (paragraph.mEnd < length)
            ++paragraph.mEnd;
    }
    std::string s = paragraph.mEnd > paragraph.mStart
                        ? text->GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), true, true)
                        : std::string();
    StraightenQuotesInRange(s.data(), s.data() + s.size());
    out.WriteInt(OVFileConverterImportObject::kTextRecordTag);
    // The length covers the four-byte code as well as the text: 5 bytes of text give 9.
    out.WriteInt(static_cast<std::int32_t>(s.size()) + 4);
    out.WriteInt(code);
    Write(s);
    // Moves on by at least one character, so a paragraph of no length cannot stall the export. A
    // first paragraph of 3 letters and its return gives end 4 and position 5.
    const int end = std::max(paragraph.mEnd, q + 1);
    position = end + 1;
    return end < length;
}
