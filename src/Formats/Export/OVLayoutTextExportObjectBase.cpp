/*
 * Rebuilds the page in blanks and line ends. Each step finds the display line at the position,
 * writes what a change of page calls for, then the blank lines, indent, left number, text and
 * right number, and moves the position past the line. Measures in points become columns through
 * one conversion, so indents, markers and numbers share a grid. The last page met is kept between
 * steps, so the steps have to run in text order.
 */
#include "OVLayoutTextExportObjectBase.h"

#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVHeaderMgr.h"
#include "OVMultiPageText.h"
#include "OVParagraphDesc.h"
#include "OVParagraphSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVStringUtilities.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"

#include <algorithm>

namespace {

constexpr const char* kLayoutLineEnd = "\r\n";
constexpr char kLayoutFormFeed = '\f';

// Ten columns (or lines) to the inch, cut toward zero.
int LayoutColumnsOf(double points)
{
    // 12 points make 1 and 108 make 15; small negative values become 0.
    return static_cast<int>(points / 72.0 * 10.0);
}

} // namespace

// The text area is read once here, so indents are measured against the layout as it stood at
// construction.
OVLayoutTextExportObjectBase::OVLayoutTextExportObjectBase(OVTextInterface* text, OVOStream* stream,
                                                           const std::string& name, bool paged)
    : OVExportObject(text, stream, name), mPageHeaders(paged), mSceneNumbers(paged),
      mWrapRect(GetText() ? GetText()->GetWrapRect() : OVGenericRect<int>())
{}

int OVLayoutTextExportObjectBase::GetWorkCount()
{
    return GetText() ? GetText()->GetTextLength() : 0;
}

std::string OVLayoutTextExportObjectBase::Encode(const std::string& roman) const
{
    return ToFileText(roman);
}

void OVLayoutTextExportObjectBase::WriteBlanks(int count)
{
    // Callers pass differences that can fall below zero; those write nothing.
    if (count > 0)
        Write(std::string(static_cast<std::size_t>(count), ' '));
}

bool OVLayoutTextExportObjectBase::DoStep(int& position)
{
    OVMultiPageText* text = GetText();
    const int length = GetWorkCount();
    if (!text || position >= length) {
        position = std::max(position, length) + 1;
        return false;
    }
    const int p = position;
    const OVGenericRange<int> paragraph = text->GetParagraphRange(p);
    // The display line as laid out: its last character is the return or the
    // blank it wraps at, or a letter when a word longer than the line is cut.
    OVGenericRange<int> line = text->GetLineRange(p);
    // An empty range falls back to the position alone, which writes no text and moves on by one
    // character.
    if (paragraph.mEnd <= paragraph.mStart || line.mEnd <= line.mStart)
        line = {p, p};
    int lineEnd = std::max(p, line.mEnd);
    int next = lineEnd;
    // The return or wrapping blank is left out of the text but not of next, so the following step
    // starts after it.
    if (lineEnd > p) {
        const char last = text->GetCharAt(lineEnd - 1);
        if (last == '\r' || last == ' ')
            --lineEnd;
    } else {
        next = p + 1;
    }
    const int lineStart = std::min(line.mStart, p);

    const int page = text->GetPageOfOffset(OVTextPosition(p), true);
    if (mPageHeaders && page != mLastPage) {
        // A page is known to have ended only when a line of another page turns up, so its bottom
        // markers come out here, ahead of the new page's form feed and header.
        if (mLastPage >= 0)
            WriteBottomMarkers(mLastPage);
        mLastPage = page;
        if (page != 0 || text->GetHeaderMgr().DrawsHeaderOnFirstPage())
            WritePageHeader(page);
        WriteTopMarkers(page);
    }

    const std::string t =
        lineEnd > p ? text->GetText(OVRangeSpec(p, lineEnd), true, true) : std::string();
    if (!t.empty()) {
        const bool firstLine = lineStart == paragraph.mStart;
        const OVParagraphDesc spec = text->GetParagraphSpec(OVRangeSpec(p));
        std::string before;
        if (firstLine)
            for (int i = LayoutColumnsOf(spec.GetSpaceBefore()); i > 0; --i)
                before += kLayoutLineEnd;
        // These blank lines go over every display line that has text, the space before only over
        // the paragraph's first: 24 points and double spacing give 3 + 1 there and 1 on later
        // lines.
        const int spacingLines = spec.GetSpacing() == kDoubleSpacing   ? 1
                                 : spec.GetSpacing() == kTripleSpacing ? 2
                                                                       : 0;
        for (int i = 0; i < spacingLines; ++i)
            before += kLayoutLineEnd;
        Write(before);

        const int indent = LayoutColumnsOf(text->GetCharRect(OVTextPosition(p)).mX - mWrapRect.mX);
        OVSPText* script = GetScriptText();
        // Stays null past the paragraph's first line, so a heading that wraps is numbered once.
        const OVSceneNumberMgr* numbers =
            mSceneNumbers && firstLine && script ? &script->GetTextData().mSceneNumberMgr : nullptr;
        int blanks = indent;
        if (numbers && numbers->mDrawLeftSceneNum)
            blanks = WriteLeftNumber(indent, p);
        WriteBlanks(blanks);
        Write(Encode(t));
        // Counts the characters before encoding, since an override of Encode may write entities
        // longer than the letter shown.
        if (numbers && numbers->mDrawRightSceneNum)
            WriteRightNumber(indent + static_cast<int>(t.size()) - (t.back() == '\r' ? 1 : 0), p);
        Write(kLayoutLineEnd);
    }
    position = std::max(next, p + 1);
    return position < length;
}

void OVLayoutTextExportObjectBase::WritePageHeader(int page)
{
    OVMultiPageText* text = GetText();
    std::unique_ptr<OVQuireText> copy = text->GetHeaderMgr().CreateHeaderText(OVGenericRect<int>());
    if (page != 0)
        Write(std::string(1, kLayoutFormFeed));
    std::string header;
    {
        // The fields are filled for this page in a text of its own, and the lock lasts just as
        // long as filling and reading take.
        OVTextLocker locker(static_cast<OVTextInterface*>(copy.get()), false);
        text->FillHeaderFields(*copy, page);
        header = copy->GetText(OVDocumentRangeSpec(), true, true);
    }
    while (!header.empty() && (header.back() == '\r' || header.back() == '\n'))
        header.pop_back();
    // Sets the header to end at column 70: one of 3 characters gets 67 blanks, one of 70 or more
    // none.
    WriteBlanks(kHeaderColumn - static_cast<int>(header.size()));
    Write(ConvertToCRLF(Encode(header)));
    Write(kLayoutLineEnd);
    Write(kLayoutLineEnd);
}

void OVLayoutTextExportObjectBase::WriteTopMarkers(int page)
{
    OVSPText* script = GetScriptText();
    if (!script)
        return;
    const OVSPText::PageMarkers markers = script->GetPageMarkers(page);
    // The scene's marker stands outside the dialogue's: above it here, below it at the bottom of a
    // page.
    WriteMarkerLine(markers.mSceneTop, OVElement::kSceneHeadingType, kAlignLeft);
    WriteMarkerLine(markers.mDialogueTop, OVElement::kCharacterType, -1);
}

void OVLayoutTextExportObjectBase::WriteBottomMarkers(int page)
{
    OVSPText* script = GetScriptText();
    if (!script)
        return;
    const OVSPText::PageMarkers markers = script->GetPageMarkers(page);
    WriteMarkerLine(markers.mDialogueBottom, OVElement::kCharacterType, -1);
    WriteMarkerLine(markers.mSceneBottom, OVElement::kSceneHeadingType, kAlignRight);
}

void OVLayoutTextExportObjectBase::WriteMarkerLine(const std::string& marker, int elementType,
                                                   int alignment)
{
    if (marker.empty())
        return;
    OVElementList* elements = GetScriptText()->GetElementList();
    const OVElement* element = elements ? elements->FindByType(elementType) : nullptr;
    const std::string line = Encode(marker);
    const int width = static_cast<int>(line.size());
    // Without the element the line has the whole text area, and an alignment of -1 then counts as
    // left.
    int left = 0;
    int right = LayoutColumnsOf(mWrapRect.mWidth);
    if (element) {
        const OVParagraphSpec& spec = element->GetParagraphSpec();
        left = LayoutColumnsOf(spec.GetLeftIndent());
        right = std::max(LayoutColumnsOf(spec.GetRightIndent()), left);
        // -1: as the element aligns its own lines; the page draws the forced
        // alignments left.
        if (alignment < 0)
            alignment = spec.GetAlignment() == kAlignCenter || spec.GetAlignment() == kAlignRight
                            ? spec.GetAlignment()
                            : kAlignLeft;
    }
    // Between columns 20 and 40, a marker of 6 characters starts at 34 when aligned right and at
    // 27 when centred.
    int blanks = left;
    if (alignment == kAlignRight)
        blanks = std::max(right - width, 0);
    else if (alignment == kAlignCenter)
        blanks = left + std::max(right - left - width, 0) / 2;
    WriteBlanks(blanks);
    Write(line);
    Write(kLayoutLineEnd);
}

std::string OVLayoutTextExportObjectBase::NumberAt(int position) const
{
    OVSPText* script = GetScriptText();
    if (!script)
        return {};
    return script->GetTextData().mSceneNumberMgr.GetNumberString(OVSceneNumberMgr::kSceneNumber,
                                                                 OVTextPosition(position));
}

int OVLayoutTextExportObjectBase::WriteLeftNumber(int indent, int position)
{
    const std::string number = NumberAt(position);
    if (number.empty())
        return indent;
    // With indent 15 and number "12", 8 blanks and the number are written and 5 blanks are left
    // over, so the text keeps column 15. Nearer the edge the number starts at column 0 and the gap
    // shrinks.
    indent -= static_cast<int>(number.size());
    if (indent >= kSceneNumberGap + 1) {
        WriteBlanks(indent - kSceneNumberGap);
        indent = kSceneNumberGap;
    }
    Write(Encode(number));
    return indent;
}

void OVLayoutTextExportObjectBase::WriteRightNumber(int column, int position)
{
    const std::string number = NumberAt(position);
    if (number.empty())
        return;
    const OVSceneNumberMgr& numbers = GetScriptText()->GetTextData().mSceneNumberMgr;
    // The number ends at its column: for column 70, text up to 30 and "12", 38 blanks. Behind text
    // that reaches too far it follows without a blank.
    WriteBlanks(LayoutColumnsOf(numbers.mRightSceneNumIndent) - column -
                static_cast<int>(number.size()));
    Write(Encode(number));
}
