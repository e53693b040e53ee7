/*
 * Checks the character report, which lists one character's scenes and speeches, and the sheet that
 * chooses the character and the options. The fixture class opens the sheet or goes straight
 * through the report factory, and offers a script whose cues spell MARY several ways. The report
 * tests search the text for whole pieces or count how often a piece occurs, so an expected figure
 * is a number of scene lines, arc beats, labels or notes. The sheet tests work the list, the
 * stored choices, the font pop-up and the state of OK.
 */
#include "OMCharacterReportDialogController.h"
#include "OMStringVectorTableViewController.h"
#include "OVAdditionalStrings.h"
#include "OVCharacterReport.h"
#include "OVCharacterReportPrefs.h"
#include "OVFontFamilyRecord.h"
#include "OVFontTable.h"
#include "OVOrvaneStrings.h"
#include "OVReportFactory.h"
#include "OVStringResourceMgr.h"
#include "ReportTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts without overlap, as each search starts behind the last match: "aa" is found twice in
// "aaaa". The part must not be empty, or the search would stand still.
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::string::size_type at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A click on a box's indicator: a box stretched wider than its title takes
// no click beyond it.
void ClickCharacterBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Filled by position in the cases below: {false, true, true} is headings off, dialogue and arc
// beats on.
struct CharacterOptions
{
    bool mHeadings = true;
    bool mDialogue = true;
    bool mArcBeats = true;
};

} // namespace

class CharacterReportTest : public ReportTest
{
protected:
    OMCharacterReportDialogController* OpenSheet(OMNSDocument& host)
    {
        SourceOf(host).RunReport(OVReportFactory::kCharacterReport);
        return SheetOn<OMCharacterReportDialogController>(host);
    }

    // Runs without the sheet. A null result is reported here but still returned, so callers must
    // test it, as RunText does.
    OVQuireDocument* Run(OMNSDocument& host, const std::string& name, CharacterOptions options = {})
    {
        OVCharacterReportPrefs prefs;
        prefs.SetCharacter(name);
        prefs.SetIncludeSceneHeadings(options.mHeadings);
        prefs.SetIncludeDialogue(options.mDialogue);
        prefs.SetIncludeArcBeats(options.mArcBeats);
        OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
            &SourceOf(host), OVReportFactory::kCharacterReport, &prefs);
        EXPECT_NE(made, nullptr);
        return made;
    }
    std::string RunText(OMNSDocument& host, const std::string& name, CharacterOptions options = {})
    {
        OVQuireDocument* made = Run(host, name, options);
        return made ? AllText(*made->GetMultiPageText()) : std::string();
    }

    // The leading return ties the match to the start of a paragraph, so the same words inside a
    // speech or a heading do not count.
    static std::string SceneLine(const std::string& rest)
    {
        return "\r" + GetResourceString(kOrvaneCharacterSceneLineStr) + rest;
    }
    static std::string NonSpeakingNote()
    {
        return GetResourceString(kAdditionalCharacterNonSpeakingNoteStr);
    }

    // MARY speaks twice in the kitchen, with an arc beat; she is listed
    // without speaking in the hall; the cues spelt five ways.
    OMNSDocument& OpenMary()
    {
        // The kitchen holds two of her cues and the yard one. The action inside her first speech
        // and the two look-alike names at the end are there to be left out of the report.
        OMNSDocument& host =
            OpenScript("Mary", {
                                   {OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT"},
                                   {OVElement::kCharacterType, "MARY"},
                                   {OVElement::kDialogueType, "First."},
                                   {OVElement::kParentheticalType, "(beat)"},
                                   {OVElement::kActionType, "She turns."},
                                   {OVElement::kDialogueType, "Still first."},
                                   {OVElement::kCharacterType, "Mary (V.O.)"},
                                   {OVElement::kDialogueType, "Second."},
                                   {OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                                   {OVElement::kActionType, "Quiet."},
                                   {OVElement::kSceneHeadingType, "EXT. YARD - DAY"},
                                   {OVElement::kCharacterType, "MARY (CONT'D)"},
                                   {OVElement::kDialogueType, "Third."},
                                   {OVElement::kCharacterType, "MARY CONT'D"},
                                   {OVElement::kDialogueType, "Not hers."},
                                   {OVElement::kCharacterType, "MARYANNE"},
                                   {OVElement::kDialogueType, "Not hers either."},
                               });
        // The indexes follow the headings: 0 is the kitchen, 1 the hall. The yard gets no entry by
        // hand, so there are two arc beats to find.
        OVScript& script = *SourceOf(host).GetScript();
        script.GetScene(0).AddCharacter("MARY", "Decides to stay.", true);
        script.GetScene(1).AddCharacter("MARY", "Listens.", false);
        script.RebuildScenes();
        return host;
    }
};

TEST_F(CharacterReportTest, TheReportOfTheFixtureThroughTheSheet)
{
    OMNSDocument& host = OpenFixture(true);
    OMCharacterReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // The cast sorted byte-wise, the first row selected on first use.
    EXPECT_EQ(sheet->GetCharacterListController()->GetData(),
              (std::vector<std::string>{"ANN", "JOHN", "MARY"}));
    EXPECT_EQ(sheet->GetSelectedCharacter(), "ANN");
    // JOHN is chosen instead of the preselected ANN, so the document's name shows that the choice
    // reached the report.
    sheet->SelectCharacter("JOHN");
    const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    const std::vector<OMNSDocument*> made = NewDocuments(before);
    ASSERT_EQ(made.size(), 1u);
    auto* document = dynamic_cast<OVQuireDocument*>(made.front()->GetOMDocument()->GetDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(made.front()->GetDisplayName(),
              "Pilot.draft - " + GetResourceString(kOrvaneCharacterReportNameStr) + " JOHN");
    ExpectGolden(DumpDocument(*document->GetMultiPageText()),
                 GoldenBeside(__FILE__, "fixture.txt"));
}

TEST_F(CharacterReportTest, CuesMatchByNameUpToTheirExtension)
{
    OMNSDocument& host = OpenMary();
    // Matching ignores case and drops an extension in parentheses: "Mary (V.O.)" counts as MARY.
    // Without parentheses "MARY CONT'D" is another name.
    const std::string report = RunText(host, "MARY");
    // MARY, Mary (V.O.) and MARY (CONT'D); not MARY CONT'D nor MARYANNE.
    EXPECT_EQ(CountOf(report, "MARY: "), 3);
    // This short piece covers both foreign speeches, since "Not hers either." begins with it too.
    EXPECT_EQ(report.find("Not hers"), std::string::npos);
    // A speech: Dialogue and Parenthetical copied, the Action left out.
    EXPECT_NE(report.find("MARY: First.\r(beat)\rStill first.\r\r"), std::string::npos);
    // One line and one arc beat for the two speeches of the kitchen.
    EXPECT_EQ(CountOf(report, SceneLine(": INT. KITCHEN - NIGHT\t")), 1);
    // The beat belongs to the scene, not the speech: two cues in the kitchen still print it once.
    EXPECT_EQ(CountOf(report, "Decides to stay.\r"), 1);
    // The hall lists her without a cue: its line, arc beat and note.
    EXPECT_NE(
        report.find(SceneLine(": INT. HALL - NIGHT\tP.1\rListens.\r\r" + NonSpeakingNote() + "\r")),
        std::string::npos);

    // The summary once, whatever the case of the name; the label in the
    // cast's capitals.
    const std::string lower = RunText(host, "mary");
    // The first ten characters of the summary text mark the line, so the rest of its wording plays
    // no part.
    EXPECT_EQ(CountOf(lower, "MARY" + GetResourceString(kAdditionalCharacterNonSpeakingSummaryStr)
                                          .substr(0, 10)),
              1);
    EXPECT_EQ(CountOf(lower, "MARY: "), 3);
}

TEST_F(CharacterReportTest, TheOptionsShapeTheSceneList)
{
    OMNSDocument& host = OpenMary();
    struct Case
    {
        CharacterOptions mOptions;
        int mLines, mArcs, mLabels, mNotes;
    };
    // With everything on there are three scene lines (kitchen, hall, yard), two arc beats, three
    // labels for her three cues and one note for the hall, where she is silent. Switching dialogue
    // off takes away the note along with the labels.
    const std::vector<Case> cases{
        {{true, true, true}, 3, 2, 3, 1},
        {{false, true, true}, 0, 2, 3, 1},
        {{true, false, true}, 3, 2, 0, 0},
        {{true, true, false}, 3, 0, 3, 1},
        // Headings off, arc beats on: still one arc beat per scene.
        {{false, false, true}, 0, 2, 0, 0},
        {{false, true, false}, 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        // The three flags are joined into a text such as "101" for headings and arc beats without
        // dialogue.
        SCOPED_TRACE(std::to_string(c.mOptions.mHeadings) + std::to_string(c.mOptions.mDialogue) +
                     std::to_string(c.mOptions.mArcBeats));
        const std::string report = RunText(host, "MARY", c.mOptions);
        EXPECT_EQ(CountOf(report, SceneLine(": ")), c.mLines);
        EXPECT_EQ(CountOf(report, "Decides to stay.") + CountOf(report, "Listens."), c.mArcs);
        EXPECT_EQ(CountOf(report, "MARY: "), c.mLabels);
        EXPECT_EQ(CountOf(report, NonSpeakingNote()), c.mNotes);
    }
    // Only dialogue: the note without a paragraph end, so the next label
    // follows it.
    EXPECT_NE(RunText(host, "MARY", {false, true, false}).find(NonSpeakingNote() + "MARY: Third."),
              std::string::npos);
    // Only arc beats: an empty paragraph before each beat.
    EXPECT_NE(RunText(host, "MARY", {false, false, true}).find("\rDecides to stay.\r"),
              std::string::npos);
}

TEST_F(CharacterReportTest, SceneLinesCarryNumberPagesAndFitTheirLine)
{
    Paragraphs paragraphs{{OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT"},
                          {OVElement::kCharacterType, "JOE"},
                          {OVElement::kDialogueType, "Hi."}};
    // Seventy paragraphs of action push the second scene past page 1, so the first scene spans
    // pages and the second starts on a later one.
    for (int i = 0; i < 70; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "Time passes.");
    paragraphs.emplace_back(OVElement::kSceneHeadingType, std::string(120, 'L'));
    paragraphs.emplace_back(OVElement::kCharacterType, "JOE");
    paragraphs.emplace_back(OVElement::kDialogueType, "Bye.");
    OMNSDocument& host = OpenScript("Lines", paragraphs);
    OVSPText& text = *SourceOf(host).GetSPText();
    // The number goes on the heading at position 0 before the rebuild, and the second scene gets
    // none, so one report covers both forms of the line.
    text.GetTextData().mSceneNumberMgr.SetNumberString(0, "12A", OVTextPosition(0));
    SourceOf(host).GetScript()->RebuildScenes();
    ASSERT_GT(text.GetPageCount(true), 1);
    // The expected page comes from the script's own layout instead of a fixed figure. The checks
    // before and after it make sure that this is not page 1, as the first scene would then have no
    // page range to show.
    const std::string last =
        text.GetPageLabel(OVTextPosition(Offset(AllText(text), std::string(120, 'L'))), true);
    ASSERT_NE(last, "1");

    const std::string report = RunText(host, "JOE");
    // A number that begins with digits gets its blank; the pages run to
    // where the next scene starts.
    EXPECT_NE(report.find(SceneLine(" 12A: INT. KITCHEN - NIGHT\tP.1-" + last + "\r")),
              std::string::npos);
    // Without a number no blank; a heading too long is cut with "…" so the
    // page still fits.
    const std::string cut = SceneLine(": LLLL");
    const std::string::size_type at = report.find(cut);
    ASSERT_NE(at, std::string::npos);
    const std::string::size_type tab = report.find('\t', at);
    ASSERT_NE(tab, std::string::npos);
    // The ellipsis is one byte in Mac Roman and stands right before the tab.
    EXPECT_EQ(report[tab - 1], '\xC9');
    // The distance takes in the return and the line's opening words as well, and is still under
    // the 120 letters of the heading alone.
    EXPECT_LT(tab - at, 120u);
    // Tab, "P", full stop and the closing return make the 4 added to the label's length. The scene
    // starts and ends on the same page, so there is no range.
    EXPECT_EQ(report.substr(tab, 4 + last.size()), "\tP." + last + "\r");
}

TEST_F(CharacterReportTest, NamesWithoutCuesAndEmptyScripts)
{
    OMNSDocument& host = OpenMary();
    // A name with no cue is not an error: the title and both section headings stand with nothing
    // under them.
    const std::string nobody = RunText(host, "NOBODY");
    const std::string title =
        "Mary" + GetResourceString(kOrvaneCharacterTitleSuffixStr) + "\"NOBODY\"\r\r";
    EXPECT_EQ(nobody, title + "\r" + GetResourceString(kOrvaneCharacterSummaryHeadingStr) +
                          "\r\r\r" + GetResourceString(kOrvaneCharacterScenesHeadingStr) + "\r");

    OMNSDocument& empty = OpenScript("Empty", {});
    // A script without paragraphs stops after the title, without the section headings.
    EXPECT_EQ(RunText(empty, "MARY"),
              "Empty" + GetResourceString(kOrvaneCharacterTitleSuffixStr) + "\"MARY\"\r\r");
}

TEST_F(CharacterReportTest, TheSheetListsTheCastAndStoresTheChoices)
{
    // The cues come in the order ZOE, ADAM, BOB, so a list in script order would not pass below.
    OMNSDocument& host = OpenScript("Cast", {{OVElement::kSceneHeadingType, "INT. A - DAY"},
                                             {OVElement::kCharacterType, "ZOE"},
                                             {OVElement::kDialogueType, "One."},
                                             {OVElement::kCharacterType, "ADAM"},
                                             {OVElement::kDialogueType, "Two."},
                                             {OVElement::kCharacterType, "BOB"},
                                             {OVElement::kDialogueType, "Three."}});
    SourceOf(host).GetScript()->RebuildScenes();
    struct Case
    {
        std::string mStored;
        std::string mSelected;
    };
    // A stored name in the list is selected; one not in it leaves the first.
    for (const Case& c : std::vector<Case>{{"", "ADAM"}, {"BOB", "BOB"}, {"CARL", "ADAM"}}) {
        SCOPED_TRACE(c.mStored);
        {
            OVCharacterReportPrefs stored;
            stored.SetCharacter(c.mStored);
        }
        OMCharacterReportDialogController* sheet = OpenSheet(host);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetCharacterListController()->GetData(),
                  (std::vector<std::string>{"ADAM", "BOB", "ZOE"}));
        EXPECT_EQ(sheet->GetSelectedCharacter(), c.mSelected);
        EXPECT_TRUE(sheet->GetOkButton()->isEnabled());
        QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
        QApplication::processEvents();
        // Delivers waiting deleteLater requests, which processEvents leaves alone here; a closed
        // sheet still waiting could otherwise be found on the window in the next round.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The boxes show the stored options; OK stores the font, the name and
    // the boxes.
    OMCharacterReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetIncludeHeadings()->isChecked());
    EXPECT_TRUE(sheet->GetIncludeDialogue()->isChecked());
    EXPECT_TRUE(sheet->GetIncludeArcBeats()->isChecked());
    const int zoe = 2;
    QTableView* table = sheet->GetCharacterListTableView();
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(zoe, 0)).center());
    ClickCharacterBox(sheet->GetIncludeArcBeats());
    sheet->GetSelectFont()->setCurrentIndex(0);
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The last name set before this was CARL, in the final round of the loop, so ZOE shows that OK
    // stored the clicked row.
    OVCharacterReportPrefs after;
    EXPECT_EQ(after.GetCharacter(), "ZOE");
    EXPECT_FALSE(after.GetIncludeArcBeats());
    EXPECT_TRUE(after.GetIncludeSceneHeadings());
    EXPECT_EQ(after.GetFontName(), OVFontTable::Instance()->GetAt(0)->mName);
}

// The Font pop-up shows the report's font before any was chosen, and the
// one chosen after.
TEST_F(CharacterReportTest, TheFontPopUpShowsTheFontInUse)
{
    OMNSDocument& host = OpenFixture(false);
    {
        OMCharacterReportDialogController* sheet = OpenSheet(host);
        ASSERT_NE(sheet, nullptr);
        ASSERT_GT(sheet->GetSelectFont()->count(), 0);
        // A new preferences object tells which font is in use, so the pop-up is compared with that
        // and not with a name fixed in the test.
        EXPECT_EQ(sheet->GetSelectFont()->currentText().toStdString(),
                  OVCharacterReportPrefs().GetFontInUse());
        EXPECT_FALSE(sheet->GetSelectFont()->currentText().isEmpty());
        // The last font is picked and then dropped with Cancel; the second half stores the first
        // font itself.
        sheet->GetSelectFont()->setCurrentIndex(sheet->GetSelectFont()->count() - 1);
        QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        OVCharacterReportPrefs stored;
        stored.SetFontName(OVFontTable::Instance()->GetAt(0)->mName);
    }
    OMCharacterReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetSelectFont()->currentText().toStdString(),
              OVFontTable::Instance()->GetAt(0)->mName);
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CharacterReportTest, OkWaitsForACharacter)
{
    // With the selection taken away, OK does nothing until a row is chosen.
    OMNSDocument& host = OpenFixture(false);
    OMCharacterReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetOkButton()->isEnabled());
    QTableView* table = sheet->GetCharacterListTableView();
    const QPoint first = table->visualRect(table->model()->index(0, 0)).center();
    // A click with Control held takes the selected row out of the selection, which leaves none and
    // turns OK off.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, first);
    EXPECT_EQ(sheet->GetSelectedCharacter(), "");
    EXPECT_FALSE(sheet->GetOkButton()->isEnabled());
    const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
    // A disabled button ignores the click, so no document may appear. The same earlier list serves
    // for the second click, after which there must be one.
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(NewDocuments(before).empty());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first);
    EXPECT_TRUE(sheet->GetOkButton()->isEnabled());
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(NewDocuments(before).size(), 1u);
}
