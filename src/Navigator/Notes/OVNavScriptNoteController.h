#pragma once

#include "OVNavBottomPaneController.h"
#include "OVObserver.h"

#include <memory>
#include <string>
#include <vector>

class OVEdit;
class OVScript;
class OVScriptNote;
class OVScriptNoteMgr;

// The pane under the script-note list: the name, colour, type and text of
// the current note of the front script pane. It follows the caret into
// paragraphs that carry notes, restores the note each pane last showed, and
// writes every edit into the note as one undo step of the script the note
// was loaded from, announced with "Script Note Data Updated". The fields
// are the view's, which the platform half implements.
class OVNavScriptNoteController : public OVNavBottomPaneController, public OVObserver
{
public:
    static constexpr const char* kNoneType = "None";
    static constexpr const char* kNewTypeItem = "New Type...";

    OVNavScriptNoteController();
    ~OVNavScriptNoteController() override;
    OVNavScriptNoteController(const OVNavScriptNoteController&) = delete;
    OVNavScriptNoteController& operator=(const OVNavScriptNoteController&) = delete;

    // Pending edits land in the note they were typed for, then the pane's
    // remembered note shows.
    void SetPane(OVScriptPaneInterface* pane) override;
    void ScriptChanged() override {}
    void Refresh() override;
    void CommitEdits() override;
    void PaneDeactivated(OVScriptPaneInterface* pane) override;
    void EditLostFocus() override;
    void SetMessageHandler(std::shared_ptr<OVMessageHandler> handler) override;
    // "Select ScriptNote", "Navigate ScriptNote", "Navigate ScriptNote, no
    // scroll" and "scene double click", from any sender.
    void StartObserving() override;
    void StopObserving() override;
    // The current note's id, -1 for none.
    int GetSelectedIndex(OVScriptPaneInterface* pane) override;
    // Posts "Select ScriptNote" for the first note of the caret's paragraph.
    void SelectSceneFromPane() override;
    void Notify(const OVNotification& notification) override;

    // The note and manager the pane remembers; the front script pane's
    // without one.
    void UpdateFromPane(OVScriptPaneInterface* pane);
    // Pending edits are saved first; an unknown id shows no chosen note.
    void SelectNote(int id);
    // Goes to the anchor of that note (when it is anchored), then puts the
    // focus into the note text.
    void NavigateToNote(int id, bool scroll);

    // Each writes one field as one undo step when it changed; they answer
    // whether the note changed.
    bool ChangeName();
    bool ChangeColor();
    bool ChangeType();
    bool ChangeText();

    // Null when there is none or it has gone.
    std::shared_ptr<OVScriptNote> GetCurrentNote() const;
    OVScriptNoteMgr* GetNoteMgr() const { return mNoteMgr; }
    bool IsFollowingCaret() const { return mFollowCaret; }

protected:
    // The view.
    virtual void SetNameText(const std::string& text) = 0;
    virtual std::string GetNameText() const = 0;
    virtual void SelectColorIndex(int index) = 0;
    virtual int GetColorIndex() const = 0;
    // A new text puts the caret at its start; the same text keeps the
    // selection.
    virtual void SetNoteText(const std::string& text) = 0;
    virtual std::string GetNoteText() const = 0;
    // The note text's edit, whose messages reach the navigator; null when
    // there is none.
    virtual OVEdit* GetNoteTextEdit() = 0;
    virtual void SelectType(const std::string& type) = 0;
    virtual std::string GetSelectedType() const = 0;
    virtual void SetNameEnabled(bool enabled) = 0;
    virtual void SetColorEnabled(bool enabled) = 0;
    virtual void SetTextEnabled(bool enabled) = 0;
    virtual void SetTypeEnabled(bool enabled) = 0;
    virtual void FocusNoteText() = 0;
    // The manager's types in order, then "New Type...".
    virtual void RebuildTypeMenu(const std::vector<std::string>& types) = 0;

    // While the fields are filled, the view's change signals commit nothing.
    bool IsLoading() const { return mLoading; }

private:
    struct Target;
    // The note, its manager and the script it was loaded from, when all
    // three are still there.
    bool FindTarget(Target& target) const;
    void SetCurrentNote(OVScriptNote* note, OVScriptNoteMgr* manager, OVScript* script,
                        OVScriptPaneInterface* pane);
    // Reports the event, then the change as one step of the kind.
    template <typename Change>
    void CommitChange(const Target& target, const char* usageEvent, int undoKind, Change change);

    bool mFollowCaret = true;
    bool mLoading = false;
    // The pane the note was loaded through: while it lives, its script does.
    OVScriptPaneInterface* mPane = nullptr;
    OVScript* mScript = nullptr;
    OVScriptNoteMgr* mNoteMgr = nullptr;
    OVScriptNote* mNote = nullptr;
    std::shared_ptr<OVMessageHandler> mHandler;
};
