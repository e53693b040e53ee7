#include "OVSPText.h"

#include "OVDialogFactory.h"
#include "OVEmbeddedRef.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVSPTextScript.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "StUndoGroup.h"

void OVSPText::UnomitSceneAt(const OVTextPosition& position)
{
    const int answer = OVDialogFactory::ShowMessageBoxEx(
        "Unomit", GetResourceString(kOrvaneOmittedSceneQuestionStr), "",
        "&" + GetResourceString(kOrvaneOpenOmittedSceneChoiceStr),
        "&" + GetResourceString(kOrvaneUnomitSceneChoiceStr),
        GetResourceString(kOrvaneCancelButtonStr));
    // The default answer opens the scene's text in its own window.
    if (answer == OVDialogFactory::kExDefaultButtonAnswer) {
        if (OVScriptNoteMgr* notes = GetScriptNoteMgr())
            notes->EditOmittedSceneAt(position);
        return;
    }
    if (answer != OVDialogFactory::kExAlternateButtonAnswer || !mScript)
        return;
    // The scene is looked up by offset in the script's list, which must
    // know every scene as the text stands now.
    mScript->RebuildScenes();
    StUndoGroup group(this, kUndoUnomitScene);
    mScript->UnomitSceneAt(GetOffset(position));
}

void OVSPText::InvalidateOmittedSceneMarkers()
{
    const std::int32_t length = GetTextLength();
    for (std::int32_t at = 0; at < length; at += 2) {
        FindEmbeddedRefOfType(false, at, OVEmbeddedRef::kOmittedScene);
        if (at < 0)
            return;
        InvalidateRange(OVRangeSpec(at, at + 2));
    }
}
