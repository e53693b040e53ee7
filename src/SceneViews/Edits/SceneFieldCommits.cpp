/*
 * Puts an edited heading or summary back into one scene of a script. Both commits take the same
 * path: turn away a bad index, an invalid scene or an unchanged text, then open an undo group,
 * change the scene and post the notification before the group closes.
 */
#include "SceneFieldCommits.h"

#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVUndoable.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

#include <cctype>
#include <vector>

namespace {

constexpr int kSceneHeadingUndoAction = 16;
constexpr int kSceneSummaryUndoAction = 1014;

} // namespace

std::string UpperCasedSceneHeading(const std::string& text)
{
    std::string upper = text;
    // Only ASCII letters change case here; the high half of Mac OS Roman
    // keeps its accented capitals as typed.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The comparison uses the upper-cased text, so typing "int. house" over "INT. HOUSE" counts as no
// change and answers false.
bool CommitSceneHeading(OVScript* script, int sceneIndex, const std::string& heading)
{
    if (script == nullptr || sceneIndex < 0 || sceneIndex >= script->GetSceneCount())
        return false;
    OVScene scene = script->GetScene(sceneIndex);
    const std::string upper = UpperCasedSceneHeading(heading);
    if (!scene.IsValid() || upper == scene.GetHeadingText())
        return false;
    {
        // The group lasts to the closing brace, so the rebuild and whatever observers do on the
        // notification still run inside it.
        StUndoGroup group(script->GetText(), kSceneHeadingUndoAction);
        scene.SetHeadingText(upper);
        script->RebuildScenes();
        OVNotificationCenter::Instance()->Post(kScenePropertiesChangedNotification,
                                               script->GetSender());
    }
    return true;
}

bool CommitSceneSummary(OVScript* script, int sceneIndex, const std::string& summary)
{
    if (script == nullptr || sceneIndex < 0 || sceneIndex >= script->GetSceneCount())
        return false;
    OVScene scene = script->GetScene(sceneIndex);
    if (!scene.IsValid() || summary == scene.GetSummary())
        return false;
    {
        StUndoGroup group(script, kSceneSummaryUndoAction);
        const std::vector<OVScene> scenes{scene};
        // This has to come before SetSummary: the key is built from the scene while it still holds
        // the old summary, which undo needs.
        OVUndoable::TrackEdit(script, kSceneSummaryUndoAction,
                              OVScenePropertyUndoObject::ScenesAsKey(scenes), nullptr);
        scene.SetSummary(summary);
        OVNotificationCenter::Instance()->Post(kScenePropertiesChangedNotification,
                                               std::to_string(scene.GetOffset()),
                                               script->GetSender());
    }
    return true;
}
