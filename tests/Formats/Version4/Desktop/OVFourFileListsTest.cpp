// The list and settings records of a version-4 script converted into a
// script: Scribefill lists, note kinds, macros, revision sets, the title
// page, the preferences and the colours.

#include "OVFourFileLists.h"
#include "FourFileTestSupport.h"
#include "O4PackObjectArray.h"
#include "OVMacroObject.h"
#include "OVNoteMarker.h"
#include "OVRTText.h"
#include "OVRevisionObject.h"
#include "OVScribefillMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Checks how OVFourFileLists carries version-4 records into a script, one kind of record at a
// time. Each test fills O4 records in memory, passes them to one Apply or Rebuild call, and reads
// the result back through the script's own data and managers. The records are built as objects, so
// no packed bytes are decoded on the way. Most tests work on the fixture's script, which is new
// for every test. The title page and preference tests make a new script for each case, because
// they first overwrite the state they check.
class OVFourFileListsTest : public FourFileTest
{
protected:
    // The list takes ownership of the record, but the record itself stays where it is on the heap.
    // The returned reference therefore lets a test fill in fields after the append, for as long as
    // the list lives.
    template <class Kind> static Kind& Add(O4PackObjectArray& list, const std::string& name = "")
    {
        auto object = std::make_unique<Kind>();
        object->SetName(name);
        Kind& added = *object;
        list.Append(std::move(object));
        // Append alone leaves the read count behind, and entries beyond that count are not taken.
        // Raising it here makes each added record look like one that was really read.
        list.SetReadCount(list.GetCount());
        return added;
    }

    // Callers dereference the result inside the call they make, so the temporary list lives until
    // that call returns.
    static std::unique_ptr<O4PackObjectArray> Names(const std::vector<std::string>& names)
    {
        auto list = std::make_unique<O4PackObjectArray>();
        for (const std::string& name : names)
            Add<O4NameObject>(*list, name);
        return list;
    }

    // Keeps the order of the entries, so comparing the result with a vector checks order as well
    // as content.
    template <class Entry> static std::vector<std::string> NamesOf(const std::vector<Entry>& list)
    {
        std::vector<std::string> names;
        for (const Entry& entry : list)
            names.push_back(entry.GetName());
        return names;
    }

    // Must stay above mText: members are initialised in the order they are declared, and mText
    // refers into this document.
    std::unique_ptr<OVSPDocument> mScript = NewScript();
    OVSPText& mText = *mScript->GetSPText();
};

// A list replaces the script's whole list, an empty one empties it; the
// characters have no actor. Only the records a list holds are taken.
TEST_F(OVFourFileListsTest, CharactersAndTransitionsReplaceTheLists)
{
    OVSPTextData& data = mText.GetTextData();
    data.mCharacters = {OVCharacter("OLD")};
    // If the new entries were written over the old ones, ANN would inherit this actor. The check
    // for an empty actor below would then fail.
    data.mCharacters[0].SetActor("Man 1");
    OVFourFileLists::ApplyCharacters(mText, *Names({"ANN", "BEN"}));
    EXPECT_EQ(NamesOf(data.mCharacters), (std::vector<std::string>{"ANN", "BEN"}));
    for (const OVCharacter& character : data.mCharacters)
        EXPECT_EQ(character.GetActor(), "");
    OVFourFileLists::ApplyTransitions(mText, *Names({"CUT TO:"}));
    EXPECT_EQ(NamesOf(data.mTransitions), (std::vector<std::string>{"CUT TO:"}));

    // A count beyond the runs present gives no entries at their defaults.
    const std::unique_ptr<O4PackObjectArray> beyond = Names({"ANN"});
    // Appended without Add, so the list counts two records but only one as read. The second has no
    // name and must not turn into a blank character.
    beyond->Append(std::make_unique<O4NameObject>());
    OVFourFileLists::ApplyCharacters(mText, *beyond);
    EXPECT_EQ(NamesOf(data.mCharacters), (std::vector<std::string>{"ANN"}));

    // Both script lists still hold an entry at this point, so finding them empty afterwards shows
    // that an empty list clears them.
    OVFourFileLists::ApplyCharacters(mText, *Names({}));
    OVFourFileLists::ApplyTransitions(mText, *Names({}));
    EXPECT_TRUE(data.mCharacters.empty());
    EXPECT_TRUE(data.mTransitions.empty());
}

// The file's locations are dropped and gathered again from the headings.
TEST_F(OVFourFileListsTest, LocationsAreGatheredFromTheHeadings)
{
    // Paired with Remove at the end of the test. Only EXPECT checks stand between the two, so a
    // failed check does not skip the removal.
    OVScribefillMgr::Install();
    FourFileBuilder builder;
    builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                           {OVElement::kActionType, "Rain."},
                           {OVElement::kSceneHeadingType, "EXT. YARD - DAY"}});
    OVSPText& text = *builder.Script().GetSPText();
    // Two stale sources are set up: this entry in the script and NOWHERE in the record. Neither
    // may survive, since only the headings count.
    text.GetTextData().mSceneLocations = {OVNameObject("OLD PLACE")};
    OVFourFileLists::RebuildLocationList(text, *Names({"NOWHERE"}));
    std::vector<std::string> locations = NamesOf(text.GetTextData().mSceneLocations);
    // Sorted so that the test does not depend on the order in which the locations are gathered.
    std::sort(locations.begin(), locations.end());
    EXPECT_EQ(locations, (std::vector<std::string>{"HALL", "YARD"}));
    OVScribefillMgr::Remove();
}

// The marker is the number's low byte; the ID is the record's; the record's
// first-marker flag is not taken and the colour is a new kind's.
TEST_F(OVFourFileListsTest, NoteMarkersTakeTheLowByteAndTheID)
{
    O4PackObjectArray list;
    auto& idea = Add<O4NoteMarker>(list, "Idea");
    // 0x141 does not fit in one byte: dropping the 0x100 leaves 0x41, which is 'A'. The other
    // marker, 0x2A, is '*' and needs no cutting.
    idea.mMarker = 0x141;
    idea.mID = 3;
    idea.mFirst = 1;
    auto& fix = Add<O4NoteMarker>(list, "Fix");
    fix.mMarker = 0x2A;
    // Above 127, so an ID squeezed into a signed byte would come back as -56.
    fix.mID = 200;
    Add<O4NoteMarker>(list);
    OVFourFileLists::ApplyNoteMarkers(mText, list);
    const std::vector<OVNoteMarker>& markers = mText.GetScriptNoteMgr()->GetNoteMarkers();
    // Fatal on purpose: the loop below runs over the markers but also indexes the three expected
    // rows.
    ASSERT_EQ(markers.size(), 3u);
    const struct
    {
        std::string mName;
        char mMarker;
        int mID;
    } expected[] = {{"Idea", 'A', 3}, {"Fix", '*', 200}, {"", '\0', 0}};
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(markers[i].GetName(), expected[i].mName);
        EXPECT_EQ(markers[i].GetMarker(), expected[i].mMarker);
        EXPECT_EQ(markers[i].GetID(), expected[i].mID);
        EXPECT_EQ(markers[i].GetColor(), OVNoteMarker().GetColor());
    }
}

// Twenty macros, and only twenty, get Ctrl+Alt and Shift+Ctrl+Alt with the
// keys 1 to 9 and 0 in order.
TEST_F(OVFourFileListsTest, TwentyMacrosGetTheNumberedShortcuts)
{
    // With twenty macros the last digit is (position + 1) % 10, so position 8 gives 9 and
    // positions 9 and 19 give 0. The first digit is 0 for the first ten and 1 for the rest, which
    // adds Shift. The counts 19 and 21 lie on either side of the rule, and there each macro keeps
    // the shortcut from its record.
    const struct
    {
        std::size_t mCount;
        std::vector<std::pair<std::size_t, std::string>> mShortcuts;
    } cases[] = {
        {20, {{0, "0111"}, {1, "0112"}, {8, "0119"}, {9, "0110"}, {10, "1111"}, {19, "1110"}}},
        {19, {{0, "k0"}, {9, "k9"}, {18, "k18"}}},
        {21, {{0, "k0"}, {19, "k19"}, {20, "k20"}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mCount);
        O4PackObjectArray list;
        for (std::size_t i = 0; i < test.mCount; ++i)
            Add<O4MacroName>(list, "m" + std::to_string(i)).mShortcut = "k" + std::to_string(i);
        OVFourFileLists::ApplyMacros(mText, list);
        const std::vector<OVMacroObject>& macros = mText.GetTextData().mMacroList;
        // The cases share one script, so the count also shows that each list replaces the one
        // before it.
        ASSERT_EQ(macros.size(), test.mCount);
        for (const auto& [position, shortcut] : test.mShortcuts)
            EXPECT_EQ(macros[position].GetShortcut(), shortcut) << position;
    }
}

// The element names are mapped exactly, the activate-in element never; the
// other fields as read, item 8 not taken. A macro of empty fields is one of
// empty fields.
TEST_F(OVFourFileListsTest, MacroFieldsAndElementNames)
{
    O4PackObjectArray list;
    auto& heading = Add<O4MacroName>(list, "Heading");
    heading.mText = "INT. ";
    heading.mElement = "Slug line";
    heading.mTransition = "Paren";
    // The same name as in mElement, where it becomes "Scene Heading". Here it must come through
    // unchanged.
    heading.mActivateIn = "Slug line";
    heading.mShortcut = "0101";
    heading.mAliasText = "in";
    heading.mKept = "unused";
    heading.mAliasFlags = OVMacroObject::kWordOnly | OVMacroObject::kMatchCase;
    auto& lower = Add<O4MacroName>(list, "Lower");
    // Differs from a mapped name only in case, and the next value only by a trailing space. Both
    // must pass through untouched, so the comparison may neither fold case nor trim.
    lower.mElement = "slug line";
    lower.mTransition = "Slug line ";
    Add<O4MacroName>(list);
    OVFourFileLists::ApplyMacros(mText, list);
    const std::vector<OVMacroObject>& macros = mText.GetTextData().mMacroList;
    ASSERT_EQ(macros.size(), 3u);
    EXPECT_EQ(macros[0].GetName(), "Heading");
    EXPECT_EQ(macros[0].GetText(), "INT. ");
    EXPECT_EQ(macros[0].GetElement(), "Scene Heading");
    EXPECT_EQ(macros[0].GetTransition(), "Parenthetical");
    EXPECT_EQ(macros[0].GetActivateIn(), "Slug line");
    EXPECT_EQ(macros[0].GetShortcut(), "0101");
    EXPECT_EQ(macros[0].GetAliasText(), "in");
    EXPECT_EQ(macros[0].GetAliasFlags(), OVMacroObject::kWordOnly | OVMacroObject::kMatchCase);
    EXPECT_EQ(macros[1].GetElement(), "slug line");
    EXPECT_EQ(macros[1].GetTransition(), "Slug line ");
    EXPECT_EQ(macros[2].GetName(), "");
    EXPECT_EQ(macros[2].GetShortcut(), "");
    EXPECT_EQ(macros[2].GetAliasFlags(), 0);
}

// Name, colour, style and ID per set; the mark and page colour are a new
// set's; an ID of 0x8000 is negative.
TEST_F(OVFourFileListsTest, RevisionSetsReplaceTheScripts)
{
    O4PackObjectArray list;
    auto& blue = Add<O4RevisionObject>(list, "Blue");
    blue.mColor = OVColor(0, 0, 0xFFFF);
    // Differs from the ID and the style, so a value taken from the wrong field would show.
    blue.mKept = 9;
    blue.mID = 4;
    blue.mStyle = 5;
    auto& odd = Add<O4RevisionObject>(list, "Odd");
    // 0x8000 is 32768, one more than a signed 16-bit number can hold, so it wraps to -32768. The
    // script must keep that sign when it widens the ID.
    odd.mID = static_cast<std::int16_t>(0x8000);
    OVFourFileLists::ApplyRevisions(mText, list);
    const std::vector<OVRevisionObject>& sets = mText.GetTextData().mRevisionMgr.GetRevisions();
    ASSERT_EQ(sets.size(), 2u);
    // Supplies the expected mark and page colour, so the test follows the defaults of a new set
    // instead of repeating them.
    const OVRevisionObject fresh;
    EXPECT_EQ(sets[0].GetName(), "Blue");
    EXPECT_EQ(sets[0].GetColor(), OVColor(0, 0, 0xFFFF));
    EXPECT_EQ(sets[0].GetStyle(), 5);
    EXPECT_EQ(sets[0].GetID(), 4);
    EXPECT_EQ(sets[0].GetMark(), fresh.GetMark());
    EXPECT_EQ(sets[0].GetPageColor(), fresh.GetPageColor());
    EXPECT_EQ(sets[1].GetID(), -32768);
}

// The last three blocks are contact, by-line and title; an empty text keeps
// the default block; fewer than three blocks leave the title page alone.
TEST_F(OVFourFileListsTest, TitlePageFromTheLastThreeBlocks)
{
    const auto titlePageOf = [](OVSPDocument& document) {
        return document.GetTitlePage()->GetText(OVDocumentRangeSpec(), false, false);
    };
    // Blocks are counted from the end: of the four in the first case, "Draft of May" is left over
    // and must not appear. In the second case the contact and by-line are empty, so their default
    // wording stays while the title is replaced.
    const struct
    {
        std::vector<std::string> mBlocks;
        std::vector<std::string> mShown;
        std::vector<std::string> mNotShown;
    } cases[] = {
        {{"Draft of May", "Ann\r1 Lane", "by\rAnn", "THE NIGHT"},
         {"THE NIGHT", "by\rAnn", "Ann\r1 Lane", "(Based on, If Any)"},
         {"Draft of May", "(Name of Project)", "Name\rAddress\rPhone"}},
        {{"", "", "THE NIGHT"},
         {"THE NIGHT", "(Name of First Writer)", "Name\rAddress\rPhone"},
         {"(Name of Project)"}},
        {{"by\rAnn", "THE NIGHT"}, {"KEPT"}, {"THE NIGHT"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mBlocks.size());
        const std::unique_ptr<OVSPDocument> script = NewScript();
        OVRTText& titlePage = *script->GetTitlePage();
        // Wipes the default wording first. The cases that expect some of it back therefore show
        // that the page is reset before the blocks are filled in, while the two-block case must
        // still show KEPT.
        titlePage.ReplaceText("KEPT", OVRangeSpec(0, titlePage.GetTextLength()), false, false);
        O4PackObjectArray list;
        for (const std::string& text : test.mBlocks)
            Add<O4TitlePageObject>(list).mText = text;
        OVFourFileLists::ApplyTitlePage(*script, list);
        const std::string shown = titlePageOf(*script);
        for (const std::string& text : test.mShown)
            EXPECT_NE(shown.find(text), std::string::npos) << text;
        for (const std::string& text : test.mNotShown)
            EXPECT_EQ(shown.find(text), std::string::npos) << text;
    }
}

// Each value reaches its own setting alone; the scale is 100 % whatever the
// record holds.
TEST_F(OVFourFileListsTest, PreferencesEachReachTheirSetting)
{
    // The defaulted comparison covers all five flags, so a value that also reached a second
    // setting would fail the test.
    struct Settings
    {
        bool mNotesHidden, mAllMarks, mRevisionMode, mSmartQuotes, mSentenceEnd;
        bool operator==(const Settings&) const = default;
    };
    // Positions 2, 3, 4, 8 and 10 each switch on one flag. Positions 0, 1 and 9 must leave all
    // five off.
    const struct
    {
        std::size_t mValue;
        Settings mSettings;
    } cases[] = {
        {2, {true, false, false, false, false}},  {3, {false, true, false, false, false}},
        {4, {false, false, true, false, false}},  {8, {false, false, false, true, false}},
        {10, {false, false, false, false, true}}, {0, {false, false, false, false, false}},
        {1, {false, false, false, false, false}}, {9, {false, false, false, false, false}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mValue);
        const std::unique_ptr<OVSPDocument> script = NewScript();
        OVSPText& text = *script->GetSPText();
        OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
        // Every flag starts out on, so an expected false proves that the record's value was
        // written and not merely that the default was off.
        text.GetScriptNoteMgr()->SetScriptNotesHidden(true);
        revisions.SetShowAllRevisionMarks(true);
        revisions.SetRevisionMode(true);
        text.SetUsesSmartQuotes(true);
        text.SetBreakPagesAtSentenceEnd(true);
        // Starts at 150 %, since 1000 stands for 100 %, so the final check cannot pass on an
        // untouched scale.
        text.SetScale(1500);
        O4DocumentPref prefs;
        // A negative number, because anything other than zero has to count as on, not just 1.
        prefs.mValues[test.mValue] = -3;
        OVFourFileLists::ApplyDocumentPrefs(text, prefs);
        const Settings settings{text.GetScriptNoteMgr()->GetScriptNotesHidden(),
                                revisions.GetShowAllRevisionMarks(), revisions.GetRevisionMode(),
                                text.UsesSmartQuotes(),
                                text.GetTextData().mBreakPagesAtSentenceEnd};
        EXPECT_EQ(settings, test.mSettings);
        EXPECT_EQ(text.GetScale(), 1000);
    }
}

// The background is the second colour, the text colour the first.
TEST_F(OVFourFileListsTest, ColoursOfTheText)
{
    // All six components differ, so swapping the two colours, or two channels within one, would be
    // noticed.
    O4OrvaneData colors;
    colors.mForeground = OVColor(0x1000, 0x2000, 0x3000);
    colors.mBackground = OVColor(0xF000, 0xE000, 0xD000);
    OVFourFileLists::ApplyDocumentColors(mText, colors);
    EXPECT_EQ(mText.GetTextColor(), OVColor(0x1000, 0x2000, 0x3000));
    EXPECT_EQ(mText.GetBackgroundColor(), OVColor(0xF000, 0xE000, 0xD000));
}
