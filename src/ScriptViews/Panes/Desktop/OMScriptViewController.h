#pragma once

#include "OMQuireTextViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class OMScriptDisplay;
class OVSPText;
class OVScript;
class QComboBox;
class QPushButton;

// The widget of a script-text pane: the text pane's, with two more
// placards: the scene button, which names the scene at the focus and opens
// Go To Scene, and the element pop-up, which shows the
// element of the caret's paragraph and changes it.
class OMScriptViewController : public OMQuireTextViewController
{
public:
    // The element pop-up's items.
    static constexpr int kElementItemTag = 52000;
    // The find dialog's Go To Scene page.
    static constexpr int kGoToScenePage = 3;
    // The script pane's commands.
    static constexpr int kSelectSceneCommand = 1101;
    static constexpr int kMoresAndContinuedsCommand = 1206;
    static constexpr int kNamesDatabaseCommand = 1450;
    static constexpr int kAddBookmarkCommand = 2300;
    static constexpr int kEditBookmarksCommand = 2301;
    static constexpr int kNextBookmarkCommand = 2302;
    static constexpr int kPreviousBookmarkCommand = 2303;
    static constexpr int kMarkRevisedCommand = 2200;
    static constexpr int kClearRevisionCommand = 2201;
    static constexpr int kNextRevisionCommand = 2205;
    static constexpr int kPreviousRevisionCommand = 2206;

    // What opens the find dialog on a page; the proofing tools install it.
    using FindPageShower = std::function<void(int page)>;
    static void SetFindPageShower(FindPageShower shower);

    // What opens the names-database window; the navigator installs it.
    // Without one the command is disabled.
    using NamesDatabaseShower = std::function<void()>;
    static void SetNamesDatabaseShower(NamesDatabaseShower shower);
    static bool HasNamesDatabaseShower();

    explicit OMScriptViewController(const std::shared_ptr<OVSPText>& text,
                                    QWidget* parent = nullptr);
    ~OMScriptViewController() override;

    QPushButton* GetSceneButton() const { return mSceneButton; }
    QComboBox* GetElementPopup() const { return mElementPopup; }
    OMScriptDisplay* GetScriptDisplay() const;
    // Null without a script text.
    OVSPText* GetScriptText() const;
    OVScript* GetScript() const;

    // One item per element of the script, in list order.
    void BuildElementTitles();
    // The item of the element at the start of the pane's selection.
    void SyncElementSelection();
    // The scene at the focus (SceneNameAt), or the no-scene caption.
    void SyncSceneTitle();
    // How the scene button names the scene at the offset: its number, or in
    // a script not numbered yet its place among the scenes from 1; empty
    // before the first scene heading.
    std::string SceneNameAt(OVSPText& text, std::int32_t offset) const;
    void UpdatePlacards() override;
    // A script's ruler shows indents only: no tab stops, no tab well.
    bool HasRulerTabStops() const override { return false; }
    void ScriptDidScroll() override;

    // The element whose name the title is: reported, applied to the caret's
    // paragraph as one undo step. A title the pop-up does not hold applies
    // nothing.
    void PerformChangeElement(const std::string& title);
    void PerformGotoSceneCommand();

    // ---- The script pane's commands (OMScriptViewCommands.cpp) ----

    // Each runs the script pane's command handler on this pane's display:
    // AddBookmark, NextBookmark, PreviousBookmark, EditBookmarks,
    // SelectScene, ShowMoresAndContinueds.
    void AddBookmark();
    void NextBookmark();
    void PreviousBookmark();
    void EditBookmarks();
    void SelectScene();
    void MoresAndContinueds();
    // "Names Database", then the installed window.
    void NamesDatabase();
    // A bookmark segment: 2300 adds, 2303 goes back, 2302 goes on; any
    // other does nothing.
    void BookmarkSegmentPressed(int segmentTag);
    // One step of a revision finder on the front window's pane (0 next, 1
    // previous); nothing without a document window in front.
    static void StepRevision(int direction);
    // A revision segment: 2200 marks the selection revised and 2201 clears
    // revisions, on the front document when it is a script; 2205 and 2206
    // step; any other does nothing.
    void RevisionSegmentPressed(int segmentTag);
    // Mark Revised and Clear Revision as the front script document answers
    // them; disabled without one.
    static bool UpdateRevisionCommand(OVCommandUIObject& command);

    // performChangeElement: and the script pane's commands besides the text
    // pane's actions.
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // The element items: enabled when the script is not secure; Select
    // Scene when it is neither secure nor empty; MORE and CONT'D when it is
    // not secure; the bookmark commands always.
    bool UpdateCommand(OVCommandUIObject& command) override;

    // Also "Element Changed" and "elements changed" of this script.
    void Notify(const OVNotification& notification) override;

protected:
    void SelectionChanged() override;

private:
    void InitializeSceneButton();
    void InitializeElementPopup();
    static bool IsScriptPaneAction(const std::string& action);
    void PerformScriptPaneAction(const std::string& action, QAction* item);
    // The element pop-up follows an edit of the text once its key is done.
    void ScheduleElementSync();
    // The scene button follows once the events now being handled are done.
    void ScheduleSceneSync();

    QPushButton* mSceneButton;
    QComboBox* mElementPopup;
    bool mElementSyncPending = false;
    bool mSceneSyncPending = false;
};
