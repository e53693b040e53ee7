/*
 * Joins the navigator's note list to the shell's note operations in both directions. The list
 * calls the installed operations to add, remove or anchor a note; for an update it passes itself
 * in, and an adapter turns the button states the shell reports into calls on that list. The
 * palette shower is installed last and removed first.
 */
#include "ScriptNoteTabParts.h"

#include "OMScriptNotePaletteShower.h"
#include "OMScriptNoteTabController.h"
#include "OVNavScriptNoteNavigatorController.h"
#include "ScriptNoteCommands.h"

#include <utility>

namespace {

// The shell's view of the tab's buttons, passed on to the navigator's list.
class NoteTabButtons : public OMScriptNoteTabController
{
public:
    explicit NoteTabButtons(OVNavScriptNoteNavigatorController& list) : mList(list) {}

    void SetAddGeneralNoteEnabled(bool enabled) override { mList.EnableAddGeneralNote(enabled); }
    void SetRemoveNoteEnabled(bool enabled) override { mList.EnableRemoveNote(enabled); }
    void SetAnchorNoteEnabled(bool enabled) override { mList.EnableAnchorNote(enabled); }
    void SetAnchoredIndicator(bool anchored) override { mList.SetNoteAnchored(anchored); }
    void SetAddNoteInScriptEnabled(bool enabled) override { mList.EnableAddNoteInScript(enabled); }

private:
    OVNavScriptNoteNavigatorController& mList;
};

} // namespace

void InstallScriptNoteTabParts()
{
    OVNavScriptNoteNavigatorController::Operations operations;
    operations.mUpdate = [](OVNavScriptNoteNavigatorController& list) {
        // The adapter lives only for this call and holds the list by reference, so
        // UpdateScriptNoteTab must not keep it.
        NoteTabButtons buttons(list);
        UpdateScriptNoteTab(buttons);
    };
    operations.mAddNote = [](bool inScript) { AddScriptNote(inScript); };
    operations.mRemoveNote = [] { RemoveScriptNote(); };
    operations.mChangeAnchoredState = [] { ChangeAnchoredState(); };
    OVNavScriptNoteNavigatorController::Install(std::move(operations));
    OMScriptNotePaletteShower::Install();
}

void RemoveScriptNoteTabParts()
{
    OMScriptNotePaletteShower::Remove();
    OVNavScriptNoteNavigatorController::Install({});
}
