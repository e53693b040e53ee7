#pragma once

#include "OVMouseAction.h"

class OVScriptMouseActionRunner;
class OVSPText;

// Left by a double click on an embedded object at an offset of a script
// text; once the click is over, it hands the object to the runner the
// typing aids install (nothing without one).
class OVScriptObjectAction : public OVMouseAction
{
public:
    // The text is not owned.
    OVScriptObjectAction(OVSPText* text, int offset) : mText(text), mOffset(offset) {}
    ~OVScriptObjectAction() override;

    void Run(const OVMouseEvent& event) override;

    OVSPText* GetText() const { return mText; }
    int GetOffset() const { return mOffset; }

protected:
    // What the runner does with the object.
    virtual void RunWith(OVScriptMouseActionRunner& runner, const OVMouseEvent& event) = 0;

private:
    OVSPText* mText;
    int mOffset;
};
