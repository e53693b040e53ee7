/*
 * Works out how a range sits among the paragraphs, words and sentences of its text, and streams
 * the result as seven flags. The constructor first orders and clamps the range, then derives each
 * flag from it; the sentence flag comes from comparing the sentences found at its two ends.
 */
#include "OVSmartCopyPasteState.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVQuireWrapper.h"
#include "OVRangeSpec.h"
#include "OVSentence.h"
#include "OVSentenceRangeSpec.h"
#include "QuireCharQueries.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The sentence holding the offset, as the sentence range finds it.
OVSentence SentenceAt(const OVQuireWrapper& text, std::int32_t offset)
{
    // The sentence keeps its start in the text, so its offsets can be compared directly with those
    // of the range.
    const OVGenericRange<int> r = OVSentenceRangeSpec(OVRangeSpec(offset)).GetRange(text);
    std::string bytes;
    for (int i = r.mStart; i < r.mEnd; ++i)
        bytes.push_back(text.GetCharAt(i));
    return OVSentence(bytes, r.mStart);
}

// The end of the paragraph holding the offset, before its return.
std::int32_t ParagraphEndBeforeReturn(const OVQuireWrapper& text, std::int32_t offset)
{
    const std::int32_t end = text.GetParagraphRange(offset).mEnd;
    // The check on end keeps an empty first paragraph from reading the byte at -1.
    return end > 0 && text.GetCharAt(end - 1) == '\r' ? end - 1 : end;
}

// The sentence's end less its trailing blanks and returns.
std::int32_t TrimmedEnd(const OVSentence& sentence)
{
    // An empty sentence has nothing to trim, so its end is its own offset.
    return sentence.GetText().empty() ? sentence.GetOffset() : sentence.GetTrimmedRange().mEnd;
}

// True when the range covers at least one sentence, trailing blanks not required. If "One. " is a
// sentence at 0, its trimmed end is 4, so the range 0 to 4 counts and 0 to 3 does not.
bool AreWholeSentences(const OVQuireWrapper& text, std::int32_t start, std::int32_t end)
{
    const OVSentence first = SentenceAt(text, start);
    const OVSentence last = SentenceAt(text, end);
    if (first.GetOffset() == start)
        return end >= TrimmedEnd(first);
    // The second test rules out a sentence with nothing left after trimming, which would otherwise
    // match at its own start.
    if (TrimmedEnd(last) == end && TrimmedEnd(last) > last.GetOffset())
        return last.GetOffset() >= start;
    // Both ends cut into sentences here, so a whole one must lie between them. Neighbours fail: a
    // first sentence ending at 20 and a last one starting at 20 leave no gap.
    return first.GetRange().mEnd < last.GetOffset();
}

} // namespace

OVSmartCopyPasteState::OVSmartCopyPasteState()
    : mStartsAtParagraphStart(false), mEndsAtParagraphEnd(false), mSeparatedBefore(false),
      mSeparatedAfter(false), mStartsWithReturn(false), mEndsWithReturn(false),
      mWholeSentences(false)
{}

OVSmartCopyPasteState::OVSmartCopyPasteState(const OVQuireWrapper& text, const OVRangeSpec& range)
    : OVSmartCopyPasteState()
{
    const std::int32_t length = text.GetTextLength();
    const OVGenericRange<int> resolved = text.GetRange(range);
    // A range given backwards is turned round and both ends are kept within the text, so the byte
    // look-ups below stay in bounds.
    const std::int32_t start = std::clamp(std::min(resolved.mStart, resolved.mEnd), 0, length);
    const std::int32_t end = std::clamp(std::max(resolved.mStart, resolved.mEnd), 0, length);

    const OVGenericRange<int> paragraph = text.GetParagraphRange(start);
    mStartsAtParagraphStart = start == paragraph.mStart;
    mEndsAtParagraphEnd = end == paragraph.mEnd || end == ParagraphEndBeforeReturn(text, end);
    mEndsWithReturn = end > 0 && text.GetCharAt(end - 1) == '\r';
    mStartsWithReturn = start < length && text.GetCharAt(start) == '\r';
    // At 0 there is no byte before the range, and the short circuit avoids asking for one.
    mSeparatedBefore = start == 0 || IsWordBreakAt(text, start - 1);
    mSeparatedAfter = end >= length || IsWordBreakAt(text, end);
    mWholeSentences = AreWholeSentences(text, start, end);
}

OVSmartCopyPasteState::~OVSmartCopyPasteState() = default;

// Must keep the order of Write. It differs from the order of the members, so sorting these lines
// by declaration would swap flags in stored scraps.
void OVSmartCopyPasteState::Read(OVIStream& stream)
{
    stream.ReadBool(mStartsAtParagraphStart);
    stream.ReadBool(mEndsAtParagraphEnd);
    stream.ReadBool(mSeparatedBefore);
    stream.ReadBool(mSeparatedAfter);
    stream.ReadBool(mWholeSentences);
    stream.ReadBool(mStartsWithReturn);
    stream.ReadBool(mEndsWithReturn);
}

void OVSmartCopyPasteState::Write(OVOStream& stream)
{
    stream.WriteBool(mStartsAtParagraphStart);
    stream.WriteBool(mEndsAtParagraphEnd);
    stream.WriteBool(mSeparatedBefore);
    stream.WriteBool(mSeparatedAfter);
    stream.WriteBool(mWholeSentences);
    stream.WriteBool(mStartsWithReturn);
    stream.WriteBool(mEndsWithReturn);
}

bool OVSmartCopyPasteState::operator==(const OVSmartCopyPasteState& other) const
{
    return mStartsAtParagraphStart == other.mStartsAtParagraphStart &&
           mEndsAtParagraphEnd == other.mEndsAtParagraphEnd &&
           mSeparatedBefore == other.mSeparatedBefore && mSeparatedAfter == other.mSeparatedAfter &&
           mStartsWithReturn == other.mStartsWithReturn &&
           mEndsWithReturn == other.mEndsWithReturn && mWholeSentences == other.mWholeSentences;
}
