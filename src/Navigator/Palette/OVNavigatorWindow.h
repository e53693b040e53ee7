#pragma once

#include "OVFloatingPalette.h"
#include "OVMessageHandler.h"
#include "OVObserver.h"
#include "OVRebuildNavigator.h"

#include <list>
#include <memory>
#include <string>

class OVDynamic;
class OVNavBottomPaneController;
class OVScriptPaneInterface;

// The navigator palette: a scene list, script-note list or character list
// over the front script, each with a pane of the selected item below. It
// follows the front pane through notifications and keeps its visibility, tab
// and divider position in the preferences.
class OVNavigatorWindow : public OVFloatingPalette, public OVObserver
{
public:
    static constexpr const char* kVisiblePrefKey = "Navigator Visible";
    static constexpr const char* kOpenTabPrefKey = "Navigator Open Tab";
    static constexpr const char* kSplitterPrefKey = "Navigator Splitter Position";
    static constexpr const char* kScenesTab = "Scenes";
    static constexpr const char* kScriptNotesTab = "ScriptNotes";
    static constexpr const char* kNotesTab = "Notes";
    static constexpr const char* kCharactersTab = "Characters";

    // Passes the bottom pane's edit messages on to the window.
    class OVNavMessageHandler : public OVMessageHandler
    {
    public:
        explicit OVNavMessageHandler(OVNavigatorWindow* window);
        void HandleMessage(const OVMessage& message) override;

    private:
        OVNavigatorWindow* mWindow;
    };

    OVNavigatorWindow();
    ~OVNavigatorWindow() override;

    void Show() override;
    void Hide() override;
    void SaveState() override;
    std::string GetVisiblePreferenceKey() const override;

    void Notify(const OVNotification& notification) override;
    virtual int GetSplitterPosition() const = 0;
    virtual void HandleTabKey(bool shiftDown) = 0;
    virtual OVDynamic* GetDynamic() = 0;
    virtual OVNavBottomPaneController* GetBottomPane() = 0;
    virtual void SelectTab(const std::string& tabName) = 0;
    // Whether the palette has a list for the tab (any of its names).
    virtual bool HasTab(const std::string& tabName) const;
    virtual void UpdateTopPanel();
    virtual void SetSplitterPosition(int position) = 0;
    virtual void UpdateTabButtons() = 0;

    static std::string GetOpenTabPreference();
    static int GetSplitterPositionPreference();
    // "Notes" names the script-note tab too; any other name is the scenes
    // tab.
    static std::string CanonicalTabName(const std::string& tabName);

    void SaveOpenTab();
    void SaveSplitterPosition();
    void RestoreSplitterPosition(int position);
    void SetFilterText(const std::string& filter);
    void RefreshContents();
    void UpdateBottomPane();
    void StartObserving();

    const std::list<std::string>& GetObservedNames() const { return mObservedNames; }
    const std::shared_ptr<OVNavMessageHandler>& GetMessageHandler() const { return mHandler; }
    const std::string& GetTabName() const { return mTabName; }
    bool IsEditingField() const { return mFocus; }
    OVRebuildNavigator& GetRebuildNavigator() { return mRebuild; }

protected:
    void SetTabName(const std::string& name) { mTabName = name; }

private:
    // The bottom pane to the front script pane; cleared when a document
    // window without a script is in front.
    void FollowFrontWindow(OVNavBottomPaneController& bottom);

    std::shared_ptr<OVNavMessageHandler> mHandler;
    std::list<std::string> mObservedNames;
    std::string mTabName;
    OVRebuildNavigator mRebuild;
    bool mFocus = false;
};
