/*
 * Checks the figures counted from a script, the report written from them, the sheet that chooses
 * its sections and the filling of format texts. Gather steps a getter until it is finished and
 * returns the raw figures, while Run and RunText send the same kind of script through the factory
 * and read the written page. Most expected numbers follow from the one script built by
 * OpenStatistics, so a change to its paragraphs moves counts, shares and the golden file together.
 * The sheet test also relies on stored preferences, which carry over from one sheet to the next.
 */
#include "LocaleChoiceTest.h"
#include "OMStatReportSheetController.h"
#include "OVAdditionalStrings.h"
#include "OVElementList.h"
#include "OVOrvaneStrings.h"
#include "OVReportFactory.h"
#include "OVSettingsKeys.h"
#include "OVStatisticsGetter.h"
#include "OVStatisticsReport.h"
#include "OVStatisticsReportPrefs.h"
#include "OVStringResourceMgr.h"
#include "ReportFormat.h"
#include "ReportTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// "w1 w2 ... wn".
std::string StatWords(int count, const std::string& stem = "w")
{
    // The stem keeps long speeches apart, so that a search for "x1 x2" lands in one speech only. A
    // count of 0 gives an empty text.
    std::string words;
    for (int i = 1; i <= count; ++i)
        words += (i > 1 ? " " : "") + stem + std::to_string(i);
    return words;
}

// A click on a box's indicator: a box stretched wider than its title takes
// no click beyond it.
void ClickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The order of the fields matters, since the tests fill them by position. With no values given all
// sections are on, unlike the sheet's first use, where profanity is off.
struct StatOptions
{
    bool mCharacters = true;
    bool mScenes = true;
    bool mProfanity = true;
};

} // namespace

class StatisticsReportTest : public ReportTest
{
protected:
    // Speeches chained over headings, a 110-word speech cut by a
    // parenthetical, one of exactly 100 words, profanity in three spellings,
    // dialogue before any cue, a member who never speaks, two scenes at one
    // location.
    OMNSDocument& OpenStatistics(const std::string& title = "Counts.ovx")
    {
        OMNSDocument& host =
            OpenScript(title, {
                                  {OVElement::kDialogueType, "Before anyone."},
                                  {OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                                  {OVElement::kCharacterType, "ALICE"},
                                  {OVElement::kDialogueType, StatWords(60)},
                                  {OVElement::kParentheticalType, "(beat)"},
                                  {OVElement::kDialogueType, StatWords(50, "x")},
                                  {OVElement::kCharacterType, "Bob (V.O.)"},
                                  {OVElement::kDialogueType, "Damn it. DAMN. Damned."},
                                  {OVElement::kSceneHeadingType, "EXT. KITCHEN - NIGHT"},
                                  {OVElement::kCharacterType, "ALICE"},
                                  {OVElement::kDialogueType, StatWords(100, "y")},
                                  {OVElement::kCharacterType, "ALICE"},
                                  {OVElement::kDialogueType, "Again."},
                                  {OVElement::kSceneHeadingType, "INT. ATTIC - DAY"},
                                  {OVElement::kActionType, "Dust."},
                              });
        OVScript& script = *SourceOf(host).GetScript();
        // Scenes count from 0, so the silent member joins EXT. KITCHEN - NIGHT. No cue in the text
        // names BUTLER.
        script.GetScene(1).AddCharacter("BUTLER", "", false);
        script.RebuildScenes();
        // The result is dropped. The call comes last, after the text and scenes are complete and
        // before page numbers are asked for.
        SourceOf(host).GetSPText()->GetPageCount(true);
        return host;
    }

    // The getter moves the position forward itself. The loop must run until it returns false,
    // because the figures are not put together before that.
    static OVScriptStatistics Gather(OMNSDocument& host)
    {
        OVStatisticsGetter getter(SourceOf(host).GetSPText());
        int position = 0;
        while (getter.DoIncrementalAction(position)) {
        }
        return getter.GetStatistics();
    }

    // The pointer leads into the statistics passed in, so these must outlive it; do not pass a
    // temporary. An unknown name gives null.
    static const OVCharacterStatistics* Find(const OVScriptStatistics& statistics,
                                             const std::string& name)
    {
        for (const OVCharacterStatistics& character : statistics.mCharacters)
            if (character.mName == name)
                return &character;
        return nullptr;
    }

    // Looks up the first place where the part occurs, so the part has to be unique up to there.
    // The result is a page index, which still needs turning into a label for display.
    static int PageOf(OMNSDocument& host, const std::string& part)
    {
        OVSPText& text = *SourceOf(host).GetSPText();
        return text.GetPageOfOffset(OVTextPosition(Offset(AllText(text), part)), true);
    }

    // The report run through the factory with these options; its document.
    OVQuireDocument* Run(OMNSDocument& host, StatOptions options = {})
    {
        // All three choices are set, so values stored earlier by a sheet have no influence on the
        // run.
        OVStatisticsReportPrefs prefs;
        prefs.SetIncludeCharacters(options.mCharacters);
        prefs.SetIncludeScenes(options.mScenes);
        prefs.SetIncludeProfanity(options.mProfanity);
        OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
            &SourceOf(host), OVReportFactory::kStatisticsReport, &prefs);
        EXPECT_NE(made, nullptr);
        return made;
    }
    std::string RunText(OMNSDocument& host, StatOptions options = {})
    {
        OVQuireDocument* made = Run(host, options);
        // On failure the text is empty, which would satisfy a check that something is absent; Run
        // has by then recorded the failure.
        return made ? AllText(*made->GetMultiPageText()) : std::string();
    }

    OMStatReportSheetController* OpenSheet(OMNSDocument& host)
    {
        SourceOf(host).RunReport(OVReportFactory::kStatisticsReport);
        return SheetOn<OMStatReportSheetController>(host);
    }
};

TEST_F(StatisticsReportTest, WordsAreCutAtDelimitersAndStrippedOfSentenceMarks)
{
    // Hyphens and apostrophes stay inside a word, and marks standing alone give no word. A hex
    // escape takes in all hex digits after it, so the letter following one here must not be
    // between a and f.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"Hello, world!", {"Hello", "world"}},
        {"...well...", {"well"}},
        {"co-op don't", {"co-op", "don't"}},
        {"#5", {"5"}},
        {"  ! . ? , ;", {}},
        {"\xD2Quoted\xD3 words\xC9then more", {"Quoted", "words", "then", "more"}},
    };
    Paragraphs paragraphs;
    for (const auto& c : cases)
        paragraphs.emplace_back(OVElement::kActionType, c.first);
    OMNSDocument& host = OpenScript("Words", paragraphs);
    OVSPText& text = *SourceOf(host).GetSPText();
    const std::string all = AllText(text);
    int total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The first match is used, so no case text may already occur within an earlier one.
        const int start = Offset(all, c.first);
        // The extra 1 covers the place after the text, where a return separates the paragraphs, to
        // show that it adds nothing to the words.
        const int end = start + static_cast<int>(c.first.size()) + 1;
        EXPECT_EQ(OVStatisticsGetter::WordsOf(text, start, end), c.second);
        total += static_cast<int>(c.second.size());
    }
    const OVScriptStatistics statistics = Gather(host);
    // The cases give 2 + 1 + 2 + 1 + 0 + 4 = 10 words, so counting the whole script has to agree
    // with cutting it piece by piece.
    EXPECT_EQ(statistics.mTotalWords, total);
    // The paragraph made of marks alone is counted too, although it has no words.
    EXPECT_EQ(statistics.mParagraphCount, static_cast<int>(cases.size()));
}

TEST_F(StatisticsReportTest, SpeakersExchangesLongSpeechesAndProfanity)
{
    OMNSDocument& host = OpenStatistics();
    const OVScriptStatistics statistics = Gather(host);

    // Characters by name; the dialogue before any cue counts for "".
    std::vector<std::string> names;
    for (const OVCharacterStatistics& character : statistics.mCharacters)
        names.push_back(character.mName);
    // The cue "Bob (V.O.)" is listed as BOB, without its extension and in capitals. The empty name
    // sorts first.
    EXPECT_EQ(names, (std::vector<std::string>{"", "ALICE", "BOB", "BUTLER"}));

    const OVCharacterStatistics* alice = Find(statistics, "ALICE");
    const OVCharacterStatistics* bob = Find(statistics, "BOB");
    const OVCharacterStatistics* butler = Find(statistics, "BUTLER");
    const OVCharacterStatistics* nobody = Find(statistics, "");
    // Find may return null, so this has to stop the test before the pointers are used.
    ASSERT_TRUE(alice && bob && butler && nobody);
    // ALICE, BOB, ALICE (over a heading), ALICE: two exchanges each way.
    EXPECT_EQ(alice->mMostFrequentPartner, "BOB");
    EXPECT_EQ(bob->mMostFrequentPartner, "ALICE");
    EXPECT_EQ(butler->mMostFrequentPartner, "");
    EXPECT_EQ(alice->mSpeeches, 3);
    // ALICE has 3 of 4 speeches and BOB has 1. The dialogue before any cue adds words but no
    // speech.
    EXPECT_EQ(alice->mSpeechPercentage, 75);
    EXPECT_EQ(bob->mSpeechPercentage, 25);
    // Dialogue words: 2 + 211 + 4 = 217; shares cut toward zero.
    EXPECT_EQ(nobody->mDialogueWords, 2);
    // 60 + 50 + 100 + 1 words; the parenthetical between the first two is left out.
    EXPECT_EQ(alice->mDialogueWords, 211);
    // 211 of 217 is 97.2 percent, 4 of 217 is 1.8 and 2 of 217 is 0.9. Cut off, these give 97, 1
    // and 0, so the shares need not add up to 100.
    EXPECT_EQ(alice->mWordPercentage, 97);
    EXPECT_EQ(bob->mWordPercentage, 1);
    EXPECT_EQ(nobody->mWordPercentage, 0);
    // 60 + 50 over a parenthetical passes 100 at the second Dialogue; the
    // speech of exactly 100 words does not.
    EXPECT_EQ(alice->mLongSpeechPages, (std::vector<int>{PageOf(host, "x1 x2")}));
    EXPECT_TRUE(bob->mLongSpeechPages.empty());

    // The member who never speaks: no speeches, one non-speaking scene,
    // counted once in that scene.
    EXPECT_EQ(butler->mSpeeches, 0);
    EXPECT_EQ(butler->mNonSpeakingScenes, 1);
    ASSERT_EQ(butler->mSceneAppearances.size(), 1u);
    EXPECT_EQ(butler->mSceneAppearances[0].mHeading, "EXT. KITCHEN - NIGHT");
    EXPECT_EQ(butler->mSceneAppearances[0].mCount, 1);
    ASSERT_EQ(alice->mSceneAppearances.size(), 2u);
    // Two cues in the second scene count as two appearances there, while the scene is listed once.
    EXPECT_EQ(alice->mSceneAppearances[1].mCount, 2);

    // "damn" and "DAMN" count under the list's spelling; "Damned" does not.
    ASSERT_EQ(statistics.mProfanities.size(), 1u);
    EXPECT_EQ(statistics.mProfanities[0].mWord, "Damn");
    EXPECT_EQ(statistics.mProfanities[0].mUses, 2);
    EXPECT_EQ(statistics.mProfanities[0].mSpeakers, (std::set<std::string>{"BOB"}));
    // Both uses stand in one paragraph, and the set keeps their page once.
    EXPECT_EQ(statistics.mProfanities[0].mPages, (std::set<int>{PageOf(host, "Damn it")}));

    // Scenes: their characters, and the other scenes at the same location.
    ASSERT_EQ(statistics.mScenes.size(), 3u);
    // BUTLER appears in the second scene's list below although he has no lines, so membership
    // counts as well as speech.
    EXPECT_EQ(statistics.mScenes[0].mCharacters, (std::vector<std::string>{"ALICE", "BOB"}));
    EXPECT_EQ(statistics.mScenes[1].mCharacters, (std::vector<std::string>{"ALICE", "BUTLER"}));
    OVSPText& text = *SourceOf(host).GetSPText();
    const std::string onPage = GetResourceString(kAdditionalStatSameLocationPageStr);
    // INT. and EXT. and the time of day do not matter to the comparison; KITCHEN alone makes the
    // two scenes match. An entry is the other heading, the "on page" words and the page label.
    EXPECT_EQ(
        statistics.mScenes[0].mSameLocationScenes,
        (std::vector<std::string>{"EXT. KITCHEN - NIGHT " + onPage +
                                  text.GetPageLabelForIndex(PageOf(host, "EXT. KITCHEN"), true)}));
    EXPECT_EQ(statistics.mScenes[1].mSameLocationScenes.size(), 1u);
    EXPECT_TRUE(statistics.mScenes[2].mSameLocationScenes.empty());
    // The heading counts towards its scene. The lone hyphen is neither a delimiter nor a mark to
    // strip, so it is a word of its own.
    EXPECT_EQ(statistics.mScenes[2].mWords, 5); // INT, ATTIC, -, DAY, Dust
}

TEST_F(StatisticsReportTest, EveryElementHasItsRowAndEmptyTextsDivideByNothing)
{
    // A script without words: 0 everywhere, no division by zero; two
    // headings without a location part are at the same location.
    OMNSDocument& host = OpenScript(
        "Blank", {{OVElement::kSceneHeadingType, "..."}, {OVElement::kSceneHeadingType, "!"}});
    const OVScriptStatistics statistics = Gather(host);
    const std::size_t elements = SourceOf(host).GetSPText()->GetElementList()->GetElements().size();
    EXPECT_EQ(statistics.mTotalWords, 0);
    EXPECT_EQ(statistics.mParagraphsPerElement.size(), elements);
    // The list keeps one entry for each element even when there is nothing to share out.
    EXPECT_EQ(statistics.mWordPercentagePerElement, std::vector<int>(elements, 0));
    ASSERT_EQ(statistics.mScenes.size(), 2u);
    // A scene lists the other one but not itself, hence 1 and not 2.
    EXPECT_EQ(statistics.mScenes[0].mSameLocationScenes.size(), 1u);
    EXPECT_EQ(statistics.mScenes[1].mSameLocationScenes.size(), 1u);

    // The report of it: every element listed, each "0\t0%".
    const std::string report = RunText(host);
    // Scene headings are passed over because two paragraphs use that element, so its row does not
    // begin with 0.
    for (const OVElement& element : SourceOf(host).GetSPText()->GetElementList()->GetElements())
        if (element.GetTypeCode() != OVElement::kSceneHeadingType) {
            EXPECT_NE(report.find(element.GetDisplayName() + "\t0\t0%\r"), std::string::npos)
                << element.GetDisplayName();
        }
    EXPECT_NE(report.find("   0" + GetResourceString(kOrvaneStatSceneWordsStr) + "0%)\r"),
              std::string::npos);

    // An empty script is finished at the first step.
    OMNSDocument& empty = OpenScript("Empty", {});
    OVStatisticsGetter getter(SourceOf(empty).GetSPText());
    int position = 0;
    EXPECT_FALSE(getter.DoIncrementalAction(position));
    // Even with no paragraph read, the list has its full length. The size is taken from the other
    // script, so both are expected to have the same number of elements.
    EXPECT_EQ(getter.GetStatistics().mParagraphsPerElement, std::vector<int>(elements, 0));
}

TEST_F(StatisticsReportTest, AHundredParagraphsAStep)
{
    Paragraphs paragraphs;
    for (int i = 0; i < 150; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "Go.");
    OMNSDocument& host = OpenScript("Long", paragraphs);
    OVStatisticsGetter getter(SourceOf(host).GetSPText());
    EXPECT_EQ(getter.GetWorkCount(), SourceOf(host).GetSPText()->GetTextLength());
    int position = 0;
    EXPECT_TRUE(getter.DoIncrementalAction(position));
    // "Go." and its return take 4 characters, so 100 paragraphs end at 400.
    EXPECT_EQ(position, 100 * 4);
    EXPECT_EQ(getter.GetStatistics().mParagraphCount, 0); // not assembled yet
    // The 50 paragraphs left are fewer than a full step, yet this call still returns true; it
    // takes a third to finish. Only then is the count of 150 checked.
    EXPECT_TRUE(getter.DoIncrementalAction(position));
    EXPECT_FALSE(getter.DoIncrementalAction(position));
    EXPECT_EQ(getter.GetStatistics().mParagraphCount, 150);
}

TEST_F(StatisticsReportTest, TheReportOfTheFixtureThroughTheSheet)
{
    OMNSDocument& host = OpenStatistics();
    OMStatReportSheetController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // First use: characters and scenes on, profanity off.
    EXPECT_TRUE(sheet->GetCharacter()->isChecked());
    EXPECT_TRUE(sheet->GetScene()->isChecked());
    EXPECT_FALSE(sheet->GetProfanity()->isChecked());
    // Turning on the one box that starts off gives a choice that differs from the first use, so it
    // can be seen whether OK stored it.
    ClickBox(sheet->GetProfanity());
    const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    const std::vector<OMNSDocument*> made = NewDocuments(before);
    ASSERT_EQ(made.size(), 1u);
    auto* document = dynamic_cast<OVQuireDocument*>(made.front()->GetOMDocument()->GetDocument());
    ASSERT_NE(document, nullptr);
    // The document was opened as "Counts.ovx"; the extension is dropped before the suffix is
    // added.
    EXPECT_EQ(made.front()->GetDisplayName(), "Counts - Statistics Report");
    ExpectGolden(DumpDocument(*document->GetMultiPageText()),
                 GoldenBeside(__FILE__, "fixture.txt"));

    // OK stored the choices; the next sheet shows them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        // The scope ends this object before the next sheet opens and reads the preferences.
        OVStatisticsReportPrefs after;
        EXPECT_TRUE(after.GetIncludeProfanity());
    }
    sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetProfanity()->isChecked());
    // This change is meant to be lost: after Cancel, newly made preferences must still include the
    // characters.
    ClickBox(sheet->GetCharacter());
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OVStatisticsReportPrefs cancelled;
    EXPECT_TRUE(cancelled.GetIncludeCharacters());
}

// Each column heading of the element table ends short of the next column,
// as the writer reads them on the page: a blank's width between them at least.
TEST_F(StatisticsReportTest, TheColumnHeadingsOfTheElementTableStandApart)
{
    OMNSDocument& host = OpenStatistics();
    OVQuireDocument* made = Run(host);
    ASSERT_NE(made, nullptr);
    OVMultiPageText& text = *made->GetMultiPageText();
    const std::string all = AllText(text);
    // The tab after the first heading makes the search find the row of column titles and not the
    // same word elsewhere.
    const std::string heading = GetResourceString(kOrvaneStatElementColumnStr) + "\t";
    const std::string::size_type start = all.find(heading);
    ASSERT_NE(start, std::string::npos);
    const std::string::size_type end = all.find('\r', start);
    ASSERT_NE(end, std::string::npos);
    // The width of the row's first letter is the least gap allowed between two columns.
    const OVGenericRect<int> character = text.GetCharRect(OVTextPosition(static_cast<int>(start)));
    int columns = 0;
    // When no tab is left, find returns npos, the largest value, which is not below end, so the
    // loop stops.
    for (std::string::size_type tab = all.find('\t', start); tab < end;
         tab = all.find('\t', tab + 1)) {
        ++columns;
        const OVGenericRect<int> before =
            text.GetCharRect(OVTextPosition(static_cast<int>(tab) - 1));
        const OVGenericRect<int> after =
            text.GetCharRect(OVTextPosition(static_cast<int>(tab) + 1));
        // The gap runs from the right edge of the last letter before the tab to the left edge of
        // the first one after it. A letter at 100 that is 7 wide, with the next at 120, leaves 13.
        EXPECT_GE(after.mX - (before.mX + before.mWidth), character.mWidth)
            << all.substr(start, end - start) << ", column " << columns;
    }
    // Two tabs mean three columns. This also fails if the loop never ran and compared nothing.
    EXPECT_EQ(columns, 2);
}

TEST_F(StatisticsReportTest, TheOptionsChooseTheSections)
{
    OMNSDocument& host = OpenStatistics();
    // With a return on both sides the heading matches only as a paragraph of its own, not as a
    // word inside another line.
    const std::string characters = "\r" + GetResourceString(kOrvaneStatCharactersHeadingStr) + "\r";
    const std::string scenes = "\r" + GetResourceString(kOrvaneStatScenesHeadingStr) + "\r";
    const std::string profanity = "\r" + GetResourceString(kOrvaneStatProfanityHeadingStr) + "\r";
    struct Case
    {
        StatOptions mOptions;
        bool mCharacters, mScenes, mProfanity;
    };
    // All on, all off, and each section alone, so a section that depended on another being chosen
    // would be noticed.
    const std::vector<Case> cases{
        {{true, true, true}, true, true, true},     {{false, false, false}, false, false, false},
        {{true, false, false}, true, false, false}, {{false, true, false}, false, true, false},
        {{false, false, true}, false, false, true},
    };
    for (const Case& c : cases) {
        // The trace reads like "100" for characters only, as a bool converts to 1 or 0.
        SCOPED_TRACE(std::to_string(c.mOptions.mCharacters) + std::to_string(c.mOptions.mScenes) +
                     std::to_string(c.mOptions.mProfanity));
        const std::string report = RunText(host, c.mOptions);
        EXPECT_EQ(report.find(characters) != std::string::npos, c.mCharacters);
        EXPECT_EQ(report.find(scenes) != std::string::npos, c.mScenes);
        EXPECT_EQ(report.find(profanity) != std::string::npos, c.mProfanity);
        // The title, the totals and the element table are always there.
        EXPECT_EQ(report.rfind("Counts" + GetResourceString(kOrvaneStatisticsTitleSuffixStr), 0),
                  0u);
        EXPECT_NE(report.find(GetResourceString(kOrvaneStatTotalWordsStr) + " "),
                  std::string::npos);
        EXPECT_NE(report.find("\r" + GetResourceString(kOrvaneStatElementsHeadingStr) + "\r"),
                  std::string::npos);
    }
    // Chosen but not found: no section at all.
    OMNSDocument& clean = OpenScript("Clean", {{OVElement::kSceneHeadingType, "INT. A - DAY"},
                                               {OVElement::kActionType, "Nothing rude."}});
    // The default options ask for profanity, so its absence here comes from the text and not from
    // the choice.
    EXPECT_EQ(RunText(clean).find(profanity), std::string::npos);
}

TEST_F(StatisticsReportTest, TotalsAreGroupedByTheLocale)
{
    // 1234 is large enough to need a grouping mark, and as a single paragraph it makes the total
    // easy to predict.
    Paragraphs paragraphs{{OVElement::kActionType, StatWords(1234)}};
    OMNSDocument& host = OpenScript("Many", paragraphs);
    const std::string label = GetResourceString(kOrvaneStatTotalWordsStr) + " ";
    struct Case
    {
        LocaleChoice mLocale;
        std::string mTotal;
    };
    // The names within a case are different spellings of one locale. The C locale groups nothing,
    // so its total stays "1234".
    const std::vector<Case> cases{
        {{"Comma", {"en_US.UTF-8", "en_US.utf8"}}, "1,234"},
        {{"Dot", {"de_DE.UTF-8", "de_DE.utf8"}}, "1.234"},
        {{"C", {"C"}}, "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLocale.mLabel);
        StLocale locale(LC_ALL, c.mLocale.mNames);
        // A system may lack a locale; that case is then passed over and does not fail.
        if (!locale.IsActive())
            continue;
        // The return after the number makes sure that the total ends there.
        EXPECT_NE(RunText(host).find(label + c.mTotal + "\r"), std::string::npos);
    }
}

TEST(ReportFormatTest, TextsAreFilledOnlyWhenTheirDirectivesFitTheArguments)
{
    // Three mixes of numbers and strings: %d needs a number and %s a string at the same place in
    // the list.
    const std::vector<ReportFormatArgument> summary{3, 75, 211, 97};
    const std::vector<ReportFormatArgument> appearance{"INT. A - DAY", "2", 1};
    const std::vector<ReportFormatArgument> speeches{"1,234", 50, "12", 7};
    struct Case
    {
        std::string mFormat;
        std::vector<ReportFormatArgument> mArguments;
        std::string mExpected;
    };
    // Spare arguments are allowed, so "fewer: %d" takes the 3 and ignores the rest. One directive
    // too many, one of the wrong kind, a width or a lone percent sign leaves the whole text
    // unfilled, because a mismatch passed on to printf would be undefined behaviour.
    const std::vector<Case> cases{
        {"%d speeches (%d%%), %d words (%d%%)", summary, "3 speeches (75%), 211 words (97%)"},
        {"%s on page %s: %d\r", appearance, "INT. A - DAY on page 2: 1\r"},
        {"%s (%d%%) and %s (%d%%)", speeches, "1,234 (50%) and 12 (7%)"},
        {"no directive", {}, "no directive"},
        {"fewer: %d", summary, "fewer: 3"},
        // Faulty texts stand as they are.
        {"100% sure %d", summary, "100% sure %d"},
        {"%s speeches", summary, "%s speeches"},
        {"%d %d %d %d %d", summary, "%d %d %d %d %d"},
        {"%n%d", summary, "%n%d"},
        {"%x", summary, "%x"},
        {"%5d", summary, "%5d"},
        {"ends in %", summary, "ends in %"},
        {"%d", appearance, "%d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFormat);
        EXPECT_EQ(FormatReportText(c.mFormat, c.mArguments), c.mExpected);
    }

    // The shipped texts fit what the reports give them.
    const std::vector<std::pair<const OVStringResourceID*, std::vector<ReportFormatArgument>>>
        shipped{
            {&kAdditionalCharacterSpeechesSummaryStr, summary},
            {&kAdditionalCharacterNonSpeakingSummaryStr, {2}},
            {&kAdditionalCharacterNonSpeakingNoteStr, {}},
            {&kAdditionalStatAppearancesStr, appearance},
            {&kAdditionalStatAppearanceStr, appearance},
            {&kAdditionalStatProfanityUsesStr, {2}},
            {&kOrvaneStatCharacterSpeechesStr, speeches},
        };
    for (const auto& [id, arguments] : shipped) {
        const std::string text = GetResourceString(*id);
        SCOPED_TRACE(text);
        // An empty text has no directives and could pass the next check, so a missing resource
        // needs a check of its own.
        EXPECT_FALSE(text.empty());
        // Only the directives are compared, not the wording, so a text may be reworded as long as
        // they keep their kind and order.
        EXPECT_TRUE(IsReportFormatSafe(text, arguments));
    }
}
