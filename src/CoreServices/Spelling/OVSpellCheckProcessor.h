#pragma once

#include "OVTextProcessor.h"

#include <memory>

class OVSpellCheck;

// Marks the misspelled words of a text through the font's adornment style
// while the user is idle, leaving alone the word the caret is in: that word
// is being typed, so it waits in the queue until the caret leaves it.
class OVSpellCheckProcessor : public OVTextProcessor
{
public:
    static constexpr std::int32_t kMisspelledAdornment = -1;
    static constexpr std::int32_t kCorrectAdornment = 0;
    // Calls per second of the processor's timer.
    static constexpr double kRate = 2.0;

    // Loads the engine's dictionaries if need be and starts the timer. A
    // dictionary still being read in the background is not waited for: the
    // first pass after the read asks whether spelling is available.
    OVSpellCheckProcessor(OVTextInterface* text, std::shared_ptr<OVSpellCheck> spellCheck,
                          bool registerProcessor);
    ~OVSpellCheckProcessor() override;

    // Besides the base rules, a lone word at the caret is no work.
    bool HasPendingWork() const override;
    // Checks whole paragraphs around the range.
    void ProcessRange(const OVGenericRange<int>& range,
                      std::vector<OVGenericRange<int>>& requeue) override;
    // When spelling comes or goes, the whole text is queued again first.
    // Nothing is done while the dictionary is still being read.
    void Process(std::int32_t budget) override;

    bool IsSuspended() const { return mSuspended; }
    // A suspended processor marks everything it passes correct.
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    // False until the availability is known.
    bool IsSpellingAvailable() const { return mSpellingAvailable; }

private:
    // Whether the engine can check spelling now; a missing engine or a
    // dictionary load that fails counts as no spelling (tried again later).
    static bool AskSpellingAvailable();

    void CheckRange(const OVGenericRange<int>& range, std::vector<OVGenericRange<int>>& requeue);
    void MarkRange(const OVGenericRange<int>& range, std::int32_t adornment);
    OVGenericRange<int> GetWordAtSelection() const;

    std::shared_ptr<OVSpellCheck> mSpellCheck;
    bool mSpellingAvailable = false;
    // mSpellingAvailable has been asked of the engine.
    bool mSpellingKnown = false;
    bool mSuspended;
};
