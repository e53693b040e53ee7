#pragma once

#include "OVAutoSpellChecker.h"

#include <memory>

class OVQuireTextSpellMgr;
class OVSPText;

// The idle-time spell checker of a script text. Each time the manager
// refreshes the engine's ignored words it adds the script's own vocabulary
// (the Scribefill lists and the automatic CONT'D text), and it goes quiet
// for good when its script is destroyed.
class OVSPAutoSpellChecker : public OVAutoSpellChecker
{
public:
    // Observes "Script Destroyed" from the script that owns the text, when
    // there is one.
    OVSPAutoSpellChecker(OVSPText* text, std::shared_ptr<OVQuireTextSpellMgr> manager);
    ~OVSPAutoSpellChecker() override;

    // "Update Spelling Cache" adds the Scribefill words while enabled;
    // "Script Destroyed" disables the checker; other names go to the base.
    void Notify(const OVNotification& notification) override;

    // The processor's text as a script text, or null; null once the script
    // is destroyed, as the text may be gone.
    OVSPText* GetScriptText() const;

private:
    // Set by "Script Destroyed": the text may die with its script, so the
    // checker must not reach it again, whatever else it is told.
    bool mScriptDestroyed = false;
};
