#pragma once

#include <memory>
#include <string>

class OVCommandUIObject;
class OVTextInterface;
class OVUndoMgr;

// Runs and updates the Undo and Redo menu commands of a document over its
// undo manager and main text.
class OVUndoCmdHandler
{
public:
    static constexpr int kUndoCommandId = 11;
    static constexpr int kRedoCommandId = 28;

    OVUndoCmdHandler() = default;
    virtual ~OVUndoCmdHandler();

    // The text the commands act on, or null.
    virtual OVTextInterface* GetTextInterface() = 0;
    // The same text as a shared handle.
    virtual std::shared_ptr<OVTextInterface> GetTextObject() = 0;
    // Null when there is no history to act on.
    virtual OVUndoMgr* GetUndoMgr() = 0;

    void Undo();
    void Redo();

    // Sets the state of the Undo and Redo items and answers true; answers
    // false for every other command.
    bool UpdateCommand(OVCommandUIObject& item);
    // Undo is offered when there is a step to undo and the text is not
    // secure; the title names the step.
    void UpdateUndo(OVCommandUIObject& item);
    // Redo is offered when there is a step to redo, secure text or not.
    void UpdateRedo(OVCommandUIObject& item);

    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }

protected:
    OVUndoCmdHandler(const OVUndoCmdHandler&) = default;
    OVUndoCmdHandler& operator=(const OVUndoCmdHandler&) = default;

private:
    static void SetState(OVCommandUIObject& item, bool enabled, const std::string& title);

    bool mEnabled = true;
};
