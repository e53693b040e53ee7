#include "LiveSessionSupport.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVTickClock.h"
#include "OVUndoCmdHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A guest's script takes the edits of the writer in control. Steps the
// guest's history held from before must not replay over them: a full Undo
// and Redo on the guest give back the script where its history starts and
// where the edits left it, or there is no history left to replay.
class EditsStayTrueLiveUndo : public LiveSessionTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host());
        ASSERT_TRUE(Join());
        ASSERT_TRUE(Share());
    }

    void GuestUndo() { mGuest.mDocument->OVUndoCmdHandler::Undo(); }
    void GuestRedo() { mGuest.mDocument->OVUndoCmdHandler::Redo(); }
};

TEST_F(EditsStayTrueLiveUndo, EachEditOfThePeerInControlThenAFullUndoAndRedoOnTheGuest)
{
    OVSPText& host = mHost.Text();
    OVScript& script = *mHost.mDocument->GetScript();
    struct Road
    {
        const char* mName;
        std::function<void()> mEdit;
    };
    const std::vector<Road> roads{
        {"typing", [&] { host.InsertText(" Waves."); }},
        {"a deletion", [&] { host.DeleteText(OVRangeSpec(0, 4)); }},
        {"a replacement", [&] { host.ReplaceText("INT. SHED", OVRangeSpec(0, 9), false, true); }},
        {"an element away from the typing",
         [&] {
             OVElement& cue = *script.GetElementList().FindByType(OVElement::kCharacterType);
             host.ApplyElement(cue, OVRangeSpec(0, 0), true);
         }},
        {"a Return key",
         [&] {
             OVKeyEvent event(false, false, false, OVTickClock::GetTicks(),
                              OVKey(OVKey::kEnterKey));
             host.KeyDown(event);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.mName);
        mGuest.mDocument->ClearUndo();
        const auto start = Paragraphs(*mGuest.mDocument);
        // The host's typing reaches the guest as a step of the guest's own.
        const std::int32_t end = host.GetTextLength();
        host.Select(OVRangeSpec(end, end), false);
        host.InsertText(" Gulls cry.");
        ASSERT_TRUE(GuestMatchesHost());
        road.mEdit();
        ASSERT_TRUE(GuestMatchesHost());
        const auto after = Paragraphs(*mGuest.mDocument);
        ASSERT_NE(after, start);

        const bool history = mGuest.mDocument->CanUndo();
        const int steps = mGuest.mDocument->GetUndoCount();
        for (int each = 0; each < 2 * steps + 1; ++each)
            GuestUndo();
        EXPECT_EQ(Paragraphs(*mGuest.mDocument), history ? start : after);
        for (int each = 0; each < 2 * steps + 1; ++each)
            GuestRedo();
        EXPECT_EQ(Paragraphs(*mGuest.mDocument), after);
        // The host goes on from the guest's script as the edits left it.
        ASSERT_TRUE(GuestMatchesHost());
    }
}
