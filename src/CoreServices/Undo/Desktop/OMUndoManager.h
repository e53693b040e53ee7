#pragma once

#include <string>

class OVUndoMgr;
class QAction;
class QObject;
class QWidget;

// The platform's undo manager of a document, over the document's own
// history: the Edit menu's Undo and Redo items and the responder chain's
// undo checks ask it. It is attached to the document's windows, so that
// everything inside a window finds it.
class OMUndoManager
{
public:
    // The history is not owned; it may be null (nothing to undo ever).
    explicit OMUndoManager(OVUndoMgr* undoMgr);
    // Leaves every window it was attached to.
    ~OMUndoManager();

    OMUndoManager(const OMUndoManager&) = delete;
    OMUndoManager& operator=(const OMUndoManager&) = delete;

    OVUndoMgr* GetUndoMgr() const { return mUndoMgr; }

    bool CanUndo() const;
    bool CanRedo() const;
    // The history's Undo and Redo, with their usage events.
    void Undo();
    void Redo();

    // The title of the most recent step, or the "nothing to undo" text when
    // there is none.
    std::string GetUndoMenuItemTitle() const;
    // The same for Redo.
    std::string GetRedoMenuItemTitle() const;

    // Enables and titles an Edit menu item from the history.
    void UpdateUndoAction(QAction& action) const;
    void UpdateRedoAction(QAction& action) const;

    // Becomes the undo manager of the window and everything inside it,
    // replacing an earlier one there.
    void AttachToWindow(QWidget* window);
    // The undo manager of the nearest window (or widget) it is attached to,
    // looking from the object up through its parents; null when none.
    static OMUndoManager* ForObject(const QObject* object);
    // The undo manager attached to exactly that object, or null.
    static OMUndoManager* AttachedTo(const QObject* object);

private:
    OVUndoMgr* mUndoMgr;
};
