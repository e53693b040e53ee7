#pragma once

#include "OVGenericRange.h"

#include <memory>
#include <string>

class OVAutoSpellChecker;
class OVIgnoreUncapPolicy;

// The spelling role of a text pane: the pane's background spelling checker,
// which its window installs and drops, and the word range of the problem
// the last spelling items of its context menu were built for.
class OVSpellCheckedTextPane
{
public:
    OVSpellCheckedTextPane();
    virtual ~OVSpellCheckedTextPane();

    OVSpellCheckedTextPane(const OVSpellCheckedTextPane&) = delete;
    OVSpellCheckedTextPane& operator=(const OVSpellCheckedTextPane&) = delete;

    // A new policy for lower-case sentence starts; script panes give their
    // own.
    virtual std::unique_ptr<OVIgnoreUncapPolicy> CreateIgnoreUncapPolicy();
    // The word as the checker is to see it; the base leaves it unchanged.
    virtual std::string TransformWord(const std::string& word);

    void SetAutoSpellChecker(std::shared_ptr<OVAutoSpellChecker> checker);
    // Drops the checker (the window closes).
    void ResetAutoSpellChecker();
    const std::shared_ptr<OVAutoSpellChecker>& GetAutoSpellChecker() const
    {
        return mAutoSpellChecker;
    }

    const OVGenericRange<int>& GetProblemRange() const { return mProblemRange; }
    void SetProblemRange(const OVGenericRange<int>& range) { mProblemRange = range; }

private:
    OVGenericRange<int> mProblemRange;
    std::shared_ptr<OVAutoSpellChecker> mAutoSpellChecker;
};
