/*
 * Checks that script notes, note kinds and element settings come back from a saved script file.
 * The model is written out as text before saving and after reopening, and the two texts are
 * compared; a second save must also give the same bytes as the first. Two further tests open
 * hand-written files: one without element settings, and one in the version 1 form of notes. Notes
 * are added through the text's selection, so the position has to be set before each insertion.
 */
#include "OVElement.h"
#include "OVElementList.h"
#include "OVNoteMarker.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVTextPosition.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

// Element settings and script notes of whole script files: saved, parsed
// again, reopened into a new document and compared through dumps of the
// model.
class ScriptXMLNotesAndElementsTest : public ScriptXMLTest
{
protected:
    static std::string Body(const OVScriptNote& note)
    {
        // The range from 0 to the length takes in the whole body, breaks between its paragraphs
        // included.
        const OVQuireText& body = *note.GetText();
        return body.GetText(OVRangeSpec(0, body.GetTextLength()), false, false);
    }

    // Each note in id order with where it is anchored (the start of its
    // paragraph, -1 for none) and everything the file carries of it; then
    // the note kinds and the current one.
    static std::string DumpNotes(OVSPDocument& document)
    {
        OVSPText& text = *document.GetScript()->GetText();
        OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        std::ostringstream out;
        for (std::int32_t i = 0; i < notes.GetScriptNoteCount(); ++i) {
            const OVScriptNote& note = *notes.GetScriptNoteAt(i);
            // The anchor is found from the paragraphs' side, by looking for the note's id in their
            // runs. It stays -1 when no run lists the id.
            std::int32_t anchor = -1;
            // GetRun answers null past the last run, which ends the loop. The test on anchor keeps
            // the first run found should several list the same id.
            for (int r = 0;
                 const OVSPParagraphRun* run = text.GetTextData().mParagraphDataMgr.GetRun(r); ++r)
                for (const int id : run->GetScriptNoteIDs())
                    if (id == note.GetId() && anchor < 0)
                        anchor = run->GetRange().mStart;
            // Prints the note's own index and not the loop counter; a loose note has the index -1.
            out << "note " << note.GetIndex() << " at " << anchor << " colour "
                << Color(note.GetColor()) << " type '" << note.GetType() << "' name '"
                << note.GetName() << "' " << note.GetDateTime() << " " << note.GetDateModified()
                << " '" << Body(note) << "'\n";
        }
        for (const OVNoteMarker& kind : notes.GetNoteMarkers())
            out << "kind " << kind.GetID() << " '" << kind.GetName() << "' " << kind.GetMarker()
                << "\n";
        out << "current kind " << notes.GetCurrentNoteMarker() << "\n";
        return out.str();
    }

    static std::int32_t AddNote(OVSPText& text, std::int32_t at, const std::string& body,
                                const OVColor& color, const std::string& name, bool anchored)
    {
        // InsertScriptNote is given no position, so the empty selection set here tells it where
        // the note goes.
        text.SetSelectionRange(OVRangeSpec(at, at), false);
        OVScriptNote note;
        note.GetText()->InsertTextAt(body, OVTextPosition(0));
        // The two times lie apart, so that swapping or losing one of them changes the dump.
        return text.GetScriptNoteMgr()->InsertScriptNote(note, color, name, "Props",
                                                         OVScriptNote::GetCurrentTime() - 5000000,
                                                         OVScriptNote::GetCurrentTime(), anchored);
    }
};

TEST_F(ScriptXMLNotesAndElementsTest, NotesKindsAndElementsComeBackAndSaveTheSameBytes)
{
    const std::unique_ptr<OVSPDocument> original = NewScript();
    OVScript& script = *original->GetScript();
    // The heading takes 18 characters and a break, so the action starts at 19. Its 20 characters
    // and a break put the cue at 40.
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                           {OVElement::kActionType, "Mary stirs the soup."},
                           {OVElement::kCharacterType, "MARY"},
                           {OVElement::kDialogueType, "It is never enough."}});
    // A copy of the Action element, so the changes below leave the original alone.
    OVElement montage = *script.GetElementList().GetAction();
    montage.SetName("Montage");
    montage.SetShortcut("");
    montage.SetReturnKey("Action");
    montage.SetPaginateAs("Action");
    // An indent of its own, read back after reopening to show that the element's settings were
    // stored and not just its name.
    montage.GetParagraphSpec().SetLeftIndent(144);
    script.GetElementList().GetElements().push_back(montage);
    OVSPText& text = *script.GetText();
    // Two on the action, in this order, one on the cue, one loose.
    AddNote(text, 25, "Too thin.", OVColor(0xFFFF, 0, 0), "Soup", true);
    // Added after the note at 25 but placed before it in the same paragraph. It also has a
    // carriage return in its body and an empty name.
    AddNote(text, 19, "Stir\rfaster.", OVColor(0, 0, 0xFFFF), "", true);
    AddNote(text, 40, "Cue", OVColor(0, 0, 0), "Cue", true);
    // Not anchored, so the position 0 leaves no trace and the dump gives -1 for both index and
    // place. The colour part 0x8080 is printed as 32896.
    AddNote(text, 0, "Whole script.", OVColor(0x8080, 0x8080, 0x8080), "Loose", false);
    script.RebuildScenes();
    // Taken before saving, so a save that altered the notes could not hide behind a changed
    // original.
    const std::string notesBefore = DumpNotes(*original);
    // These checks stop the test if the notes are missing from the start, when two equally poor
    // dumps would still compare as equal.
    ASSERT_NE(notesBefore.find("kind 3"), std::string::npos) << notesBefore;
    ASSERT_NE(notesBefore.find("note 2 at 19 colour 0,0,65535"), std::string::npos) << notesBefore;
    ASSERT_NE(notesBefore.find("note -1 at -1 colour 32896"), std::string::npos) << notesBefore;

    const std::string first = Save(*original, "First.ovx");
    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Dump(*reopened), Dump(*original));
    EXPECT_EQ(DumpNotes(*reopened), notesBefore);
    const OVElement* read = reopened->GetScript()->GetElementList().FindByName("Montage");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetParagraphSpec().GetLeftIndent(), 144);
    // Equal bytes mean that the file holds nothing that depends on the moment of saving or is lost
    // in reading.
    EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
}

TEST_F(ScriptXMLNotesAndElementsTest, AFileWithoutElementSettingsKeepsTheElementSet)
{
    const std::unique_ptr<OVSPDocument> fresh = NewScript();
    const std::unique_ptr<OVSPDocument> opened =
        OpenBytes("Bare.ovx", ScriptFile("<Paragraph Type=\"Action\"><Text>Rain.</Text>"
                                         "</Paragraph>"));
    ASSERT_TRUE(opened);
    // Compared with a new script and not with a written list, so a change to the built-in elements
    // needs no change here.
    EXPECT_EQ(DumpElements(*opened->GetScript()), DumpElements(*fresh->GetScript()));
}

TEST_F(ScriptXMLNotesAndElementsTest, AVersionOneNoteTakesTheNameOfKindZeroAsItsType)
{
    // The note gives a name and a red colour of its own, and neither is expected to be used. It
    // stands inside the second paragraph, ahead of that paragraph's text.
    const std::string file =
        "<Orvane Version=\"1\" DocumentType=\"Script\" Template=\"No\">"
        "<ScriptNoteDefinitions Active=\"0\"><ScriptNoteDefinition ID=\"0\" Name=\"Old\" "
        "Marker=\"!\"/></ScriptNoteDefinitions><Content>"
        "<Paragraph Type=\"Action\"><Text>One.</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><ScriptNote Name=\"ignored\" Color=\"#FFFF00000000\">"
        "<Paragraph><Text>Two's note</Text></Paragraph></ScriptNote><Text>Two.</Text>"
        "</Paragraph></Content></Orvane>";
    const std::unique_ptr<OVSPDocument> opened = OpenBytes("Old.ovx", file);
    ASSERT_TRUE(opened);
    const std::string notes = DumpNotes(*opened);
    // "One." and its break take 5 characters, so the second paragraph starts at 5. The type is the
    // name of the kind with ID 0, the colour is black and the name is empty.
    EXPECT_NE(notes.find("note 1 at 5 colour 0,0,0 type 'Old' name ''"), std::string::npos)
        << notes;
    EXPECT_NE(notes.find("'Two's note'"), std::string::npos) << notes;
    // Searching for both lines as one string also requires that kind 0 is the last kind listed.
    EXPECT_NE(notes.find("kind 0 'Old' !\ncurrent kind 0"), std::string::npos) << notes;
}

} // namespace
