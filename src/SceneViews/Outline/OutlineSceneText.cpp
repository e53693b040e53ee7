/*
 * Reads and writes scene text for the outline, apart from the rows that draw it.
 * OutlineActionLineOf walks a scene's paragraphs for the line to show, and CommitSceneTitle stores
 * a changed title inside an undo group and then announces it.
 */
#include "OutlineSceneText.h"

#include "OVElement.h"
#include "OVNotificationCenter.h"
#include "OVSPParagraph.h"
#include "OVSPParagraphIterator.h"
#include "OVScene.h"
#include "OVScenePaneFont.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVUndoable.h"
#include "SceneFieldCommits.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

#include <vector>

namespace {

constexpr int kOutlineTitleUndoAction = 1013;

} // namespace

std::string OutlineActionLineOf(const OVScene& scene)
{
    if (!scene.IsValid())
        return "";
    // The walk stops at the scene's end: a scene without Action of its own
    // must not show the next scene's.
    const int end = scene.GetRange().mEnd;
    for (OVSPParagraphIterator paragraph = scene.GetFirstParagraph();
         paragraph != OVSPParagraphIterator(); ++paragraph) {
        // The end is exclusive: for a scene ending at 120, a paragraph at offset 120 already
        // belongs to the next scene.
        if (paragraph->GetOffset() >= end)
            break;
        if (paragraph->GetTypeCode() != OVElement::kActionType)
            continue;
        std::string line = paragraph->GetText();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Capitals are a style of the element, not of the stored text, so the copy is converted
        // here.
        if (paragraph->GetElement().GetFontSpec().HasStyle(OVScenePaneFont::kUpperCase))
            line = UpperCasedSceneHeading(line);
        return line;
    }
    return "";
}

bool CommitSceneTitle(OVScript* script, int sceneIndex, const std::string& title)
{
    if (script == nullptr || sceneIndex < 0 || sceneIndex >= script->GetSceneCount())
        return false;
    OVScene scene = script->GetScene(sceneIndex);
    if (!scene.IsValid() || title == scene.GetTitle())
        return false;
    {
        StUndoGroup group(script, kOutlineTitleUndoAction);
        const std::vector<OVScene> scenes{scene};
        // Tracking comes before SetTitle, while the scene still holds its old title.
        OVUndoable::TrackEdit(script, kOutlineTitleUndoAction,
                              OVScenePropertyUndoObject::ScenesAsKey(scenes), nullptr);
        scene.SetTitle(title);
        // The rebuild precedes the post, so observers that read the scenes back find them rebuilt.
        script->RebuildScenes();
        OVNotificationCenter::Instance()->Post(kScenePropertiesChangedNotification,
                                               script->GetSender());
    }
    return true;
}
