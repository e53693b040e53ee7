/*
 * Builds a marked-up comparison in two passes that share the same templates: paragraphs at level
 * 1, words at level 2. Each pass cuts a range into elements, takes their common subsequence, then
 * walks both sequences beside it, settling the gap before each common element and then copying
 * that element. A level 1 gap with text on both sides goes down to the word pass, which goes no
 * deeper. Copies are appended to the end of mResultText, so their order is the order of the
 * result. The result stays locked from the start of Compare until FinishResult or a failure path
 * unlocks it.
 */
#include "OVCompareDocument.h"

#include "LongestCommonSubsequence.h"
#include "OVAdditionalStrings.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVMoreContinued.h"
#include "OVParagraphElement.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVProgressDialogOwner.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVWordElement.h"

#include <iterator>
#include <new>

const OVColor OVCompareDocument::kCompareInsertedColor(0, 0, 0xFFFF);
const OVColor OVCompareDocument::kCompareDeletedColor(0xFFFF, 0, 0);
const OVColor OVCompareDocument::kCompareCommonColor(0, 0, 0);

namespace {

const OVColor kCompareBackgroundColor(0xFFFF, 0xFFFF, 0xFFFF);

int EndOfText(const OVSPText& text)
{
    return text.GetRange(kDocumentEndSpec).mStart;
}

// The dual dialogues of both texts as paragraphs while the compare walks
// them, blocks again afterwards whatever the outcome, first then second.
class StExpandDualDialogues
{
public:
    StExpandDualDialogues(OVSPText* first, OVSPText* second) : mFirst(first), mSecond(second)
    {
        if (mFirst)
            mFirst->ExpandAllDualDialogues();
        if (mSecond)
            mSecond->ExpandAllDualDialogues();
    }
    ~StExpandDualDialogues()
    {
        if (mFirst)
            mFirst->CollapseAllDualDialogues();
        if (mSecond)
            mSecond->CollapseAllDualDialogues();
    }
    StExpandDualDialogues(const StExpandDualDialogues&) = delete;
    StExpandDualDialogues& operator=(const StExpandDualDialogues&) = delete;

private:
    OVSPText* mFirst;
    OVSPText* mSecond;
};

// The elements that cover the range, appended; the last one marked when the
// range reaches the end of the script's text.
template <class Element>
void BuildSequence(OVScript* script, std::deque<Element>& sequence,
                   const OVGenericRange<int>& range, int side)
{
    // Each element begins where the one before it ended: "ab\r" and "cd\r" give [0, 3) and [3, 6).
    int at = range.mStart;
    bool built = false;
    while (at < range.mEnd) {
        Element element(script, at, side);
        // An element that does not reach past the offset would keep the loop running for ever.
        if (element.mEnd <= at)
            break;
        at = element.mEnd;
        sequence.push_back(element);
        built = true;
    }
    // The built flag keeps back() off an empty sequence and off elements added before this call.
    if (built && range.mEnd == EndOfText(*script->GetText()))
        sequence.back().mEndsText = true;
}

OVGenericRange<int> WholeText(OVScript* script)
{
    return script->GetText()->GetRange(kDocumentRangeSpec);
}

// The element whose key matches the common element, or the end; the end
// when no common element is left.
template <class Element>
void SkipToMatch(typename std::deque<Element>::iterator& at, std::deque<Element>& sequence,
                 typename std::deque<Element>::iterator l, std::deque<Element>& common)
{
    if (l == common.end()) {
        at = sequence.end();
        return;
    }
    // The first equal key is enough: common keeps the order of both sequences, so the earliest
    // match leaves the most room for later ones. With keys A B A C and common A C, the walk stops
    // at the first A, then passes B and A to reach C.
    while (at != sequence.end() && at->mKey != l->mKey)
        ++at;
}

// Where the element at the iterator starts; past the end, where the
// sequence's last element ends.
template <class Element>
int StartAt(typename std::deque<Element>::iterator at, std::deque<Element>& sequence)
{
    if (at != sequence.end())
        return at->mStart;
    // A start and an end both taken here are equal, so the gap between them counts as empty. An
    // empty sequence has no text and gives 0.
    return sequence.empty() ? 0 : sequence.back().mEnd;
}

} // namespace

// The scripts and the result text are borrowed, not owned, and have to outlive the object. Compare
// refuses to run when one is null.
OVCompareDocument::OVCompareDocument(OVScript* firstScript, OVScript* secondScript,
                                     OVSPText* resultText)
    : mFirstScript(firstScript), mSecondScript(secondScript), mResultText(resultText), mStage(0),
      mOutOfMemory(false)
{
    mProgress = std::make_unique<OVProgressDialogOwner>(
        GetResourceString(kAdditionalCompareProgressTextStr),
        GetResourceString(kAdditionalCompareProgressCaptionStr));
    if (mResultText)
        mResultText->SetCompareResult(true);
}

// Defined where OVProgressDialogOwner is a complete type, which the unique_ptr needs in order to
// delete it.
OVCompareDocument::~OVCompareDocument() = default;

// Locks the result, merges the element lists, runs both passes and finishes only a full
// comparison. The expansion lives in the inner block, so the scripts are collapsed again before
// the result is finished or, after a cancel, unlocked.
bool OVCompareDocument::Compare()
{
    if (!mResultText || !mFirstScript || !mSecondScript)
        return false;
    // Nothing is drawn while the result is built piece by piece.
    mResultText->Lock();
    MergeElements(mFirstScript->GetElementList(), mSecondScript->GetElementList());
    bool completed = false;
    {
        StExpandDualDialogues expanded(mFirstScript->GetText(), mSecondScript->GetText());
        try {
            completed = CompareScripts();
        } catch (const std::bad_alloc&) {
            // Ends as a cancel does: the caller discards the result.
            mOutOfMemory = true;
            completed = false;
        } catch (...) {
            // Any other exception passes on, but not with the result still locked; the scripts
            // collapse as the stack unwinds.
            mResultText->Unlock(false);
            throw;
        }
    }
    if (!completed) {
        // The caller closes the partly built result; it must not stay
        // locked for whatever still reaches it until then.
        mResultText->Unlock(false);
        return false;
    }
    FinishResult();
    return true;
}

// Offsets are taken from the expanded texts, so this has to run while StExpandDualDialogues is
// alive. Cancel is polled between the steps and takes effect once the running step is done.
bool OVCompareDocument::CompareScripts()
{
    std::deque<OVParagraphElement> first;
    std::deque<OVParagraphElement> second;
    std::deque<OVParagraphElement> common;
    BuildSequence(mFirstScript, first, WholeText(mFirstScript), OVSequenceElement::kFirstOnly);
    if (IsCancelled())
        return false;
    BuildSequence(mSecondScript, second, WholeText(mSecondScript), OVSequenceElement::kSecondOnly);
    if (IsCancelled())
        return false;
    return CompareSequences(first, second, common, 1);
}

void OVCompareDocument::FinishResult()
{
    // With an end of 12, the return removed below is [11, 12).
    const int end = EndOfText(*mResultText);
    // The last copied element closed its paragraph; the result needs no
    // empty one after it.
    if (mResultText->GetTextLength() > 0)
        mResultText->RemoveText(OVRangeSpec(end - 1, end));
    ResetCustomStyle();
    mResultText->Select(kDocumentStartSpec, false);
    if (const OVMoreContinued* settings = mFirstScript->GetText()->GetMoreContinued())
        mResultText->SetMoreContinued(*settings);
    mResultText->Unlock(true);
}

// Takes half-open offset ranges and appends its outcome to the result. Either range may be empty:
// its sequence then stays empty, and the other side is copied whole as removed or added.
bool OVCompareDocument::CompareWords(const OVGenericRange<int>& first,
                                     const OVGenericRange<int>& second)
{
    std::deque<OVWordElement> firstWords;
    std::deque<OVWordElement> secondWords;
    std::deque<OVWordElement> common;
    if (IsCancelled())
        return false;
    BuildSequence(mFirstScript, firstWords, first, OVSequenceElement::kFirstOnly);
    if (IsCancelled())
        return false;
    BuildSequence(mSecondScript, secondWords, second, OVSequenceElement::kSecondOnly);
    if (IsCancelled())
        return false;
    return CompareSequences(firstWords, secondWords, common, 2);
}

void OVCompareDocument::SetProgressCaption(const std::string& text)
{
    mProgress->SetText(text);
}

bool OVCompareDocument::IsCancelled() const
{
    return mProgress->IsCancelled();
}

std::string OVCompareDocument::GetStageMessage() const
{
    switch (mStage) {
    case 0:
        return GetResourceString(kAdditionalCompareProgressTextStr);
    case 1:
        return GetResourceString(kAdditionalCompareParagraphsCaptionStr);
    default:
        return std::string();
    }
}

template <class Element>
bool OVCompareDocument::CompareSequences(std::deque<Element>& first, std::deque<Element>& second,
                                         std::deque<Element>& common, int level)
{
    mStage = level;
    SetProgressCaption(GetStageMessage());
    LongestCommonSubsequence(first, second, common);
    for (Element& element : common)
        element.mSide = OVSequenceElement::kCommon;

    // With no paragraph in common, both whole texts go to the word pass. With no word in common,
    // the removed run is copied first, then the added run, and the pass ends.
    if (common.empty()) {
        if (level == 1)
            return CompareWords(WholeText(mFirstScript), WholeText(mSecondScript));
        SetProgressCaption(GetResourceString(kAdditionalCompareMarkingCaptionStr));
        if (!first.empty())
            CopyElements<Element>(first.begin(), first.end(), OVSequenceElement::kFirstOnly);
        if (!second.empty())
            CopyElements<Element>(second.begin(), second.end(), OVSequenceElement::kSecondOnly);
        return true;
    }

    // After each gap, a and b stand on the elements that match l. For first A B C and second A X
    // C, common is A C: the first gap is empty and A is copied, the next gap holds B and X, then C
    // is copied and the last gap is empty.
    auto l = common.begin();
    auto a = first.begin();
    auto b = second.begin();
    while (true) {
        if (!ProcessGap<Element>(a, first, b, second, l, common, level, StartAt(a, first),
                                 StartAt(b, second)))
            return false;
        CopyElements<Element>(l, std::next(l), OVSequenceElement::kCommon);
        ++l;
        if (a != first.end())
            ++a;
        if (b != second.end())
            ++b;
        // What follows the last common element is a gap too; with l at the end it runs to the end
        // of both sequences.
        if (l == common.end())
            return ProcessGap<Element>(a, first, b, second, l, common, level, StartAt(a, first),
                                       StartAt(b, second));
    }
}

// Moves a and b on to the match of l, for the caller as well, and puts what lay between into the
// result. The caller takes startA and startB before that move.
template <class Element>
bool OVCompareDocument::ProcessGap(typename std::deque<Element>::iterator& a,
                                   std::deque<Element>& first,
                                   typename std::deque<Element>::iterator& b,
                                   std::deque<Element>& second,
                                   typename std::deque<Element>::iterator l,
                                   std::deque<Element>& common, int level, int startA, int startB)
{
    if (level == 2) {
        // Within a gap, the removed words come before the added ones.
        CopyGap<Element>(a, first, l, common, OVSequenceElement::kFirstOnly);
        CopyGap<Element>(b, second, l, common, OVSequenceElement::kSecondOnly);
        return true;
    }
    const auto fromA = a;
    const auto fromB = b;
    SkipToMatch<Element>(a, first, l, common);
    SkipToMatch<Element>(b, second, l, common);
    const int endA = StartAt(a, first);
    const int endB = StartAt(b, second);
    // Text on both sides is a changed stretch and is compared by words. Text on one side only is
    // copied as whole paragraphs: with startA 4, endA 9 and startB equal to endB, [4, 9) of the
    // first script is copied as removed.
    if (startA < endA && startB < endB)
        return CompareWords({startA, endA}, {startB, endB});
    if (startA < endA)
        CopyElements<Element>(fromA, a, OVSequenceElement::kFirstOnly);
    if (startB < endB)
        CopyElements<Element>(fromB, b, OVSequenceElement::kSecondOnly);
    return true;
}

template <class Element>
void OVCompareDocument::CopyGap(typename std::deque<Element>::iterator& at,
                                std::deque<Element>& sequence,
                                typename std::deque<Element>::iterator l,
                                std::deque<Element>& common, int side)
{
    SetProgressCaption(GetResourceString(kAdditionalCompareMarkingCaptionStr));
    const auto from = at;
    SkipToMatch<Element>(at, sequence, l, common);
    if (at != from)
        CopyElements<Element>(from, at, side);
}

// Copies one unbroken stretch, from the first element's start to the last one's end, so the
// elements have to be neighbours in a single script. Common elements are read from the first
// script.
template <class Element>
void OVCompareDocument::CopyElements(typename std::deque<Element>::iterator first,
                                     typename std::deque<Element>::iterator last, int side)
{
    if (first == last)
        return;
    const Element& closing = *std::prev(last);
    OVScript* source = side == OVSequenceElement::kSecondOnly ? mSecondScript : mFirstScript;
    std::unique_ptr<OVQuireText> copy =
        source->GetText()->CopyRange(OVRangeSpec(first->mStart, closing.mEnd));
    const int start = EndOfText(*mResultText);
    mResultText->InsertQuireText(copy.get(), OVRangeSpec(start, start));
    // The return that closes the script's last element takes its font:
    // left to the engine's insertion style, a common line could end in a
    // struck-out return and be marked as changed.
    if (closing.mEndsText) {
        mResultText->ReplaceText("\r", kDocumentEndSpec, false, false);
        // The new return is [end - 1, end). With start 0 and "Hi" copied, end is 3, and the font
        // of [1, 2) goes to [2, 3). If the return is all that was added, there is no character to
        // take a font from.
        const int end = EndOfText(*mResultText);
        if (end - 1 > start)
            mResultText->SetFontDesc(mResultText->GetFontDesc(OVRangeSpec(end - 2, end - 1)),
                                     OVRangeSpec(end - 1, end), false, false);
    }
    StyleCopiedText(side, {start, EndOfText(*mResultText)});
}

// Changes one font description read from the range and writes it back over that range. The default
// case stands for kSecondOnly.
void OVCompareDocument::StyleCopiedText(int side, const OVGenericRange<int>& range)
{
    OVFontDesc desc = mResultText->GetFontDesc(OVRangeSpec(range));
    desc.SetBackColor(kCompareBackgroundColor);
    switch (side) {
    case OVSequenceElement::kCommon:
        desc.SetTextColor(kCompareCommonColor);
        break;
    case OVSequenceElement::kFirstOnly:
        desc.SetTextColor(kCompareDeletedColor);
        // Only the strikeout bit takes part: bold or underline stay.
        desc.SetStyle(kStrikeoutStyle);
        break;
    default:
        desc.SetTextColor(kCompareInsertedColor);
        break;
    }
    mResultText->SetFontDesc(desc, OVRangeSpec(range), true, true);
}

void OVCompareDocument::ResetCustomStyle()
{
    OVFontDesc desc = mResultText->GetFontDesc(kDocumentRangeSpec);
    desc.SetCustomStyle(0);
    mResultText->SetFontDesc(desc, kDocumentRangeSpec, true, true);
}

// The first script's elements come first and win when a name is in both: Action, Dialogue merged
// with Dialogue, Shot gives Action, Dialogue, Shot. The search covers merged as it grows, so a
// name repeated in the second list is added once.
void OVCompareDocument::MergeElements(const OVElementList& first, const OVElementList& second)
{
    std::vector<OVElement> merged = first.GetElements();
    for (const OVElement& element : second.GetElements()) {
        bool named = false;
        for (const OVElement& kept : merged)
            named = named || kept.GetName() == element.GetName();
        if (!named)
            merged.push_back(element);
    }
    ReplaceElements(merged);
}

// Overwrites the list the result had; a result without an element list is left alone.
void OVCompareDocument::ReplaceElements(const std::vector<OVElement>& elements)
{
    if (OVElementList* list = mResultText->GetElementList())
        list->GetElements() = elements;
}
