/*
 * Checks a single paragraph run: its defaults, stored form, assignment rules, emptiness, cast and
 * note lists, and the offsets in its user data. The stored form is a fixed series of fields
 * followed by cast members up to the end of the run's frame, which is why many tests spell out
 * bytes and lengths. Copying and assigning differ in what they do with the run's passing states.
 * The last test covers the visitor that converts some of a run's strings to another character set.
 */
#include "OVSPParagraphRun.h"

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVNameObject.h"
#include "OVOStream.h"
#include "OVParagraphRunVisitor.h"
#include "OVStreamObjectVector.h"
#include "OVTextParagraphRun.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLUserDataCollection.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Turns each member into name/arc/flag, with S for speaking, so that one comparison covers content
// and order.
std::vector<std::string> Cast(const OVCastList& list)
{
    std::vector<std::string> members;
    for (auto m = list.Begin(); m != list.End(); ++m)
        members.push_back(m->GetName() + "/" + m->GetArcBeat() + "/" +
                          (m->IsSpeaking() ? "S" : "-"));
    return members;
}

// The bookmark is left empty so that the stored bytes also show an empty string among filled ones.
OVSPParagraphRun FullRun()
{
    OVSPParagraphRun run({3, 7}, "12", "A", "", 5, "S");
    run.SetTitle("T");
    run.SetColorIndex(2);
    run.AddCastMember("mary", "x", true);
    run.AddScriptNoteID(9);
    return run;
}

// Reads one run framed by its stored length, as a list of runs holds it.
OVSPParagraphRun ReadFramed(const Bytes& bytes)
{
    OVMemObject memory(0, 64);
    Load(memory, bytes);
    OVIStream reader(memory);
    OVSPParagraphRun run;
    // ReadObject takes the length first and confines the run to it; calling Read on the run would
    // expect the range at once.
    reader.ReadObject(run);
    return run;
}

TEST(OVSPParagraphRunTest, NewRunsAreUnsetWithoutColour)
{
    const OVSPParagraphRun run;
    // A start beyond any text and an end of 0 mark a range nobody has set, and such a run counts
    // as open-ended.
    EXPECT_EQ(run.GetRange(), OVGenericRange<int>(INT_MAX, 0));
    EXPECT_TRUE(run.IsOpenEnded());
    EXPECT_EQ(run.GetColorIndex(), -1);
    EXPECT_EQ(run.GetLegacyValue(), 0);
    EXPECT_EQ(run.GetObjectID(), -1);
    // The user data collection exists from the beginning, so callers can add to it without
    // creating one.
    EXPECT_NE(run.GetUserData(), nullptr);
    EXPECT_TRUE(run.IsEmpty());

    // The older reader's run: no title, no colour.
    const OVSPParagraphRun legacy({4, 9}, "1", "L", "B", 77, "Sum");
    // Joining the four strings shows at once that each constructor argument reached its own field:
    // swapping two would change the order.
    EXPECT_EQ(legacy.GetRange(), OVGenericRange<int>(4, 9));
    EXPECT_EQ(legacy.GetNumber() + legacy.GetLabel() + legacy.GetBookmark() + legacy.GetSummary(),
              "1LBSum");
    EXPECT_EQ(legacy.GetLegacyValue(), 77);
    EXPECT_EQ(legacy.GetTitle(), "");
    EXPECT_EQ(legacy.GetColorIndex(), -1);
}

TEST(OVSPParagraphRunTest, StoredAsRangeStringsValuesThenCastTriples)
{
    OVSPParagraphRun run = FullRun();
    // Added after Mary but stored before her, since the cast is kept in the order of its
    // upper-case names.
    run.AddCastMember("al", "", false);
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        // Written directly, the run has no length in front; that belongs to the list or object
        // writer around it.
        run.Write(writer);
    }
    // A cast member is a name, a 16-bit speaking flag and an arc. No count of members precedes
    // them, so a reader goes on until the data of the run ends.
    EXPECT_EQ(BytesOf(memory), Hex("00000003 00000007"                     // range
                                   "00000002 3132"                         // number
                                   "00000001 41"                           // label
                                   "00000000"                              // bookmark
                                   "00000005"                              // legacy value
                                   "00000001 53"                           // summary
                                   "00000001 54"                           // title
                                   "00000002"                              // colour index
                                   "00000002 414C 0000 00000000"           // AL, silent
                                   "00000004 4D415259 0001 00000001 78")); // MARY, speaking

    // The note ids and the states are not stored.
    run.SetCastListBuilt(true);
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVSPParagraphRun read;
    read.Read(reader);
    EXPECT_EQ(read.GetRange(), OVGenericRange<int>(3, 7));
    EXPECT_EQ(read.GetNumber(), "12");
    EXPECT_EQ(read.GetLabel(), "A");
    EXPECT_EQ(read.GetLegacyValue(), 5);
    EXPECT_EQ(read.GetSummary(), "S");
    EXPECT_EQ(read.GetTitle(), "T");
    EXPECT_EQ(read.GetColorIndex(), 2);
    EXPECT_EQ(Cast(read.GetCastList()), (std::vector<std::string>{"AL//-", "MARY/x/S"}));
    EXPECT_EQ(read.GetScriptNoteCount(), 0);
    EXPECT_FALSE(read.IsCastListBuilt());
}

TEST(OVSPParagraphRunTest, NamesThatDifferOnlyInCaseReadBackAsOneUpperCaseMember)
{
    // The frame of 66 bytes (0x42) holds 36 for the fixed fields and two members of 15 bytes each.
    const OVSPParagraphRun run =
        ReadFramed(Hex("00000042"
                       "00000000 00000005 00000000 00000000 00000000 00000000"
                       "00000000 00000000 FFFFFFFF"
                       "00000004 6D617279 0000 00000001 61"    // mary, silent, "a"
                       "00000004 4D415259 0001 00000001 62")); // MARY, speaking, "b"
    // The first member read wins whole: the second adds neither its arc "b" nor its speaking flag.
    EXPECT_EQ(Cast(run.GetCastList()), (std::vector<std::string>{"MARY/a/-"}));
}

TEST(OVSPParagraphRunTest, OlderShorterRunsKeepTheirDefaults)
{
    // A run that ends after its legacy value, then a run with a cast member:
    // the first reads no cast member out of the second.
    OVMemObject memory(0, 64);
    // The first frame is 25 bytes (0x19): 8 for the range, 4 for the number, 5 for the label, 4
    // for the bookmark and 4 for the legacy value. The second is 48 (0x30), 36 for the fixed
    // fields and 12 for the member JO.
    Load(memory, Hex("00000002"
                     "00000019 00000000 00000005 00000000 00000001 41 00000000 00000007"
                     "00000030 00000005 00000009 00000000 00000000 00000000 00000000"
                     "00000000 00000000 00000003 00000002 4A4F 0001 00000000"));
    std::vector<OVSPParagraphRun> runs;
    OVIStream reader(memory);
    // Calling Read on the vector directly means the data opens with the number of runs and has no
    // outer length.
    OVStreamObjectVector<OVSPParagraphRun>(&runs).Read(reader);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].GetRange(), OVGenericRange<int>(0, 5));
    EXPECT_EQ(runs[0].GetLabel(), "A");
    EXPECT_EQ(runs[0].GetLegacyValue(), 7);
    // Reading stops at the frame's end, so the missing fields keep the values of a new run instead
    // of taking bytes from the next one.
    EXPECT_EQ(runs[0].GetSummary(), "");
    EXPECT_EQ(runs[0].GetTitle(), "");
    EXPECT_EQ(runs[0].GetColorIndex(), -1);
    EXPECT_EQ(runs[0].GetCastList().Size(), 0u);
    EXPECT_EQ(runs[1].GetRange(), OVGenericRange<int>(5, 9));
    EXPECT_EQ(runs[1].GetColorIndex(), 3);
    EXPECT_EQ(Cast(runs[1].GetCastList()), (std::vector<std::string>{"JO//S"}));
}

TEST(OVSPParagraphRunTest, StoredLengthsPastTheDataAreCorrupt)
{
    // In order: 256 bytes claimed with 8 present; a frame of 12 used up by the range and a length
    // of 16; and a name of 9 bytes with only 1 left in a frame of 41.
    const Bytes cases[] = {
        // The run's own length runs past the data.
        Hex("00000100 00000000 00000005"),
        // The number's length runs past the run's frame.
        Hex("0000000C 00000000 00000005 00000010 41424344"),
        // A cast member's name runs past the frame.
        Hex("00000029 00000000 00000005 00000000 00000000 00000000 00000000"
            "00000000 00000000 FFFFFFFF 00000009 41"),
    };
    for (const Bytes& bytes : cases)
        ExpectCorrupted([&] { ReadFramed(bytes); });
}

TEST(OVSPParagraphRunTest, AssignmentKeepsTheTargetsStatesCopyingTakesThem)
{
    OVSPParagraphRun source = FullRun();
    // Both states are turned on in the source so that a target still showing false proves they
    // were not carried over.
    source.SetCastListBuilt(true);
    source.SetNoteIconHighlighted(true);

    OVSPParagraphRun target;
    target = source;
    EXPECT_EQ(target.GetRange(), source.GetRange());
    EXPECT_EQ(target.GetNumber(), "12");
    EXPECT_EQ(target.GetTitle(), "T");
    EXPECT_EQ(target.GetLegacyValue(), 5);
    EXPECT_EQ(target.GetColorIndex(), 2);
    EXPECT_EQ(target.GetScriptNoteIDs(), std::vector<int>{9});
    EXPECT_EQ(Cast(target.GetCastList()), (std::vector<std::string>{"MARY/x/S"}));
    // The collection is shared and not cloned, so an item added through one run is seen through
    // the other.
    EXPECT_EQ(target.GetUserData(), source.GetUserData());
    EXPECT_FALSE(target.IsCastListBuilt());
    EXPECT_FALSE(target.IsNoteIconHighlighted());

    // Through the base as well.
    OVSPParagraphRun viaBase;
    viaBase.SetNoteIconHighlighted(true);
    // Assigning through the base reaches the script run's own assignment, so the title arrives
    // although the base type is all the caller sees.
    static_cast<OVAbstractParagraphRun&>(viaBase) = source;
    EXPECT_EQ(viaBase.GetTitle(), "T");
    EXPECT_FALSE(viaBase.IsCastListBuilt());
    EXPECT_TRUE(viaBase.IsNoteIconHighlighted());

    const OVSPParagraphRun copy(source);
    // A copy has no earlier states to protect, so it takes the source's, and it shares the user
    // data as assignment does.
    EXPECT_TRUE(copy.IsCastListBuilt());
    EXPECT_TRUE(copy.IsNoteIconHighlighted());
    EXPECT_EQ(copy.GetUserData(), source.GetUserData());
}

TEST(OVSPParagraphRunTest, RunsOfTheOtherClassAreRefused)
{
    OVSPParagraphRun script = FullRun();
    OVTextParagraphRun text({1, 2});
    OVAbstractParagraphRun& scriptBase = script;
    OVAbstractParagraphRun& textBase = text;
    // The class is checked before anything is changed: after both refusals the two ranges are
    // still what they were.
    EXPECT_THROW(scriptBase = text, std::bad_cast);
    EXPECT_THROW(textBase = script, std::bad_cast);
    EXPECT_EQ(script.GetRange(), OVGenericRange<int>(3, 7));
    EXPECT_EQ(text.GetRange(), OVGenericRange<int>(1, 2));

    // A rich-text run takes the range and shares the user data.
    OVTextParagraphRun other({5, 8});
    // Between two runs of this class the assignment through the base goes ahead.
    textBase = other;
    EXPECT_EQ(text.GetRange(), OVGenericRange<int>(5, 8));
    EXPECT_EQ(text.GetUserData(), other.GetUserData());
}

// Each case changes one thing on a new run. What counts as empty matters beyond this class, since
// the manager drops empty runs when it writes.
TEST(OVSPParagraphRunTest, EmptyMeansNoStringColourCastOrNote)
{
    struct Case
    {
        const char* mWhat;
        void (*mChange)(OVSPParagraphRun&);
        bool mEmpty;
    };
    const Case cases[] = {
        {"nothing", [](OVSPParagraphRun&) {}, true},
        {"legacy value",
         [](OVSPParagraphRun& r) {
             // Assigning a whole run also sets a range, so this shows that a range does not make a
             // run worth keeping either.
             r = OVSPParagraphRun({0, 1}, "", "", "", 3, "");
         },
         true},
        {"states",
         [](OVSPParagraphRun& r) {
             r.SetCastListBuilt(true);
             r.SetNoteIconHighlighted(true);
         },
         true},
        {"user data", [](OVSPParagraphRun& r) { r.GetUserData()->Add(nullptr); }, true},
        {"number", [](OVSPParagraphRun& r) { r.SetNumber("1"); }, false},
        {"label", [](OVSPParagraphRun& r) { r.SetLabel("A"); }, false},
        {"bookmark", [](OVSPParagraphRun& r) { r.SetBookmark("b"); }, false},
        {"summary", [](OVSPParagraphRun& r) { r.SetSummary("s"); }, false},
        {"title", [](OVSPParagraphRun& r) { r.SetTitle("t"); }, false},
        {"colour 0", [](OVSPParagraphRun& r) { r.SetColorIndex(0); }, false},
        {"cast", [](OVSPParagraphRun& r) { r.AddCastMember("X", "", false); }, false},
        {"note", [](OVSPParagraphRun& r) { r.AddScriptNoteID(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        OVSPParagraphRun run;
        c.mChange(run);
        EXPECT_EQ(run.IsEmpty(), c.mEmpty);
    }
}

TEST(OVSPParagraphRunTest, ScriptNoteIDs)
{
    OVSPParagraphRun run;
    run.SetScriptNoteIDs({4, 2, 4});
    run.AddScriptNoteID(7);
    // Duplicates are allowed and one removal takes out one entry: 4, 2, 4, 7 becomes 2, 4, 7.
    // Removing 99, which is not there, changes nothing.
    run.RemoveScriptNoteID(4);
    run.RemoveScriptNoteID(99);
    EXPECT_EQ(run.GetScriptNoteIDs(), (std::vector<int>{2, 4, 7}));
    EXPECT_EQ(run.GetScriptNoteCount(), 3);
}

TEST(OVSPParagraphRunTest, CastOperations)
{
    OVSPParagraphRun run;
    run.AddCastMember("mary", "runs", true);
    run.AddCastMember("bob", "", false);
    run.SetCharacterArc("bob", "hides");
    // Setting an arc for an unknown name adds that name as a silent member.
    run.SetCharacterArc("zoe", "new");
    // Lookup trims blanks and tabs around the name and ignores case; an unknown name gives an
    // empty arc.
    EXPECT_EQ(run.GetCharacterArc(" bob\t"), "hides");
    EXPECT_EQ(run.GetCharacterArc("Mary"), "runs");
    EXPECT_EQ(run.GetCharacterArc("nobody"), "");
    EXPECT_EQ(Cast(run.GetNonSpeakingCastMembers()),
              (std::vector<std::string>{"BOB/hides/-", "ZOE/new/-"}));

    run.RemoveCastMember("mary"); // speaks: stays
    run.RemoveCastMember("zoe");
    run.RenameCastMember("bob", "ALAN"); // no exact match: nothing
    // Names are held in upper case and the old name must match exactly, so "BOB" is found where
    // "bob" was not. The new name is put into upper case, and the arc and the silent flag stay
    // with the member.
    run.RenameCastMember("BOB", "alan");
    EXPECT_EQ(Cast(run.GetCastList()), (std::vector<std::string>{"ALAN/hides/-", "MARY/runs/S"}));

    OVCastList replacement;
    replacement.AddMember("X", "", true);
    // Setting a list replaces the whole cast, speaking members included.
    run.SetCastList(replacement);
    EXPECT_EQ(Cast(run.GetCastList()), (std::vector<std::string>{"X//S"}));
}

// A user data item as the XML reader makes one: a document "root" holding
// the copied element, here Data (offset 1) holding Group > Sub > Deep
// (offset 4) and, after that nested element, Last (offset 6).
std::shared_ptr<OVXML> UserDataItem()
{
    std::shared_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateXML();
    xml->CreateDocument("root");
    xml->CreateChild("Data");
    xml->SetIntAttribute("Offset", 1);
    xml->CreateChild("Group");
    xml->CreateChild("Sub");
    xml->CreateChild("Deep");
    xml->SetIntAttribute("Offset", 4);
    // CreateChild makes the new element the current one, so three steps up lead from Deep through
    // Sub and Group back to Data, where Last belongs.
    xml->GoToParent();
    xml->GoToParent();
    xml->GoToParent();
    xml->CreateChild("Last");
    xml->SetIntAttribute("Offset", 6);
    // Leaves the item at its root, the place from which OffsetsOf walks down as well.
    xml->SetCurrentNode(xml->GetRootElement());
    return xml;
}

// The offsets of Data, Deep and Last ("" when gone).
std::vector<std::string> OffsetsOf(OVXML& xml)
{
    const auto at = [&](const std::vector<std::string>& path) {
        // Every path starts again from the root because the previous walk left the current node
        // deep in the tree.
        xml.SetCurrentNode(xml.GetRootElement());
        for (const std::string& name : path)
            EXPECT_TRUE(xml.GoToChild(name)) << name;
        return xml.GetAttribute("Offset");
    };
    std::vector<std::string> offsets = {at({"Data"}), at({"Data", "Group", "Sub", "Deep"}),
                                        at({"Data", "Last"})};
    xml.SetCurrentNode(xml.GetRootElement());
    return offsets;
}

TEST(OVSPParagraphRunTest, UserDataOffsetsFollowChangesInsideTheRun)
{
    OVSPParagraphRun run;
    run.SetRange({10, 20});
    std::shared_ptr<OVXML> item = UserDataItem();
    // The collection holds this same item, so the test can watch the offsets through its own
    // pointer.
    run.GetUserData()->Add(item);

    // Outside the run nothing moves.
    run.ShiftUserData(3, 9);
    run.ShiftUserData(3, 21);
    EXPECT_EQ(OffsetsOf(*item), (std::vector<std::string>{"1", "4", "6"}));

    // Three characters typed at 12, paragraph offset 2; the run is 13 long
    // afterwards.
    run.SetRange({10, 23});
    run.ShiftUserData(3, 12);
    // Offset 1 lies before the typing at 2 and stays, while 4 and 6 move by 3.
    EXPECT_EQ(OffsetsOf(*item), (std::vector<std::string>{"1", "7", "9"}));

    // Paragraph offsets 5 to 8 deleted: 7 lay inside and goes, 9 moves to 6.
    run.SetRange({10, 20});
    run.ShiftUserData(-3, 15);
    // Only the attribute of Deep goes. The element itself stays, since OffsetsOf still has to
    // reach it.
    EXPECT_EQ(OffsetsOf(*item), (std::vector<std::string>{"1", "", "6"}));
}

TEST(OVParagraphRunVisitorTest, ConvertsTheBookmarkNumberAndLabelOnly)
{
    OVSPParagraphRun run;
    // 0xE9 is an accented e in Windows-1252 and becomes 0x8E, its place in Mac Roman. 0x85, the
    // ellipsis used for the label, becomes 0xC9 in the same way.
    run.SetBookmark("Caf\xE9");
    run.SetNumber("12\xE9");
    run.SetLabel("\x85");
    run.SetTitle("Caf\xE9");
    run.SetSummary("Caf\xE9");
    OVParagraphRunVisitor visitor;
    visitor.Visit(&run);
    EXPECT_EQ(run.GetBookmark(), "Caf\x8E");
    EXPECT_EQ(run.GetNumber(), "12\x8E");
    EXPECT_EQ(run.GetLabel(), "\xC9");
    // Titles and summaries are not among the strings converted.
    EXPECT_EQ(run.GetTitle(), "Caf\xE9");
    EXPECT_EQ(run.GetSummary(), "Caf\xE9");

    // Anything else is passed over.
    OVNameObject other("Caf\xE9");
    visitor.Visit(&other);
    EXPECT_EQ(other.GetName(), "Caf\xE9");
    // A null object is accepted and ignored.
    visitor.Visit(nullptr);
}

} // namespace
