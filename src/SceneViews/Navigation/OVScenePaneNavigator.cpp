/*
 * Turns a scene index or a note id into a selection in a scene pane. A note is followed to its
 * paragraph, and from there to the scene.
 */
#include "OVScenePaneNavigator.h"

#include "OVSPText.h"
#include "OVScenePane.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"

void OVScenePaneNavigator::GoToScene(int sceneIndex)
{
    auto* pane = dynamic_cast<OVScenePane*>(mPane);
    if (!pane || sceneIndex < 0 || sceneIndex >= pane->GetSceneCount())
        return;
    pane->SelectScene(sceneIndex);
    pane->ScrollItemToTop(sceneIndex);
}

void OVScenePaneNavigator::GoToScriptNote(int noteId, bool scroll)
{
    auto* pane = dynamic_cast<OVScenePane*>(mPane);
    OVSPText* text = pane ? pane->GetScriptText() : nullptr;
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    // Testing the notes covers the pane too: without a pane they are null, and GetScript is not
    // reached.
    if (!notes || !pane->GetScript())
        return;
    const std::shared_ptr<OVScriptNote> note = notes->FindScriptNote(noteId);
    if (!note)
        return;
    const int paragraph = notes->GoToScriptNote(note);
    if (paragraph < 0)
        return;
    const int scene = pane->GetScript()->GetSceneIndexAt(paragraph);
    if (scene < 0)
        return;
    pane->SelectScene(scene);
    // The flag governs only the scrolling; the scene is selected either way.
    if (scroll)
        pane->ScrollItemToTop(scene);
}
