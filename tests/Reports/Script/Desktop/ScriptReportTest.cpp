/*
 * Runs the script report over small scripts and checks the document it makes, the stored choices
 * and the size of its steps. A test either works the sheet, with OpenSheet followed by ClickOK, or
 * hands its own preferences to the factory through Run; one drives the report object by hand.
 * Results are flattened to text and compared with golden files or short expected strings. The
 * stored preferences are shared state between the sheet and the tests, so the order of storing,
 * opening and closing matters.
 */
#include "OMScriptReportDialogController.h"
#include "OVElementList.h"
#include "OVOrvaneStrings.h"
#include "OVReportFactory.h"
#include "OVScriptReport.h"
#include "OVScriptReportPrefs.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportTestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The element names of the included rows.
OVElementList Excluding(const std::vector<std::string>& names)
{
    // A name is all that is set on these entries, so an exclusion is expected to work by element
    // name alone.
    OVElementList list;
    for (const std::string& name : names) {
        OVElement element;
        element.SetName(name);
        list.GetElements().push_back(element);
    }
    return list;
}

// The reverse of Excluding: a stored list becomes plain names in the same order, so a comparison
// also checks the order.
std::vector<std::string> Names(const OVElementList& list)
{
    std::vector<std::string> names;
    for (const OVElement& element : list.GetElements())
        names.push_back(element.GetName());
    return names;
}

} // namespace

class ScriptReportTest : public ReportTest
{
protected:
    OMScriptReportDialogController* OpenSheet(OMNSDocument& host)
    {
        SourceOf(host).RunReport(OVReportFactory::kScriptReport);
        return SheetOn<OMScriptReportDialogController>(host);
    }

    OVQuireDocument* ClickOK(OMScriptReportDialogController* sheet)
    {
        // Must be taken before the click, because the new document is found as the difference
        // between the two lists.
        const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
        QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
        QApplication::processEvents();
        // processEvents can leave deferred deletions waiting, so they are sent explicitly. Treat
        // the sheet pointer as dead from here on.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::vector<OMNSDocument*> made = NewDocuments(before);
        // An ASSERT would not compile in a function that returns a value. The failure is recorded
        // here and the caller gets null, which it has to check.
        EXPECT_EQ(made.size(), 1u);
        return made.empty()
                   ? nullptr
                   : dynamic_cast<OVQuireDocument*>(made.front()->GetOMDocument()->GetDocument());
    }

    // Goes past the sheet, straight to the factory. An empty excluded list leaves no element out.
    OVQuireDocument* Run(OMNSDocument& host, int format, const std::vector<std::string>& excluded)
    {
        OVScriptReportPrefs prefs;
        prefs.SetFormat(format);
        prefs.SetElements(Excluding(excluded));
        return OVReportFactory::Instance()->RunReport(&SourceOf(host),
                                                      OVReportFactory::kScriptReport, &prefs);
    }

    // Each paragraph of a script: its element, its scene number, its text.
    static std::string DumpScript(OVSPText& text)
    {
        std::string out;
        const int length = text.GetTextLength();
        for (int start = 0; start < length;) {
            // The end is at least one past the start, so an empty paragraph range cannot keep the
            // loop in place forever.
            const int end = std::max(text.GetParagraphRange(start).mEnd, start + 1);
            std::string line = text.GetText(OVRangeSpec(start, end), false, true);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // A paragraph without a scene number leaves nothing after the mark, as in "Dialogue #
            // | Who's there?".
            out += text.GetElementCopyAt(OVTextPosition(start)).GetName() + " #" +
                   text.GetTextData().mSceneNumberMgr.GetNumberString(0, OVTextPosition(start)) +
                   " | " + line + "\n";
            start = end;
        }
        return out;
    }
};

TEST_F(ScriptReportTest, TheSheetShowsAndStoresTheChoices)
{
    OMNSDocument& host = OpenFixture(false);
    {
        // The inner scope ends this object before the stored value is read and before the sheet
        // opens.
        OVScriptReportPrefs stored;
        stored.SetFormat(OVScriptReportPrefs::kTextFormat);
        stored.SetElements(Excluding({"Action", "Transition"}));
    }
    const std::string loaded = StoredPreference(kScriptReportSectionKey);

    OMScriptReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    QTableWidget& table = *sheet->GetElementTable();
    const OVElementList& elements = *SourceOf(host).GetSPText()->GetElementList();
    // Has to stop the test on a mismatch, since the loop below uses one row number for both the
    // table and the element list.
    ASSERT_EQ(table.rowCount(), static_cast<int>(elements.GetElements().size()));
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), "Include");
    for (int row = 0; row < table.rowCount(); ++row) {
        const std::string name = elements.GetElements()[static_cast<std::size_t>(row)].GetName();
        EXPECT_EQ(table.item(row, 0)->text().toStdString(), name);
        // The preferences hold what is left out while the boxes show what is taken in, so the two
        // stored names are the unticked rows.
        EXPECT_EQ(table.item(row, 1)->checkState() == Qt::Checked,
                  name != "Action" && name != "Transition")
            << name;
    }
    EXPECT_TRUE(sheet->GetTextRadio()->isChecked());
    EXPECT_EQ(sheet->GetIncludeAll()->text(), "Include All");
    EXPECT_EQ(sheet->GetExcludeAll()->text(), "Exclude All");

    QTest::mouseClick(sheet->GetExcludeAll(), Qt::LeftButton);
    for (int row = 0; row < table.rowCount(); ++row)
        EXPECT_EQ(table.item(row, 1)->checkState(), Qt::Unchecked);
    // This leaves Action and Transition ticked, unlike the stored choice, so a Cancel that saved
    // the table would show up below.
    QTest::mouseClick(sheet->GetIncludeAll(), Qt::LeftButton);
    for (int row = 0; row < table.rowCount(); ++row)
        EXPECT_EQ(table.item(row, 1)->checkState(), Qt::Checked);

    // Cancel stores what was loaded.
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StoredPreference(kScriptReportSectionKey), loaded);

    // OK stores every unticked element as excluded, and the format.
    sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    // A new reference is needed, as the first table belonged to the sheet that was closed.
    QTableWidget& again = *sheet->GetElementTable();
    for (int row = 0; row < again.rowCount(); ++row) {
        const std::string name = again.item(row, 0)->text().toStdString();
        // Every row is set, so the result does not depend on what the sheet loaded.
        again.item(row, 1)->setCheckState(
            name == "Scene Heading" || name == "Dialogue" ? Qt::Checked : Qt::Unchecked);
    }
    QTest::mouseClick(sheet->GetScriptRadio(), Qt::LeftButton);
    OVQuireDocument* made = ClickOK(sheet);
    ASSERT_NE(made, nullptr);
    OVScriptReportPrefs after;
    EXPECT_EQ(after.GetFormat(), OVScriptReportPrefs::kScriptFormat);
    std::vector<std::string> expected;
    for (const OVElement& element : elements.GetElements())
        if (element.GetName() != "Scene Heading" && element.GetName() != "Dialogue")
            expected.push_back(element.GetName());
    EXPECT_EQ(Names(after.GetElements()), expected);
    EXPECT_NE(StoredPreference(kScriptReportSectionKey), loaded);
    // Only the headings and the speeches, each in its element, came over.
    auto* script = dynamic_cast<OVSPDocument*>(made);
    // The script format gives a script document; the text format is checked further down to give
    // none.
    ASSERT_NE(script, nullptr);
    const std::string dump = DumpScript(*script->GetSPText());
    EXPECT_EQ(dump.find("Action #"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Dialogue # | Who's there?"), std::string::npos) << dump;
}

TEST_F(ScriptReportTest, TheFixtureInScriptAndTextFormat)
{
    OMNSDocument& host = OpenFixture(true);
    OVQuireDocument* script = Run(host, OVScriptReportPrefs::kScriptFormat, {});
    ASSERT_NE(script, nullptr);
    auto* scriptText = dynamic_cast<OVSPText*>(script->GetMultiPageText());
    ASSERT_NE(scriptText, nullptr);
    ExpectGolden(DumpScript(*scriptText) + DumpDocument(*scriptText),
                 GoldenBeside(__FILE__, "script_format.txt"));

    // Two lines of space before the headings make two empty lines; the
    // headings' capitals come out as capitals; no numbers.
    OVScript& source = *SourceOf(host).GetScript();
    for (OVElement& element : source.GetElementList().GetElements())
        if (element.GetTypeCode() == OVElement::kSceneHeadingType) {
            // These are the source's own elements, changed in place, so the script golden file has
            // to be compared before this loop.
            element.GetParagraphSpec().SetSpaceBefore(2);
            element.GetFontSpec().SetStyle(kAllCapsStyle);
        }
    source.ApplyElementStyles(true);
    OVSPText& sourceText = *SourceOf(host).GetSPText();
    const std::string all = AllText(sourceText);
    // The heading is 16 characters long in both spellings. Typing it in small letters means that
    // capitals in the report can come only from the style.
    sourceText.ReplaceText("int. attic - day",
                           OVRangeSpec(Offset(all, "INT. ATTIC"), Offset(all, "INT. ATTIC") + 16),
                           true, false);
    ASSERT_NE(AllText(sourceText).find("int. attic - day"), std::string::npos);
    OVQuireDocument* text = Run(host, OVScriptReportPrefs::kTextFormat, {});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dynamic_cast<OVSPDocument*>(text), nullptr);
    ExpectGolden(DumpDocument(*text->GetMultiPageText()),
                 GoldenBeside(__FILE__, "text_format.txt"));
}

TEST_F(ScriptReportTest, AHundredAndOneParagraphsAStep)
{
    Paragraphs paragraphs;
    for (int i = 0; i < 250; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
    OMNSDocument& host = OpenScript("Many", paragraphs);
    OVSPText& source = *SourceOf(host).GetSPText();
    const std::string all = AllText(source);
    OVScriptReportPrefs prefs;
    prefs.SetFormat(OVScriptReportPrefs::kTextFormat);
    const OVReportFactory::DocumentAndDisplay made =
        OVReportFactory::Instance()->CreateBlankTextDocument();
    ASSERT_NE(made.first, nullptr);
    // The report is stepped by hand here, writing into a blank document, because the factory call
    // would not show where a single step stops.
    OVScriptReport report("Many", &source, made.first->GetMultiPageText(), &prefs);
    // Work is counted in characters of the source, the same unit as the position.
    EXPECT_EQ(report.GetWorkCount(), source.GetTextLength());
    int position = 0;
    EXPECT_TRUE(report.DoIncrementalAction(position));
    EXPECT_EQ(position, Offset(all, "Line 101\r"));
    EXPECT_TRUE(report.DoIncrementalAction(position));
    EXPECT_EQ(position, Offset(all, "Line 202\r"));
    EXPECT_FALSE(report.DoIncrementalAction(position));
    EXPECT_EQ(position, source.GetTextLength());
}

TEST_F(ScriptReportTest, EverythingExcludedLeavesTheTitleAlone)
{
    OMNSDocument& host = OpenFixture(false);
    std::vector<std::string> all;
    for (const OVElement& element : SourceOf(host).GetSPText()->GetElementList()->GetElements())
        all.push_back(element.GetName());
    for (int format : {OVScriptReportPrefs::kScriptFormat, OVScriptReportPrefs::kTextFormat}) {
        SCOPED_TRACE(format);
        OVQuireDocument* made = Run(host, format, all);
        ASSERT_NE(made, nullptr);
        OVMultiPageText& text = *made->GetMultiPageText();
        const std::string written = AllText(text);
        // Trailing returns are cut off before comparing. For a text of nothing but returns the
        // search gives npos, and adding 1 wraps to 0, an empty string.
        EXPECT_EQ(written.substr(0, written.find_last_not_of('\r') + 1),
                  "Pilot.draft -- Script Report");
        EXPECT_TRUE(text.GetHeaderMgr().DrawsHeader());
        EXPECT_FALSE(AllText(text.GetHeaderMgr().GetHeader()).empty());
        EXPECT_FALSE(AllText(text.GetHeaderMgr().GetFooter()).empty());
    }
}

TEST_F(ScriptReportTest, DualDialogueComesOutAsParagraphsAndStaysABlockInTheScript)
{
    OMNSDocument& host = OpenFixture(false);
    OVSPText& source = *SourceOf(host).GetSPText();
    const std::string before = AllText(source);
    OVQuireDocument* made = Run(host, OVScriptReportPrefs::kTextFormat, {});
    ASSERT_NE(made, nullptr);
    // The four pieces have to follow one another as ordinary paragraphs, each ended by a return.
    EXPECT_NE(AllText(*made->GetMultiPageText()).find("MARY\rWho's there?\rJOHN\rMe.\r"),
              std::string::npos);
    EXPECT_EQ(AllText(source), before);
    // The source's main text does not show the words inside the block, so the report has to fetch
    // them from the block itself.
    EXPECT_EQ(before.find("Who's there?"), std::string::npos);
}
