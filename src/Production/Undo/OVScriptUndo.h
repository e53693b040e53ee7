#pragma once

#include "OVUndoObject.h"

class OVSPText;
class OVScript;
class OVScriptNoteMgr;

// The base of the script's own undo steps: changes that live beside the
// script text, which the text's own records cannot replay. Each step acts on
// the script it was made for, whatever pane is in front when it is undone.
class OVScriptUndo : public OVUndoObject
{
public:
    OVScriptUndo(int commandId, OVScript& script);
    ~OVScriptUndo() override;

    int GetCommandId() const { return mCommandId; }
    OVScript& GetScript() const { return mScript; }

    // A script step always holds something and never takes in the next.
    bool IsEmpty() const override;
    bool CanMerge(int commandId, OVUndoObject* candidate) override;

protected:
    // The script's text and its note manager; null without a text.
    OVSPText* GetText() const;
    OVScriptNoteMgr* GetNoteMgr() const;
    // The script text as the sender of what its changes post.
    const void* GetTextSender() const;

private:
    int mCommandId;
    OVScript& mScript;
};
