#pragma once

#include "OVMoreContinued.h"

class OVScript;

// What the MORE and CONT'D options dialog edits: a working copy of one
// script's settings, whose font is one this machine has, put back whole
// with Apply. The platform's dialog shows the copy in its controls and
// writes them back into it.
class OVMoreContinuedDialog
{
public:
    // Copies the script's settings; a font family the machine lacks comes
    // back as the one the font mapping puts in its place.
    explicit OVMoreContinuedDialog(OVScript& script);
    virtual ~OVMoreContinuedDialog();

    OVMoreContinuedDialog(const OVMoreContinuedDialog&) = delete;
    OVMoreContinuedDialog& operator=(const OVMoreContinuedDialog&) = delete;

    // Shows the dialog modally; nothing here, the platform's dialog shows
    // itself.
    virtual void Run();

    // Gives the script the working copy, lays its whole text out again and
    // posts "Script Changed" from the text, also when nothing changed: the
    // markers are drawn afresh either way.
    void Apply();

    OVScript& GetScript() const { return mScript; }
    // Whether the working copy differs from the settings as the dialog
    // found them.
    bool IsChanged() const;

    // The working copy the dialog's controls show and change.
    OVMoreContinued mMoreContinued;

private:
    OVScript& mScript;
    OVMoreContinued mOpened;
};
