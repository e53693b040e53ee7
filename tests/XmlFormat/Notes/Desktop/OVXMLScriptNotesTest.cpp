/*
 * Tests how script notes and the older note kinds go to and from XML. AddNote() puts notes into
 * the script's note manager, the writers turn them into elements, and the readers add notes from a
 * parsed document to a script's manager. The root's Version attribute decides how notes are read:
 * with 2 their attributes count, with 1 they are ignored. Times that cannot be read fall back to
 * the moment of reading, which StReadingTime brackets. The second fixture builds on the first and
 * covers the definitions section, which replaces the kinds.
 */
#include "OVXMLScriptNoteDefinitionsNode.h"
#include "OVXMLScriptNoteReader.h"
#include "OVXMLScriptNoteWriter.h"
#include "OVXMLUnanchoredScriptNotesNode.h"

#include "OVNoteMarker.h"
#include "OVQuireText.h"
#include "OVSPParagraphDataMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLTestSupport.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace pt = boost::posix_time;

constexpr int kHeading = OVElement::kSceneHeadingType;
constexpr int kAction = OVElement::kActionType;

const OVColor kRed(0xFFFF, 0, 0);
const OVColor kBlue(0, 0, 0xFFFF);

// Parses basic ISO text, so 20120305T132345 is 5 March 2012 at 13:23:45, and converts it with the
// note class's own function to compare in the same unit.
std::int64_t Ticks(const std::string& iso)
{
    return OVScriptNote::TimeToTicks(pt::from_iso_string(iso));
}

std::string BodyOf(const OVScriptNote& note)
{
    const OVQuireText& body = *note.GetText();
    return body.GetText(OVRangeSpec(0, body.GetTextLength()), false, false);
}

// Everything a file carries of a note; the id is given afresh on reading.
std::string NoteDump(const OVScriptNote& note)
{
    std::ostringstream out;
    const OVColor c = note.GetColor();
    // The quotes make an empty type or name show up in the dump instead of vanishing.
    out << (note.IsAnchored() ? "anchored " : "loose ") << c.GetRed() << "," << c.GetGreen() << ","
        << c.GetBlue() << " type '" << note.GetType() << "' name '" << note.GetName() << "' "
        << note.GetDateTime() << " " << note.GetDateModified() << " body '" << BodyOf(note) << "'";
    return out.str();
}

// The time of reading lies between two readings of the clock.
class StReadingTime
{
public:
    // Build this before the read it is meant to cover. The second clock reading is taken inside
    // Holds(), and both ends count, so a read that finishes within one tick still passes.
    StReadingTime() : mBefore(OVScriptNote::GetCurrentTime()) {}
    bool Holds(std::int64_t ticks) const
    {
        return ticks >= mBefore && ticks <= OVScriptNote::GetCurrentTime();
    }

private:
    std::int64_t mBefore;
};

class OVXMLScriptNotesTest : public ScriptTest
{
protected:
    OVXMLScriptNotesTest() : mText(*mScript.GetText()), mNotes(*mText.GetScriptNoteMgr())
    {
        AddStandardElements(mScript);
        // Paragraphs at 0, 10 and 18, and the empty last one at 24.
        SetParagraphs(mScript, {{kHeading, "INT. HALL"}, {kAction, "A door."}, {kAction, "Rain."}});
        // Places the caret at 2, away from where notes are read in, so a test can check that
        // reading does not move it.
        mText.SetSelectionRange(OVRangeSpec(2, 2), false);
    }

    // Returns the manager's own note, not the local one: dates changed through the returned
    // pointer show up in what is written.
    std::shared_ptr<OVScriptNote> AddNote(const std::string& body, const OVColor& color,
                                          const std::string& type, const std::string& name,
                                          bool anchored)
    {
        OVScriptNote note;
        note.GetText()->InsertTextAt(body, OVTextPosition(0));
        // InsertScriptNote() takes the name before the type, the reverse of this helper's
        // parameters; both are strings, so a swap would still compile.
        const std::int32_t id = mNotes.InsertScriptNote(
            note, color, name, type, Ticks("20120305T132345"), Ticks("20120306T080000"), anchored);
        return mNotes.FindScriptNote(id);
    }

    std::vector<std::string> Notes(const OVScriptNoteMgr& notes) const
    {
        std::vector<std::string> lines;
        for (std::int32_t i = 0; i < notes.GetScriptNoteCount(); ++i)
            lines.push_back(NoteDump(*notes.GetScriptNoteAt(i)));
        return lines;
    }

    // Reads each "ScriptNote" child of the root of the document.
    void ReadNotes(const std::string& document, bool anchored)
    {
        const std::unique_ptr<OVXML> xml = Parsed(document);
        ASSERT_TRUE(xml);
        ASSERT_TRUE(xml->GoToChild("ScriptNote"));
        // Stepping to the next sibling only works if the reader leaves the cursor on the note it
        // has just read.
        do
            OVXMLScriptNoteReader(xml.get(), &mText, anchored).Read();
        while (xml->GoToNextNamedSibling("ScriptNote"));
    }

    std::string WrittenUnanchored()
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        // The reader goes by this number: under version 1 it would ignore the attributes of the
        // notes written here.
        xml->SetAttribute("Version", "2");
        OVXMLUnanchoredScriptNotesNode(xml.get(), &mText).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    void ReadUnanchored(OVSPText& text, const std::string& document)
    {
        const std::unique_ptr<OVXML> xml = Parsed(document);
        ASSERT_TRUE(xml);
        OVXMLUnanchoredScriptNotesNode(xml.get(), &text).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    std::vector<int> IdsAt(std::int32_t offset)
    {
        // A position without a run gives an empty list, the same answer as a run that carries no
        // notes.
        const OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(offset);
        return run ? run->GetScriptNoteIDs() : std::vector<int>();
    }

    // Has to stay ahead of the two references below, which are bound to parts of it: members are
    // initialised in the order they are declared.
    OVScript mScript;
    OVSPText& mText;
    OVScriptNoteMgr& mNotes;
};

TEST_F(OVXMLScriptNotesTest, ANoteIsWrittenWithItsAttributesThenItsBodyParagraphs)
{
    const auto note = AddNote("Check\rthe caf\x8E door.", kRed, "Props", "Door", false);
    // An unset time is written as the text not-a-date-time, not left out.
    note->SetDateModified(OVScriptNote::kNotADateTime);

    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLScriptNoteWriter(xml.get(), &mText, note->GetId()).Write();
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    const std::string written = Serialized(*xml);
    EXPECT_NE(written.find("<ScriptNote Color=\"#FFFF00000000\" Type=\"Props\" Name=\"Door\" "
                           "DateTime=\"20120305T132345\" DateModified=\"not-a-date-time\">"),
              std::string::npos)
        << written;
    const std::unique_ptr<OVXML> parsed = Parsed(written);
    ASSERT_TRUE(parsed && parsed->GoToChild("ScriptNote") && parsed->GoToChild("Paragraph"));
    int paragraphs = 0;
    do
        ++paragraphs;
    while (parsed->GoToNextNamedSibling("Paragraph"));
    EXPECT_EQ(paragraphs, 2);
}

TEST_F(OVXMLScriptNotesTest, UnanchoredNotesGoOutInIdOrderAndComeBackAsTheyWere)
{
    AddNote("First", kRed, "Props", "One", false);
    // This one sits between the two loose notes and has to be skipped by the writer.
    AddNote("Anchored", kBlue, "Cast", "Two", true);
    const auto third = AddNote("Third\rnote caf\x8E", kBlue, "", "", false);
    third->SetDateTime(OVScriptNote::kNotADateTime);
    third->SetDateModified(OVScriptNote::kNotADateTime);
    const std::string written = WrittenUnanchored();
    EXPECT_EQ(written.find("Anchored"), std::string::npos) << written;

    OVScript other;
    AddStandardElements(other);
    const StReadingTime reading;
    ReadUnanchored(*other.GetText(), written);
    const OVScriptNoteMgr& read = *other.GetText()->GetScriptNoteMgr();
    ASSERT_EQ(read.GetScriptNoteCount(), 2);
    EXPECT_EQ(NoteDump(*read.GetScriptNoteAt(0)), NoteDump(*mNotes.GetScriptNoteAt(0)));
    // A time never set comes back as the time of reading.
    const OVScriptNote& back = *read.GetScriptNoteAt(1);
    EXPECT_TRUE(reading.Holds(back.GetDateTime()));
    // The modified time was unset as well, so it copies the creation time, which here is the
    // moment of reading.
    EXPECT_EQ(back.GetDateModified(), back.GetDateTime());
    EXPECT_EQ(BodyOf(back), "Third\rnote caf\x8E");
    EXPECT_EQ(back.GetColor(), kBlue);
    EXPECT_FALSE(back.IsAnchored());
    // Cast is missing because the anchored note was never in the file.
    EXPECT_EQ(read.GetNoteTypes(), (std::vector<std::string>{"None", "Props"}));
}

TEST_F(OVXMLScriptNotesTest, UnreadableColoursAndTimesFallBack)
{
    struct Case
    {
        std::string attributes;
        OVColor color;
        // Empty for the time of reading.
        std::string created;
        // Empty for the creation time as read.
        std::string modified;
    };
    // A colour that cannot be used becomes black; #123412341234 is expected to do so too, while
    // #0000FFFF0000 is taken as written. The two times fall back in turn: a bad creation time
    // becomes the moment of reading, and a bad or missing modified time copies the creation time.
    // In the last case only the creation time is bad, so the modified time of 2013 is kept.
    const std::vector<Case> cases{
        {"Color=\"#123412341234\" DateTime=\"20120305T132345\" DateModified=\"20130101T000000\"",
         kColorBlack, "20120305T132345", "20130101T000000"},
        {"Color=\"#0000FFFF0000\"", OVColor(0, 0xFFFF, 0), "", ""},
        {"Color=\"green\" DateTime=\"20120305T132345\"", kColorBlack, "20120305T132345", ""},
        {"DateTime=\"not-a-date-time\" DateModified=\"2012\"", kColorBlack, "", ""},
        {"DateTime=\"garbage\" DateModified=\"20130101T000000\"", kColorBlack, "",
         "20130101T000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const StReadingTime reading;
        ReadNotes("<Orvane Version=\"2\"><ScriptNote Type=\"\" Name=\"N\" " + c.attributes +
                      "/></Orvane>",
                  false);
        // Notes pile up over the cases, as every read adds to the same manager, so the one just
        // read is the last.
        const std::shared_ptr<OVScriptNote> note =
            mNotes.GetScriptNoteAt(mNotes.GetScriptNoteCount() - 1);
        ASSERT_TRUE(note);
        EXPECT_EQ(note->GetColor(), c.color);
        EXPECT_EQ(note->GetName(), "N");
        if (c.created.empty()) {
            EXPECT_TRUE(reading.Holds(note->GetDateTime()));
        } else {
            EXPECT_EQ(note->GetDateTime(), Ticks(c.created));
        }
        EXPECT_EQ(note->GetDateModified(),
                  c.modified.empty() ? note->GetDateTime() : Ticks(c.modified));
    }
}

TEST_F(OVXMLScriptNotesTest, AnchoredNotesJoinTheParagraphBeingReadInDocumentOrder)
{
    ReadNotes("<Orvane Version=\"2\"><ScriptNote Name=\"a\"><Paragraph><Text>one</Text>"
              "</Paragraph></ScriptNote><ScriptNote Name=\"b\"/></Orvane>",
              true);

    // The last paragraph, as the one being read always is.
    ASSERT_EQ(mText.GetTextLength(), 24);
    // Each paragraph takes its text plus one for its end: 9 + 1, 7 + 1 and 5 + 1 put the empty
    // last one at 24.
    const std::vector<int> ids = IdsAt(24);
    ASSERT_EQ(ids.size(), 2U);
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(mNotes.FindScriptNote(ids[0])->GetName(), "a");
    EXPECT_EQ(BodyOf(*mNotes.FindScriptNote(ids[0])), "one");
    EXPECT_EQ(mNotes.FindScriptNote(ids[0])->GetIndex(), 1);
    EXPECT_EQ(mNotes.FindScriptNote(ids[1])->GetIndex(), 2);
    EXPECT_TRUE(IdsAt(0).empty());
    EXPECT_TRUE(IdsAt(18).empty());
    // The selection is where it was.
    EXPECT_EQ(mText.GetSelection(), (OVGenericRange<int>(2, 2)));
}

TEST_F(OVXMLScriptNotesTest, AnEmptyListAddsNothingAndAMissingOneLeavesTheNotes)
{
    AddNote("Kept", kRed, "", "", false);
    const std::vector<std::string> before = Notes(mNotes);
    // An empty section does not clear the notes, since reading adds to what is there.
    ReadUnanchored(mText, "<Orvane Version=\"2\"><UnanchoredScriptNotes/></Orvane>");
    EXPECT_EQ(Notes(mNotes), before);
    ReadUnanchored(mText, "<Orvane Version=\"2\"><Other><ScriptNote/></Other></Orvane>");
    EXPECT_EQ(Notes(mNotes), before);
    // Written also when it holds nothing.
    mNotes.DeleteScriptNote(mNotes.GetScriptNoteAt(0));
    EXPECT_NE(WrittenUnanchored().find("<UnanchoredScriptNotes/>"), std::string::npos);
}

TEST_F(OVXMLScriptNotesTest, VersionOneNotesIgnoreTheirAttributes)
{
    OVNoteMarker old;
    old.SetID(0);
    old.SetName("Old kind");
    // With a kind of id 0 in the list, an anchored version 1 note takes its type from that kind's
    // name and not from its Type attribute; without any kinds the type stays empty.
    for (const bool withKind : {true, false}) {
        SCOPED_TRACE(withKind);
        mNotes.GetNoteMarkers().clear();
        if (withKind)
            mNotes.GetNoteMarkers().push_back(old);
        // The second pass still holds the note of the first, so the new one is found at the old
        // count.
        const std::int32_t count = mNotes.GetScriptNoteCount();
        const StReadingTime reading;
        ReadNotes("<Orvane Version=\"1\"><ScriptNote Color=\"#FFFF00000000\" Type=\"T\" "
                  "Name=\"N\" DateTime=\"20120305T132345\"><Paragraph><Text>Body</Text>"
                  "</Paragraph></ScriptNote></Orvane>",
                  true);
        ASSERT_EQ(mNotes.GetScriptNoteCount(), count + 1);
        const OVScriptNote& note = *mNotes.GetScriptNoteAt(count);
        EXPECT_TRUE(note.IsAnchored());
        EXPECT_EQ(note.GetType(), withKind ? "Old kind" : "");
        EXPECT_EQ(note.GetColor(), kColorBlack);
        EXPECT_EQ(note.GetName(), "");
        EXPECT_TRUE(reading.Holds(note.GetDateTime()));
        EXPECT_EQ(note.GetDateModified(), note.GetDateTime());
        EXPECT_EQ(BodyOf(note), "Body");
    }
}

// Older files kept loose notes too; they are not dropped.
TEST_F(OVXMLScriptNotesTest, VersionOneUnanchoredNotesAreKeptPlain)
{
    OVNoteMarker old;
    old.SetID(0);
    old.SetName("Old kind");
    mNotes.GetNoteMarkers().push_back(old);
    const StReadingTime reading;
    ReadUnanchored(mText, "<Orvane Version=\"1\"><UnanchoredScriptNotes><ScriptNote "
                          "Color=\"#FFFF00000000\" Type=\"T\" Name=\"N\"><Paragraph><Text>Loose"
                          "</Text></Paragraph></ScriptNote></UnanchoredScriptNotes></Orvane>");
    ASSERT_EQ(mNotes.GetScriptNoteCount(), 1);
    const OVScriptNote& note = *mNotes.GetScriptNoteAt(0);
    EXPECT_FALSE(note.IsAnchored());
    EXPECT_EQ(note.GetColor(), kColorBlack);
    EXPECT_EQ(note.GetName(), "");
    // Unlike an anchored version 1 note, a loose one does not take the name of kind 0, though that
    // kind is in the list.
    EXPECT_EQ(note.GetType(), "");
    EXPECT_TRUE(reading.Holds(note.GetDateTime()));
    EXPECT_EQ(BodyOf(note), "Loose");
}

// Starts each test with three kinds and 1 as the current index, so that kept kinds and replaced
// kinds are easy to tell apart in the dump.
class OVXMLScriptNoteDefinitionsTest : public OVXMLScriptNotesTest
{
protected:
    OVXMLScriptNoteDefinitionsTest()
    {
        std::vector<OVNoteMarker>& kinds = mNotes.GetNoteMarkers();
        kinds.clear();
        for (const auto& [id, name, marker] : std::vector<std::tuple<int, std::string, char>>{
                 {1, "Idea", '!'}, {2, "Question", '?'}, {3, "Later", '*'}}) {
            OVNoteMarker kind;
            kind.SetID(id);
            kind.SetName(name);
            kind.SetMarker(marker);
            kinds.push_back(kind);
        }
        mNotes.SetCurrentNoteMarker(1);
    }

    void ReadDefinitions(const std::string& elements)
    {
        const std::unique_ptr<OVXML> xml =
            Parsed("<Orvane Version=\"2\">" + elements + "</Orvane>");
        ASSERT_TRUE(xml);
        OVXMLScriptNoteDefinitionsNode(xml.get(), &mNotes).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    // "id name marker r,g,b" per kind, then the current index.
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> lines;
        for (const OVNoteMarker& kind : mNotes.GetNoteMarkers()) {
            const OVColor c = kind.GetColor();
            // A zero character means the kind has no marker.
            std::string marker = kind.GetMarker() ? std::string(1, kind.GetMarker()) : "none";
            lines.push_back(std::to_string(kind.GetID()) + " " + kind.GetName() + " " + marker +
                            " " + std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) +
                            "," + std::to_string(c.GetBlue()));
        }
        lines.push_back("current " + std::to_string(mNotes.GetCurrentNoteMarker()));
        return lines;
    }
};

// Files written now have no definitions; the script's kinds stay.
TEST_F(OVXMLScriptNoteDefinitionsTest, WithoutTheSectionTheKindsStay)
{
    const std::vector<std::string> before = Kinds();
    ReadDefinitions("<Other/>");
    EXPECT_EQ(Kinds(), before);

    mNotes.GetNoteMarkers().clear();
    ReadDefinitions("");
    // An emptied list comes back with one nameless kind of id 1; the double space is its empty
    // name. The current value is not reset.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"1  none 0,0,0", "current 1"}));
}

TEST_F(OVXMLScriptNoteDefinitionsTest, TheSectionReplacesTheKinds)
{
    struct Case
    {
        std::string section;
        std::vector<std::string> kinds;
    };
    // The second definition with id 3 replaces the first in its place, marker included, so D has
    // none. Of ?! only the first character is kept. Missing, non-numeric and negative ids are
    // dropped, but 0 is valid. If no definition survives, a single nameless kind with id 1 stands
    // in. Active 9 fits no kind, and like a missing Active it gives 0.
    const std::vector<Case> cases{
        {"<ScriptNoteDefinitions Active=\"2\">"
         "<ScriptNoteDefinition ID=\"1\" Name=\"A\" Marker=\"#\"/>"
         "<ScriptNoteDefinition ID=\"3\" Name=\"B\" Marker=\"+\" Color=\"#FFFF00000000\"/>"
         "<ScriptNoteDefinition ID=\"2\" Name=\"C\" Marker=\"?!\"/>"
         "<ScriptNoteDefinition ID=\"3\" Name=\"D\" Color=\"#00000000FFFF\"/>"
         "</ScriptNoteDefinitions>",
         {"1 A # 0,0,0", "3 D none 0,0,65535", "2 C ? 0,0,0", "current 2"}},
        {"<ScriptNoteDefinitions Active=\"9\">"
         "<ScriptNoteDefinition Name=\"no id\"/>"
         "<ScriptNoteDefinition ID=\"x\" Name=\"not a number\"/>"
         "<ScriptNoteDefinition ID=\"-2\" Name=\"negative\"/>"
         "<ScriptNoteDefinition ID=\"0\" Name=\"Zero\" Marker=\"\" Color=\"red\"/>"
         "<ScriptNoteDefinition ID=\"4\" Name=\"Four\"/>"
         "</ScriptNoteDefinitions>",
         {"0 Zero none 0,0,0", "4 Four none 0,0,0", "current 0"}},
        {"<ScriptNoteDefinitions><ScriptNoteDefinition ID=\"4\"/>"
         "<ScriptNoteDefinition ID=\"5\"/></ScriptNoteDefinitions>",
         {"4  none 0,0,0", "5  none 0,0,0", "current 0"}},
        {"<ScriptNoteDefinitions Active=\"1\"><ScriptNoteDefinition ID=\"-1\"/>"
         "</ScriptNoteDefinitions>",
         {"1  none 0,0,0", "current 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // The cases share one manager, so each read also has to get rid of the kinds left by the
        // one before.
        ReadDefinitions(c.section);
        EXPECT_EQ(Kinds(), c.kinds);
    }
}

} // namespace
