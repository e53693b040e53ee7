#pragma once

#include "OVMouseAction.h"

class OVSPText;

// Left by a double click on the omitted-scene marker: once the click is over,
// asks whether to open the scene or to put it back into the script.
class OVEditOmittedSceneAction : public OVMouseAction
{
public:
    // The text is not owned.
    OVEditOmittedSceneAction(OVSPText* text, int offset) : mText(text), mOffset(offset) {}
    ~OVEditOmittedSceneAction() override;

    // Nothing when the object at the offset is no longer a marker.
    void Run(const OVMouseEvent& event) override;

    OVSPText* GetText() const { return mText; }
    int GetOffset() const { return mOffset; }

private:
    OVSPText* mText;
    int mOffset;
};
