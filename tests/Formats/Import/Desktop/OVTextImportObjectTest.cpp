#include "OVTextImportObject.h"
#include "OVElementList.h"
#include "OVITextStream.h"
#include "OVImportLine.h"
#include "OVIncrementProgressMessage.h"
#include "OVMacRoman.h"
#include "OVMemObject.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVProgressNotificationNames.h"
#include "OVScript.h"
#include "PlainTextImportTestSupport.h"
#include "QuireDocumentNotifications.h"
#include "QuireDocuments.h"
#include "QuireSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kHeadingOfImport = OVElement::kSceneHeadingType;
constexpr int kActionOfImport = OVElement::kActionType;
constexpr int kCueOfImport = OVElement::kCharacterType;
constexpr int kAsideOfImport = OVElement::kParentheticalType;
constexpr int kSpeechOfImport = OVElement::kDialogueType;
constexpr int kTransitionOfImport = OVElement::kTransitionType;
constexpr int kActOfImport = OVElement::kActType;

// Counts what one import posts: the opening notifications in order, the
// progress increments summed, and a hook run on every increment.
class ImportPostsRecorder : public OVObserver
{
public:
    ImportPostsRecorder()
    {
        OVNotificationCenter* centre = OVNotificationCenter::Instance();
        centre->AddObserver(this, kDocumentIsBeingOpenedNotification);
        centre->AddObserver(this, kDocumentHasFinishedOpeningNotification);
        centre->AddObserver(this, OVProgressMessages::kIncrementProgress);
    }
    ~ImportPostsRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        const std::string name = notification.GetName();
        if (name != OVProgressMessages::kIncrementProgress) {
            mOpenings.push_back(name);
            if (name == kDocumentIsBeingOpenedNotification && mOnOpening)
                mOnOpening();
            return;
        }
        const auto* increment = dynamic_cast<const OVProgressMessages::OVIncrementProgressMessage*>(
            notification.mMessage);
        if (increment)
            mIncrements += increment->GetAmount();
        ++mSteps;
        if (mOnIncrement)
            mOnIncrement(mSteps);
    }

    std::vector<std::string> mOpenings;
    long mIncrements = 0;
    int mSteps = 0;
    std::function<void()> mOnOpening;
    std::function<void(int)> mOnIncrement;
};

} // namespace

// Small screenplays, each line's element, written text and scene number.
TEST_F(PlainTextImportTest, LinesBecomeParagraphsWithTheirElements)
{
    const struct
    {
        const char* mName;
        std::string mInput;
        std::vector<ImportedParagraph> mExpected;
    } cases[] = {
        {"heading",
         "INT. HOUSE - DAY\n\nJohn waits.\n",
         {{kHeadingOfImport, "INT. HOUSE - DAY", ""}, {kActionOfImport, "John waits.", ""}}},
        {"numbers in both margins",
         "12 EXT. STREET 12\n\nRain.\n",
         {{kHeadingOfImport, "EXT. STREET", "12"}, {kActionOfImport, "Rain.", ""}}},
        {"number with a letter",
         "12A INT. HALL\n\nDust.\n",
         {{kHeadingOfImport, "INT. HALL", "12A"}, {kActionOfImport, "Dust.", ""}}},
        {"ordinal 22ND",
         "22ND FLOOR\n\nDust.\n",
         {{kHeadingOfImport, "22ND FLOOR", ""}, {kActionOfImport, "Dust.", ""}}},
        {"ordinal 3RD",
         "3RD UNIT\n\nDust.\n",
         {{kHeadingOfImport, "3RD UNIT", ""}, {kActionOfImport, "Dust.", ""}}},
        {"speech",
         "INT. ROOM - DAY\n\nJOHN\n(quietly)\nHello.\n",
         {{kHeadingOfImport, "INT. ROOM - DAY", ""},
          {kCueOfImport, "JOHN", ""},
          {kAsideOfImport, "(quietly)", ""},
          {kSpeechOfImport, "Hello.", ""}}},
        {"transitions",
         "Rain falls.\n\nFADE OUT:\n\nCUT TO BLACK\n",
         {{kActionOfImport, "Rain falls.", ""},
          {kTransitionOfImport, "FADE OUT:", ""},
          {kTransitionOfImport, "CUT TO BLACK", ""}}},
        {"page leftovers",
         "Rain falls.\n\n(MORE)\n\nCONTINUED:\n\n(CONTINUED)\n\n12.\n\nPage 3\n\nWind "
         "howls.\n",
         {{kActionOfImport, "Rain falls.", ""}, {kActionOfImport, "Wind howls.", ""}}},
        {"large lone number",
         "Rain falls.\n\n1234\n",
         {{kActionOfImport, "Rain falls.", ""}, {kHeadingOfImport, "1234", ""}}},
        {"action starting with a digit keeps its scene number",
         "5 INT. BARN - DAY 5\n\n3 men enter.\n",
         {{kHeadingOfImport, "INT. BARN - DAY", "5"}, {kActionOfImport, "3 men enter.", ""}}},
        {"wrapped dialogue joins",
         "INT. ROOM - DAY\n\nJOHN\nThis is a long line of talk\nthat wraps onto another "
         "line.\n\nRain falls.\n\nWind howls.\n",
         {{kHeadingOfImport, "INT. ROOM - DAY", ""},
          {kCueOfImport, "JOHN", ""},
          {kSpeechOfImport, "This is a long line of talk that wraps onto another line.", ""},
          {kActionOfImport, "Rain falls.", ""},
          {kActionOfImport, "Wind howls.", ""}}},
        // The last two lines always start paragraphs.
        {"the end splits",
         "JOHN\nThis is a long line of talk\nthat wraps.\n",
         {{kCueOfImport, "JOHN", ""},
          {kSpeechOfImport, "This is a long line of talk", ""},
          {kSpeechOfImport, "that wraps.", ""}}},
        {"empty file", "", {{kHeadingOfImport, "", ""}}},
        {"only line ends", "\n\n\r\n\r", {{kHeadingOfImport, "", ""}}},
        {"trailing blanks add nothing",
         "Rain falls.\n\t\n  \n",
         {{kActionOfImport, "Rain falls.", ""}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(ListingOf(testCase.mInput), testCase.mExpected);
        EXPECT_TRUE(mFinished);
    }
}

// Each paragraph's mark is in the format its text ends in, as a Return typed
// at the end of the text makes it: the import set each line's element at the
// caret, which kept the format it took up before, and put the next mark in
// with it, so the marks after actions, parentheticals and speeches came in
// the capitals of the heading or cue before them.
TEST_F(PlainTextImportTest, EachMarkTakesTheFormatItsParagraphEndsIn)
{
    const std::string bytes = "INT. HOUSE - DAY\n\nJohn waits by the door.\n\n"
                              "                    JOHN\n"
                              "               (quietly)\n"
                              "          Hello there.\n\n"
                              "Mary turns.\n\n"
                              "                                        CUT TO:\n\n"
                              "EXT. GARDEN - NIGHT\n\nRain.\n";
    const std::unique_ptr<OVSPDocument> document = Imported(bytes);
    OVSPText& text = *document->GetSPText();
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    ASSERT_EQ(std::count(all.begin(), all.end(), '\r'), 8);
    for (std::int32_t at = 1; at < static_cast<std::int32_t>(all.size()); ++at) {
        if (all[static_cast<std::size_t>(at)] != '\r')
            continue;
        SCOPED_TRACE("the mark after '" +
                     text.GetText(OVRangeSpec(text.GetParagraphTextRange(at - 1)), false, false) +
                     "'");
        EXPECT_EQ(Font(text.GetFontDesc(OVRangeSpec(at, at + 1))),
                  Font(text.GetFontDesc(OVRangeSpec(at - 1, at))));
    }
}

// Words end at the separators of the table only: a hyphen and an
// apostrophe join, a slash parts.
TEST_F(PlainTextImportTest, WordsEndAtTheSeparatorTableOnly)
{
    const struct
    {
        const char* mLine;
        int mWords;
    } cases[] = {{"RE-ENTER", 1}, {"O'BRIEN", 1}, {"A/B", 2},       {"WHAT?! NOW", 2},
                 {"A.B,C", 3},    {"(V.O.)", 2},  {"\"QUOTE\"", 1}, {"X\x85Y", 2}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mLine);
        OVImportLine line;
        line.Analyse(testCase.mLine, 0, OVTextImportObject::WordSeparators().data());
        EXPECT_EQ(line.mWords, testCase.mWords);
    }
}

// The rule that tells a heading by its intro is confident; the last resort
// is not.
TEST_F(PlainTextImportTest, HeadingRuleNeedsTheIntroAsAWord)
{
    OVTextImportObject importer(nullptr, nullptr, "x");
    const bool* separators = OVTextImportObject::WordSeparators().data();
    const struct
    {
        const char* mLine;
        int mElement;
        bool mConfident;
    } cases[] = {{"INT. HOUSE - DAY", kHeadingOfImport, true},
                 {"I/E. CAR - NIGHT", kHeadingOfImport, true},
                 {"EXT", kHeadingOfImport, true},
                 {"INTERIOR DAY", kHeadingOfImport, false},
                 {"FADE OUT:", kTransitionOfImport, true},
                 {"CUT TO BLACK", kTransitionOfImport, false}};
    OVImportLine none;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mLine);
        OVImportLine line;
        line.Analyse(testCase.mLine, 0, separators);
        bool confident = !testCase.mConfident;
        EXPECT_EQ(importer.DecideElement(none, line, line, confident), testCase.mElement);
        EXPECT_EQ(confident, testCase.mConfident);
    }
}

// In a narrow text an Action line after one blank line starts a paragraph
// while blank lines are rare, and continues it when they make 40 per cent
// or more of the lines. The last two lines always start paragraphs.
TEST_F(PlainTextImportTest, BlankLineShareDecidesActionParagraphs)
{
    const std::string story = "Rain falls.\n\nWind howls.\n\nDust.\n\nDark.\n";
    EXPECT_EQ(ListingOf(story),
              (std::vector<ImportedParagraph>{{kActionOfImport, "Rain falls.", ""},
                                              {kActionOfImport, "Wind howls.", ""},
                                              {kActionOfImport, "Dust.", ""},
                                              {kActionOfImport, "Dark.", ""}}));
    EXPECT_EQ(ListingOf("\t\n\t\n\t\n\t\n\t\n" + story),
              (std::vector<ImportedParagraph>{{kActionOfImport, "Rain falls. Wind howls.", ""},
                                              {kActionOfImport, "Dust.", ""},
                                              {kActionOfImport, "Dark.", ""}}));
}

// Capital action and dialogue set off by blank lines: the act set of
// elements comes in and ACT ONE is an Act.
TEST_F(PlainTextImportTest, ActModeInstallsTheActElements)
{
    const std::unique_ptr<OVSPDocument> document =
        Imported("ACT ONE\n\nINT. HOUSE - DAY\n\nJOHN ENTERS THE ROOM.\n\nJOHN\n\nHello "
                 "there.\n\nMARY\n\nHi.\n\nMARY SITS DOWN.\n");
    EXPECT_EQ(ImportedListing(*document->GetSPText()),
              (std::vector<ImportedParagraph>{{kActOfImport, "ACT ONE", ""},
                                              {kHeadingOfImport, "INT. HOUSE - DAY", ""},
                                              {kActionOfImport, "JOHN ENTERS THE ROOM.", ""},
                                              {kCueOfImport, "JOHN", ""},
                                              {kSpeechOfImport, "Hello there.", ""},
                                              {kCueOfImport, "MARY", ""},
                                              {kSpeechOfImport, "Hi.", ""},
                                              {kActionOfImport, "MARY SITS DOWN.", ""}}));
    EXPECT_EQ(document->GetScript()->GetElementList().GetElements().size(), 10u);
    EXPECT_NE(document->GetScript()->GetElementList().FindByType(kActOfImport), nullptr);
}

// Every cue written teaches its name, so a later capital line with that
// name is a cue even before a capital speech; without the lists it is not.
TEST_F(PlainTextImportTest, LearnedNamesMakeLaterCues)
{
    const std::string scene = "INT. ROOM - DAY\n\nJOHN\n(quietly)\nHello.\n\nJOHN\nNO WAY OUT.\n";
    const std::unique_ptr<OVSPDocument> document = Imported(scene);
    const std::vector<ImportedParagraph> listing = ImportedListing(*document->GetSPText());
    ASSERT_EQ(listing.size(), 6u);
    EXPECT_EQ(listing[4], (ImportedParagraph{kCueOfImport, "JOHN", ""}));
    EXPECT_EQ(listing[5], (ImportedParagraph{kSpeechOfImport, "NO WAY OUT.", ""}));
    const std::vector<OVCharacter>& characters = document->GetSPText()->GetTextData().mCharacters;
    EXPECT_TRUE(std::any_of(characters.begin(), characters.end(),
                            [](const OVCharacter& c) { return c.GetName() == "JOHN"; }));

    OVScribefillMgr::Remove();
    EXPECT_NE(ListingOf(scene)[4].mElement, kCueOfImport);
}

// A typewritten screenplay's places: cues indented furthest, speeches less,
// action flush left. The first speech shows the importer the indents.
std::string Cue(const std::string& text, int shift = 0)
{
    return std::string(static_cast<std::size_t>(22 + shift), ' ') + text + "\n";
}
std::string Said(const std::string& text, int shift = 0)
{
    return std::string(static_cast<std::size_t>(10 + shift), ' ') + text + "\n";
}
const std::string kIndentsShown =
    "INT. BUNKER - NIGHT\n\nSmoke hangs in the air.\n\n" + Cue("MARY (V.O.)") +
    Said("I have been waiting down here for hours") + Said("and hours in the cold.") + "\n";

// Lines the layout plainly places are read by their place, whatever their
// capitals.
TEST_F(PlainTextImportTest, LinesAreReadByTheirPlace)
{
    const std::vector<ImportedParagraph> shown{
        {kHeadingOfImport, "INT. BUNKER - NIGHT", ""},
        {kActionOfImport, "Smoke hangs in the air.", ""},
        {kCueOfImport, "MARY (V.O.)", ""},
        {kSpeechOfImport, "I have been waiting down here for hours and hours in the cold.", ""}};
    const struct
    {
        const char* mName;
        std::string mInput;
        std::vector<ImportedParagraph> mExpected;
    } cases[] = {
        {"a cue over a speech in capitals",
         Cue("VOICE (O.S.)") + Said("GO AWAY!") + "\n" + Cue("JUMP LEADER") + Said("GO! GO! GO!") +
             "\nThey jump.\n\nEnd.\n",
         {{kCueOfImport, "VOICE (O.S.)", ""},
          {kSpeechOfImport, "GO AWAY!", ""},
          {kCueOfImport, "JUMP LEADER", ""},
          {kSpeechOfImport, "GO! GO! GO!", ""},
          {kActionOfImport, "They jump.", ""},
          {kActionOfImport, "End.", ""}}},
        {"a capital speech going on under its cue",
         Cue("VOICE (O.S.)") + Said("GO AWAY!") + Said("NOW!") + "\nThey jump.\n\nEnd.\n",
         {{kCueOfImport, "VOICE (O.S.)", ""},
          {kSpeechOfImport, "GO AWAY! NOW!", ""},
          {kActionOfImport, "They jump.", ""},
          {kActionOfImport, "End.", ""}}},
        {"a wrapped action paragraph ending in one capital word",
         "Bob trips over the big rug and everybody in the hall bursts out\nLAUGHING.\n\n" +
             Cue("MARY") + Said("Stop it.") + "\nEnd.\n\nDark.\n",
         {{kActionOfImport,
           "Bob trips over the big rug and everybody in the hall bursts out LAUGHING.", ""},
          {kCueOfImport, "MARY", ""},
          {kSpeechOfImport, "Stop it.", ""},
          {kActionOfImport, "End.", ""},
          {kActionOfImport, "Dark.", ""}}},
        // Capitals alone make no heading.
        {"capitals flush left over flush-left action",
         "FURTHER ALONG\nHe stops.\n\nKARL\nHe bows low.\n\nEnd.\n\nDark.\n",
         {{kActionOfImport, "FURTHER ALONG", ""},
          {kActionOfImport, "He stops.", ""},
          {kActionOfImport, "KARL", ""},
          {kActionOfImport, "He bows low.", ""},
          {kActionOfImport, "End.", ""},
          {kActionOfImport, "Dark.", ""}}},
        {"a song's short lines under a cue",
         Cue("KARL") + Said("Row, row, row") + Said("your boat") + Said("gently down") +
             Said("the stream.") + "\nEnd.\n\nDark.\n",
         {{kCueOfImport, "KARL", ""},
          {kSpeechOfImport, "Row, row, row your boat gently down the stream.", ""},
          {kActionOfImport, "End.", ""},
          {kActionOfImport, "Dark.", ""}}},
        {"a cue a column off its place",
         Cue("VOICE (O.S.)", 1) + Said("GO AWAY!", -1) + "\nEnd.\n\nDark.\n",
         {{kCueOfImport, "VOICE (O.S.)", ""},
          {kSpeechOfImport, "GO AWAY!", ""},
          {kActionOfImport, "End.", ""},
          {kActionOfImport, "Dark.", ""}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        std::vector<ImportedParagraph> expected = shown;
        expected.insert(expected.end(), testCase.mExpected.begin(), testCase.mExpected.end());
        EXPECT_EQ(ListingOf(kIndentsShown + testCase.mInput), expected);
    }
}

// Ragged typewriting still gives elements, and every word of the input
// stays in the script in its order.
TEST_F(PlainTextImportTest, RaggedTextKeepsEveryWordInOrder)
{
    std::string body = kIndentsShown;
    body += "\t" + std::string(15, ' ') + "MARY\n\t   Tabs and blanks before me.\n\n";
    body +=
        std::string(300, 'w') + " and a line wider than any page " + std::string(120, 'x') + "\n\n";
    for (int shift : {-1, 0, 1})
        body += Cue("KARL", shift) + Said("I drift a column.", -shift) + "\n";
    body += "He goes out, SHOUTING\nLOUDLY.\n\nTHE END\n";
    std::string crlf;
    std::string cr;
    for (char c : body) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    const auto words = [](const std::string& text) {
        std::vector<std::string> found;
        std::string word;
        for (char c : text + " ") {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                if (!word.empty())
                    found.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
        return found;
    };
    for (const std::string& input : {body, crlf, cr}) {
        SCOPED_TRACE(input.find("\r\n") != std::string::npos ? "CRLF"
                     : input.find('\n') == std::string::npos ? "CR"
                                                             : "LF");
        const std::unique_ptr<OVSPDocument> document = Imported(input);
        EXPECT_TRUE(mFinished);
        std::string written;
        for (const ImportedParagraph& paragraph : ImportedListing(*document->GetSPText())) {
            EXPECT_NE(paragraph.mElement, 0) << paragraph.mText;
            written += paragraph.mText + "\r";
        }
        EXPECT_EQ(words(written), words(input));
    }
}

// Line ends of either platform read alike; UTF-8 becomes Mac OS Roman and
// other bytes stay as they are.
TEST_F(PlainTextImportTest, LineEndsAndEncodingsReadAlike)
{
    const std::string lf = "INT. CAFE - DAY\n\nRain falls.\n\nWind howls.\n\nJOHN\nHi.\n";
    const std::vector<ImportedParagraph> expected = ListingOf(lf);
    ASSERT_EQ(expected.size(), 5u);
    std::string crlf;
    std::string cr;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    EXPECT_EQ(ListingOf(crlf), expected);
    EXPECT_EQ(ListingOf(cr), expected);

    const std::vector<ImportedParagraph> accented =
        ListingOf("INT. CAF\xC3\x89 - DAY\n\nZo\xC3\xAB waits.\n");
    EXPECT_EQ(accented, (std::vector<ImportedParagraph>{
                            {kHeadingOfImport, OVMacRoman::FromUtf8("INT. CAF\xC3\x89 - DAY"), ""},
                            {kActionOfImport, OVMacRoman::FromUtf8("Zo\xC3\xAB waits."), ""}}));
    // Not UTF-8: the bytes are Mac OS Roman already.
    EXPECT_EQ(ListingOf("Zo\x91 waits.\n"),
              (std::vector<ImportedParagraph>{{kActionOfImport, "Zo\x91 waits.", ""}}));
}

// Input no screenplay has still imports to its end and opens.
TEST_F(PlainTextImportTest, BadInputImportsWithoutHarm)
{
    const std::string nulAndFF{"INT. \0\xFF ROOM\n\n\xFF\xFF\0\0 wait\n", 24};
    const struct
    {
        const char* mName;
        std::string mInput;
    } cases[] = {
        {"a 1 MiB line without a line end", std::string(1 << 20, 'a')},
        {"NUL and 0xFF bytes", nulAndFF},
        {"only line ends", std::string(5000, '\n') + std::string(5000, '\r')},
        {"half-valid UTF-8", "INT. CAF\xC3\x89 - DAY\n\nZo\xC3 waits \xE2\x82.\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const std::unique_ptr<OVSPDocument> document = Imported(testCase.mInput);
        EXPECT_TRUE(mFinished);
        EXPECT_FALSE(ImportedListing(*document->GetSPText()).empty());
    }
}

// The import is bracketed by the two opening notifications, and its
// progress adds up to twice the input; cancelled before its first step or
// halfway it still posts both, and the road opens nothing.
TEST_F(PlainTextImportTest, ImportPostsOpeningAndProgress)
{
    const std::string scene = "INT. ROOM - DAY\n\nJOHN\n(quietly)\nHello.\n";
    {
        ImportPostsRecorder posts;
        Imported(scene);
        EXPECT_TRUE(mFinished);
        EXPECT_EQ(posts.mOpenings,
                  (std::vector<std::string>{kDocumentIsBeingOpenedNotification,
                                            kDocumentHasFinishedOpeningNotification}));
        EXPECT_EQ(posts.mIncrements, 2 * static_cast<long>(scene.size()));
    }
    for (int cancelAt : {0, 3, 12}) {
        SCOPED_TRACE(cancelAt);
        ImportPostsRecorder posts;
        const auto cancel = [this] {
            ASSERT_NE(mDialogs.Factory().mLastDialog, nullptr);
            mDialogs.Factory().mLastDialog->mCancelled = true;
        };
        if (cancelAt == 0)
            posts.mOnOpening = cancel;
        else
            posts.mOnIncrement = [&](int step) {
                if (step == cancelAt)
                    cancel();
            };
        Imported(scene);
        EXPECT_FALSE(mFinished);
        EXPECT_EQ(posts.mOpenings,
                  (std::vector<std::string>{kDocumentIsBeingOpenedNotification,
                                            kDocumentHasFinishedOpeningNotification}));
        EXPECT_LE(posts.mSteps, cancelAt + 1);
    }
}

// A step that fails ends the import with its exception: the opening is
// told that it ended, and the script text, held while the lines are
// written, is left unlocked with its caret free.
TEST_F(PlainTextImportTest, AFailedStepLeavesTheScriptTextFree)
{
    const std::unique_ptr<OVSPDocument> document = NewScript();
    OVSPText& text = *document->GetSPText();
    text.SetPageView();
    ImportPostsRecorder posts;
    posts.mOnIncrement = [&text](int) {
        if (text.GetTextLength() > 0)
            throw std::runtime_error("the step failed");
    };
    EXPECT_THROW(
        ImportPlainTextIntoScript(*document, "INT. ROOM - DAY\n\nJOHN\nHello.\n", "Scene.txt"),
        std::runtime_error);
    EXPECT_EQ(posts.mOpenings, (std::vector<std::string>{kDocumentIsBeingOpenedNotification,
                                                         kDocumentHasFinishedOpeningNotification}));
    EXPECT_FALSE(text.IsLocked());
    EXPECT_EQ(quire_get_extended_attributes(text.GetQuireRef()) & kQuireCaretSuppressed, 0u);
}

// The work of one import is twice the input size, the progress message the
// import caption and the file's name.
TEST_F(PlainTextImportTest, ProgressWindowShowsTheFileName)
{
    Imported("Rain.\n");
    ASSERT_FALSE(mDialogs.Factory().mRequests.empty());
    EXPECT_EQ(mDialogs.Factory().mRequests.back(), "CreateProgressDialog  1 1");
    const std::vector<std::string>& calls = mDialogs.mLog.mCalls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetMessage Importing Scene.txt"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetRange 0..12"), calls.end());
}

// A script made from a text file opens with the caret at its start, where
// the view opens, as any opened file does: the import wrote line after line
// at the end, and the caret's scene is the first, not the last.
TEST_F(PlainTextImportTest, TheImportedScriptHasItsCaretAtTheStart)
{
    std::string input;
    for (int scene = 1; scene <= 12; ++scene)
        input += "INT. ROOM " + std::to_string(scene) +
                 " - DAY\n\nJohn waits by the door.\n\nJOHN\nHello.\n\n";
    const std::unique_ptr<OVSPDocument> document = Imported(input);
    ASSERT_TRUE(mFinished);
    OVSPText& text = *document->GetSPText();
    const OVGenericRange<int> selection = text.GetSelection();
    EXPECT_EQ(selection.mStart, 0);
    EXPECT_EQ(selection.mEnd, 0);
    OVScript& script = *document->GetScript();
    script.RebuildScenes();
    EXPECT_EQ(script.GetSceneCount(), 12);
    EXPECT_EQ(script.GetSceneIndexAt(selection.mStart), 0);
    EXPECT_EQ(text.GetElementTypeAt(OVTextPosition(selection.mStart)),
              OVElement::kSceneHeadingType);
}
