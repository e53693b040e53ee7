#pragma once

#include "OVGenericRange.h"
#include "OVObserver.h"
#include "OVSpellCheckProcessor.h"
#include "OVSpellingError.h"

#include <memory>

class OVSpellCheck;
class OVTextInterface;

// Checks one text in the background while the user works. It decides what
// to check again: the whole text when it starts, every range its spell
// manager (or an unbound manager of the same text) invalidates, and the
// whole text first when the spelling options change. It also carries the
// spelling context-menu actions on its text.
class OVAutoSpellChecker : public OVObserver, public OVSpellCheckProcessor
{
public:
    // Binds the manager to this checker and queues the whole text. The text
    // outlives the checker.
    OVAutoSpellChecker(OVTextInterface* text, std::shared_ptr<OVSpellCheck> spellCheck);
    ~OVAutoSpellChecker() override;

    OVAutoSpellChecker(const OVAutoSpellChecker&) = delete;
    OVAutoSpellChecker& operator=(const OVAutoSpellChecker&) = delete;

    OVTextInterface* GetText() const { return mText; }

    void Notify(const OVNotification& notification) override;

    // The first spelling problem of the range, in the background context.
    OVSpellingError FindErrorIn(const OVGenericRange<int>& range);
    void ResetContext();
    // Learn, Ignore All and Ignore Word on the text of the range; each
    // checks the visible text again first.
    void LearnWordIn(const OVGenericRange<int>& range);
    void IgnoreAllIn(const OVGenericRange<int>& range);
    void IgnoreRange(const OVGenericRange<int>& range);
    // Ignore Word on the selection.
    void IgnoreSelection();

private:
    void InvalidateVisible();

    OVTextInterface* mText;
    std::shared_ptr<OVSpellCheck> mSpellCheck;
};
