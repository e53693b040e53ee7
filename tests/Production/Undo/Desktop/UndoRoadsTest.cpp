#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVColor.h"
#include "OVCopyCommand.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFakeDocument.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMacroHandler.h"
#include "OVMacroObject.h"
#include "OVMacroParser.h"
#include "OVMemObject.h"
#include "OVMoreContinued.h"
#include "OVOStream.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireScrapText.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteEditUndoObject.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteNameUndoObject.h"
#include "OVScriptNotePropertiesUndoObject.h"
#include "OVScriptPasteCommand.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"
#include "OVUndoable.h"
#include "QuireDocument.h"
#include "QuireMemory.h"
#include "QuireParInfo.h"
#include "QuireRun.h"
#include "QuireStyleInfo.h"
#include "ScriptUndoObjects.h"
#include "ScriptXMLTestSupport.h"
#include "StFakeClipboard.h"
#include "StUndoGroup.h"
#include "TextPaneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

constexpr int kBackspace = 0x20005;

// What a writer would call the script: the text, each paragraph's element,
// the elements the script offers and every note with its name, text and
// anchor.
struct RoadsSnapshot
{
    std::string mText;
    std::vector<int> mTypes;
    std::vector<std::string> mElements;
    std::map<std::int32_t, std::tuple<std::string, std::string, std::int32_t>> mNotes;
    bool operator==(const RoadsSnapshot&) const = default;
};

void PrintTo(const RoadsSnapshot& snapshot, std::ostream* out)
{
    *out << "text \"" << snapshot.mText << "\", " << snapshot.mTypes.size() << " paragraphs, "
         << snapshot.mElements.size() << " elements,";
    for (const std::string& element : snapshot.mElements)
        *out << " " << element;
    *out << ", " << snapshot.mNotes.size() << " notes";
    for (const auto& [id, note] : snapshot.mNotes)
        *out << " [" << id << " \"" << std::get<0>(note) << "\" \"" << std::get<1>(note) << "\" at "
             << std::get<2>(note) << "]";
}

// The formats as the text shows them: from each position where one
// changes, the identity of the style or paragraph format in force there.
using FormatChanges = std::vector<std::pair<std::int32_t, std::string>>;

template <typename Record, typename Identity>
FormatChanges ChangesOf(quire_memory_ref runs, quire_memory_ref table, std::int32_t size)
{
    FormatChanges changes;
    const auto* run = quire_records_of<quire_run>(runs);
    for (std::int32_t i = 0; i < quire_get_memory_count(runs) && run[i].offset <= size; ++i) {
        Identity identity = quire_records_of<Record>(table)[run[i].index];
        if constexpr (std::is_same_v<Identity, quire_style_identity>)
            identity.font_cache_key = 0;
        std::string bytes(sizeof identity, '\0');
        std::memcpy(bytes.data(), &identity, sizeof identity);
        if (!changes.empty() && changes.back().first == run[i].offset)
            changes.pop_back();
        if (changes.empty() || changes.back().second != bytes)
            changes.emplace_back(run[i].offset, bytes);
    }
    return changes;
}

struct FormatsSnapshot
{
    RoadsSnapshot mScript;
    FormatChanges mStyles;
    FormatChanges mPars;
    bool operator==(const FormatsSnapshot&) const = default;
};

void PrintTo(const FormatsSnapshot& snapshot, std::ostream* out)
{
    PrintTo(snapshot.mScript, out);
    *out << ", " << snapshot.mStyles.size() << " style changes at";
    for (const auto& change : snapshot.mStyles)
        *out << " " << change.first;
    *out << ", " << snapshot.mPars.size() << " paragraph format changes at";
    for (const auto& change : snapshot.mPars)
        *out << " " << change.first;
}

} // namespace

// A script document with its real undo manager, the script's undo steps and
// the automatic CONT'D installed as the program installs them. Every road
// that changes the script is walked, then a full Undo and a full Redo: each
// road is either a step of its own or clears the history it would spoil, so
// the full Undo gives back the script as it was where the history starts
// and the full Redo the script as the walk left it.
class EditsStayTrueUndoRoads : public ScriptXMLTest
{
protected:
    EditsStayTrueUndoRoads()
    {
        OVAutoContinuedsProcessor::Install();
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        mDocument = NewScript();
        OVScript& script = Script();
        AddStandardElements(script);
        script.GetMoreContinued().SetDialogueTop("(CONT'D)");
        script.GetMoreContinued().mAutoCharacterContinued = true;
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                               {OVElement::kActionType, "Wind in the rafters."},
                               {OVElement::kCharacterType, "ODA"},
                               {OVElement::kDialogueType, "Who's there?"},
                               {OVElement::kActionType, "Nothing. A lamp swings."},
                               {OVElement::kCharacterType, "ODA"},
                               {OVElement::kDialogueType, "Show yourself."}});
        mDocument->ClearUndo();
    }
    ~EditsStayTrueUndoRoads() override
    {
        mDocument.reset();
        OVScript::SetUndoObjectFactory(nullptr);
        OVAutoContinuedsProcessor::Remove();
    }

    OVScript& Script() { return *mDocument->GetScript(); }
    OVSPText& Text() { return *Script().GetText(); }
    OVScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }

    RoadsSnapshot Take()
    {
        RoadsSnapshot snapshot{
            Text().GetText(kDocumentRangeSpec, false, false), Types(Script()), {}, {}};
        for (const OVElement& element : Script().GetElementList().GetElements())
            snapshot.mElements.push_back(element.GetName());
        for (const auto& [id, note] : Notes().GetNoteMap()) {
            const OVQuireText& body = *note->GetText();
            snapshot.mNotes[id] = {note->GetName(),
                                   body.GetText(OVRangeSpec(0, body.GetTextLength()), false, false),
                                   Notes().FindAnchorParagraph(id)};
        }
        return snapshot;
    }

    FormatsSnapshot TakeWithFormats()
    {
        StLockedDocument d(Text().GetQuireRef());
        return {Take(),
                ChangesOf<quire_style_info, quire_style_identity>(d->style_runs, d->style_table,
                                                                  d->text_size),
                ChangesOf<par_info, par_identity>(d->par_runs, d->par_table, d->text_size)};
    }

    void Press(int id, char character = 0)
    {
        OVKeyEvent event(false, false, false, 0,
                         id == 0 ? OVKey(std::string(1, character)) : OVKey(id));
        Text().KeyDown(event);
    }

    // A note step as the navigator makes it: the id and position travel in
    // the pointer arguments.
    void NoteStep(int commandId, std::int32_t id, const std::function<void()>& change)
    {
        StUndoGroup group(&Script(), commandId);
        OVUndoable::TrackEdit(&Script(), commandId, OVScriptNotePropertiesUndoObject::IdAsKey(id),
                              OVScriptNotePropertiesUndoObject::PositionAsText(-1));
        change();
    }

    void AddNamedNote(const std::string& name, const std::string& text, bool inScript)
    {
        std::int32_t id = -1;
        {
            StUndoGroup group(&Script(), OVScriptNoteInsertUndoObject::kKind);
            id = Notes().NewScriptNote(inScript, -1);
            OVUndoable::TrackEdit(
                &Script(), OVScriptNoteInsertUndoObject::kKind,
                OVScriptNotePropertiesUndoObject::IdAsKey(id),
                OVScriptNotePropertiesUndoObject::PositionAsText(Notes().FindAnchorParagraph(id)));
        }
        const std::shared_ptr<OVScriptNote> note = Notes().FindScriptNote(id);
        NoteStep(OVScriptNoteNameUndoObject::kCommandId, id, [&] { note->SetName(name); });
        NoteStep(OVScriptNoteEditUndoObject::kCommandId, id, [&] {
            OVQuireText& body = *note->GetText();
            note->InsertText(text, OVRangeSpec(0, body.GetTextLength()), false, true);
        });
    }

    // The script again, its cues as given, with no history.
    void StartAgain(const std::string& firstCue, const std::string& secondCue = "ODA")
    {
        mDocument = NewScript();
        AddStandardElements(Script());
        Script().GetMoreContinued().SetDialogueTop("(CONT'D)");
        Script().GetMoreContinued().mAutoCharacterContinued = true;
        SetParagraphs(Script(), {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                                 {OVElement::kActionType, "Wind in the rafters."},
                                 {OVElement::kCharacterType, firstCue},
                                 {OVElement::kDialogueType, "Who's there?"},
                                 {OVElement::kActionType, "Nothing. A lamp swings."},
                                 {OVElement::kCharacterType, secondCue},
                                 {OVElement::kDialogueType, "Show yourself."}});
        mDocument->ClearUndo();
    }

    // The automatic CONT'D brought up to date over the whole script.
    void RunContinueds()
    {
        std::vector<OVGenericRange<int>> unused;
        auto& continueds =
            dynamic_cast<OVAutoContinuedsProcessor&>(*Script().GetAutoContinuedsProcessor());
        continueds.ProcessRange(continueds.GetDocumentRange(), unused);
    }

    // Six seeded walks, or as many as ORVANE_WALK_SEEDS asks for.
    static int WalkSeeds()
    {
        const char* more = std::getenv("ORVANE_WALK_SEEDS");
        return more ? std::max(1, std::atoi(more)) : 6;
    }

    // Another window's script whose last paragraph, KEN's line, is sung in a
    // "Lyric", an element this script does not have; nothing to undo.
    static std::shared_ptr<OVSPDocument> OtherScriptWithALyric()
    {
        std::shared_ptr<OVSPDocument> other = NewScript();
        OVScript& script = *other->GetScript();
        AddStandardElements(script);
        OVElement lyric = *script.GetElementList().GetDialogue();
        lyric.SetName("Lyric");
        lyric.GetParagraphSpec().SetLeftIndent(200);
        lyric.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID());
        script.GetElementList().GetElements().push_back(lyric);
        script.ApplyElementStyle(script.GetElementList().GetElements().back(), true);
        SetParagraphs(script, {{OVElement::kActionType, "A crow lands."},
                               {OVElement::kCharacterType, "KEN"},
                               {OVElement::kDialogueType, "La la la."}});
        script.SetElement(script.GetElementList().FindByName("Lyric"), OVRangeSpec(18, 18), true);
        other->ClearUndo();
        return other;
    }

    // Where KEN's cue and his sung line came in, as the Lyric they are.
    void ExpectTheLyricCameIn()
    {
        const std::string text = Text().GetText(kDocumentRangeSpec, false, false);
        const std::size_t at = text.find("KEN\rLa la la.");
        ASSERT_NE(at, std::string::npos);
        const OVElement* sung = Text().GetElementAt(OVTextPosition(static_cast<int>(at) + 4));
        ASSERT_NE(sung, nullptr);
        EXPECT_EQ(sung->GetName(), "Lyric");
        EXPECT_NE(Script().GetElementList().FindByName("Lyric"), nullptr);
    }

    // Drags `dragged` of another script as the view drags (the scrap's
    // bytes and the plain text) and drops it as a copy at the start of
    // "Nothing." in this one, through a pane that took the focus as a drag
    // entering it does.
    void DropFrom(OVSPText& otherText, const OVRangeSpec& dragged)
    {
        otherText.SetSelection(dragged, false);
        OVMemObject bytes(256, 256);
        {
            const std::unique_ptr<OVQuireScrapText> scrap = otherText.CopyToNewScrap(dragged);
            OVOStream stream(bytes);
            stream.WriteObject(*scrap);
        }
        bytes.SetPosition(0);
        const std::string plain = otherText.GetText(dragged, true, true);
        TestTextPane pane;
        pane.mFocused = true;
        pane.Plug(Script().GetTextShared());
        const auto action = static_cast<std::int32_t>(
            Text().GetText(kDocumentRangeSpec, false, false).find("Nothing."));
        pane.ReceiveDrop(action, false, false, &bytes, &plain);
    }

    void Undo() { mDocument->OVUndoCmdHandler::Undo(); }
    void Redo() { mDocument->OVUndoCmdHandler::Redo(); }

    // Undo until nothing is left, and as many more, then Redo as often;
    // `atStart` looks at the script in between.
    void ExpectFullUndoAndRedo(const RoadsSnapshot& start, const RoadsSnapshot& end,
                               const std::function<void()>& atStart = nullptr)
    {
        const int steps = mDocument->GetUndoCount();
        for (int each = 0; each < 2 * steps + 1; ++each)
            Undo();
        EXPECT_EQ(Take(), start);
        if (atStart)
            atStart();
        for (int each = 0; each < 2 * steps + 1; ++each)
            Redo();
        EXPECT_EQ(Take(), end);
    }

    std::unique_ptr<OVSPDocument> mDocument;
};

// Each road alone after two steps of typing: a road inside a step is undone
// with the rest; a road outside any step leaves no history to undo.
TEST_F(EditsStayTrueUndoRoads, EachRoadThenAFullUndoAndRedoGiveBackTheScript)
{
    OVMacroObject macro;
    macro.SetText("The lamp goes out.");
    struct Road
    {
        const char* mName;
        bool mInAStep;
        std::function<void()> mWalk;
        // The walk gives the script something a file keeps (an alias)
        // before its road: the saved bytes after the full Undo keep it.
        bool mSetUpIsSaved = false;
    };
    // A road that leaves another script behind checks it once the target's
    // full Undo and Redo are done.
    std::function<void()> checkOther;
    const std::vector<Road> roads{
        {"typing", true,
         [&] {
             Text().SetSelection(OVRangeSpec(18, 18), false);
             for (const char c : std::string("Cold "))
                 Press(0, c);
         }},
        {"BackSpace over a selection from a cue into its speech", true,
         [&] {
             Text().SetSelection(OVRangeSpec(43, 50), false);
             Press(kBackspace);
         }},
        {"a macro", true,
         [&] {
             Text().SetSelection(OVRangeSpec(18, 18), false);
             Text().RunMacro(&macro, "");
         }},
        {"notes named and written", true,
         [&] {
             Text().SetSelection(OVRangeSpec(20, 20), false);
             AddNamedNote("Lamp", "Check the lamp.", true);
             AddNamedNote("Later", "Call the vet.", false);
         }},
        {"the automatic CONT'D", true,
         [&] {
             std::vector<OVGenericRange<int>> unused;
             auto& continueds =
                 dynamic_cast<OVAutoContinuedsProcessor&>(*Script().GetAutoContinuedsProcessor());
             continueds.ProcessRange(continueds.GetDocumentRange(), unused);
         }},
        {"text put in with no step (a script event, a partner's edit, an import)", false,
         [&] { Text().ReplaceText("Dawn. ", OVRangeSpec(18, 18), false, false); }},
        {"text replaced with no step", false,
         [&] { Text().ReplaceText("Dusk", OVRangeSpec(0, 9), false, false); }},
        {"text taken out with no step (a partner's deletion, an event's empty text)", false,
         [&] { Text().DeleteText(OVRangeSpec(18, 30)); }},
        {"text moved by a drop inside the script", true,
         [&] {
             TestTextPane pane;
             pane.Plug(Script().GetTextShared());
             Text().SetSelection(OVRangeSpec(18, 30), false);
             const std::string dragged = Text().GetText(OVRangeSpec(18, 30), false, false);
             pane.ReceiveDrop(55, true, false, nullptr, &dragged);
             EXPECT_EQ(Text().GetText(OVRangeSpec(43, 55), false, false), dragged);
         }},
        {"text dropped from outside the script", true,
         [&] {
             TestTextPane pane;
             pane.Plug(Script().GetTextShared());
             const std::string dropped = "Hay. ";
             pane.ReceiveDrop(18, false, false, nullptr, &dropped);
             EXPECT_EQ(Text().GetText(OVRangeSpec(18, 23), false, false), dropped);
         }},
        {"text dropped from another script window", true,
         [&] {
             // The other window's script has a typed step of its own and a
             // note on the speech that is dragged out of it.
             std::shared_ptr<OVSPDocument> other = NewScript();
             OVScript& otherScript = *other->GetScript();
             OVSPText& otherText = *otherScript.GetText();
             AddStandardElements(otherScript);
             SetParagraphs(otherScript, {{OVElement::kActionType, "A crow lands."},
                                         {OVElement::kCharacterType, "KEN"},
                                         {OVElement::kDialogueType, "Shoo."}});
             OVScriptNote note;
             note.GetText()->InsertTextAt("Louder.", OVTextPosition(0));
             otherText.SetSelectionRange(OVRangeSpec(14, 14), false);
             otherText.GetScriptNoteMgr()->InsertScriptNote(note, OVColor(65535, 0, 0), "Volume",
                                                            "Idea", 0, 0, true);
             other->ClearUndo();
             const std::string otherFirst = otherText.GetText(kDocumentRangeSpec, false, false);
             otherText.SetSelection(OVRangeSpec(0, 0), false);
             for (const char c : std::string("Dawn. ")) {
                 OVKeyEvent event(false, false, false, 0, OVKey(std::string(1, c)));
                 otherText.KeyDown(event);
             }
             const int otherSteps = other->GetUndoCount();
             ASSERT_GT(otherSteps, 0);

             // Dropped where the windows differ, as a copy.
             const OVRangeSpec dragged(20, 29);
             ASSERT_EQ(otherText.GetText(dragged, false, false), "KEN\rShoo.");
             const std::size_t notes = Notes().GetNoteMap().size();
             DropFrom(otherText, dragged);
             const std::string otherDragged = otherText.GetText(kDocumentRangeSpec, false, false);
             const std::size_t otherNotes = otherText.GetScriptNoteMgr()->GetNoteMap().size();
             EXPECT_NE(Text().GetText(kDocumentRangeSpec, false, false).find("KEN\rShoo."),
                       std::string::npos);
             EXPECT_EQ(Notes().GetNoteMap().size(), notes + 1) << "the note comes along";

             // Untouched by the drop and by the target's Undo and Redo, its
             // own history still there to undo.
             checkOther = [other, otherFirst, otherDragged, otherSteps, otherNotes] {
                 OVSPText& text = *other->GetSPText();
                 EXPECT_EQ(text.GetText(kDocumentRangeSpec, false, false), otherDragged);
                 EXPECT_EQ(text.GetScriptNoteMgr()->GetNoteMap().size(), otherNotes);
                 EXPECT_EQ(other->GetUndoCount(), otherSteps);
                 EXPECT_FALSE(other->CanRedo());
                 for (int each = 0; each < otherSteps; ++each)
                     other->OVUndoCmdHandler::Undo();
                 EXPECT_EQ(text.GetText(kDocumentRangeSpec, false, false), otherFirst);
             };
         }},
        {"a speech in an element this script lacks, dropped from another window", true,
         [&] {
             std::shared_ptr<OVSPDocument> other = OtherScriptWithALyric();
             OVSPText& otherText = *other->GetSPText();
             const OVRangeSpec dragged(14, 27);
             ASSERT_EQ(otherText.GetText(dragged, false, false), "KEN\rLa la la.");
             DropFrom(otherText, dragged);
             ExpectTheLyricCameIn();
         }},
        {"a speech in an element this script lacks, pasted from another window", true,
         [&] {
             StFakeClipboard clipboard;
             std::shared_ptr<OVSPDocument> other = OtherScriptWithALyric();
             OVSPText& otherText = *other->GetSPText();
             otherText.SetSelection(OVRangeSpec(14, 27), false);
             OVCopyCommand(&otherText).Execute();
             const auto action = static_cast<std::int32_t>(
                 Text().GetText(kDocumentRangeSpec, false, false).find("Nothing."));
             Text().SetSelection(OVRangeSpec(action, action), false);
             OVScriptPasteCommand(&Text()).Execute();
             ExpectTheLyricCameIn();
         }},
        {"an alias typed", true,
         [&] {
             OVMacroParser::Install();
             OVMacroObject alias;
             alias.SetText("the lantern");
             alias.SetAliasText("ltn");
             Text().GetTextData().mMacroList.push_back(alias);
             Text().SetSelection(OVRangeSpec(18, 18), false);
             for (const char c : std::string("ltn "))
                 Press(0, c);
             OVMacroHandler::InstallMaker(nullptr);
             EXPECT_EQ(Text().GetText(OVRangeSpec(18, 30), false, false), "the lantern ");
         },
         true},
        {"the whole script deleted by a key", true,
         [&] {
             Text().SetSelection(OVRangeSpec(0, Text().GetTextLength()), false);
             Press(kBackspace);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.mName);
        mDocument = NewScript();
        AddStandardElements(Script());
        Script().GetMoreContinued().SetDialogueTop("(CONT'D)");
        Script().GetMoreContinued().mAutoCharacterContinued = true;
        SetParagraphs(Script(), {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                                 {OVElement::kActionType, "Wind in the rafters."},
                                 {OVElement::kCharacterType, "ODA"},
                                 {OVElement::kDialogueType, "Who's there?"},
                                 {OVElement::kActionType, "Nothing. A lamp swings."},
                                 {OVElement::kCharacterType, "ODA"},
                                 {OVElement::kDialogueType, "Show yourself."}});
        mDocument->ClearUndo();
        const RoadsSnapshot first = Take();
        // The caret is saved too: both saves have it at the top.
        Text().SetSelection(OVRangeSpec(0, 0), false);
        const std::string firstBytes = Save(*mDocument, "first.ovx");
        Text().SetSelection(OVRangeSpec(23, 23), false);
        for (const char c : std::string("old "))
            Press(0, c);
        {
            StUndoGroup group(&Text(), OVQuireText::kUndoReplace);
            Text().ReplaceText("BARN", OVRangeSpec(5, 9), true, false);
        }
        const RoadsSnapshot before = Take();
        road.mWalk();
        const RoadsSnapshot after = Take();
        EXPECT_NE(after, before);
        if (road.mInAStep) {
            EXPECT_TRUE(mDocument->CanUndo());
            ExpectFullUndoAndRedo(first, after, [&] {
                if (road.mSetUpIsSaved)
                    return;
                Text().SetSelection(OVRangeSpec(0, 0), false);
                EXPECT_EQ(Save(*mDocument, "undone.ovx"), firstBytes) << "saved after a full Undo";
            });
        } else {
            EXPECT_FALSE(mDocument->CanUndo());
            EXPECT_FALSE(mDocument->CanRedo());
            ExpectFullUndoAndRedo(after, after);
        }
        if (checkOther) {
            SCOPED_TRACE("the other script");
            checkOther();
            checkOther = nullptr;
        }
    }
}

// The automatic CONT'D is upkeep: it joins the step before it or the step
// it runs in. After a note's steps, or inside the step that makes a note,
// what it adds or removes is undone and redone with the rest, as often as
// the writer goes back and forth.
TEST_F(EditsStayTrueUndoRoads, UpkeepAfterOrInsideANoteStepIsUndoneAndRedone)
{
    struct Case
    {
        const char* mName;
        const char* mFirstCue;
        // Undos after the note is made, named and written, before the upkeep.
        int mUndos;
        bool mInsideTheNewNote;
    };
    const std::vector<Case> cases{
        {"CONT'D added after a new note's step", "ODA", 2, false},
        {"CONT'D removed and added after a new note's step", "ODA (CONT'D)", 2, false},
        {"CONT'D added after a note's name step", "ODA", 1, false},
        {"CONT'D added after a note's text step", "ODA", 0, false},
        {"CONT'D added inside a new note's step", "ODA", 0, true},
        {"CONT'D removed and added inside a new note's step", "ODA (CONT'D)", 0, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.mName);
        StartAgain(each.mFirstCue);
        const RoadsSnapshot first = Take();
        Text().SetSelection(OVRangeSpec(0, 0), false);
        if (each.mInsideTheNewNote) {
            StUndoGroup group(&Script(), OVScriptNoteInsertUndoObject::kKind);
            const std::int32_t id = Notes().NewScriptNote(true, -1);
            OVUndoable::TrackEdit(
                &Script(), OVScriptNoteInsertUndoObject::kKind,
                OVScriptNotePropertiesUndoObject::IdAsKey(id),
                OVScriptNotePropertiesUndoObject::PositionAsText(Notes().FindAnchorParagraph(id)));
            RunContinueds();
        } else {
            AddNamedNote("Lamp", "Check the lamp.", true);
            for (int undo = 0; undo < each.mUndos; ++undo)
                Undo();
            Text().SetSelection(OVRangeSpec(0, 0), false);
            RunContinueds();
        }
        const RoadsSnapshot last = Take();
        EXPECT_NE(last.mText, first.mText);
        ExpectFullUndoAndRedo(first, last);
        ExpectFullUndoAndRedo(first, last);
    }
}

// Upkeep that finds nothing to join after a full Undo works outside any
// step: what it takes out or puts in must cost the Redo history, which
// would replay at places that no longer hold what it recorded.
TEST_F(EditsStayTrueUndoRoads, UpkeepAfterAFullUndoLeavesNoRedoToSpoil)
{
    OVAutoCastListProcessor::Install();
    struct Case
    {
        const char* mName;
        const char* mFirstCue;
        const char* mSecondCue;
        int mCastListAt;
    };
    const std::vector<Case> cases{
        {"a CONT'D taken out", "ODA (CONT'D)", "ODA (CONT'D)", -1},
        {"a CONT'D put in", "ODA", "ODA", -1},
        {"a cast list rewritten", "ODA", "ODA (CONT'D)", 18},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.mName);
        StartAgain(each.mFirstCue, each.mSecondCue);
        if (each.mCastListAt >= 0) {
            Text().ReplaceText("\r(NOBODY)",
                               OVRangeSpec(each.mCastListAt - 1, each.mCastListAt - 1), false,
                               false);
            Script().SetElementType(OVElement::kCastListType,
                                    OVRangeSpec(each.mCastListAt, each.mCastListAt), true);
            mDocument->ClearUndo();
        }
        const RoadsSnapshot first = Take();
        Text().SetSelection(OVRangeSpec(Text().GetTextLength(), Text().GetTextLength()), false);
        for (const char c : std::string(" Now."))
            Press(0, c);
        Text().SetSelection(OVRangeSpec(0, 0), false);
        for (const char c : std::string("Night. "))
            Press(0, c);
        while (mDocument->CanUndo())
            Undo();
        ASSERT_EQ(Take(), first);
        ASSERT_TRUE(mDocument->CanRedo());
        if (each.mCastListAt >= 0) {
            std::vector<OVGenericRange<int>> unused;
            auto& castLists =
                dynamic_cast<OVAutoCastListProcessor&>(*Text().GetAutoCastListProcessor());
            castLists.ProcessRange(OVGenericRange<int>(0, Text().GetTextLength()), unused);
        } else {
            RunContinueds();
        }
        const RoadsSnapshot upkept = Take();
        ASSERT_NE(upkept.mText, first.mText);
        for (int redo = 0; redo < 4; ++redo)
            Redo();
        EXPECT_EQ(Take(), upkept) << "a Redo replayed over the upkeep";
        ExpectFullUndoAndRedo(upkept, upkept);
    }
    OVAutoCastListProcessor::Remove();
}

// Scene numbers given between typed steps: a full Undo and Redo leave every
// heading the number it was given, and the text where the history starts
// and where the typing left it.
TEST_F(EditsStayTrueUndoRoads, SceneNumbersGivenBetweenStepsSurviveAFullUndoAndRedo)
{
    // The numbering command refreshes the window: a platform half to take it.
    OVFakeDocumentLog log;
    OVFakePlatformDocument platform(log);
    mDocument = std::make_unique<OVSPDocument>(&platform);
    platform.SetDocument(mDocument.get());
    // The script goes first, and the platform half, which would delete it
    // too, forgets it.
    struct Forget
    {
        std::unique_ptr<OVSPDocument>& mScript;
        OVFakePlatformDocument& mPlatform;
        ~Forget()
        {
            mScript.reset();
            mPlatform.SetDocument(nullptr);
        }
    } forget{mDocument, platform};
    AddStandardElements(Script());
    SetParagraphs(Script(), {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                             {OVElement::kActionType, "Wind in the rafters."},
                             {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                             {OVElement::kActionType, "Rain."}});
    mDocument->ClearUndo();
    const auto numbers = [&] {
        const OVSceneNumberMgr& manager = Text().GetTextData().mSceneNumberMgr;
        return std::vector<std::string>{
            manager.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(0)),
            manager.GetNumberString(
                OVSceneNumberMgr::kSceneNumber,
                OVTextPosition(Text().GetText(kDocumentRangeSpec, false, false).find("EXT."))),
        };
    };
    const RoadsSnapshot first = Take();
    Text().SetSelection(OVRangeSpec(18, 18), false);
    for (const char c : std::string("Cold. "))
        Press(0, c);
    OVElement& heading = *Script().GetElementList().FindByType(OVElement::kSceneHeadingType);
    mDocument->RenumberScenes(heading, false, "1", false);
    const std::vector<std::string> given = numbers();
    ASSERT_EQ(given, (std::vector<std::string>{"1", "2"}));
    // Where the history starts now.
    const RoadsSnapshot since = mDocument->CanUndo() ? first : Take();
    Text().SetSelection(OVRangeSpec(Text().GetTextLength(), Text().GetTextLength()), false);
    for (const char c : std::string(" Mud."))
        Press(0, c);
    const RoadsSnapshot last = Take();
    ExpectFullUndoAndRedo(since, last);
    EXPECT_EQ(numbers(), given);
    for (int each = 0; each < 8; ++each)
        Undo();
    EXPECT_EQ(numbers(), given);
}

// Text put in and taken out with no step among typed steps, the page count
// read after each, then runs of Undo and Redo: the engine never reads
// stale runs, and a full Undo gives back the script where the history last
// started.
TEST_F(EditsStayTrueUndoRoads, TextChangedWithoutAStepNeverSpoilsTheHistory)
{
    const int seeds = WalkSeeds();
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartAgain("ODA");
        std::mt19937 random(static_cast<unsigned>(seed));
        const auto pick = [&random](int below) {
            return static_cast<int>(random() % static_cast<unsigned>(below));
        };
        const auto place = [&] { return pick(Text().GetTextLength() + 1); };
        RoadsSnapshot start = Take();
        for (int step = 0; step < 40; ++step) {
            const int road = pick(5);
            const std::int32_t at = place();
            if (road == 0) {
                Text().SetSelection(OVRangeSpec(at, at), false);
                for (const char c : std::string("Rain falls."))
                    Press(0, c);
                Press(OVKey::kEnterKey);
            } else if (road == 1) {
                Text().DeleteText(OVRangeSpec(at, std::min(Text().GetTextLength(), at + pick(40))));
            } else if (road == 2) {
                Text().InsertTextAt("Mud.\rODA\r", OVTextPosition(at));
            } else {
                for (int each = pick(5); each > 0; --each)
                    Undo();
                for (int each = pick(3); each > 0; --each)
                    Redo();
            }
            Text().GetPageCount(true);
            if (!mDocument->CanUndo())
                start = Take();
        }
        while (mDocument->CanRedo())
            Redo();
        const RoadsSnapshot last = Take();
        ExpectFullUndoAndRedo(start, last);
        mDocument->ClearUndo();
    }
}

// Seeded walks of random roads at random places, each followed by a run
// of Undos of random length and some Redos: the script never comes apart,
// a full Undo lands on the script where the history last started and a
// full Redo on the script the walk left. ORVANE_WALK_SEEDS sets more seeds.
TEST_F(EditsStayTrueUndoRoads, RandomRoadsAndUndoRunsNeverSpoilTheScript)
{
    const int seeds = WalkSeeds();
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        const auto pick = [&random](int below) {
            return static_cast<int>(random() % static_cast<unsigned>(below));
        };
        const auto place = [&] { return pick(Text().GetTextLength() + 1); };
        RoadsSnapshot start = Take();
        for (int step = 0; step < 40; ++step) {
            const int road = pick(8);
            const std::int32_t at = place();
            if (road == 0) {
                Text().SetSelection(OVRangeSpec(at, at), false);
                for (const char c : std::string("ab c"))
                    Press(0, c);
            } else if (road == 1) {
                const std::int32_t to = std::min(Text().GetTextLength(), at + pick(30));
                Text().SetSelection(OVRangeSpec(at, to), false);
                Press(kBackspace);
            } else if (road == 2) {
                Text().ReplaceText("Rain.\rODA\rHush.", OVRangeSpec(at, at), false, false);
            } else if (road == 3) {
                Text().ReplaceText("Dusk",
                                   OVRangeSpec(at, std::min(Text().GetTextLength(), at + 7)), false,
                                   false);
            } else if (road == 4) {
                Text().SetSelection(OVRangeSpec(at, at), false);
                AddNamedNote("Note " + std::to_string(step), "Text " + std::to_string(step),
                             pick(2) == 0);
            } else if (road == 5) {
                std::vector<OVGenericRange<int>> unused;
                auto& continueds = dynamic_cast<OVAutoContinuedsProcessor&>(
                    *Script().GetAutoContinuedsProcessor());
                continueds.ProcessRange(continueds.GetDocumentRange(), unused);
            } else {
                const int undos = pick(6);
                for (int each = 0; each < undos; ++each)
                    Undo();
                for (int each = pick(undos + 1); each > 0; --each)
                    Redo();
            }
            if (!mDocument->CanUndo())
                start = Take();
        }
        // A redo left pending is a history too: it is taken first.
        while (mDocument->CanRedo())
            Redo();
        const RoadsSnapshot last = Take();
        for (int each = 0; each < 200; ++each)
            Undo();
        EXPECT_EQ(Take(), start);
        for (int each = 0; each < 200; ++each)
            Redo();
        EXPECT_EQ(Take(), last);
        mDocument->ClearUndo();
    }
}

// Seeded walks of Returns, BackSpaces that join paragraphs, element changes
// and typing, with runs of Undo and Redo between them: each Undo and each
// Redo gives back the text, elements, styles and paragraph formats of the
// step it lands on, as they were when that step was made.
TEST_F(EditsStayTrueUndoRoads, ReturnsJoinsAndElementChangesUndoToTheirFormats)
{
    const int seeds = WalkSeeds();
    const int types[] = {OVElement::kSceneHeadingType, OVElement::kActionType,
                         OVElement::kCharacterType,    OVElement::kParentheticalType,
                         OVElement::kDialogueType,     OVElement::kTransitionType};
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        const auto pick = [&random](int below) {
            return static_cast<int>(random() % static_cast<unsigned>(below));
        };
        const auto place = [&] { return pick(Text().GetTextLength() + 1); };
        // The script after each step of the history, by its depth.
        std::vector<FormatsSnapshot> steps{TakeWithFormats()};
        const auto expectStep = [&](const char* what) {
            const int depth = mDocument->GetUndoCount();
            ASSERT_LT(depth, static_cast<int>(steps.size())) << what;
            EXPECT_EQ(TakeWithFormats(), steps[static_cast<std::size_t>(depth)]) << what;
        };
        for (int step = 0; step < 60 && !HasFailure(); ++step) {
            const int road = pick(6);
            const std::int32_t at = place();
            if (road == 0) {
                Text().SetSelection(OVRangeSpec(at, at), false);
                Press(OVKey::kEnterKey);
            } else if (road == 1) {
                const std::int32_t start = Text().GetParagraphRange(at).mStart;
                Text().SetSelection(OVRangeSpec(start, start), false);
                Press(kBackspace);
            } else if (road == 2) {
                StUndoGroup group(&Text(), OVSPText::kUndoChangeElement);
                Text().SetElementType(types[pick(6)], OVRangeSpec(at, at), false);
            } else if (road == 3) {
                Text().SetSelection(OVRangeSpec(at, at), false);
                for (const char c : std::string("Fog"))
                    Press(0, c);
            } else if (road == 4) {
                for (int each = pick(4); each > 0 && mDocument->CanUndo(); --each) {
                    Undo();
                    expectStep("after an Undo");
                }
                continue;
            } else {
                for (int each = pick(4); each > 0 && mDocument->CanRedo(); --each) {
                    Redo();
                    expectStep("after a Redo");
                }
                continue;
            }
            // A road that changed nothing left the Redo history standing.
            if (mDocument->CanRedo()) {
                expectStep("after a road that changed nothing");
                continue;
            }
            const auto depth = static_cast<std::size_t>(mDocument->GetUndoCount());
            steps.resize(depth + 1);
            steps[depth] = TakeWithFormats();
        }
        while (mDocument->CanUndo() && !HasFailure()) {
            Undo();
            expectStep("in the full Undo");
        }
        while (mDocument->CanRedo() && !HasFailure()) {
            Redo();
            expectStep("in the full Redo");
        }
        mDocument->ClearUndo();
    }
}
