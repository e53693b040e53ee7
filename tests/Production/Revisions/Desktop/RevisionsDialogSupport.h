#pragma once

// Shared by the revisions window's tests: a script of the document
// controller with its window, three paragraphs and three revision sets,
// "Red" (id 1, active), "Blue" (id 2) and "Pink" (id 3); the second
// paragraph is revised in Blue and a deletion of Pink is kept at offset 3.
// Message boxes are answered by a fake dialog factory.

#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVDeletionMgr.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "PlatformDocumentTestSupport.h"
#include "StFakeDialogFactory.h"

#include <cstdint>
#include <string>
#include <vector>

class RevisionsDialogTest : public DocumentWindowTest
{
protected:
    RevisionsDialogTest() : mHost(&NewScript(false))
    {
        OVScript& script = *Document().GetScript();
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                               {OVElement::kActionType, "Rain on the glass."},
                               {OVElement::kActionType, "She waits."}});
        std::vector<OVRevisionObject>& sets = Revisions().GetRevisions();
        sets.clear();
        sets.push_back(MakeSet("Red", 1));
        sets.push_back(MakeSet("Blue", 2));
        sets.push_back(MakeSet("Pink", 3));
        Revisions().SetActiveRevision(0);
        Text().MarkRevision(2, OVRangeSpec(kBlueStart, kBlueEnd));
        Text().GetDeletionMgr()->AddDeletionRun(3, 3);
    }

    static OVRevisionObject MakeSet(const std::string& name, std::int32_t id)
    {
        OVRevisionObject set;
        set.SetName(name);
        set.SetID(id);
        return set;
    }

    OMSPDocument& Platform() const { return Script(*mHost); }
    OVSPDocument& Document() const { return *Platform().GetQuireDocument(); }
    OVSPText& Text() const { return *Document().GetSPText(); }
    OVRevisionMgr& Revisions() const { return Text().GetTextData().mRevisionMgr; }
    OVFakeDialogFactory& Dialogs() const { return mDialogs.Factory(); }

    // The names of the script's sets, in order.
    static std::vector<std::string> Names(const std::vector<OVRevisionObject>& sets)
    {
        std::vector<std::string> names;
        for (const OVRevisionObject& set : sets)
            names.push_back(set.GetName());
        return names;
    }

    // The set id of each character of the range.
    std::vector<std::int32_t> RevisionIDs(std::int32_t start, std::int32_t end) const
    {
        std::vector<std::int32_t> ids;
        for (std::int32_t offset = start; offset < end; ++offset) {
            std::int32_t id = -1;
            Text().GetRevisionStyleAt(OVRangeSpec(offset, offset + 1), id);
            ids.push_back(id);
        }
        return ids;
    }

    // "Rain on the glass." in the second paragraph.
    static constexpr std::int32_t kBlueStart = 16;
    static constexpr std::int32_t kBlueEnd = 34;

    StFakeDialogFactory mDialogs;
    OMNSDocument* mHost;
};
