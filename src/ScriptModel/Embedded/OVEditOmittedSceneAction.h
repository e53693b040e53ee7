#pragma once

#include "OVMouseAction.h"

class OVSPText;

// Left by a double click on the omitted-scene marker at an offset of a script text:
// once the click is over, it offers to open or restore the scene through the
// installed OVScriptMouseActionRunner (nothing without one).
class OVEditOmittedSceneAction : public OVMouseAction
{
public:
    // The text is not owned.
    OVEditOmittedSceneAction(OVSPText* text, int offset);
    ~OVEditOmittedSceneAction() override;

    void Run(const OVMouseEvent& event) override;

    OVSPText* GetText() const { return mText; }
    int GetOffset() const { return mOffset; }

private:
    OVSPText* mText;
    int mOffset;
};
