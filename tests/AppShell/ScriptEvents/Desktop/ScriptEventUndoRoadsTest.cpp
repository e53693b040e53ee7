/*
 * Sends script events straight to the dispatcher, with no socket between, to check how they mix
 * with a history of typed edits. The fixture owns one document, and the test refills it for each
 * road. It then types two edits to build a history, sends one event, and runs Undo and Redo past
 * their ends. Snapshots taken at the start and on both sides of the event are what the results are
 * compared with. ClearUndo has to follow each refill, or the set-up itself could count as a step
 * to undo.
 */
#include "OVElement.h"
#include "OVFourCharCode.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptEvent.h"
#include "OVUndoCmdHandler.h"
#include "ScriptEventCodes.h"
#include "ScriptEventHandler.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What another program changes in the front script comes in outside any
// undo step: after it a full Undo and Redo either give back the script
// where the history starts and where the event left it, or find no history
// left to replay over what the event changed.
class EditsStayTrueEventUndo : public ScriptTest
{
protected:
    EditsStayTrueEventUndo()
    {
        AddStandardElements(Script());
        SetParagraphs(Script(), {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                                 {OVElement::kActionType, "Wind in the rafters."},
                                 {OVElement::kCharacterType, "ODA"},
                                 {OVElement::kDialogueType, "Who's there?"}});
        mDocument->ClearUndo();
    }

    OVScript& Script() { return *mDocument->GetScript(); }
    OVSPText& Text() { return *mDocument->GetSPText(); }

    // The text alone would miss a paragraph that came back with the wrong element, so its types
    // are compared along with it.
    std::pair<std::string, std::vector<int>> Take()
    {
        return {Text().GetText(OVRangeSpec(0, Text().GetTextLength()), false, false),
                Types(Script())};
    }

    void Type(const std::string& keys)
    {
        for (const char c : keys) {
            OVKeyEvent event(false, false, false, 0, OVKey(std::string(1, c)));
            Text().KeyDown(event);
        }
    }

    void Send(std::uint32_t eventClass, std::uint32_t id, const OVScriptEvent& event)
    {
        OVScriptEvent reply;
        DispatchScriptEvent([this] { return &Text(); }, eventClass, id, event, reply);
    }

    std::unique_ptr<OVSPDocument> mDocument = std::make_unique<OVSPDocument>(nullptr);
};

TEST_F(EditsStayTrueEventUndo, EachEventThatChangesTheScriptThenAFullUndoAndRedo)
{
    const auto programClass =
        static_cast<std::uint32_t>(OVFourCharCode(std::string(kScriptEventClassProgram)).GetCode());
    struct Road
    {
        const char* mName;
        OVGenericRange<int> mSelection;
        std::uint32_t mClass;
        std::uint32_t mId;
        OVScriptEvent mEvent;
    };
    OVScriptEvent words;
    words.PutText(kScriptEventDirectKeyword, "Dust");
    OVScriptEvent nothing;
    nothing.PutText(kScriptEventDirectKeyword, "");
    OVScriptEvent speech;
    speech.PutShort(kScriptEventDirectKeyword, 5);
    // These offsets apply after "Late. " has been typed in front, which moves the text by six. So
    // 18 is the N of NIGHT, {18, 22} covers "NIGH", and {18, 30} runs over the heading's return at
    // 23 into the Action.
    const std::vector<Road> roads{
        {"text put over a selection", {18, 22}, kScriptEventClassText, kScriptEventPutText, words},
        {"text put at a caret", {18, 18}, kScriptEventClassText, kScriptEventPutText, words},
        {"a selection taken out by empty text",
         {18, 30},
         kScriptEventClassText,
         kScriptEventPutText,
         nothing},
        {"a paragraph added", {17, 17}, programClass, kScriptEventAddParagraph, speech},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.mName);
        SetParagraphs(Script(), {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                                 {OVElement::kActionType, "Wind in the rafters."},
                                 {OVElement::kCharacterType, "ODA"},
                                 {OVElement::kDialogueType, "Who's there?"}});
        mDocument->ClearUndo();
        const auto start = Take();
        Text().SetSelection(OVRangeSpec(Text().GetTextLength(), Text().GetTextLength()), false);
        Type(" Hush.");
        Text().SetSelection(OVRangeSpec(0, 0), false);
        Type("Late. ");
        ASSERT_TRUE(mDocument->CanUndo());
        Text().SetSelection(OVRangeSpec(road.mSelection), false);
        const auto before = Take();
        Send(road.mClass, road.mId, road.mEvent);
        const auto after = Take();
        // An event that changed nothing would make the checks below pass without proving anything.
        ASSERT_NE(after, before);

        const bool history = mDocument->CanUndo();
        const int steps = mDocument->GetUndoCount();
        // More calls than recorded steps, so the history is surely used up and the extra calls
        // must do nothing: 2 steps give 5 calls. With no history there is still one call, and it
        // must leave the event's result alone.
        for (int each = 0; each < 2 * steps + 1; ++each)
            mDocument->OVUndoCmdHandler::Undo();
        EXPECT_EQ(Take(), history ? start : after);
        for (int each = 0; each < 2 * steps + 1; ++each)
            mDocument->OVUndoCmdHandler::Redo();
        EXPECT_EQ(Take(), after);
    }
}
