#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVParagraphDesc.h"
#include "OVParagraphSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "PlainTextImportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHeading = OVElement::kSceneHeadingType;
constexpr int kAction = OVElement::kActionType;
constexpr int kCue = OVElement::kCharacterType;
constexpr int kAside = OVElement::kParentheticalType;
constexpr int kSpeech = OVElement::kDialogueType;
constexpr int kTransition = OVElement::kTransitionType;

// A typewritten screenplay's columns: cues, asides, speeches, transitions.
std::string At(int column, const std::string& text)
{
    return std::string(static_cast<std::size_t>(column), ' ') + text + "\n";
}
std::string Cue(const std::string& text)
{
    return At(22, text);
}
std::string Aside(const std::string& text)
{
    return At(16, text);
}
std::string Said(const std::string& text)
{
    return At(10, text);
}
std::string Turn(const std::string& text)
{
    return At(46, text);
}

// The script shows the importer its indents first.
const std::string kOpening = "INT. BUNKER - NIGHT\n\nSmoke hangs in the air.\n\n" +
                             Cue("MARY (V.O.)") + Said("I have been waiting down here for hours") +
                             Said("and hours in the cold.") + "\n";
const std::vector<ImportedParagraph> kOpened{
    {kHeading, "INT. BUNKER - NIGHT", ""},
    {kAction, "Smoke hangs in the air.", ""},
    {kCue, "MARY (V.O.)", ""},
    {kSpeech, "I have been waiting down here for hours and hours in the cold.", ""}};

// A heading needs a heading's form: an intro, a scene number, a place and a
// time. Capitals alone are a shout, the end of a wrapped action or a slug;
// a transition the source wrapped is one transition again.
TEST_F(PlainTextImportTest, TextImportByLayoutGivesHeadingsOnlyToHeadings)
{
    const struct
    {
        const char* mName;
        std::string mInput;
        std::vector<ImportedParagraph> mExpected;
    } cases[] = {
        {"capitals under a parenthetical are the speech",
         Cue("KARL") + Aside("(to the door)") + Said("GUARD!") + Said("Open up.") +
             "\nEnd.\n\nDark.\n",
         {{kCue, "KARL", ""},
          {kAside, "(to the door)", ""},
          {kSpeech, "GUARD! Open up.", ""},
          {kAction, "End.", ""},
          {kAction, "Dark.", ""}}},
        {"the capital end of a wrapped action",
         "Somewhere upstairs a floorboard\nCREAKS.\n\n" + Cue("KARL") + Said("Who's there?") +
             "\nEnd.\n\nDark.\n",
         {{kAction, "Somewhere upstairs a floorboard CREAKS.", ""},
          {kCue, "KARL", ""},
          {kSpeech, "Who's there?", ""},
          {kAction, "End.", ""},
          {kAction, "Dark.", ""}}},
        {"flush-left capitals without a heading's form",
         "LATER THAT NIGHT\nThe house is dark.\n\nSILENCE.\n\nA DOG BARKS IN THE DISTANCE\n\n"
         "Karl sleeps.\n\nEnd.\n",
         {{kAction, "LATER THAT NIGHT", ""},
          {kAction, "The house is dark.", ""},
          {kAction, "SILENCE.", ""},
          {kAction, "A DOG BARKS IN THE DISTANCE", ""},
          {kAction, "Karl sleeps.", ""},
          {kAction, "End.", ""}}},
        {"headings by their form stay headings",
         "EXT. YARD - DAY\n\nSun.\n\nKITCHEN - NIGHT\n\nDark.\n\n14 THE HALL 14\n\nDust.\n\n"
         "INTERIOR CAR\n\nRain.\n\nEnd.\n",
         {{kHeading, "EXT. YARD - DAY", ""},
          {kAction, "Sun.", ""},
          {kHeading, "KITCHEN - NIGHT", ""},
          {kAction, "Dark.", ""},
          {kHeading, "THE HALL", "14"},
          {kAction, "Dust.", ""},
          {kHeading, "INTERIOR CAR", ""},
          {kAction, "Rain.", ""},
          {kAction, "End.", ""}}},
        {"transitions the source wrapped",
         "Karl leaves.\n\n" + Turn("RETURNING BACK") + Turn("TO:") +
             "\nINT. HALL - DAY\n\nDust.\n\n" + Turn("CROSSFADE BACK") + Turn("TO:") +
             "\nEXT. YARD - DAY\n\nSun.\n\nEnd.\n",
         {{kAction, "Karl leaves.", ""},
          {kTransition, "RETURNING BACK TO:", ""},
          {kHeading, "INT. HALL - DAY", ""},
          {kAction, "Dust.", ""},
          {kTransition, "CROSSFADE BACK TO:", ""},
          {kHeading, "EXT. YARD - DAY", ""},
          {kAction, "Sun.", ""},
          {kAction, "End.", ""}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        std::vector<ImportedParagraph> expected = kOpened;
        expected.insert(expected.end(), testCase.mExpected.begin(), testCase.mExpected.end());
        EXPECT_EQ(ListingOf(kOpening + testCase.mInput), expected);
    }
}

// The display lines of the paragraph starting at the offset.
int LinesOf(OVSPText& text, std::int32_t start)
{
    text.GetPageCount(true);
    const std::int32_t end = text.GetParagraphTextRange(start).mEnd;
    int lines = 0;
    for (std::int32_t at = start; at < end;) {
        ++lines;
        at = std::max(text.GetLineRange(at).mEnd, at + 1);
    }
    return lines;
}

// A transition that fits its element's measure keeps the element; one that
// fits only the line from the script's left margin is set on one line there,
// right-aligned at the element's right indent; a longer one keeps the
// element and wraps in it. The paragraph's own format goes through the
// script's file as any paragraph's does.
TEST_F(PlainTextImportTest, TextImportByLayoutSetsALongTransitionOnOneLine)
{
    const struct
    {
        const char* mTransition;
        bool mWidened;
        int mLines;
    } cases[] = {
        {"CUT TO:", false, 1},
        {"FADE TO BLACK.", false, 1},
        {"RETURNING BACK TO:", true, 1},
        {"CROSSFADE THROUGH THE LONG YEARS TO:", true, 1},
        {"SMASH-CUT-BACK-THROUGH-THE-YEARS DISSOLVING-INTO-THE-GREY-DAWN-OF-THE-TOWN TO:", false,
         6},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mTransition);
        const std::unique_ptr<OVSPDocument> document =
            Imported(kOpening + "Karl leaves.\n\n" + Turn(testCase.mTransition) +
                     "\nINT. HALL - DAY\n\nDust.\n");
        OVSPText& text = *document->GetSPText();
        const std::vector<ImportedParagraph> listing = ImportedListing(text);
        ASSERT_EQ(listing.size(), kOpened.size() + 4);
        ASSERT_EQ(listing[kOpened.size() + 1],
                  (ImportedParagraph{kTransition, testCase.mTransition, ""}));
        const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
        const auto start = static_cast<std::int32_t>(all.find(testCase.mTransition));

        const OVElement transition = text.GetElementCopyAt(OVTextPosition(start));
        const OVParagraphDesc format = text.GetParagraphDesc(OVRangeSpec(start, start));
        const std::int32_t margin =
            text.GetElementList()->GetAction()->GetParagraphSpec().GetLeftIndent();
        EXPECT_EQ(format.GetLeftIndent(),
                  testCase.mWidened ? margin : transition.GetParagraphSpec().GetLeftIndent());
        EXPECT_EQ(format.GetRightIndent(), transition.GetParagraphSpec().GetRightIndent());
        EXPECT_EQ(format.GetAlignment(),
                  testCase.mWidened ? kAlignRight : transition.GetParagraphSpec().GetAlignment());
        EXPECT_EQ(LinesOf(text, start), testCase.mLines);

        Save(*document, "Imported.ovx");
        const std::unique_ptr<OVSPDocument> reopened = Reopen("Imported.ovx");
        ASSERT_TRUE(reopened);
        OVSPText& read = *reopened->GetSPText();
        EXPECT_EQ(Format(read.GetParagraphDesc(OVRangeSpec(start, start))), Format(format));
        EXPECT_EQ(LinesOf(read, start), testCase.mLines);
    }
}

} // namespace

// A name in capitals with one of the script's cue extensions, right over a
// speech, is a cue wherever the two stand: flush with the action, as a
// screenplay typed without indents has them, or the cue flush left over an
// indented speech. The extension's dots do not count as words of the name,
// and a name learned so is a cue without its extension later on.
TEST_F(PlainTextImportTest, ANameWithACueExtensionOverASpeechIsReadAsACue)
{
    const std::string flush = "INT. DINER - NIGHT\n\nRain on the glass.\n\n"
                              "OLD MAN KESSLER (V.O.)\nSay it again, slower this time.\n\n"
                              "Okafor checks the time. Again.\n\n"
                              "OLD MAN KESSLER\nWe had a deal. I'm not angry.\n\n"
                              "MRS. VAN DER BERG (O.S.)\nWho else has a key to this place?\n\n"
                              "OLD MAN KESSLER (cont'd)\nTell me about the boat.\n";
    const std::vector<ImportedParagraph> flushRead{
        {kHeading, "INT. DINER - NIGHT", ""},
        {kAction, "Rain on the glass.", ""},
        {kCue, "OLD MAN KESSLER (V.O.)", ""},
        {kSpeech, "Say it again, slower this time.", ""},
        {kAction, "Okafor checks the time. Again.", ""},
        {kCue, "OLD MAN KESSLER", ""},
        {kSpeech, "We had a deal. I'm not angry.", ""},
        {kCue, "MRS. VAN DER BERG (O.S.)", ""},
        {kSpeech, "Who else has a key to this place?", ""},
        {kCue, "OLD MAN KESSLER (cont'd)", ""},
        {kSpeech, "Tell me about the boat.", ""}};
    EXPECT_EQ(ListingOf(flush), flushRead);

    // The opening shows the importer its indents; this cue stands flush left.
    std::vector<ImportedParagraph> indentedRead = kOpened;
    indentedRead.push_back({kCue, "OLD MAN KESSLER (V.O.)", ""});
    indentedRead.push_back({kSpeech, "Say it again, slower this time.", ""});
    indentedRead.push_back({kAction, "He hangs up.", ""});
    EXPECT_EQ(ListingOf(kOpening + "OLD MAN KESSLER (V.O.)\n" +
                        At(10, "Say it again, slower this time.") + "\nHe hangs up.\n"),
              indentedRead);

    // A parenthetical that is no extension, or a line apart from the text
    // under it, makes no cue of capitals.
    const std::vector<ImportedParagraph> notCues{{kHeading, "INT. DINER - NIGHT", ""},
                                                 {kAction, "THE JUKEBOX STOPS (FOR GOOD)", ""},
                                                 {kAction, "He turns.", ""}};
    EXPECT_EQ(ListingOf("INT. DINER - NIGHT\n\nTHE JUKEBOX STOPS (FOR GOOD)\n\nHe turns.\n"),
              notCues);
}
