#pragma once

#include "OVGenericRange.h"
#include "OVObserver.h"
#include "OVQuireFindReplace.h"
#include "OVSpellingError.h"

#include <memory>
#include <string>

class OVQuireText;
class OVQuireTextSpellMgr;

// The walk of the spelling window: from the caret (or through the
// selection) to the end of the front text, stopping at each spelling
// problem and carrying out the user's answer. A walk that began after the
// start of the text offers to go on from the beginning up to where it began.
// The window half implements the window operations.
class OVSpellCheckDialog : public OVQuireFindReplace, public OVObserver
{
public:
    OVSpellCheckDialog();
    ~OVSpellCheckDialog() override;

    // The answers; each does nothing without a spell manager, and the ones
    // that need a selection beep without one.
    virtual void Replace(const std::string& replacement);
    // Every whole-word occurrence of the selected word, case ignored, each
    // taking its occurrence's case; a secure text beeps.
    virtual void ReplaceAll(const std::string& replacement);
    // Adds the selection, cut at its last full stop, to the user dictionary.
    virtual void Learn();
    virtual void IgnoreAll();
    // This occurrence only.
    virtual void Ignore();
    virtual std::string GetSelectedText();
    // The answer to a repeated word; with the character before it when asked.
    virtual void DeleteSelection(bool withCharacterBefore);
    void Notify(const OVNotification& notification) override;
    virtual void ResetSearch();
    // Moves the walk past a non-empty selection; beeps on an empty one.
    virtual void SkipSelection();

    // Window operations.
    virtual void SelectionChanged() {}
    virtual void SetSpellingProblem(int /*code*/) {}
    virtual void EnableStartButton(bool /*enable*/) {}
    virtual void EnableLearnButton(bool /*enable*/) {}
    virtual void EnableOtherControls(bool /*enable*/) {}
    virtual void EnableChangeToField(bool /*enable*/) {}
    virtual void EnableGuessTable(bool /*enable*/) {}
    virtual void ClearSuggestions() {}
    virtual void SetErrorWord(const std::string& /*word*/) {}
    virtual void SetChangeTo(const std::string& /*text*/) {}
    virtual bool HasWindow() { return true; }
    virtual bool IsWindowVisible() { return false; }

    // Begins a walk from the front text's selection; without a text or a
    // spell-checked pane there is nothing to walk.
    void StartWalk();
    // The next problem of the walk, asking at its end whether to go on; kind
    // kNoError when the walk is over (then IsFinished).
    OVSpellingError FindNextProblem();
    bool AskToContinue();
    void ClearWindow();
    // Starts again when the text or its selection changed under the window.
    void Restart();
    // Selects the problem and scrolls it into view.
    void ShowProblem(const OVGenericRange<int>& range);
    bool IsFinished() const { return mFinished; }
    static bool CanLearn(int code) { return code == OVSpellingError::kMisspelled; }
    bool HasTextOrSelectionChanged(OVQuireText* text);

    bool HasSpellManager() const { return mSpellMgr != nullptr; }
    OVGenericRange<int> GetWalkRange() const { return mWalkRange; }

private:
    void Beep();

    std::shared_ptr<OVQuireTextSpellMgr> mSpellMgr;
    bool mSelectionWalk = false;
    OVGenericRange<int> mWalkRange{0x7FFFFFFF, 0};
    OVGenericRange<int> mLastRange{0x7FFFFFFF, 0};
    int mOrigin = -1;
    bool mWrapped = false;
    bool mSecondPass = false;
    bool mFinished = false;
};
