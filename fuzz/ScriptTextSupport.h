#pragma once

#include "OVDeletionMgr.h"
#include "OVElementList.h"
#include "OVIStream.h"
#include "OVMoreContinued.h"
#include "OVOStream.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVStreamObjectVector.h"

#include <string>
#include <vector>

// The script side a script text reads into and writes from: the script's
// element list, MORE and CONT'D settings and deletion places, and the scene
// information block of a script without scenes.
class FuzzScript : public OVSPTextScript
{
public:
    FuzzScript() : mText(this) {}

    OVElementList& GetElementList() override { return mElements; }
    OVMoreContinued& GetMoreContinued() override { return mMoreContinued; }
    OVDeletionMgr& GetDeletionMgr() override { return mDeletions; }
    void RebuildScenes() override {}
    void WriteSceneInfo(OVOStream& stream) override
    {
        std::vector<std::string> lengths{std::to_string(mText.GetTextLength())};
        std::vector<std::string> pages;
        OVStreamObjectVector<std::string>(&lengths).Write(stream);
        stream.WriteStdString("PAGE");
        OVStreamObjectVector<std::string>(&pages).Write(stream);
    }
    void ReadSceneInfo(OVIStream& stream) override
    {
        std::vector<std::string> discarded;
        std::string page;
        OVStreamObjectVector<std::string>(&discarded).Read(stream);
        stream.ReadStdString(page);
        OVStreamObjectVector<std::string>(&discarded).Read(stream);
    }
    void SetElementType(int typeCode, const OVRangeSpec& range, bool) override
    {
        if (const OVElement* element = mElements.FindByType(typeCode))
            mText.ApplyStyleSheet(element->GetParagraphSpec().GetStyleSheetID(), range);
    }
    std::int32_t FindPrecedingCharacter(std::string&, const OVTextPosition&, bool& passedAction,
                                        bool& passedSceneHeading, bool) override
    {
        passedAction = passedSceneHeading = false;
        return -1;
    }

    OVElementList mElements;
    OVMoreContinued mMoreContinued;
    OVDeletionMgr mDeletions;
    OVSPText mText;
};
