/*
 * Pastes into a script pane, preferring whole scenes to text. Scenes are used only if the target
 * is a script text with a script and the clipboard's scene data reads; otherwise the base class
 * pastes.
 */
#include "OVScriptPasteCommand.h"

#include "OVClipboard.h"
#include "OVException.h"
#include "OVSPText.h"
#include "OVSceneCopyScrap.h"
#include "OVScript.h"
#include "OVSelectionRangeSpec.h"
#include "SceneScrapType.h"
#include "StUndoGroup.h"

#include <memory>

namespace {

// The same step number as OVScriptCmdHandler::kUndoPasteScenes; keep the two equal.
constexpr int kUndoPasteScenes = 1005;

} // namespace

OVScriptPasteCommand::OVScriptPasteCommand(OVTextInterface* text) : OVPasteCommand(text) {}

bool OVScriptPasteCommand::Execute()
{
    auto* text = dynamic_cast<OVSPText*>(mText);
    auto* script = text ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr;
    if (script && OVClipboard::HasData(kSceneScrapType)) {
        std::unique_ptr<OVSceneCopyScrap> scenes;
        try {
            scenes = OVSceneCopyScrap::ReadFromClipboard();
        } catch (const OVException&) {
            // An empty pointer sends control on to the text paste below.
            scenes.reset();
        }
        if (scenes) {
            StUndoGroup group(text, kUndoPasteScenes);
            // With the caret in scene 4 the scenes go in at 4, ahead of it.
            const int at = script->GetSceneIndexAt(text->GetSelection().mStart);
            scenes->InsertInto(script, at);
            return true;
        }
    }
    return OVPasteCommand::Execute();
}
