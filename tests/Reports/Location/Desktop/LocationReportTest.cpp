/*
 * Checks the location report of a screenplay: the text it writes, the steps in which it gathers
 * headings, and the sheet where its sort and font are chosen. Tests build a script from
 * paragraphs, run the report through the factory with a sort set in the preferences, and compare
 * the new document with golden files or with lines split at carriage returns. One test drives the
 * report object by hand to look at it between steps, and another works the sheet with mouse
 * clicks. Expected labels are read from the string resources, so the checks follow the wording
 * found there.
 */
#include "OMLocationReportDialogController.h"
#include "OVFontFamilyRecord.h"
#include "OVFontTable.h"
#include "OVLocationCountReport.h"
#include "OVLocationReportPrefs.h"
#include "OVOrvaneStrings.h"
#include "OVReportFactory.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportTestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Carriage returns are the only split points. A text that ends in one gives a last empty line:
// "A\rB\r" becomes "A", "B" and "", which is why the expected lists below end in "".
std::vector<std::string> ReportLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // The search result is assigned inside the condition, so the loop ends at the first search
    // without a hit. By then start stands just past the last return, ready for the remainder.
    for (std::string::size_type end; (end = text.find('\r', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string LocationText(const OVStringResourceID& id)
{
    return GetResourceString(id);
}

} // namespace

// The helpers build on each other: OpenSaved and OpenHeadings make the script, Run turns it into a
// report document, and Body cuts that document down to lines that can be compared.
class LocationReportTest : public ReportTest
{
protected:
    // The script saved as an .ovx file and opened again, as a writer's
    // script reaches the report.
    OMNSDocument& OpenSaved(const std::string& name, const Paragraphs& paragraphs)
    {
        OMNSDocument& made = OpenScript(name, paragraphs);
        const std::string path = mFolder / name;
        EXPECT_TRUE(
            made.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        // From here on only the path matters: made must not be used after Close, and the events
        // left by closing are run before the same file is opened again.
        made.Close();
        QApplication::processEvents();
        OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
        EXPECT_NE(reopened, nullptr);
        OVSPText& text = *SourceOf(*reopened).GetSPText();
        // The count itself is dropped. The call is here for its effect on the freshly loaded text,
        // ahead of a report that prints page labels.
        text.GetPageCount(true);
        return *reopened;
    }

    // Headings of every kind the parser meets, each scene a line long.
    OMNSDocument& OpenFixture()
    {
        return OpenSaved("Locations.draft.ovx",
                         {
                             {OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
                             {OVElement::kActionType, "Dark."},
                             {OVElement::kSceneHeadingType, "EXT. ROAD"},
                             {OVElement::kActionType, "Dust."},
                             {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                             {OVElement::kActionType, "Light."},
                             {OVElement::kSceneHeadingType, "HOUSE - DAY"},
                             {OVElement::kActionType, "Again."},
                             {OVElement::kSceneHeadingType, ""},
                             {OVElement::kActionType, "Nowhere."},
                             {OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
                             {OVElement::kActionType, "Later."},
                             {OVElement::kSceneHeadingType, "INT. - "},
                             {OVElement::kActionType, "Only separators."},
                             {OVElement::kSceneHeadingType,
                              "EXT. THE LONGEST AVENUE OF THE WHOLE WIDE CITY WITH NO END IN SIGHT "
                              "AT ALL - DUSK"},
                             {OVElement::kActionType, "Long."},
                         });
    }

    // Tools > Reports > Location Report on the script's window: the sheet.
    OMLocationReportDialogController* OpenSheet(OMNSDocument& host)
    {
        // No preferences are passed on this path, and what appears is a sheet on the host's
        // window. Run goes to the factory with preferences and gets the finished document back.
        SourceOf(host).RunReport(OVReportFactory::kLocationReport);
        return SheetOn<OMLocationReportDialogController>(host);
    }

    // The report run through the factory with the sort stored; its document.
    OVQuireDocument* Run(OMNSDocument& host, const std::string& sort)
    {
        OVLocationReportPrefs prefs;
        prefs.SetSort(sort);
        OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
            &SourceOf(host), OVReportFactory::kLocationReport, &prefs);
        EXPECT_NE(made, nullptr);
        return made;
    }
    // The report's lines after the title and the empty line after it.
    std::vector<std::string> Body(OMNSDocument& host, const std::string& sort)
    {
        OVQuireDocument* made = Run(host, sort);
        if (!made)
            return {};
        std::vector<std::string> lines = ReportLines(AllText(*made->GetMultiPageText()));
        EXPECT_GE(lines.size(), 3u);
        // The text starts with the title and two returns, so the first two lines are the title and
        // "". A report with nothing more leaves the single line "". The minimum keeps the erase
        // inside a list that turned out shorter.
        lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(2, lines.size()));
        return lines;
    }

    // Puts one action paragraph after each heading, so scene n of the script is headings[n]. The
    // script is used as opened, without the trip through a file that OpenSaved makes.
    OMNSDocument& OpenHeadings(const std::string& name, const std::vector<std::string>& headings)
    {
        Paragraphs paragraphs;
        for (const std::string& heading : headings) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType, heading);
            paragraphs.emplace_back(OVElement::kActionType, "Line.");
        }
        return OpenScript(name, paragraphs);
    }
};

TEST_F(LocationReportTest, EverySortOfTheFixtureAsGoldenParagraphs)
{
    OMNSDocument& host = OpenFixture();
    struct Case
    {
        // Null stands for a sort text that matches none of the choices; the loop then uses "By
        // Colour".
        const OVStringResourceID* mSort;
        const char* mGolden;
    };
    const Case cases[] = {
        {&kOrvaneLocationSortByScriptOrderStr, "script_order.txt"},
        {&kOrvaneLocationSortByLocationStr, "by_location.txt"},
        {&kOrvaneLocationSortByMostScenesStr, "most_scenes.txt"},
        {&kOrvaneLocationSortByFewestScenesStr, "fewest_scenes.txt"},
        {&kOrvaneLocationSortByIntroStr, "by_intro.txt"},
        {&kOrvaneLocationSortByTimeStr, "by_time.txt"},
        {nullptr, "unknown_sort.txt"},
    };
    // All seven runs use the same open script, so a golden file that differs after an earlier one
    // passed also shows whether a run left the source changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mGolden);
        OVQuireDocument* made = Run(host, c.mSort ? LocationText(*c.mSort) : "By Colour");
        ASSERT_NE(made, nullptr);
        ExpectGolden(DumpDocument(*made->GetMultiPageText()), GoldenBeside(__FILE__, c.mGolden));
    }
}

TEST_F(LocationReportTest, TheHeadingListInScriptOrder)
{
    OMNSDocument& host = OpenFixture();
    const std::vector<std::string> body =
        Body(host, LocationText(kOrvaneLocationSortByScriptOrderStr));
    // Eight headings and the empty piece after the last return.
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(body[0], "INT. HOUSE - NIGHT\tP.1");
    // No time: no time separator.
    EXPECT_EQ(body[1], "EXT. ROAD\tP.1");
    EXPECT_EQ(body[2], "INT. HOUSE - DAY\tP.1");
    // No intro: the location alone leads.
    EXPECT_EQ(body[3], "HOUSE - DAY\tP.1");
    // An empty heading still gets its line, with the tab and the page alone.
    EXPECT_EQ(body[4], "\tP.1");
    EXPECT_EQ(body[5], "INT. HOUSE - NIGHT\tP.1");
    // For "INT. - " the intro keeps its period and space, while the separator goes because no time
    // follows it.
    EXPECT_EQ(body[6], "INT. \tP.1");
    // Too long: cut with an ellipsis, the time and the page whole.
    const std::string& cut = body[7];
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(cut.rfind("EXT. THE LONGEST AVENUE", 0), 0u) << cut;
    // The ellipsis is the single byte C9, not the three bytes it takes in UTF-8. The space after
    // the escape also ends it; a hex digit there would be read as part of it.
    const std::string tail = "\xC9 - DUSK\tP.1";
    // Without this check a line shorter than the tail would wrap the unsigned subtraction below.
    ASSERT_GT(cut.size(), tail.size());
    EXPECT_EQ(cut.substr(cut.size() - tail.size()), tail) << cut;
    EXPECT_EQ(body[8], "");
}

TEST_F(LocationReportTest, GroupsCountTheirScenesAtThreeLevels)
{
    OMNSDocument& host =
        OpenHeadings("House", {"INT. HOUSE - NIGHT", "INT. HOUSE - NIGHT", "INT. HOUSE - DAY"});
    const std::string scenes = LocationText(kOrvaneLocationScenesWordStr);
    // The levels are location, intro, then full heading. An empty line goes before each group line
    // of the first two levels, but not before the headings. The word for scenes stands at the
    // first level only. DAY comes before NIGHT although the script has NIGHT first, so headings
    // are sorted within their group as well.
    EXPECT_EQ(
        Body(host, LocationText(kOrvaneLocationSortByLocationStr)),
        (std::vector<std::string>{"", "HOUSE (3 " + scenes + ")", "", "INT (3)",
                                  "INT. HOUSE - DAY (1)\tP.1", "INT. HOUSE - NIGHT (2)\tP.1", ""}));
    // Here the time leads and the location is second. A group of one takes the singular word, so
    // DAY has a count of 1 with a different word from NIGHT with its 2.
    EXPECT_EQ(Body(host, LocationText(kOrvaneLocationSortByTimeStr)),
              (std::vector<std::string>{
                  "", "DAY (1 " + LocationText(kOrvaneLocationSceneWordStr) + ")", "", "HOUSE (1)",
                  "INT. HOUSE - DAY (1)\tP.1", "", "NIGHT (2 " + scenes + ")", "", "HOUSE (2)",
                  "INT. HOUSE - NIGHT (2)\tP.1", ""}));

    // A sort text that names no choice: one group at each level with empty
    // labels, the heading line only its count and page.
    EXPECT_EQ(Body(host, "By Colour"),
              (std::vector<std::string>{"", " (3 " + scenes + ")", "", " (3)", " (3)\tP.1", ""}));
}

TEST_F(LocationReportTest, LocationsByTheirNumberOfScenes)
{
    std::vector<std::string> headings;
    for (const auto& [location, count] :
         std::vector<std::pair<std::string, int>>{{"CAFE", 5}, {"BANK", 7}, {"ALLEY", 5}})
        for (int i = 0; i < count; ++i)
            headings.push_back("INT. " + location + " - DAY");
    OMNSDocument& host = OpenHeadings("Counts", headings);
    // Keeps only first-level lines: deeper lines carry a bare count such as "(5)", without the
    // word. This works because every location here has more than one scene; a count of 1 would use
    // the singular word.
    const auto levelOne = [&](const std::string& sort) {
        std::vector<std::string> found;
        for (const std::string& line : Body(host, sort))
            if (line.find(LocationText(kOrvaneLocationScenesWordStr) + ")") != std::string::npos)
                found.push_back(line);
        return found;
    };
    const std::string scenes = " " + LocationText(kOrvaneLocationScenesWordStr) + ")";
    // CAFE and ALLEY tie at 5. The tie is settled by name, not by place in the script, where CAFE
    // comes first.
    EXPECT_EQ(
        levelOne(LocationText(kOrvaneLocationSortByMostScenesStr)),
        (std::vector<std::string>{"BANK (7" + scenes, "ALLEY (5" + scenes, "CAFE (5" + scenes}));
    // Not the reverse of the list above: the counts turn round, but ALLEY still comes before CAFE
    // within the tie.
    EXPECT_EQ(
        levelOne(LocationText(kOrvaneLocationSortByFewestScenesStr)),
        (std::vector<std::string>{"ALLEY (5" + scenes, "CAFE (5" + scenes, "BANK (7" + scenes}));
    EXPECT_EQ(
        levelOne(LocationText(kOrvaneLocationSortByLocationStr)),
        (std::vector<std::string>{"ALLEY (5" + scenes, "BANK (7" + scenes, "CAFE (5" + scenes}));
}

TEST_F(LocationReportTest, IdenticalHeadingsShowThePageOfTheFirst)
{
    // The same heading on page 1, then forty times further on among other
    // places, enough for a sort to move equal headings about: sorted, the
    // line still shows page 1.
    Paragraphs paragraphs{{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                          {OVElement::kActionType, "Start."},
                          {OVElement::kSceneHeadingType, "EXT. YARD - DAY"}};
    // These 80 lines push the repeated headings off page 1, so the first INT. HALL - DAY is the
    // only one there.
    for (int i = 0; i < 80; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "A line of action.");
    for (int i = 0; i < 40; ++i)
        for (const char* heading : {"INT. HALL - DAY", "EXT. ROAD - DAY", "EXT. YARD - DAY"}) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType, heading);
            paragraphs.emplace_back(OVElement::kActionType, "Back.");
        }
    OMNSDocument& host = OpenScript("Pages", paragraphs);
    OVSPText& text = *SourceOf(host).GetSPText();
    ASSERT_GT(text.GetPageCount(true), 1);
    for (const std::string& sort : {LocationText(kOrvaneLocationSortByLocationStr),
                                    LocationText(kOrvaneLocationSortByIntroStr),
                                    LocationText(kOrvaneLocationSortByMostScenesStr)}) {
        SCOPED_TRACE(sort);
        // Counts matching lines as well as checking them. One opening heading and 40 repeats make
        // 41 scenes, and they must share exactly one line; with no match at all the loop would
        // check nothing.
        int hall = 0;
        for (const std::string& line : Body(host, sort))
            if (line.rfind("INT. HALL - DAY (41)", 0) == 0) {
                ++hall;
                EXPECT_EQ(line, "INT. HALL - DAY (41)\tP.1");
            }
        EXPECT_EQ(hall, 1);
    }
    // In script order each heading keeps its own page.
    const std::vector<std::string> list =
        Body(host, LocationText(kOrvaneLocationSortByScriptOrderStr));
    // Two headings at the start, 40 rounds of three, and the empty last piece: 2 + 120 + 1 = 123.
    ASSERT_EQ(list.size(), 123u);
    EXPECT_EQ(list[0], "INT. HALL - DAY\tP.1");
    // Index 2 is the first repeat, after the opening HALL and YARD. Together with the prefix check
    // below, this says the heading is the same but the page is another.
    EXPECT_NE(list[2], "INT. HALL - DAY\tP.1");
    EXPECT_EQ(list[2].rfind("INT. HALL - DAY\tP.", 0), 0u);
}

TEST_F(LocationReportTest, HeadingsAreGatheredAHundredAStep)
{
    std::vector<std::string> headings(250, "INT. ROOM - DAY");
    OMNSDocument& host = OpenHeadings("Many", headings);
    OVSPText& source = *SourceOf(host).GetSPText();
    OVLocationReportPrefs prefs;
    const OVReportFactory::DocumentAndDisplay made =
        OVReportFactory::Instance()->CreateBlankTextDocument();
    ASSERT_NE(made.first, nullptr);
    OVMultiPageText& text = *made.first->GetMultiPageText();
    // Built by hand on a blank document, because the factory's run gives back only the finished
    // text and not the state between steps.
    OVLocationCountReport report("Many.ovx", &source, &text, &prefs);
    // Work is measured in characters of the source, not in headings, and position runs up to the
    // same number.
    EXPECT_EQ(report.GetWorkCount(), source.GetTextLength());
    int position = 0;
    // The result tells whether another step is needed, and position is carried from call to call
    // by reference. With 250 headings the steps end at 100, 200 and 250.
    EXPECT_TRUE(report.DoIncrementalAction(position));
    EXPECT_EQ(report.GetEntries().size(), 100u);
    // The first step wrote the title, the header and the footer.
    const std::string title = "Many -- " + LocationText(kOrvaneLocationReportNameStr) + "\r\r";
    EXPECT_EQ(AllText(text).rfind(title, 0), 0u);
    // Taken between steps: the second step must gather entries without writing to the report.
    const int afterTitle = text.GetTextLength();
    EXPECT_NE(AllText(text.GetHeaderMgr().GetHeader()).find("Many -- "), std::string::npos);
    EXPECT_TRUE(report.DoIncrementalAction(position));
    EXPECT_EQ(report.GetEntries().size(), 200u);
    EXPECT_EQ(text.GetTextLength(), afterTitle);
    // The last step takes the remaining 50 headings, writes the body and returns false.
    EXPECT_FALSE(report.DoIncrementalAction(position));
    EXPECT_EQ(report.GetEntries().size(), 250u);
    EXPECT_EQ(position, source.GetTextLength());
    // The heading at offset 0 was found.
    EXPECT_EQ(report.GetEntries().front().GetOffset(), 0);
    // All 250 equal headings end up in one line, which has the page of the first.
    EXPECT_NE(AllText(text).find("INT. ROOM - DAY (250)\tP.1"), std::string::npos);
}

TEST_F(LocationReportTest, AScriptWithoutHeadingsHasTitleHeaderAndFooterOnly)
{
    OMNSDocument& host = OpenScript("Plain.ovx", {{OVElement::kActionType, "No place at all."}});
    // The recorder has to exist before the run, since it collects the progress messages posted
    // during it.
    ReportPostRecorder posts({OVProgressMessages::kIncrementProgress});
    OVQuireDocument* made = Run(host, LocationText(kOrvaneLocationSortByLocationStr));
    ASSERT_NE(made, nullptr);
    OVMultiPageText& text = *made->GetMultiPageText();
    // The whole text is the title and its two returns; there is no group with a count of zero.
    EXPECT_EQ(AllText(text), "Plain -- " + LocationText(kOrvaneLocationReportNameStr) + "\r\r");
    EXPECT_FALSE(AllText(text.GetHeaderMgr().GetHeader()).empty());
    EXPECT_TRUE(text.GetHeaderMgr().DrawsFooter());
    // One step covers the whole text.
    EXPECT_EQ(posts.mIncrements, (std::vector<int>{SourceOf(host).GetSPText()->GetTextLength()}));
}

TEST_F(LocationReportTest, TheSheetShowsAndStoresTheChoices)
{
    OMNSDocument& host = OpenFixture();
    const OVFontTable* table = OVFontTable::Instance();
    ASSERT_NE(table, nullptr);
    // Index 1 is picked in the font list further down, so at least two fonts are needed.
    ASSERT_GT(table->GetCount(), 1);

    // Nothing stored: the second item, by location, is selected.
    OMLocationReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), host.GetWindowWidget());
    QComboBox& sorts = *sheet->GetSortBy();
    // In the order of the list box, so that an index used below can be looked up here: 1 is by
    // location, 2 most scenes, 5 by time.
    const OVStringResourceID* items[] = {
        &kOrvaneLocationSortByScriptOrderStr, &kOrvaneLocationSortByLocationStr,
        &kOrvaneLocationSortByMostScenesStr,  &kOrvaneLocationSortByFewestScenesStr,
        &kOrvaneLocationSortByIntroStr,       &kOrvaneLocationSortByTimeStr};
    ASSERT_EQ(sorts.count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sorts.itemText(i).toStdString(), LocationText(*items[i]));
    EXPECT_EQ(sorts.currentIndex(), 1);
    QComboBox& fonts = *sheet->GetSelectFont();
    ASSERT_EQ(fonts.count(), table->GetCount());

    // OK stores the choices and writes the report in a new window.
    const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
    sorts.setCurrentIndex(2);
    fonts.setCurrentIndex(1);
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    // Objects given to deleteLater are not removed by processEvents when no event loop is running,
    // so their delete events are sent by hand. Otherwise the closed sheet could still be found
    // when the next one is opened.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::vector<OMNSDocument*> made = NewDocuments(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->GetDisplayName(),
              "Locations.draft - " + LocationText(kOrvaneLocationReportNameStr));
    OVLocationReportPrefs after;
    EXPECT_EQ(after.GetSort(), LocationText(kOrvaneLocationSortByMostScenesStr));
    EXPECT_EQ(after.GetFontName(), table->GetAt(1)->mName);
    // Read after OK has stored the choices; it is the state that Cancel must leave in place.
    const std::string stored = StoredPreference(kLocationReportSectionKey);

    // The next sheet shows them; Cancel stores what it loaded.
    sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetSortBy()->currentIndex(), 2);
    EXPECT_EQ(sheet->GetSelectFont()->currentIndex(), 1);
    // Changes the list box only. If Cancel stored the sheet's present state, the comparison at the
    // end would find "by time" instead of "most scenes".
    sheet->GetSortBy()->setCurrentIndex(5);
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StoredPreference(kLocationReportSectionKey), stored);
}

TEST_F(LocationReportTest, EveryPageLabelEndsAtTheSameRightTab)
{
    OMNSDocument& host = OpenFixture();
    // One flat list and one grouped report, whose lines are built differently but must share the
    // tab.
    for (const OVStringResourceID* sort :
         {&kOrvaneLocationSortByScriptOrderStr, &kOrvaneLocationSortByLocationStr}) {
        SCOPED_TRACE(LocationText(*sort));
        OVQuireDocument* made = Run(host, LocationText(*sort));
        ASSERT_NE(made, nullptr);
        OVMultiPageText& text = *made->GetMultiPageText();
        const std::string all = AllText(text);
        // The right edge of the last character of each line's page label.
        std::vector<int> edges;
        for (std::string::size_type tab = all.find("\tP."); tab != std::string::npos;
             tab = all.find("\tP.", tab + 1)) {
            const std::string::size_type end = all.find('\r', tab);
            ASSERT_NE(end, std::string::npos);
            // The position before the return is the last character of the label, and its x plus
            // its width is the right edge. Comparing left edges would not do, as labels of
            // different width start at different places.
            const OVGenericRect<int> last =
                text.GetCharRect(OVTextPosition(static_cast<int>(end) - 1));
            edges.push_back(last.mX + last.mWidth);
        }
        // Makes sure there is something to compare: with no label found, the loop below would pass
        // without a check. The script-order list has eight labels.
        ASSERT_GE(edges.size(), 5u);
        for (std::size_t i = 1; i < edges.size(); ++i)
            EXPECT_EQ(edges[i], edges.front()) << "line " << i;
    }
}
