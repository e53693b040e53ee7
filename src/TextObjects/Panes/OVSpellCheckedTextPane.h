#pragma once

#include <memory>
#include <string>

class OVAutoSpellChecker;
class OVIgnoreUncapPolicy;

// A pane whose text is checked for spelling while the user works: it holds
// the checker its window installs, shared with the other panes of the text.
class OVSpellCheckedTextPane
{
public:
    OVSpellCheckedTextPane();
    virtual ~OVSpellCheckedTextPane();

    OVSpellCheckedTextPane(const OVSpellCheckedTextPane&) = delete;
    OVSpellCheckedTextPane& operator=(const OVSpellCheckedTextPane&) = delete;

    // A new policy for lower-case sentence starts; script panes use their
    // own.
    virtual std::unique_ptr<OVIgnoreUncapPolicy> CreateIgnoreUncapPolicy();
    // The word as the checker should see it; unchanged here.
    virtual std::string AdjustWord(const std::string& word);

    // An empty pointer removes the checker.
    void SetAutoSpellChecker(std::shared_ptr<OVAutoSpellChecker> checker);
    void ResetAutoSpellChecker();
    const std::shared_ptr<OVAutoSpellChecker>& GetAutoSpellChecker() const { return mChecker; }

private:
    std::shared_ptr<OVAutoSpellChecker> mChecker;
};
