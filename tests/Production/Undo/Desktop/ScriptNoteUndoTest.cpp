#include "OVElement.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteAnchorUndoObject.h"
#include "OVScriptNoteDeleteUndoObject.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVUndoable.h"
#include "ScriptUndoObjects.h"
#include "ScriptXMLTestSupport.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// A script document with four paragraphs and its real undo manager, the
// script's undo objects installed as the program installs them. No window
// and no display manager exist: the steps must act on their own script.
class ScriptNoteUndoTest : public ScriptXMLTest
{
protected:
    ScriptNoteUndoTest() : mDocument(NewScript())
    {
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        OVScript& script = Script();
        AddStandardElements(script);
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                               {OVElement::kActionType, "Wind in the rafters."},
                               {OVElement::kCharacterType, "ODA"},
                               {OVElement::kDialogueType, "Who's there?"}});
        mDocument->ClearUndo();
    }
    ~ScriptNoteUndoTest() override { OVScript::SetUndoObjectFactory(nullptr); }

    OVScript& Script() { return *mDocument->GetScript(); }
    OVSPText& Text() { return *Script().GetText(); }
    OVScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }

    std::int32_t ParagraphStart(int index)
    {
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = Text().GetParagraphRange(start).mEnd;
        return start;
    }
    void PutCaret(std::int32_t offset) { Text().SetSelection(OVRangeSpec(offset, offset), false); }

    // A note anchored in the paragraph (none for -1), with a body, title,
    // type and colour of its own.
    std::shared_ptr<OVScriptNote> MakeNote(int paragraph)
    {
        if (paragraph >= 0)
            PutCaret(ParagraphStart(paragraph) + 1);
        const std::int32_t id = Notes().NewScriptNote(paragraph >= 0, -1);
        std::shared_ptr<OVScriptNote> note = Notes().FindScriptNote(id);
        note->GetText()->ReplaceText("Check the lantern.", kDocumentRangeSpec, false, false);
        note->SetName("Lantern");
        note->SetType("Props");
        note->SetColor(OVScriptNoteMgr::GetNoteColorForIndex(2));
        note->SetDateModified(4242);
        mDocument->ClearUndo();
        return note;
    }

    // One step of the script, as the navigator's note commands make it.
    void Step(int commandId, std::int32_t id, std::int32_t position,
              const std::function<void()>& change)
    {
        StUndoGroup group(&Script(), commandId);
        OVUndoable::TrackEdit(
            &Script(), commandId, reinterpret_cast<const OVKey*>(static_cast<std::intptr_t>(id)),
            reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(position)));
        change();
    }

    void Undo() { mDocument->OVUndoCmdHandler::Undo(); }
    void Redo() { mDocument->OVUndoCmdHandler::Redo(); }

    std::unique_ptr<OVSPDocument> mDocument;
};

TEST_F(ScriptNoteUndoTest, TheFactoryAnswersTheNoteStepsAndNothingElse)
{
    const std::vector<std::pair<int, const std::type_info*>> made{
        {1022, &typeid(OVScriptNoteDeleteUndoObject)},
        {1023, &typeid(OVScriptNoteInsertUndoObject)},
        {1026, &typeid(OVScriptNoteAnchorUndoObject)},
    };
    for (const auto& [id, type] : made) {
        const std::unique_ptr<OVUndoObject> object = CreateScriptUndoObject(id, Script());
        ASSERT_NE(object, nullptr) << id;
        EXPECT_EQ(typeid(*object), *type) << id;
        EXPECT_FALSE(object->IsEmpty()) << id;
        EXPECT_FALSE(object->CanMerge(id, nullptr)) << id;
        EXPECT_FALSE(object->GetName().empty()) << id;
    }
    for (const int other : {0, 1017, 1027})
        EXPECT_EQ(CreateScriptUndoObject(other, Script()), nullptr) << other;
}

// Unanchoring records the anchor paragraph: undo anchors the note there
// again although the caret is elsewhere; redo and undo go on toggling; the
// note's modification time never moves.
TEST_F(ScriptNoteUndoTest, UndoingAnUnanchoringAnchorsAtTheRecordedParagraph)
{
    const std::shared_ptr<OVScriptNote> note = MakeNote(1);
    const std::int32_t id = note->GetId();
    const std::int32_t anchor = Notes().FindAnchorParagraph(id);
    ASSERT_EQ(anchor, ParagraphStart(1));
    PutCaret(ParagraphStart(3) + 2);
    Step(1026, id, anchor, [&] { Notes().UnanchorScriptNote(note); });
    ASSERT_FALSE(note->IsAnchored());
    ASSERT_TRUE(mDocument->CanUndo());

    Undo();
    EXPECT_TRUE(note->IsAnchored());
    EXPECT_EQ(Notes().FindAnchorParagraph(id), ParagraphStart(1));
    EXPECT_EQ(note->GetDateModified(), 4242);
    // The writer's caret stays where it was.
    EXPECT_EQ(Text().GetSelection().mStart, ParagraphStart(3) + 2);

    Redo();
    EXPECT_FALSE(note->IsAnchored());
    EXPECT_EQ(Notes().FindAnchorParagraph(id), -1);
    Undo();
    EXPECT_EQ(Notes().FindAnchorParagraph(id), ParagraphStart(1));
    EXPECT_EQ(note->GetDateModified(), 4242);
}

// Anchoring records the selection's start: redo anchors there, not at the
// caret of the moment.
TEST_F(ScriptNoteUndoTest, RedoingAnAnchoringAnchorsAtTheRecordedSelection)
{
    const std::shared_ptr<OVScriptNote> note = MakeNote(-1);
    const std::int32_t id = note->GetId();
    PutCaret(ParagraphStart(2) + 1);
    Step(1026, id, Text().GetSelection().mStart, [&] { Notes().AnchorScriptNote(note); });
    ASSERT_EQ(Notes().FindAnchorParagraph(id), ParagraphStart(2));

    Undo();
    EXPECT_FALSE(note->IsAnchored());
    PutCaret(ParagraphStart(0));
    Redo();
    EXPECT_EQ(Notes().FindAnchorParagraph(id), ParagraphStart(2));
}

// Undoing a deletion brings the note back under its old id with its body,
// title, type and colour, where it was; redo deletes it again.
TEST_F(ScriptNoteUndoTest, UndoingADeletionBringsTheNoteBackWhereItWas)
{
    struct DeletionCase
    {
        int mParagraph;
        const char* mWhat;
    };
    for (const DeletionCase& each : {DeletionCase{2, "anchored"}, DeletionCase{-1, "unanchored"}}) {
        const std::shared_ptr<OVScriptNote> note = MakeNote(each.mParagraph);
        const std::int32_t id = note->GetId();
        const std::int32_t anchor = Notes().FindAnchorParagraph(id);
        EXPECT_EQ(anchor, each.mParagraph >= 0 ? ParagraphStart(each.mParagraph) : -1)
            << each.mWhat;
        Step(1022, id, anchor, [&] { Notes().DeleteScriptNote(note); });
        ASSERT_EQ(Notes().FindScriptNote(id), nullptr) << each.mWhat;

        Undo();
        const std::shared_ptr<OVScriptNote> back = Notes().FindScriptNote(id);
        ASSERT_NE(back, nullptr) << each.mWhat;
        EXPECT_EQ(back->GetId(), id) << each.mWhat;
        EXPECT_EQ(back->GetName(), "Lantern") << each.mWhat;
        EXPECT_EQ(back->GetType(), "Props") << each.mWhat;
        EXPECT_TRUE(back->GetColor() == OVScriptNoteMgr::GetNoteColorForIndex(2)) << each.mWhat;
        EXPECT_EQ(back->GetText()->GetText(kDocumentRangeSpec, false, false), "Check the lantern.")
            << each.mWhat;
        EXPECT_EQ(back->IsAnchored(), each.mParagraph >= 0) << each.mWhat;
        EXPECT_EQ(Notes().FindAnchorParagraph(id), anchor) << each.mWhat;
        EXPECT_EQ(back->GetDateModified(), 4242) << each.mWhat;

        Redo();
        EXPECT_EQ(Notes().FindScriptNote(id), nullptr) << each.mWhat;
        Undo();
        EXPECT_NE(Notes().FindScriptNote(id), nullptr) << each.mWhat;
        EXPECT_EQ(Notes().FindAnchorParagraph(id), anchor) << each.mWhat;
    }
}

// Each step belongs to the script it was made for: undoing one script's
// note step leaves another script's notes alone.
TEST_F(ScriptNoteUndoTest, AStepActsOnTheScriptItWasMadeFor)
{
    const std::unique_ptr<OVSPDocument> other = NewScript();
    AddStandardElements(*other->GetScript());
    SetParagraphs(*other->GetScript(), {{OVElement::kActionType, "Elsewhere."}});
    OVScriptNoteMgr& otherNotes = *other->GetSPText()->GetScriptNoteMgr();
    const std::int32_t otherId = otherNotes.NewScriptNote(true, -1);

    const std::shared_ptr<OVScriptNote> note = MakeNote(1);
    const std::int32_t id = note->GetId();
    Step(1022, id, Notes().FindAnchorParagraph(id), [&] { Notes().DeleteScriptNote(note); });
    Undo();
    EXPECT_NE(Notes().FindScriptNote(id), nullptr);
    EXPECT_EQ(otherNotes.GetScriptNoteCount(), 1);
    EXPECT_NE(otherNotes.FindScriptNote(otherId), nullptr);
}
