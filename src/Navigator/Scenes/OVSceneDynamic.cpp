/*
 * Keeps one row per scene of a script and a second, filtered copy for display. A rebuild refills
 * the full rows, while a new filter text leaves them alone; both end in ApplyFilter, which remakes
 * the shown copy and calls the reload handler. The script of the last rebuild is remembered, so a
 * pane on another script cannot move the selection.
 */
#include "OVSceneDynamic.h"

#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"

#include <algorithm>
#include <cctype>

namespace {

// Folds A to Z alone; an accented capital matches only itself.
std::string SceneFilterFolded(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

} // namespace

void OVSceneDynamic::RebuildAll(OVScriptPaneInterface* pane)
{
    RebuildRows(pane ? pane->GetScript() : nullptr);
}

void OVSceneDynamic::RebuildRows(OVScript* script)
{
    // A scene index means nothing in another script.
    if (script != mScript)
        mSelectedScene = -1;
    mScript = script;
    mRows.clear();
    if (script) {
        script->UpdateScenes();
        for (int index = 0; index < script->GetSceneCount(); ++index) {
            const OVScene scene = script->GetScene(index);
            mRows.push_back(
                Row{index, scene.GetSceneNumber(), scene.GetHeadingText(), scene.GetTitle()});
        }
    }
    // The index is kept, not the scene: with 5 scenes left, 4 stays selected and 5 becomes -1.
    if (mSelectedScene >= static_cast<int>(mRows.size()))
        mSelectedScene = -1;
    ApplyFilter();
}

void OVSceneDynamic::SyncSelection(OVScriptPaneInterface* pane,
                                   const OVNotification& /*notification*/)
{
    if (!pane || !pane->GetScript() || pane->GetScript() != mScript)
        return;
    const int index = mScript->IndexOfScene(pane->GetSelectedScene());
    if (index >= 0)
        SelectScene(index);
}

void OVSceneDynamic::SetFilter(const std::string& filter)
{
    mFilter = filter;
    ApplyFilter();
}

void OVSceneDynamic::ApplyFilter()
{
    mShown.clear();
    const std::string wanted = SceneFilterFolded(mFilter);
    for (const Row& row : mRows) {
        // Joined by spaces, so "12 int" finds scene 12 with a heading starting "INT".
        const std::string text =
            SceneFilterFolded(row.mNumber + " " + row.mHeading + " " + row.mTitle);
        if (wanted.empty() || text.find(wanted) != std::string::npos)
            mShown.push_back(row);
    }
    if (mReload)
        mReload();
}

int OVSceneDynamic::RowOfScene(int sceneIndex) const
{
    for (std::size_t row = 0; row < mShown.size(); ++row)
        if (mShown[row].mSceneIndex == sceneIndex)
            return static_cast<int>(row);
    return -1;
}

void OVSceneDynamic::SelectScene(int sceneIndex)
{
    if (sceneIndex == mSelectedScene)
        return;
    mSelectedScene = sceneIndex;
    if (mReload)
        mReload();
}
