#pragma once

#include "OVNavBottomPaneController.h"
#include "OVObserver.h"

#include <memory>
#include <string>
#include <vector>

class OVScenePropertiesView;
class OVScript;

// The pane under the scene list: the title, summary and colour of the
// front pane's scene, or only the colour of several scenes. What the writer
// types is written back into the script and scenes the fields were loaded
// from, never into whatever script is in front at commit time. It also
// moves the front script pane: to the scene of "navigate scene", and, on a
// "scene double click" of a scene pane beside another pane of a split
// window, that other pane to the clicked scene.
class OVNavScenePropertiesController : public OVNavBottomPaneController, public OVObserver
{
public:
    static constexpr int kTitleUndoAction = 1013;
    static constexpr int kSummaryUndoAction = 1014;
    static constexpr int kColorUndoAction = 1015;

    explicit OVNavScenePropertiesController(OVScenePropertiesView* view);
    ~OVNavScenePropertiesController() override;

    void SetPane(OVScriptPaneInterface* pane) override;
    void ScriptChanged() override;
    // Loads the fields from the pane's selection.
    void Refresh() override;
    void CommitEdits() override;
    void PaneDeactivated(OVScriptPaneInterface* pane) override;
    void EditLostFocus() override;
    void SetMessageHandler(std::shared_ptr<OVMessageHandler> handler) override;
    // The pane's scene tab index, else its current scene's; -1 for none.
    int GetSelectedIndex(OVScriptPaneInterface* pane) override;

    // "navigate scene", "Navigator Selected Scene" and "scene double click",
    // from any sender.
    void StartObserving();
    void StopObserving();
    void Notify(const OVNotification& notification) override;

    // Loads one scene of the script, as a click on the scene list does.
    void LoadScene(OVScript* script, int sceneIndex);
    // Loads several scenes (only their colour may change); an empty list
    // or a null script clears and disables every field.
    // Taken by value: a refresh passes the loaded list itself.
    void LoadScenes(OVScript* script, std::vector<int> sceneIndexes);

    // Each writes one field, as one undo step, when it changed; they answer
    // whether the script changed.
    bool ApplyTitle();
    bool ApplySummary();
    bool ApplyColor();

    OVScript* GetLoadedScript() const { return mScript; }
    const std::vector<int>& GetLoadedScenes() const { return mScenes; }
    const std::shared_ptr<OVMessageHandler>& GetMessageHandler() const { return mHandler; }

    // What "navigate scene" and a card's "scene double click" do; the
    // Characters pane does the same.
    static void NavigateFrontPane(int sceneIndex);
    static void NavigateOtherPaneToClickedScene();

private:
    int SingleScene() const;
    static void WriteSceneTabIndex(OVScriptPaneInterface* pane, int index);

    OVScenePropertiesView* mView;
    OVScriptPaneInterface* mPane = nullptr;
    OVScript* mScript = nullptr;
    std::vector<int> mScenes;
    bool mFollowPane = true;
    bool mCommitting = false;
    // What the fields showed when they were loaded.
    std::string mLoadedTitle;
    std::string mLoadedSummary;
    int mLoadedColor = 0;
    std::shared_ptr<OVMessageHandler> mHandler;
};
