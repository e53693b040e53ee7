#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class OVKey;
class OVUndoable;
class OVUndoObject;

// Posted, with the undoable as sender, when a new undo step is pushed. The
// misspelling is the name observers register for; keep it.
inline const std::string kUndoRedoChangedNotification = "Undo Redo Chnaged";

// The undo and redo histories of one document (or of a dialog that edits
// text of its own). A command opens an undo group, the edit code reports its
// changes into the group's object, and closing the group pushes the object.
// Undo applies the most recent step and keeps the object it answers for Redo,
// and the other way round. Main thread only.
class OVUndoMgr
{
public:
    OVUndoMgr();
    virtual ~OVUndoMgr();

    OVUndoMgr(const OVUndoMgr&) = delete;
    OVUndoMgr& operator=(const OVUndoMgr&) = delete;

    // Opens a group for the command. Inside an open group it only counts
    // the nesting. When the most recent step may take the changes (reuseTop
    // and the step records text edits, or the step agrees to merge) the
    // group reuses it and the redo history goes; otherwise the undoable
    // makes a new object, except that reuseTop with an empty history opens
    // nothing.
    void BeginUndoGroup(int commandId, bool reuseTop, OVUndoable* undoable);
    // Closes the outermost open group: a new object that recorded nothing is
    // dropped; one that did is pushed, the redo history goes, and
    // kUndoRedoChangedNotification is posted.
    void EndUndoGroup(OVUndoable* undoable);
    // Passes the change to the open group's object; nothing without a group.
    void TrackEdit(int kind, const OVKey* key, const std::string* text);
    // The document's text is about to change with no group open: no step
    // will record the change, so the steps of both histories would replay
    // at places that no longer hold what they recorded, and both go. A
    // change made while a step is applied belongs to that step.
    void WillChangeOutsideAStep();

    // Each reports its usage event, then applies the most recent step of its
    // history. A step that throws costs the document both histories; the
    // exception does not leave. While the step is applied no group it opens
    // becomes a step of its own.
    void Undo();
    void Redo();

    bool CanUndo() const { return !mUndoHistory.empty(); }
    bool CanRedo() const { return !mRedoHistory.empty(); }

    // The menu titles of the most recent steps: the Undo (Redo) word, a
    // blank and the step's name, or the word alone for a step without a
    // name; empty when the history is empty.
    std::string GetUndoTitle() const;
    std::string GetRedoTitle() const;

    void ClearUndo();
    void ClearRedo();
    void Clear();

    // 0 keeps every step. A smaller limit drops the oldest steps at once.
    void SetLevelLimit(std::uint32_t limit);
    std::uint32_t GetLevelLimit() const { return mLevelLimit; }

    // The object that collects the changes of the open group, or null.
    OVUndoObject* GetOpenGroup() const { return mOpenGroup; }
    bool HasOpenGroup() const { return mOpenGroup != nullptr; }
    // Makes the object the open group's, owned by the manager until the
    // group closes; an earlier new object it replaces is deleted. Null
    // closes the group without pushing anything.
    void SetOpenGroup(std::unique_ptr<OVUndoObject> group);

    // True after Undo, false after Redo.
    bool LastActionWasUndo() const { return mLastActionWasUndo; }

    // Notes the document's present state as the one on disk. Undo and Redo
    // that come back to it tell the document (UndoneOrRedone) that it is
    // as saved again; an edit made after undoing past it, a step merged
    // into the one it follows or a history trimmed or cleared beneath it
    // leave it out of reach.
    void MarkSavedState();
    bool IsAtSavedState() const;

    // The most recent undo step, or null.
    OVUndoObject* GetUndoTop() const;
    int GetUndoCount() const { return static_cast<int>(mUndoHistory.size()); }
    int GetRedoCount() const { return static_cast<int>(mRedoHistory.size()); }

protected:
    // After Undo or Redo applied a step.
    virtual void UndoneOrRedone() {}

private:
    using History = std::deque<std::unique_ptr<OVUndoObject>>;

    // The saved state out of reach when the histories no longer lead to it.
    void CheckSavedStateReachable();

    // Moves the most recent step of one history to the other through its
    // Undo.
    void Apply(History& from, History& to);
    void Push(History& history, std::unique_ptr<OVUndoObject> object);
    void Trim(History& history);
    // The open group's object is going away with its history.
    void ForgetOpenGroup();
    static std::string Title(const History& history, const std::string& word);

    History mUndoHistory;
    History mRedoHistory;
    std::uint32_t mLevelLimit;
    bool mLastActionWasUndo;
    // Either the most recent undo step (reused or merged) or mNewGroup.
    OVUndoObject* mOpenGroup;
    std::unique_ptr<OVUndoObject> mNewGroup;
    int mNesting;
    bool mApplying = false;
    // The undo history's depth in the saved state; kSavedStateLost when no
    // undo or redo reaches it.
    static constexpr int kSavedStateLost = -1;
    int mSavedDepth = 0;
};
