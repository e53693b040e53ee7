#pragma once

#include "OVGenericRange.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVTextLocker.h"

// Switches revision marking off for its lifetime and keeps the selection,
// so that moving summaries or note anchors in and out of the text for a
// write leaves no trace in the script.
class StQuietScriptEdit
{
public:
    explicit StQuietScriptEdit(OVSPText& text)
        : mText(text), mLocker(&text, false), mSelection(text.GetSelection()),
          mRevisionMode(text.GetTextData().mRevisionMgr.GetRevisionMode())
    {
        text.GetTextData().mRevisionMgr.SetRevisionMode(false);
    }
    ~StQuietScriptEdit()
    {
        mText.SetSelection(OVRangeSpec(mSelection), false);
        mText.GetTextData().mRevisionMgr.SetRevisionMode(mRevisionMode);
    }
    StQuietScriptEdit(const StQuietScriptEdit&) = delete;
    StQuietScriptEdit& operator=(const StQuietScriptEdit&) = delete;

private:
    OVSPText& mText;
    OVTextLocker mLocker;
    OVGenericRange<int> mSelection;
    bool mRevisionMode;
};
