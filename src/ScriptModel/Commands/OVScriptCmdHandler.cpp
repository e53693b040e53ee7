/*
 * Copies, cuts, pastes and clears whole scenes of a script. Copying puts the scenes on the
 * clipboard twice, as joined text and as a scene scrap, and PasteScenes reads the scrap.
 * Operations that change the script do so inside an undo group on its text.
 */
#include "OVScriptCmdHandler.h"

#include "OVDocumentRangeSpec.h"
#include "OVException.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneCopyScrap.h"
#include "OVScript.h"
#include "OVTextCommand.h"
#include "OVTextPosition.h"
#include "StUndoGroup.h"

#include <memory>

// A null script gets through construction and GetText, but the scene operations use the script
// without testing it.
OVScriptCmdHandler::OVScriptCmdHandler(OVScript* script)
    : OVQuireCmdHandler(script ? script->GetText() : nullptr), mScript(script)
{}

OVScriptCmdHandler::~OVScriptCmdHandler() = default;

OVQuireText* OVScriptCmdHandler::GetText() const
{
    return mScript ? mScript->GetText() : nullptr;
}

void OVScriptCmdHandler::PasteScenes(int index)
{
    std::unique_ptr<OVSceneCopyScrap> scrap;
    try {
        scrap = OVSceneCopyScrap::ReadFromClipboard();
    } catch (const OVException&) {
        // Scenes another program left that do not read: nothing to paste.
        return;
    }
    // Checked before the undo group opens, so an empty scrap leaves no step behind.
    if (scrap->GetSceneCount() == 0)
        return;
    StUndoGroup group(mScript->GetText(), kUndoPasteScenes);
    // The scenes go in after the given one: index 2 inserts at 3, and index -1 inserts at the
    // front.
    mScript->PasteSceneScrap(*scrap, index + 1);
    mScript->RebuildScenes();
}

void OVScriptCmdHandler::CopyScenes(const std::vector<OVScene>& scenes)
{
    // Nothing chosen leaves the clipboard as it is.
    if (scenes.empty())
        return;
    OVSPText& source = *mScript->GetText();
    OVQuireText copy(nullptr, nullptr);
    for (const OVScene& scene : scenes) {
        const std::unique_ptr<OVQuireText> part = source.CopyRange(OVRangeSpec(scene.GetRange()));
        // The insertion point follows the growing copy. If the first scene has 10 characters and
        // no closing return, one is inserted at 10 and the next scene goes in at 11.
        std::int32_t end = copy.GetLength();
        // A scene at the end of its text has no closing return; the next
        // one still starts a paragraph of its own.
        if (end > 0 && copy.GetCharAt(end - 1) != '\r')
            copy.InsertTextAt("\r", OVTextPosition(end++));
        copy.InsertQuireText(part.get(), OVRangeSpec(end));
    }
    OVTextCommand::CopyToClipboard(copy, OVDocumentRangeSpec());
    OVSceneCopyScrap(mScript, scenes).PutOnClipboard();
}

void OVScriptCmdHandler::CutScenes(const std::vector<OVScene>& scenes)
{
    StUndoGroup group(mScript->GetText(), kUndoCutScenes);
    // Copying must come first, because it reads the scene ranges from text that DeleteScenes then
    // removes.
    CopyScenes(scenes);
    mScript->DeleteScenes(scenes);
}

void OVScriptCmdHandler::ClearScenes(const std::vector<OVScene>& scenes)
{
    StUndoGroup group(mScript->GetText(), kUndoClearScenes);
    mScript->DeleteScenes(scenes);
}
