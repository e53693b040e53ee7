#include "OVCapitalizationChecker.h"

#include "OVCoreStrings.h"
#include "OVKeyEvent.h"
#include "OVMacRoman.h"
#include "OVString.h"
#include "OVStringResourceMgr.h"

namespace {

// States of the sentence-end machine.
enum : std::int32_t
{
    kInSentence = 0,
    kAfterMark = 1,      // "!" or "?"
    kAfterStop = 2,      // "."
    kAfterMarkBlank = 3, // a sentence mark and blanks: the next letter starts a sentence
    kAfterTwoStops = 4,  // ".."
    kAfterStopBlank = 6, // ". ": a sentence starts unless the stop ended an abbreviation
};

// Fewer characters typed in a row than this count as an abbreviation: too
// little was seen to tell.
constexpr std::size_t kShortestSentence = 5;

bool IsBlankByte(unsigned char c)
{
    return c == ' ';
}

bool IsSentenceMark(unsigned char c)
{
    return c == '!' || c == '?';
}

// Replaces a lower-case letter in the event by its upper case.
void Capitalize(OVKeyEvent& event)
{
    const OVKey key = event.GetKey();
    const auto c = static_cast<unsigned char>(key.GetChar());
    if (!key.IsCharacterKey() || !OVMacRoman::IsLower(c))
        return;
    event.SetKey(OVKey(OVMacRoman::ToUpper(c), key.GetPlatformKeyCode()));
}

} // namespace

OVCapitalizationChecker::OVCapitalizationChecker() : mCapitalState(0), mLastTypedOffset(0) {}

void OVCapitalizationChecker::Check(OVKeyEvent& event, std::int32_t selectionStart,
                                    std::int32_t selectionEnd, std::int32_t paragraphStart,
                                    std::int32_t /*paragraphEnd*/)
{
    const auto c = static_cast<unsigned char>(event.GetKey().GetChar());
    std::int32_t previous = mLastTypedOffset;
    if (selectionEnd == paragraphStart) {
        Capitalize(event);
        Reset();
        previous = selectionStart;
    }
    mLastTypedOffset = previous + 1;
    if (previous + 1 == selectionStart) {
        mConsecutiveChars.push_back(static_cast<char>(c));
        Step(event, c);
        return;
    }
    // Not typed right after the last key: start over from this one.
    Reset();
    if (c == '.') {
        mCapitalState = kAfterStop;
    } else if (IsSentenceMark(c)) {
        mCapitalState = kAfterMark;
        mConsecutiveChars.push_back(static_cast<char>(c));
    }
    mLastTypedOffset = selectionStart;
}

void OVCapitalizationChecker::Step(OVKeyEvent& event, unsigned char c)
{
    switch (mCapitalState) {
    case kInSentence:
        if (IsSentenceMark(c))
            mCapitalState = kAfterMark;
        else if (c == '.')
            mCapitalState = kAfterStop;
        break;
    case kAfterMark:
        if (IsBlankByte(c))
            mCapitalState = kAfterMarkBlank;
        else if (!IsSentenceMark(c))
            mCapitalState = kInSentence;
        break;
    case kAfterStop:
        if (c == '.')
            mCapitalState = kAfterTwoStops;
        else if (IsBlankByte(c))
            mCapitalState = kAfterStopBlank;
        else
            mCapitalState = kInSentence;
        break;
    case kAfterMarkBlank:
        if (IsBlankByte(c))
            break;
        if (OVMacRoman::IsLower(c))
            Capitalize(event);
        Reset();
        break;
    case kAfterTwoStops:
        if (IsBlankByte(c)) {
            mCapitalState = kAfterStopBlank;
        } else if (c == '.') {
            // An ellipsis does not end the sentence.
            Reset();
        } else {
            mCapitalState = kInSentence;
        }
        break;
    case kAfterStopBlank:
        if (IsBlankByte(c)) {
            mCapitalState = kAfterMarkBlank;
            break;
        }
        if (OVMacRoman::IsLower(c) && !EndsInAbbreviation())
            Capitalize(event);
        Reset();
        break;
    default:
        mCapitalState = kInSentence;
        break;
    }
}

void OVCapitalizationChecker::Reset()
{
    mCapitalState = kInSentence;
    mConsecutiveChars.clear();
}

bool OVCapitalizationChecker::EndsInAbbreviation() const
{
    if (mConsecutiveChars.size() < kShortestSentence)
        return true;
    const OVString typed(mConsecutiveChars);
    // The word before ". " and the letter just typed.
    const OVGenericRange<int> bounds = typed.GetWordBounds(typed.GetLength() - 4, true);
    const OVString word = typed.Substring(bounds.mStart, bounds.mEnd);
    for (const std::string& abbreviation : GetAbbreviations())
        if (word.EqualsIgnoringCase(OVString(abbreviation)))
            return true;
    return false;
}

const std::vector<std::string>& OVCapitalizationChecker::GetAbbreviations()
{
    static std::vector<std::string> sAbbreviations;
    // Loaded on first use; an empty answer (no string lists yet) is asked
    // again next time rather than kept.
    if (!sAbbreviations.empty())
        return sAbbreviations;
    const OVString list(GetResourceString(kCoreAbbreviationsStr));
    // Words are separated by two characters (", ").
    int start = 0;
    while (start < list.GetLength()) {
        const OVGenericRange<int> bounds = list.GetWordBounds(start, true);
        if (bounds.mEnd <= bounds.mStart || bounds.mStart < start)
            break;
        sAbbreviations.push_back(list.Substring(bounds.mStart, bounds.mEnd).mString);
        start = bounds.mEnd + 2;
    }
    return sAbbreviations;
}
