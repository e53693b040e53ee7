/*
 * Checks how Scribefill fills, rebuilds, replaces and renames the lists a script keeps of its
 * names, extensions, intros, locations, times and transitions, and how cue and heading text is
 * split into those parts. The fixture tests use a manager, which changes the lists in a script's
 * text data, or parsers, which are given that text and read the lists from it. Expected values are
 * compared by entry name and in order, so sorting and duplicates count as much as content. The
 * list state sits in the script and not in the test, so a loop that changes it sets it again, or
 * takes a new script, for each case. Two tests call the free part functions without lists.
 */
#include "ElementTextParts.h"
#include "OVCharacter.h"
#include "OVCharacterElement.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneHeading.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reduces the entries to their names in stored order, so a failed comparison prints readable
// strings and a wrong order fails too.
std::vector<std::string> NamesOfList(const std::vector<OVNameObject>& list)
{
    std::vector<std::string> names;
    for (const OVNameObject& entry : list)
        names.push_back(entry.GetName());
    return names;
}

// The characters need a function of their own because a vector of OVCharacter does not convert to
// a vector of OVNameObject, however the two classes are related.
std::vector<std::string> NamesOfCharacters(const std::vector<OVCharacter>& list)
{
    std::vector<std::string> names;
    for (const OVCharacter& entry : list)
        names.push_back(entry.GetName());
    return names;
}

// A new script whose six lists start empty.
class ScribefillListLearningTest : public ScriptXMLTest
{
protected:
    // mText is bound to the text inside mDocument, so mDocument must be built first.
    ScribefillListLearningTest() : mDocument(NewScript()), mText(*mDocument->GetSPText())
    {
        // Later checks compare whole lists, so an entry that a new script brought with it would
        // make them fail.
        OVSPTextData& data = mText.GetTextData();
        data.mCharacters.clear();
        data.mCharacterExts.clear();
        data.mSceneIntros.clear();
        data.mSceneLocations.clear();
        data.mSceneTimes.clear();
        data.mTransitions.clear();
    }

    // Writes the paragraphs with their elements.
    void WriteScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        for (const auto& [element, text] : paragraphs) {
            // The length before the insertion is where the new paragraph goes: each one is
            // appended to the end of the text.
            const std::int32_t length = mText.GetTextLength();
            // The paragraph mark goes before the text, and not before the first paragraph, so the
            // script never ends in an extra empty paragraph. After "INT. HOUSE - DAY" (16 bytes),
            // "\rALICE" adds 6 and the end becomes 22.
            const std::string added = (length > 0 ? "\r" : "") + text;
            mText.InsertTextAt(added, OVTextPosition(length));
            const std::int32_t end = length + static_cast<std::int32_t>(added.size());
            // The caret goes to the end of the paragraph just added, and the element is set at
            // that same offset, so earlier paragraphs keep theirs.
            mText.SetSelection(OVRangeSpec(end), false);
            mDocument->GetScript()->SetElementType(element, OVRangeSpec(end), true);
        }
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the document outlives the reference into it.
    std::unique_ptr<OVSPDocument> mDocument;
    OVSPText& mText;
    // Not installed or started: the tests call it directly and hand it the text to work on.
    OVScribefillMgr mManager;
};

// Each paragraph adds its parts to the lists of its element, once and never
// the automatic CONT'D mark.
TEST_F(ScribefillListLearningTest, ParagraphsTeachTheirParts)
{
    const struct
    {
        const char* mName;
        // Element and text of each paragraph, learned in this order. The second one often repeats
        // the first in another case, to show that it adds nothing: "JOHN (V.O.)" then "john"
        // leaves one JOHN.
        std::vector<std::pair<int, std::string>> mLearned;
        std::vector<std::string> mCharacters;
        std::vector<std::string> mExtensions;
        // An intro is stored without its full stop: "INT. HOUSE - NIGHT" teaches INT, and the
        // separators go into no list.
        std::vector<std::string> mIntros;
        std::vector<std::string> mLocations;
        std::vector<std::string> mTimes;
        std::vector<std::string> mTransitions;
    } cases[] = {
        {"cue with extension, then the name in another case",
         {{OVElement::kCharacterType, "JOHN (V.O.)"}, {OVElement::kCharacterType, "john"}},
         {"JOHN"},
         {"(V.O.)"},
         {},
         {},
         {},
         {}},
        {"the CONT'D mark",
         {{OVElement::kCharacterType, "MARY (CONT'D)"},
          {OVElement::kCharacterType, "MARY (cont'd)"}},
         {"MARY"},
         {},
         {},
         {},
         {},
         {}},
        {"heading in location, intro, time order",
         {{OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
          {OVElement::kSceneHeadingType, "int. house - night"}},
         {},
         {},
         {"INT"},
         {"HOUSE"},
         {"NIGHT"},
         {}},
        {"heading without time",
         {{OVElement::kSceneHeadingType, "EXT. BEACH"}},
         {},
         {},
         {"EXT"},
         {"BEACH"},
         {},
         {}},
        {"transition trimmed",
         {{OVElement::kTransitionType, "  CUT TO:\t"}},
         {},
         {},
         {},
         {},
         {},
         {"CUT TO:"}},
        {"other elements and empty paragraphs",
         {{OVElement::kActionType, "JOHN runs."},
          {OVElement::kCharacterType, ""},
          {OVElement::kSceneHeadingType, ""}},
         {},
         {},
         {},
         {},
         {},
         {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // A new document for each case keeps what one case taught out of the next; the fixture's
        // own text is not used here.
        const std::unique_ptr<OVSPDocument> document = NewScript();
        OVSPText& text = *document->GetSPText();
        OVSPTextData& data = text.GetTextData();
        data.mCharacters.clear();
        data.mCharacterExts.clear();
        data.mSceneIntros.clear();
        data.mSceneLocations.clear();
        data.mSceneTimes.clear();
        data.mTransitions.clear();
        // Only the lists change: the paragraph is passed as a string and is never inserted into
        // the document.
        for (const auto& [element, paragraph] : testCase.mLearned)
            mManager.LearnParagraph(paragraph, text, element);
        EXPECT_EQ(NamesOfCharacters(data.mCharacters), testCase.mCharacters);
        EXPECT_EQ(NamesOfList(data.mCharacterExts), testCase.mExtensions);
        EXPECT_EQ(NamesOfList(data.mSceneIntros), testCase.mIntros);
        EXPECT_EQ(NamesOfList(data.mSceneLocations), testCase.mLocations);
        EXPECT_EQ(NamesOfList(data.mSceneTimes), testCase.mTimes);
        EXPECT_EQ(NamesOfList(data.mTransitions), testCase.mTransitions);
    }
}

// A rebuild counts the paragraphs of the list's element and stores the most
// frequent first; other elements do not count.
TEST_F(ScribefillListLearningTest, RebuildStoresTheMostFrequentFirst)
{
    // BOB has three cues, one with an extension that is not counted as part of the name, and ALICE
    // has one, so BOB comes first although ALICE speaks first. HOUSE occurs twice and is stored
    // once. INT and EXT occur once each and stay in script order. CAROL stands in an action and is
    // left out.
    WriteScript({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                 {OVElement::kCharacterType, "ALICE"},
                 {OVElement::kDialogueType, "Hi."},
                 {OVElement::kCharacterType, "BOB"},
                 {OVElement::kDialogueType, "Hello."},
                 {OVElement::kCharacterType, "BOB (V.O.)"},
                 {OVElement::kDialogueType, "Again."},
                 {OVElement::kActionType, "CAROL waits."},
                 {OVElement::kSceneHeadingType, "EXT. HOUSE - NIGHT"},
                 {OVElement::kCharacterType, "BOB"},
                 {OVElement::kDialogueType, "Bye."}});
    mManager.RebuildList(mText, OVScribefillMgr::kCharacterNames);
    mManager.RebuildList(mText, OVScribefillMgr::kCharacterExtensions);
    mManager.RebuildList(mText, OVScribefillMgr::kSceneLocations);
    mManager.RebuildList(mText, OVScribefillMgr::kSceneIntros);
    const OVSPTextData& data = mText.GetTextData();
    EXPECT_EQ(NamesOfCharacters(data.mCharacters), (std::vector<std::string>{"BOB", "ALICE"}));
    EXPECT_EQ(NamesOfList(data.mCharacterExts), std::vector<std::string>{"(V.O.)"});
    EXPECT_EQ(NamesOfList(data.mSceneLocations), std::vector<std::string>{"HOUSE"});
    EXPECT_EQ(NamesOfList(data.mSceneIntros), (std::vector<std::string>{"INT", "EXT"}));
}

// Replacing the characters keeps each one's actor and drops names given
// twice in another case; a cue is known by its name part in any case.
TEST_F(ScribefillListLearningTest, SetListKeepsActorsAndKnowsCues)
{
    OVCharacter bob("BOB");
    bob.SetActor("Man 2");
    mText.GetTextData().mCharacters.push_back(bob);
    // "bob" matches the stored BOB, so that character is kept with its spelling and its actor;
    // "Alice" and the second "BOB" repeat names already given and are dropped. Four names become
    // two, in the order given.
    mManager.SetList(mText, {"ALICE", "bob", "Alice", "BOB"}, OVScribefillMgr::kCharacterNames);
    const std::vector<OVCharacter>& characters = mText.GetTextData().mCharacters;
    EXPECT_EQ(NamesOfCharacters(characters), (std::vector<std::string>{"ALICE", "BOB"}));
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[1].GetActor(), "Man 2");

    // The extension and the outer blanks are ignored, but the name must match as a whole: BOBBY is
    // not known because BOB is. An empty cue is never known.
    EXPECT_TRUE(mManager.IsKnownCharacter(mText, "alice (V.O.)"));
    EXPECT_TRUE(mManager.IsKnownCharacter(mText, "  BOB "));
    EXPECT_FALSE(mManager.IsKnownCharacter(mText, "BOBBY"));
    EXPECT_FALSE(mManager.IsKnownCharacter(mText, ""));

    // The CONT'D mark is dropped here just as it is when learned from a paragraph, and "(v.o.)"
    // counts as a repeat of "(V.O.)".
    mManager.SetList(mText, {"(V.O.)", "(CONT'D)", "(v.o.)"},
                     OVScribefillMgr::kCharacterExtensions);
    EXPECT_EQ(NamesOfList(mText.GetTextData().mCharacterExts), std::vector<std::string>{"(V.O.)"});
}

// The parsers find the parts by the script's lists first, then by the
// separators.
TEST_F(ScribefillListLearningTest, ParsersFindPartsByListsAndSeparators)
{
    // No times are listed, and BARN, EXT and MARY are missing on purpose, so those parts can be
    // found only by the separators.
    OVSPTextData& data = mText.GetTextData();
    data.mSceneIntros.emplace_back("INT");
    data.mSceneLocations.emplace_back("HOUSE");
    data.mCharacters.emplace_back("JOHNNY");
    data.mCharacterExts.emplace_back("(V.O.)");
    const struct
    {
        // A lone "HOUSE" is read as a location because the list holds it, where "INT" alone is an
        // intro. In "EXT. HOUSE -" the unfinished separator belongs to neither the location nor
        // the time. Parts come back in capitals whatever the case typed.
        const char* mHeading;
        const char* mIntro;
        const char* mLocation;
        const char* mTime;
    } headings[] = {{"INT. HOUSE - NIGHT", "INT", "HOUSE", "NIGHT"},
                    {"int. barn - day", "INT", "BARN", "DAY"},
                    {"INT", "INT", "", ""},
                    {"INT.", "INT", "", ""},
                    {"HOUSE", "", "HOUSE", ""},
                    {"EXT. HOUSE -", "EXT", "HOUSE", ""},
                    {"", "", "", ""}};
    for (const auto& testCase : headings) {
        SCOPED_TRACE(testCase.mHeading);
        const OVSceneHeading heading(&mText, testCase.mHeading);
        EXPECT_EQ(heading.GetIntro(), testCase.mIntro);
        EXPECT_EQ(heading.GetLocation(), testCase.mLocation);
        EXPECT_EQ(heading.GetTime(), testCase.mTime);
    }
    const struct
    {
        // "JOHN" is not stretched to the listed JOHNNY. An extension still being typed, "(V", is
        // returned as it stands, while the CONT'D mark is left out even behind another extension.
        const char* mCue;
        const char* mName;
        const char* mExtension;
    } cues[] = {{"JOHN", "JOHN", ""},
                {"john (V.O.) (CONT'D)", "JOHN", "(V.O.)"},
                {"MARY (V", "MARY", "(V"},
                {"MARY (CONT'D)", "MARY", ""}};
    for (const auto& testCase : cues) {
        SCOPED_TRACE(testCase.mCue);
        const OVCharacterElement cue(&mText, testCase.mCue);
        EXPECT_EQ(cue.GetName(), testCase.mName);
        EXPECT_EQ(cue.GetExtension(), testCase.mExtension);
    }
}

// The single parts a rebuild takes keep the paragraph's case.
TEST(ScribefillElementParts, SinglePartsKeepTheCase)
{
    // With true the blanks after the name go too; with false only those before it do, which leaves
    // "John ".
    EXPECT_EQ(CharacterNamePart("  John (V.O.) ", true), "John");
    EXPECT_EQ(CharacterNamePart("  John ", false), "John ");
    // The last parenthesis wins, and the CONT'D mark is returned like any other: unlike the cue
    // parser, this function does not filter it.
    EXPECT_EQ(CharacterExtensionPart("John (V.O.) (cont'd) ", true), "(cont'd)");
    EXPECT_EQ(CharacterExtensionPart("John", true), "");
    // The flag decides whether the full stop is cut off. An intro of nothing but stops stays
    // whole, so trimming never empties it.
    EXPECT_EQ(SceneIntroPart("Int. House - Day", true), "Int");
    EXPECT_EQ(SceneIntroPart("Int. House - Day", false), "Int.");
    EXPECT_EQ(SceneIntroPart("... House", true), "...");
    EXPECT_EQ(SceneLocationPart("Int. Old House - Day", true), "Old House");
    // With no location before the dash, the word after it is taken as the location. A text with a
    // single word has none.
    EXPECT_EQ(SceneLocationPart("Int. - Day", true), "Day");
    EXPECT_EQ(SceneLocationPart(" House", true), "");
    EXPECT_EQ(SceneLocationPart("House", true), "");
    EXPECT_EQ(SceneTimePart("Int. House - Day"), "Day");
    EXPECT_EQ(SceneTimePart("Int. House"), "");
    EXPECT_EQ(TrimmedText("\t Cut To: ", true), "Cut To:");
}

// A rename touches whole words only, ignoring case, rewrites the other
// lists once and sorts the characters.
TEST_F(ScribefillListLearningTest, RenamingACharacterRewritesWholeWordsOnce)
{
    const struct
    {
        const char* mName;
        const char* mOld;
        const char* mNew;
        // The apostrophe ends a word, so "BOB'S HOUSE" changes and "BOBBY'S CAR" does not.
        // Renaming BOB to BOBBY leaves two BOBBY entries, as equal names are not merged. When
        // nothing matches, or the old name is empty, the characters keep their unsorted order.
        std::vector<std::string> mCharactersAfter;
        std::vector<std::string> mLocationsAfter;
    } cases[] = {
        {"whole words",
         "BOB",
         "ROBERT",
         {"ALICE", "BOBBY", "ROBERT"},
         {"ROBERT'S HOUSE", "BOBBY'S CAR"}},
        {"ignoring case",
         "bob",
         "ROBERT",
         {"ALICE", "BOBBY", "ROBERT"},
         {"ROBERT'S HOUSE", "BOBBY'S CAR"}},
        {"a new name holding the old",
         "BOB",
         "BOBBY",
         {"ALICE", "BOBBY", "BOBBY"},
         {"BOBBY'S HOUSE", "BOBBY'S CAR"}},
        {"no such name", "CARL", "KARL", {"BOB", "ALICE", "BOBBY"}, {"BOB'S HOUSE", "BOBBY'S CAR"}},
        {"an empty name", "", "KARL", {"BOB", "ALICE", "BOBBY"}, {"BOB'S HOUSE", "BOBBY'S CAR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // The rename changes the lists in place and every case shares this text, so both are
        // filled again each time.
        OVSPTextData& data = mText.GetTextData();
        data.mCharacters = {OVCharacter("BOB"), OVCharacter("ALICE"), OVCharacter("BOBBY")};
        data.mSceneLocations = {OVNameObject("BOB'S HOUSE"), OVNameObject("BOBBY'S CAR")};
        mManager.ReplaceCharacterName(c.mOld, c.mNew, mText);
        EXPECT_EQ(NamesOfCharacters(data.mCharacters), c.mCharactersAfter);
        EXPECT_EQ(NamesOfList(data.mSceneLocations), c.mLocationsAfter);
    }
}

// Lengths as eighths of an 800-point paper, rounded up.
TEST_F(ScribefillListLearningTest, LengthsReadAsEighthsOfThePage)
{
    const struct
    {
        // An eighth of 800 is 100 points, so 100 is still 1/8 and 101 already 2/8, which is not
        // reduced to a quarter. 900 is one whole page and an eighth; full pages show no fraction.
        int mLength;
        const char* mText;
    } cases[] = {{0, "0"},     {1, "1/8"}, {100, "1/8"},   {101, "2/8"},
                 {700, "7/8"}, {800, "1"}, {900, "1 1/8"}, {1600, "2"}};
    for (const auto& c : cases)
        EXPECT_EQ(PageEighthsText(c.mLength, 800), c.mText) << c.mLength;
}

// What the parsers answer at an offset: whether the part there may grow,
// its list, where it ends and the list after it.
TEST_F(ScribefillListLearningTest, ParsersAnswerForAnOffset)
{
    OVSPTextData& data = mText.GetTextData();
    data.mSceneIntros.emplace_back("INT");
    data.mSceneLocations.emplace_back("HOUSE");
    data.mCharacters.emplace_back("JOHN");
    data.mCharacterExts.emplace_back("(V.O.)");
    const struct
    {
        bool mHeading;
        const char* mText;
        // A caret position between characters, from 0 to the length of the text: 8 in "INT. HOU"
        // stands after the U.
        int mOffset;
        // True where the text stops in a part that can still grow. "JOHN (V" is open at 7, but the
        // closing parenthesis ends "JOHN (V.O.)" at 11.
        bool mOpen;
        // In these cases 0 is names, 1 extensions, 2 intros, 3 locations and 4 times. After "INT."
        // the caret already belongs to the locations, though none is typed.
        int mList;
        // The end of the whole part around the caret, not the caret itself: HOUSE starts at 5 and
        // ends at 10, so offset 7 gives 10.
        int mPartEnd;
        // The last part has no successor and answers with its own list: 4 for a time, 1 for an
        // extension.
        int mNextList;
    } cases[] = {
        {true, "INT. HOUSE - NIGHT", 2, false, 2, 3, 3},
        {true, "INT. HOUSE - NIGHT", 7, false, 3, 10, 4},
        {true, "INT. HOUSE - NIGHT", 16, false, 4, 18, 4},
        {true, "INT. HOU", 8, true, 3, 8, 4},
        {true, "INT.", 4, true, 3, 4, 3},
        {false, "JOHN (V", 7, true, 1, 7, 1},
        {false, "JOHN (V.O.)", 11, false, 1, 11, 1},
        {false, "JOH", 3, true, 0, 3, 1},
        {false, "JOHN (V.O.)", 2, false, 0, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mText) + " at " + std::to_string(c.mOffset));
        // Held as the base type, so headings and cues go through the same four checks.
        std::unique_ptr<OVTextElement> parser;
        if (c.mHeading)
            parser = std::make_unique<OVSceneHeading>(&mText, c.mText);
        else
            parser = std::make_unique<OVCharacterElement>(&mText, c.mText);
        EXPECT_EQ(parser->IsAtOpenPartEnd(c.mOffset), c.mOpen);
        EXPECT_EQ(parser->GetListAt(c.mOffset), c.mList);
        EXPECT_EQ(parser->GetPartEnd(c.mOffset, false), c.mPartEnd);
        EXPECT_EQ(parser->GetNextList(c.mOffset), c.mNextList);
    }
}

// Inside a separator, the rest still to be typed; elsewhere nothing.
TEST_F(ScribefillListLearningTest, TheSeparatorRemainderIsTheRestOfTheSeparatorAtTheCaret)
{
    // NIGHT is listed so that the word alone is read as a time; being the last part, it has no
    // separator to complete.
    OVSPTextData& data = mText.GetTextData();
    data.mSceneIntros.emplace_back("INT");
    data.mSceneLocations.emplace_back("HOUSE");
    data.mSceneTimes.emplace_back("NIGHT");
    const struct
    {
        const char* mText;
        int mOffset;
        const char* mIntroSeparator;
        // What is typed of the separator is taken off its front: after "INT." only the blank of ".
        // " is left, and after "INT. HOUSE -" only the blank of " - ". At 7 the caret is inside
        // HOUSE, so nothing is due.
        const char* mRemainder;
    } cases[] = {
        {"INT", 3, ". ", ". "},
        {"INT.", 4, ". ", " "},
        {"INT. ", 5, ". ", ""},
        {"HOUSE", 5, ". ", " - "},
        {"INT. HOUSE -", 12, ". ", " "},
        {"INT. HOUSE - NIGHT", 18, ". ", ""},
        {"INT. HOUSE - NIGHT", 7, ". ", ""},
        {"NIGHT", 5, ". ", ""},
        // The script's own separator counts.
        {"INT", 3, " / ", " / "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mText) + " at " + std::to_string(c.mOffset));
        // Set for every case, since the last one uses " / " and the value stays in the shared
        // script data. The time separator is left as the new script has it.
        data.mSceneIntroSeparator = c.mIntroSeparator;
        const OVSceneHeading heading(&mText, c.mText);
        EXPECT_EQ(heading.GetSeparatorRemainder(c.mOffset, data.mSceneIntroSeparator,
                                                data.mTimeSeparator),
                  c.mRemainder);
    }
}

} // namespace
