#pragma once

#include "OVCastList.h"
#include "OVNavBottomPaneController.h"
#include "OVObserver.h"

#include <memory>
#include <string>

class OVCastListHelper;
class OVEdit;
class OVScene;
class OVScript;

// The pane under the navigator's Characters list: the heading of the front
// script pane's scene, the cast of that scene, Add and Remove for the
// characters who do not speak, and the arc beat of the chosen character.
// Each script pane keeps its own scene and character in its tab values.
// The view is reached only through the abstract operations below.
class OVNavCastListController : public OVNavBottomPaneController, public OVObserver
{
public:
    static constexpr int kArcBeatUndoAction = 1024;

    OVNavCastListController();
    ~OVNavCastListController() override;
    OVNavCastListController(const OVNavCastListController&) = delete;
    OVNavCastListController& operator=(const OVNavCastListController&) = delete;

    // Takes the scene and character the pane remembers (null: the front
    // script pane), after the arc beat typed so far is stored.
    void SetPane(OVScriptPaneInterface* pane) override;
    // The scene of the front pane's selection.
    void ScriptChanged() override;
    void Refresh() override;
    void CommitEdits() override;
    void PaneDeactivated(OVScriptPaneInterface* pane) override;
    void EditLostFocus() override;
    void SetMessageHandler(std::shared_ptr<OVMessageHandler> handler) override;
    // "navigate scene", "scene double click", "Select Character Arc" and
    // "Navigator Selected Scene", from any sender.
    void StartObserving() override;
    void StopObserving() override;
    int GetSelectedIndex(OVScriptPaneInterface* pane) override;
    void Notify(const OVNotification& notification) override;

    // ---- what the view calls ----
    // The current scene's cast; also enables the table and buttons.
    OVCastList GetCastList();
    // By value: callers pass the pane's own name, which this clears.
    void SelectCharacter(std::string name);
    std::string GetSelectedCharacterName();
    // Only characters of the scene who do not speak.
    bool CanEditCharacter(const std::string& name);
    void UpdateRemoveButton();
    void AddCharacter();
    void RemoveSelectedCharacter();
    // A cell edited in the cast table; a refused name puts the old one back
    // into editing.
    void RenameCharacter(const std::string& oldName, const std::string& newName);
    void ShowArcBeat(const std::string& name);
    void SetSelection(int sceneIndex, const std::string& name);
    // Stores the arc beat for the front script pane.
    void SaveEdits();

    int GetSceneIndex() const { return mSceneIndex; }
    const std::string& GetCharacterName() const { return mCharacterName; }

    // ---- the view ----
    virtual void EnableCastList() {}
    virtual void DisableCastList() {}
    virtual void EditCharacter(const std::string& /*name*/) {}
    virtual int GetSelectedRow() = 0;
    virtual std::string GetStringAtRow(int row) = 0;
    virtual void SelectRow(int row) = 0;
    virtual void SetCastListEnabled(bool enabled) = 0;
    virtual void SetAddButtonEnabled(bool enabled) = 0;
    virtual void SetRemoveButtonEnabled(bool enabled) = 0;
    virtual void EnableArcBeat() {}
    virtual void DisableArcBeat() {}
    virtual void DeselectAll() {}
    // Replaces the editor's text with the caret at its start.
    virtual void SetArcBeatText(const std::string& text) = 0;
    virtual std::string GetArcBeatText() = 0;
    // The editor's text object; null when the view has no editor.
    virtual OVEdit* GetArcBeatEdit() = 0;
    virtual void FocusArcBeat() = 0;
    virtual void SetHeadingEnabled(bool enabled) = 0;
    virtual std::string GetHeadingText() = 0;
    virtual void SetHeadingText(const std::string& text) = 0;

private:
    OVScene GetCurrentScene();
    void SaveArcBeat(OVScriptPaneInterface* pane);
    void UpdateFromPane(OVScriptPaneInterface* pane);
    void SelectSceneFromPane();
    void Navigate(int sceneIndex);

    std::string mCharacterName;
    int mSceneIndex = 0;
    bool mRecordRenameUndo = true;
    bool mSavingArcBeat = false;
    // Where the editor's text was loaded from, and so where it is stored.
    OVScriptPaneInterface* mArcPane = nullptr;
    OVScript* mArcScript = nullptr;
    int mArcSceneIndex = -1;
    std::string mArcCharacter;
    std::shared_ptr<OVMessageHandler> mHandler;
};
