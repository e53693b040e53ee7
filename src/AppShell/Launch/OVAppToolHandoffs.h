#pragma once

#include "OVCommand.h"

#include <functional>
#include <memory>
#include <string>

class OVFindDialog;

// The floating tool windows of higher subsystems that the application's
// actions show: the Find/Replace window, the Spelling and Thesaurus windows,
// the navigator and the speech panel. The shell cannot link them, so each
// subsystem fills its own entries at start-up; an entry left empty makes its
// action do nothing and its menu item disabled.
struct OVAppToolHandoffs
{
    // The one process-wide set of entries.
    static OVAppToolHandoffs& Get();

    // Find/Replace window

    // Makes the application's one window at start-up; the application owns
    // it from then on.
    std::function<std::unique_ptr<OVFindDialog>()> mMakeFindDialog;
    // Find Next: the window's Find with its text and options.
    std::function<void(OVFindDialog&)> mFindNext;
    // The window's find text; Find Next is enabled while it is not empty.
    std::function<std::string(OVFindDialog&)> mGetFindText;
    // Use Selection for Find.
    std::function<void(OVFindDialog&)> mFindSelection;

    // Spelling window

    // Tools > Spelling...: shows the one Spelling window and starts a walk
    // over the front text.
    std::function<void()> mShowSpellingWindow;

    // Thesaurus window

    // Tools > Thesaurus...: shows the one Thesaurus window, looking up the
    // word at the front text's selection.
    std::function<void()> mShowThesaurusWindow;

    // Navigator

    // The navigator's show/hide command: enabled, titled Show or Hide
    // Navigator by the navigator's visibility.
    std::function<OVCommand()> mShowHideNavigatorCommand;
    // The command that shows the navigator at a tab: 0 scenes, 1 script
    // notes, 2 characters.
    std::function<OVCommand(int tab)> mShowNavigatorTabCommand;

    // Speech panel

    // Deletes the speech control panel when there is one.
    std::function<void()> mDeleteSpeechControl;

    // Online projects

    // File > Sign In/Sign Out (6002): enabled while no request is under
    // way, titled by the signed-in state.
    std::function<OVCommand()> mCorlanSignInOutCommand;
    // File > Show/Hide Orvane Connect (6000): the project window's command.
    std::function<OVCommand()> mCorlanWindowCommand;
    // File > Open Orvane Connect Project... (6004): shows the window.
    std::function<OVCommand()> mOpenCorlanProjectCommand;
};
