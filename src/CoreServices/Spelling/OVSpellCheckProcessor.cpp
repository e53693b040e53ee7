/*
 * Checks queued ranges of a text on a timer and shows the result as adornment styles. Process
 * settles whether spelling is available, then the base class hands ranges to ProcessRange, which
 * widens them to paragraphs. CheckRange walks the errors there and MarkRange changes only what
 * differs. A word still being typed goes back into the queue, and HasPendingWork keeps such a word
 * from counting as work on its own.
 */
#include "OVSpellCheckProcessor.h"

#include "OVException.h"
#include "OVFontDesc.h"
#include "OVParagraphRangeSpec.h"
#include "OVPeriodicActionFactory.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpecAccessor.h"
#include "OVSpellCheck.h"
#include "OVSpellCheckEngineImp.h"
#include "OVTextInterface.h"
#include "OVTextLocker.h"
#include "OVWordRangeSpec.h"

#include <utility>

OVSpellCheckProcessor::OVSpellCheckProcessor(OVTextInterface* text,
                                             std::shared_ptr<OVSpellCheck> spellCheck,
                                             bool registerProcessor)
    : OVTextProcessor(text, registerProcessor), mSpellCheck(std::move(spellCheck)),
      mSuspended(false)
{
    // The first window is made while the dictionary is read beside the
    // start-up: asking now would hold that window until the read ends.
    if (!OVSpellCheckEngineImp::IsLoadWaitingForRead()) {
        mSpellingAvailable = AskSpellingAvailable();
        mSpellingKnown = true;
    }
    // Without a periodic action factory no timer is set here. At kRate the timer fires every half
    // second.
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        SetInvoker(factory->CreateRepeatingWithRate(this, kRate));
}

OVSpellCheckProcessor::~OVSpellCheckProcessor() = default;

bool OVSpellCheckProcessor::AskSpellingAvailable()
{
    try {
        OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded();
        // The first call may take as long as a dictionary load, which happens inside it.
        return engine && engine->IsSpellingAvailable();
    } catch (const OVException&) {
        return false;
    }
}

bool OVSpellCheckProcessor::HasPendingWork() const
{
    if (!IsEnabled())
        return false;
    const OVRangeRegion visibleWork = GetActiveRegion().Intersection(GetVisibleRange());
    if (visibleWork.empty())
        return false;
    // Two or more pieces cannot both be the word at the caret, so at least one is real work.
    if (visibleWork.size() >= 2)
        return true;
    // With the caret in the word [10, 15), a queue of just [10, 15) is no work, but [10, 20) is.
    return !(visibleWork.front() == GetWordAtSelection());
}

void OVSpellCheckProcessor::Process(std::int32_t budget)
{
    if (IsEnabled()) {
        // The queued work waits for the dictionary without holding the
        // program.
        if (OVSpellCheckEngineImp::IsLoadWaitingForRead())
            return;
        const bool available = AskSpellingAvailable();
        // The first answer is only recorded, as no earlier pass has marked anything by another
        // one. A later change makes the old marks wrong, so the whole text is queued before the
        // base class runs.
        if (!mSpellingKnown) {
            mSpellingKnown = true;
            mSpellingAvailable = available;
        } else if (available != mSpellingAvailable) {
            mSpellingAvailable = available;
            AddRange(GetDocumentRange(), false);
        }
    }
    OVTextProcessor::Process(budget);
}

void OVSpellCheckProcessor::ProcessRange(const OVGenericRange<int>& range,
                                         std::vector<OVGenericRange<int>>& requeue)
{
    // Words and paragraphs are found only in a text that resolves positions.
    OVTextInterface* text = GetText();
    if (!dynamic_cast<const OVRangeSpecAccessor*>(text))
        return;

    // Whole paragraphs give the checker the words before the range, which repeated words and
    // sentence starts depend on. With paragraphs [0, 20) and [20, 50), the range [15, 25) becomes
    // [0, 50).
    const OVGenericRange<int> paragraphs(
        text->GetRange(
                OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(range.mStart)))
            .mStart,
        text->GetRange(
                OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(range.mEnd)))
            .mEnd);

    // One redraw at the end of the pass covers every word marked.
    OVTextLocker locker(text, false);
    // Marking all of it correct also takes away marks left from earlier passes.
    if (!mSpellingAvailable || mSuspended)
        MarkRange(paragraphs, kCorrectAdornment);
    else
        CheckRange(paragraphs, requeue);
}

void OVSpellCheckProcessor::CheckRange(const OVGenericRange<int>& range,
                                       std::vector<OVGenericRange<int>>& requeue)
{
    // Otherwise the last word of an earlier pass would count as the word before the first one
    // here.
    mSpellCheck->ResetContext(OVSpellCheck::kBackgroundContext);
    // Start of the stretch not yet marked; it is marked correct once the next error or the end is
    // known.
    int correctStart = range.mStart;
    int position = range.mStart;
    while (position < range.mEnd) {
        const OVSpellingError error = mSpellCheck->FindNextError(OVRangeSpec(position, range.mEnd),
                                                                 OVSpellCheck::kBackgroundContext);
        // The kind is tested before the range is used, because the range of kNoError is a filler
        // and not a place in the text.
        if (error.mKind == OVSpellingError::kNoError)
            break;
        const OVGenericRange<int> selection = GetSelection();
        // Only a bare caret counts, and both ends are included: for an error at [5, 9) a caret at
        // 9, just behind the last letter, is still typing.
        const bool typing = selection.mStart == selection.mEnd &&
                            selection.mStart >= error.mRange.mStart &&
                            selection.mStart <= error.mRange.mEnd;
        if (typing) {
            const OVGenericRange<int> word = GetWordAtSelection();
            MarkRange(word, kCorrectAdornment);
            requeue.push_back(word);
        } else {
            // In [0, 30) with errors at [5, 9) and [12, 16) and the caret elsewhere, [0, 5), [9,
            // 12) and [16, 30) are marked correct and the errors misspelled. With the caret at 9,
            // correctStart stays 0 and the second error marks [0, 12) correct.
            MarkRange({correctStart, error.mRange.mStart}, kCorrectAdornment);
            MarkRange(error.mRange, kMisspelledAdornment);
            correctStart = error.mRange.mEnd;
        }
        // An error that does not move on would hold the pass for ever.
        if (error.mRange.mEnd <= position)
            break;
        position = error.mRange.mEnd;
    }
    MarkRange({correctStart, range.mEnd}, kCorrectAdornment);
}

void OVSpellCheckProcessor::MarkRange(const OVGenericRange<int>& range, std::int32_t adornment)
{
    // Empty stretches are normal, as when an error starts where the last one ended.
    if (range.mStart >= range.mEnd)
        return;
    OVTextInterface* text = GetText();
    const OVRangeSpec spec(range);
    const OVFontDesc current = text->GetFontDesc(spec);
    // Text that already has the style is left alone, which keeps it out of the dirty range and
    // spares a redraw.
    if (current.IsAdornmentStyleValid() && current.GetAdornmentStyle() == adornment)
        return;
    text->ApplyFontDesc(OVFontDesc::MakeAdornmentStyle(adornment), spec, 0);
    ExtendDirtyRange(range);
}

OVGenericRange<int> OVSpellCheckProcessor::GetWordAtSelection() const
{
    return GetText()->GetRange(OVWordRangeSpec(kSelectionRangeSpec, false));
}
