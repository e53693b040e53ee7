#pragma once

#include <functional>

// The four buttons under the script-note list, as the note operations set
// them. The operations live in the application shell, above the navigator:
// the program installs them at start-up (see Install); without them every
// button stays disabled.
class OVNavScriptNoteNavigatorController
{
public:
    // What the buttons run on the front script.
    struct Operations
    {
        // Sets the five states of the controller from the front script.
        std::function<void(OVNavScriptNoteNavigatorController&)> mUpdate;
        std::function<void(bool inScript)> mAddNote;
        std::function<void()> mRemoveNote;
        std::function<void()> mChangeAnchoredState;
    };

    OVNavScriptNoteNavigatorController() = default;
    virtual ~OVNavScriptNoteNavigatorController() = default;
    OVNavScriptNoteNavigatorController(const OVNavScriptNoteNavigatorController&) = delete;
    OVNavScriptNoteNavigatorController&
    operator=(const OVNavScriptNoteNavigatorController&) = delete;

    virtual void EnableAddGeneralNote(bool /*enabled*/) {}
    virtual void EnableRemoveNote(bool /*enabled*/) {}
    // Shows whether the selected note is anchored.
    virtual void SetNoteAnchored(bool /*anchored*/) {}
    virtual void EnableAnchorNote(bool /*enabled*/) {}
    virtual void EnableAddNoteInScript(bool /*enabled*/) {}

    // Empty operations take them away.
    static void Install(Operations operations);
    static const Operations& GetOperations();
};
