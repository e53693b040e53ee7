/*
 * Keeps the number strings of paragraphs, which live in paragraph runs outside the text, and the
 * settings for drawing them. A lookup turns a text position into an offset, finds the run there
 * and picks one of its strings by kind. The calls that make a new number derive it from the
 * strings of the numbered neighbours that the run searches find. Renumber joins these: it walks
 * the script downwards and stores each number before making the next one from it. Until Bind has
 * supplied text and runs, number lookups find nothing and number changes do nothing.
 */
#include "OVSceneNumberMgr.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontMappingMgr.h"
#include "OVFontTable.h"
#include "OVNamedValue.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPText.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"

#include <cctype>
#include <climits>
#include <vector>

namespace {

// 0.75 inch and 7.38 inches.
constexpr std::int32_t kDefaultLeftIndent = 54;
// At 72 points to the inch, 0.75 inch is 54 points, and 531 points are 7.375 inches.
constexpr std::int32_t kDefaultRightIndent = 531;

// The run's string of the kind; empty for an unknown kind.
std::string KindString(const OVSPParagraphRun& run, std::int32_t kind)
{
    switch (kind) {
    case OVSceneNumberMgr::kSceneNumber:
        return run.GetNumber();
    case OVSceneNumberMgr::kLabel:
        return run.GetLabel();
    case OVSceneNumberMgr::kBookmark:
        return run.GetBookmark();
    case OVSceneNumberMgr::kSummary:
        return run.GetSummary();
    default:
        return "";
    }
}

void SetKindString(OVSPParagraphRun& run, std::int32_t kind, const std::string& text)
{
    switch (kind) {
    case OVSceneNumberMgr::kSceneNumber:
        run.SetNumber(text);
        break;
    case OVSceneNumberMgr::kLabel:
        run.SetLabel(text);
        break;
    case OVSceneNumberMgr::kBookmark:
        run.SetBookmark(text);
        break;
    case OVSceneNumberMgr::kSummary:
        run.SetSummary(text);
        break;
    default:
        break;
    }
}

// A number string read as "%d%s" reads it: 0 without a leading number, 1
// for a plain number, 2 for a number and a suffix (the word after it). A
// leading number too large for an int counts as none, so that it is never
// computed with.
struct ReadNumber
{
    int mCount = 0;
    int mNumber = 0;
    std::string mSuffix;
};

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Takes blanks, a sign, digits, blanks and one word, and ignores the rest. " 12A x" gives number
// 12, suffix A and count 2; "A12" gives count 0, as no digit leads.
ReadNumber ReadNumberString(const std::string& text)
{
    ReadNumber read;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    const std::size_t digits = i;
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        // The limit is one past INT_MAX so that -2147483648 can still be read; the same digits
        // without a minus are turned down after the loop. Testing at each digit also keeps a long
        // string from overflowing the value.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return read;
        ++i;
    }
    if (i == digits || (!negative && value > INT_MAX))
        return read;
    read.mNumber = static_cast<int>(negative ? -value : value);
    read.mCount = 1;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    if (end > i) {
        read.mSuffix = text.substr(i, end - i);
        read.mCount = 2;
    }
    return read;
}

// The length of the last run of lower-case "a" in the text.
std::size_t LastRunOfSmallA(const std::string& text)
{
    const std::size_t end = text.find_last_of('a');
    if (end == std::string::npos)
        return 0;
    std::size_t start = end;
    while (start > 0 && text[start - 1] == 'a')
        --start;
    return end - start + 1;
}

// The number and its suffix with the suffix's last character advanced to
// the next character code (12A gives 12B).
std::string Advanced(const ReadNumber& read)
{
    std::string suffix = read.mSuffix;
    if (!suffix.empty())
        suffix.back() = static_cast<char>(static_cast<unsigned char>(suffix.back()) + 1);
    // Rebuilt from the number as read, so blanks and leading zeros are gone: 012A gives 12B.
    return std::to_string(read.mNumber) + suffix;
}

// A number as Go To compares it: without its last "." and what follows,
// unless that "." leads.
std::string WithoutLastDot(const std::string& number)
{
    const std::size_t dot = number.rfind('.');
    return dot == std::string::npos || dot == 0 ? number : number.substr(0, dot);
}

} // namespace

OVSceneNumberMgr::OVSceneNumberMgr()
    : mNumberFontSpec(OVFontSpec::GetDefaultFontName(), 12, 0, kColorBlack, kColorWhite, 0, 0),
      mDrawLeftSceneNum(true), mDrawRightSceneNum(true), mLeftSceneNumIndent(kDefaultLeftIndent),
      mRightSceneNumIndent(kDefaultRightIndent), mSPText(nullptr), mParDataMgr(nullptr)
{}

OVSceneNumberMgr::~OVSceneNumberMgr() = default;

void OVSceneNumberMgr::Read(OVIStream& stream)
{
    ReadNamedObject(stream, "FontSpec", mNumberFontSpec);
    ReadNamedValue(stream, "DrawLeftSceneNum", mDrawLeftSceneNum);
    ReadNamedValue(stream, "DrawRightSceneNum", mDrawRightSceneNum);
    ReadNamedValue(stream, "LeftSceneNumIndent", mLeftSceneNumIndent);
    ReadNamedValue(stream, "RightSceneNumIndent", mRightSceneNumIndent);
    // Must come after the font is read, or the reading would overwrite the mapped name. Without a
    // mapping manager the name stays as read.
    if (OVFontMappingMgr* mapping = OVFontMappingMgr::Instance())
        mNumberFontSpec.SetFont(mapping->MapFontName(mNumberFontSpec.GetFont()));
}

void OVSceneNumberMgr::Write(OVOStream& stream)
{
    WriteNamedObject(stream, "FontSpec", mNumberFontSpec);
    WriteNamedValue(stream, "DrawLeftSceneNum", mDrawLeftSceneNum);
    WriteNamedValue(stream, "DrawRightSceneNum", mDrawRightSceneNum);
    WriteNamedValue(stream, "LeftSceneNumIndent", mLeftSceneNumIndent);
    WriteNamedValue(stream, "RightSceneNumIndent", mRightSceneNumIndent);
}

void OVSceneNumberMgr::SetNumberFontSpec(const OVFontSpec& font)
{
    mNumberFontSpec = font;
    const OVFontTable* fonts = OVFontTable::Instance();
    // Having no font table counts like a missing font, so the fallback name is taken then too.
    if (!fonts || !fonts->HasFont(mNumberFontSpec.GetFont()))
        mNumberFontSpec.SetFont(OVFontMappingMgr::kFallbackFontName);
}

// Both objects must outlive their use here. A copied manager points at the same two, so a number
// set through the copy shows in both.
void OVSceneNumberMgr::Bind(OVQuireText* text, OVSPParagraphDataMgr* paragraphData)
{
    mSPText = text;
    mParDataMgr = paragraphData;
}

std::string OVSceneNumberMgr::GetNumberString(std::int32_t kind,
                                              const OVTextPosition& position) const
{
    if (!mSPText || !mParDataMgr)
        return "";
    const OVSPParagraphRun* run = mParDataMgr->FindRunAt(mSPText->GetOffset(position));
    return run ? KindString(*run, kind) : "";
}

void OVSceneNumberMgr::SetNumberString(std::int32_t kind, const std::string& number,
                                       const OVTextPosition& position)
{
    if (!mSPText || !mParDataMgr)
        return;
    const std::int32_t offset = mSPText->GetOffset(position);
    OVSPParagraphRun* run = mParDataMgr->FindRunAt(offset);
    if (!run && !number.empty())
        run = mParDataMgr->InsertRunAt(offset);
    if (!run)
        return;
    // The run is made to cover the whole paragraph, whatever offset inside it was given. The
    // searches report the run's start as the paragraph's start, so it has to be brought up to date
    // here.
    run->SetRange(mSPText->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(offset))));
    SetKindString(*run, kind, number);
}

OVParDataInfo OVSceneNumberMgr::FindNumberedParagraph(std::int32_t kind,
                                                      const OVTextPosition& position, bool forward,
                                                      const OVElement* element) const
{
    if (!mSPText || !mParDataMgr)
        return {};
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    const std::int32_t offset = mSPText->GetOffset(position);
    // The loop has no bound of its own: it relies on GetRun giving null once the index steps off
    // either end, and the search then answers with offset -1.
    for (int index = mParDataMgr->GetRunIndex(offset, forward);; index += forward ? 1 : -1) {
        const OVSPParagraphRun* run = mParDataMgr->GetRun(index);
        if (!run)
            return {};
        const std::string text = KindString(*run, kind);
        if (text.empty())
            continue;
        const std::int32_t start = run->GetRange().mStart;
        // Without the script's elements no paragraph is of the element.
        if (element && (!script || !(script->GetElementCopyAt(OVTextPosition(start)) == *element)))
            continue;
        return {start, text};
    }
}

// Repeats the forward search from the end of the paragraph just found, so that the same run is not
// found again. With numbered paragraphs at 0 to 10 and 30 to 45 in a longer text, the searches
// start at 0, 10 and 45.
std::vector<OVParDataInfo> OVSceneNumberMgr::CollectNumberedParagraphs(std::int32_t kind) const
{
    std::vector<OVParDataInfo> found;
    if (!mSPText || !mParDataMgr)
        return found;
    const std::int32_t length = mSPText->GetTextLength();
    std::int32_t position = 0;
    while (position <= length) {
        OVParDataInfo next = FindNumberedParagraph(kind, OVTextPosition(position), true, nullptr);
        if (next.mOffset < 0)
            break;
        const std::int32_t end =
            mSPText
                ->GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn,
                                                OVRangeSpec(next.mOffset)))
                .mEnd;
        found.push_back(std::move(next));
        // A last paragraph without its return ends where it starts again.
        if (end <= position || end >= length)
            break;
        position = end;
    }
    return found;
}

std::int32_t OVSceneNumberMgr::FindParagraphByNumber(std::int32_t kind,
                                                     const std::string& number) const
{
    if (!mParDataMgr || number.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
        return -1;
    // Both sides are cut the same way, so 12.1 also finds 12 or 12.3, whichever comes first in the
    // runs.
    const std::string wanted = WithoutLastDot(number);
    for (const OVSPParagraphRun& run : mParDataMgr->GetRuns()) {
        const std::int32_t start = run.GetRange().mStart;
        if (start == -1)
            continue;
        const std::string text = KindString(run, kind);
        if (!text.empty() && WithoutLastDot(text) == wanted)
            return start;
    }
    return -1;
}

std::int32_t OVSceneNumberMgr::FindSceneHeading(const OVTextPosition& position) const
{
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    return script ? script->FindSceneHeadingAt(script->GetOffset(position)) : -1;
}

std::string OVSceneNumberMgr::GetSceneNumber(const OVTextPosition& position) const
{
    const std::int32_t heading = FindSceneHeading(position);
    return heading < 0 ? "" : GetNumberString(kSceneNumber, OVTextPosition(heading));
}

void OVSceneNumberMgr::SetSceneNumber(const std::string& number, const OVTextPosition& position)
{
    const std::int32_t heading = FindSceneHeading(position);
    if (heading >= 0)
        SetNumberString(kSceneNumber, number, OVTextPosition(heading));
}

bool OVSceneNumberMgr::FindNextSceneHeading(std::int32_t& offset,
                                            const OVTextPosition& position) const
{
    // Set before the early return, so no old value is left in it. A true answer can also come with
    // an offset at the text's end.
    offset = -1;
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    OVElementList* elements = script ? script->GetElementList() : nullptr;
    const OVElement* heading = elements ? elements->GetSlugLine() : nullptr;
    if (!heading)
        return true;
    const std::int32_t length = script->GetTextLength();
    const std::int32_t end =
        script
            ->GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn,
                                            OVRangeSpec(script->GetOffset(position))))
            .mEnd;
    // The search starts behind the whole current paragraph, or a heading that holds the position
    // would find itself. In the last paragraph the offset stays -1.
    if (end < length)
        offset =
            script->FindNextParagraphOfStyle(heading->GetParagraphSpec().GetStyleSheetID(), true,
                                             OVStyleSheetID(), nullptr, OVTextPosition(end));
    return offset < 0 || offset >= length;
}

bool OVSceneNumberMgr::HasNumbers(std::int32_t kind) const
{
    if (!mParDataMgr)
        return false;
    for (const OVSPParagraphRun& run : mParDataMgr->GetRuns()) {
        if (!KindString(run, kind).empty())
            return true;
    }
    return false;
}

void OVSceneNumberMgr::ClearNumbers(std::int32_t kind, const OVElement* element)
{
    if (!mParDataMgr)
        return;
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    // Runs are emptied but not removed, so the index stays right while stepping and the strings of
    // other kinds remain.
    for (int index = 0; OVSPParagraphRun* run = mParDataMgr->GetRun(index); ++index) {
        // Without the script's elements no paragraph is of the element.
        if (element && (!script || !(script->GetElementCopyAt(
                                         OVTextPosition(run->GetRange().mStart)) == *element)))
            continue;
        SetKindString(*run, kind, "");
    }
}

void OVSceneNumberMgr::ClearSceneNumbers(const OVElement* element)
{
    ClearNumbers(kSceneNumber, element);
    // Sent once after the clearing, even when there was no number to clear; ClearNumbers itself
    // sends nothing.
    if (mSPText)
        mSPText->PostNotification(kSceneNumbersChangedNotification);
}

std::string OVSceneNumberMgr::GetNextNumber(const OVTextPosition& position,
                                            const OVElement& element) const
{
    if (!mSPText)
        return "";
    const std::int32_t offset = mSPText->GetOffset(position);
    if (offset <= 0)
        return "";
    // With the position at a paragraph's start, offset - 1 lies in the paragraph before, so the
    // paragraph's own old number is not taken for the previous one.
    const std::string previous =
        FindNumberedParagraph(kSceneNumber, OVTextPosition(offset - 1), false, &element).mString;
    const ReadNumber read = ReadNumberString(previous);
    // INT_MAX is left to the digit branch below, which counts in a wider type: 2147483647 gives
    // 2147483648.
    if (read.mCount == 1 && read.mNumber < INT_MAX)
        return std::to_string(read.mNumber + 1);
    // Splits off the digits at the end: A12 becomes A and 12 and gives A13, and 12A1 gives 12A2.
    // Leading zeros of these digits are lost, so A007 gives A8.
    std::size_t digits = previous.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(previous[digits - 1])))
        --digits;
    if (digits < previous.size()) {
        // Digits too many for a number stay as they are, one more at the end.
        const std::string tail = previous.substr(digits);
        unsigned long long value = 0;
        // Up to 18 digits, and one more than their value, fit the type; stoull would throw on a
        // tail too long for it.
        bool fits = tail.size() < 19;
        if (fits)
            value = std::stoull(tail);
        return previous.substr(0, digits) + (fits ? std::to_string(value + 1) : tail + "1");
    }
    // Reached when the string is empty or does not end in a digit. Its first word is kept, so 12A
    // gives 12A1, and no previous number gives 1.
    const std::size_t wordStart = previous.find_first_not_of(" \t\r\n\v\f");
    std::string word;
    if (wordStart != std::string::npos) {
        const std::size_t wordEnd = previous.find_first_of(" \t\r\n\v\f", wordStart);
        word = previous.substr(wordStart, wordEnd == std::string::npos ? std::string::npos
                                                                       : wordEnd - wordStart);
    }
    return word + "1";
}

std::string OVSceneNumberMgr::GetInsertedNumber(std::int32_t lastNumbered,
                                                const OVTextPosition& position,
                                                const OVElement& element) const
{
    if (!mSPText)
        return "";
    const std::int32_t offset = mSPText->GetOffset(position);
    if (offset <= 0)
        return "";
    // No numbered paragraph follows, so there is no gap to fit into. A lastNumbered of -1, for no
    // numbers at all, also ends here.
    if (offset >= lastNumbered)
        return GetNextNumber(position, element);
    const std::string next =
        FindNumberedParagraph(kSceneNumber, OVTextPosition(offset), true, &element).mString;
    const std::string previous =
        FindNumberedParagraph(kSceneNumber, OVTextPosition(offset - 1), false, &element).mString;
    const ReadNumber p = ReadNumberString(previous);
    const ReadNumber n = ReadNumberString(next);
    // A neighbour that does not begin with a number, such as A12, gives nothing to compare, so the
    // plain next number is used.
    if (p.mCount < 1 || n.mCount < 1)
        return GetNextNumber(position, element);
    const std::size_t aP = p.mCount == 2 ? LastRunOfSmallA(p.mSuffix) : 0;
    const std::size_t aN = n.mCount == 2 ? LastRunOfSmallA(n.mSuffix) : 0;
    // Normally one small a is added, but one more than the next suffix's last run of them when the
    // two runs differ in length. Between 12 and 12A this gives 12aA, and between 12 and 12aA it
    // gives 12aaA.
    const std::size_t x = aN != aP ? aN : 0;
    const std::string between = previous + std::string(x + 1, 'a') + "A";
    const bool sameNumber = p.mNumber == n.mNumber;
    if (p.mCount == 1)
        return n.mCount == 2 && sameNumber ? between : previous + "A";
    if (n.mCount == 1)
        return Advanced(p);
    // Between 12A and 12B, advancing the letter would repeat 12B, so one is added: 12AA.
    if (!sameNumber || p.mSuffix.size() == n.mSuffix.size())
        return previous + "A";
    // A shorter next suffix leaves room to advance: 12AA before 12B gives 12AB. A longer one does
    // not: 12A before 12AA gives 12AaA.
    return n.mSuffix.size() < p.mSuffix.size() ? Advanced(p) : between;
}

void OVSceneNumberMgr::Renumber(const OVElement& element, bool keepExisting,
                                const std::string& startNumber, const OVTextPosition& position)
{
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    if (!script || !mParDataMgr)
        return;
    std::int32_t s = script->GetOffset(position);
    // Offsets are compared, so any position that resolves to the selection's start counts. Without
    // a heading above it, the walk begins at the given offset.
    if (s == script->GetOffset(kSelectionStartPosition)) {
        // From the current scene: its heading, when there is one.
        const std::int32_t heading = FindSceneHeading(OVTextPosition(s));
        if (heading >= 0)
            s = heading;
    }
    const std::int32_t length = script->GetTextLength();
    // Looked up once, before anything is stored. Storing numbers leaves the text alone, so the
    // offset holds for the whole walk.
    const std::int32_t last =
        FindNumberedParagraph(kSceneNumber, OVTextPosition(length), false, &element).mOffset;
    const OVStyleSheetID style = element.GetParagraphSpec().GetStyleSheetID();
    bool first = true;
    while (true) {
        const OVGenericRange<int> paragraph = script->GetRange(
            OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(s)));
        // The paragraph the walk starts in may be of another element and is then passed over. An
        // empty last paragraph starts at length and gets no number.
        if (script->GetElementTypeAt(OVTextPosition(s)) == element.GetTypeCode() &&
            paragraph.mStart < length) {
            const OVSPParagraphRun* run = mParDataMgr->FindRunAt(paragraph.mStart);
            if (!keepExisting || !run || run->GetNumber().empty()) {
                std::string number = startNumber;
                // Each number builds on the one stored just before: start number 5 leads to 6 and
                // 7. When existing numbers are kept, two gaps between 12 and 13 become 12A and
                // 12B.
                if (!first)
                    number =
                        keepExisting
                            ? GetInsertedNumber(last, OVTextPosition(paragraph.mStart), element)
                            : GetNextNumber(OVTextPosition(paragraph.mStart), element);
                SetNumberString(kSceneNumber, number, OVTextPosition(paragraph.mStart));
            }
            // Also set when the paragraph kept its own number; the start number then goes unused.
            first = false;
        }
        const std::int32_t next =
            paragraph.mEnd >= length
                ? -1
                : script->FindNextParagraphOfStyle(style, true, OVStyleSheetID(), nullptr,
                                                   OVTextPosition(paragraph.mEnd));
        // Ends the walk on -1, and on a result that does not move forward, which would otherwise
        // loop forever.
        if (next <= s)
            break;
        s = next;
    }
    mSPText->PostNotification(kSceneNumbersChangedNotification);
}
