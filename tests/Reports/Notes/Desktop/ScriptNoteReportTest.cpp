/*
 * Checks the script note report: the order of its notes, the fields and note types that can be
 * left out, its dates, and the sheet that sets all this. Two tests call the report's static
 * ordering functions directly. The others open a script with notes, then run the report through
 * the factory for its text, or step the report object once for its list of notes. The sheet test
 * follows the choices from stored preferences into the sheet, through OK into storage and the new
 * report, and checks that Cancel leaves storage as it was.
 */
#include "OMScriptNotesDialogController.h"
#include "OMScriptNotesDialogTableViewController.h"
#include "OVFontFamilyRecord.h"
#include "OVFontTable.h"
#include "OVOrvaneStrings.h"
#include "OVReportFactory.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteReport.h"
#include "OVScriptNoteReportPrefs.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The year is fixed at 2010, so notes differ by month, day and time only. NoteTime(1, 5, 14, 30)
// is what the report prints as "Jan 05, 2010 02:30 PM".
std::int64_t NoteTime(int month, int day, int hour, int minute)
{
    using namespace boost::posix_time;
    return OVScriptNote::TimeToTicks(
        ptime(boost::gregorian::date(2010, month, day), hours(hour) + minutes(minute)));
}

// Splits at carriage returns and keeps empty lines, since the tests count them. A return at the
// very end gives one more empty line.
std::vector<std::string> NoteLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\r', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Sets the locale of the C library and of C++ for its life.
class ScopedLocale
{
public:
    // A null name asks for the current locale without changing it. The answer is copied into a
    // string because a later setlocale call may overwrite the buffer it points to.
    explicit ScopedLocale(const char* name) : mOld(std::setlocale(LC_ALL, nullptr))
    {
        // Null means that the locale is not installed; the old one then stays in force.
        mSet = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Also right when the constructor's change failed, as it then sets what is already set.
    ~ScopedLocale() { std::setlocale(LC_ALL, mOld.c_str()); }
    bool IsSet() const { return mSet; }

private:
    std::string mOld;
    bool mSet = false;
};

} // namespace

TEST(ScriptNoteReportOrder, HalvingInsertionPlacesEqualKeysItsOwnWay)
{
    // With this comparison no key is less than another, so the halving alone decides where each
    // one lands.
    const auto never = [](char, char) { return false; };
    std::vector<char> equal;
    for (char c : std::string("abcde"))
        OVScriptNoteReport::InsertByHalving(equal, c, never);
    // Each letter lands at half the length so far, rounded down: a, ba, bca, bdca, bdeca. Equal
    // keys therefore keep neither the order they came in nor its reverse, and the sort tests
    // further down leave the order within such ties open.
    EXPECT_EQ(std::string(equal.begin(), equal.end()), "bdeca");

    // With a real order the result must be sorted whatever the input: mixed, rising, falling or
    // with repeated values. The size check shows that equal values are kept, not merged.
    const auto less = [](int a, int b) { return a < b; };
    for (const std::vector<int>& given : std::vector<std::vector<int>>{
             {5, 3, 9, 1, 7}, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, {2, 8, 2, 8, 5}}) {
        std::vector<int> sorted;
        for (int value : given)
            OVScriptNoteReport::InsertByHalving(sorted, value, less);
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()))
            << ::testing::PrintToString(given);
        EXPECT_EQ(sorted.size(), given.size());
    }
}

TEST(ScriptNoteReportOrder, NumbersComeBeforeTheirText)
{
    // mLess is the expected answer for mA before mB.
    struct Case
    {
        const char* mA;
        const char* mB;
        bool mLess;
    };
    // A leading number is compared by value, so 2 comes before 10, and what follows it decides
    // between equal numbers: 12, 12a, 12b. Text without a leading number, empty or "a", comes
    // before any number here. Several pairs stand both ways round, and "7" against itself is
    // false, as a strict order requires.
    const Case cases[] = {
        {"", "1", true},      {"1", "", false},    {"2", "10", true},
        {"10", "2", false},   {"12", "12a", true}, {"12a", "12", false},
        {"12a", "12b", true}, {"a", "1", true},    {"7", "7", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OVScriptNoteReport::NumberTextLess(c.mA, c.mB), c.mLess) << c.mA << " " << c.mB;
}

// Run and RunText give the finished report, while Order stops after the first step and gives the
// notes themselves.
class ScriptNoteReportTest : public ReportTest
{
protected:
    // One row of test data, which AddNotes turns into a real note. The two times are ticks as
    // NoteTime makes them, created before modified.
    struct Note
    {
        int mId;
        std::string mName;
        std::string mType;
        // The text of the paragraph it is anchored in; empty: not anchored.
        std::string mAnchor;
        // The two times are independent: a note may be modified before it was created, as the one
        // named alarm is.
        std::int64_t mCreated;
        std::int64_t mModified;
        std::string mText;
    };

    // Notes go in by the order of the list, not by id, and for notes in one paragraph that order
    // is what the script-order sort later shows.
    static void AddNotes(OVSPText& text, const std::vector<Note>& notes)
    {
        OVScriptNoteMgr& manager = *text.GetScriptNoteMgr();
        const std::string all = AllText(text);
        for (const Note& given : notes) {
            auto note = std::make_shared<OVScriptNote>(given.mId);
            note->SetName(given.mName);
            note->SetType(given.mType);
            note->InsertText(given.mText, OVRangeSpec(0, 0), false, false);
            // The dates are set after the name, type and text, so the given values stand whatever
            // the earlier calls do to them.
            note->SetDateTime(given.mCreated);
            note->SetDateModified(given.mModified);
            // InsertNote is given no offset; the empty selection set here marks the place. Its
            // last argument says whether the note is anchored at all, so a loose note leaves the
            // selection alone.
            if (!given.mAnchor.empty())
                text.SetSelectionRange(
                    OVRangeSpec(Offset(all, given.mAnchor), Offset(all, given.mAnchor)), false);
            manager.InsertNote(given.mId, note, !given.mAnchor.empty());
        }
        // Once for the whole list, after the last note is in.
        manager.UpdateNoteIndexes();
    }

    // The script saved as an .ovx file and opened again.
    OMNSDocument& SaveAndReopen(OMNSDocument& made, const std::string& name)
    {
        const std::string path = mFolder / name;
        EXPECT_TRUE(
            made.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        // The reference made is finished with here; callers must go on with the returned document.
        made.Close();
        QApplication::processEvents();
        OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
        EXPECT_NE(reopened, nullptr);
        OVSPText& text = *SourceOf(*reopened).GetSPText();
        text.GetPageCount(true);
        // The notes were loaded anew with the file, so their indexes are brought up to date again,
        // after the paging.
        text.GetScriptNoteMgr()->UpdateNoteIndexes();
        return *reopened;
    }

    // Numbered scenes on two pages; notes of two types and none, anchored
    // (two in one paragraph, the later id first) and not.
    OMNSDocument& OpenFixture()
    {
        Paragraphs paragraphs{{OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
                              {OVElement::kActionType, "Dark in the house."},
                              {OVElement::kSceneHeadingType, "EXT. ROAD"},
                              {OVElement::kActionType, "A gate on the road."}};
        // Seventy lines of action push the last heading and its note to page 2; everything before
        // them stays on page 1.
        for (int i = 0; i < 70; ++i)
            paragraphs.emplace_back(OVElement::kActionType, "They walk on.");
        paragraphs.emplace_back(OVElement::kSceneHeadingType, "HOUSE - DAY");
        paragraphs.emplace_back(OVElement::kActionType, "The alarm rings.");
        OMNSDocument& made = OpenScript("Notes.draft.ovx", paragraphs);
        OVSPText& text = *SourceOf(made).GetSPText();
        const std::string all = AllText(text);
        // Chosen values where the order of numbers and of plain text differ: as text, 10 would
        // come before 2.
        const std::pair<const char*, const char*> numbers[] = {
            {"INT. HOUSE", "2"}, {"EXT. ROAD", "10"}, {"HOUSE - DAY", "12A"}};
        for (const auto& [heading, number] : numbers)
            text.GetTextData().mSceneNumberMgr.SetNumberString(
                0, number, OVTextPosition(Offset(all, heading)));
        // The numbers are in place before the scenes are rebuilt, and the notes are added after
        // both.
        SourceOf(made).GetScript()->RebuildScenes();
        text.GetPageCount(true);
        // Three things the sorts rely on: Research and Cast have the same creation time, Zebra
        // with id 5 is added before Budget with id 4 in the same paragraph, and alarm has no type.
        AddNotes(text, {
                           {1, "Research", "Idea", "", NoteTime(1, 5, 14, 30),
                            NoteTime(1, 6, 9, 15), "Check the archive."},
                           {5, "Zebra", "Question", "Dark in", NoteTime(3, 1, 8, 0),
                            NoteTime(3, 2, 8, 0), "Why a zebra?"},
                           {4, "Budget", "Idea", "Dark in", NoteTime(2, 1, 10, 0),
                            NoteTime(2, 9, 23, 59), "Cheaper lamps."},
                           {2, "Gate", "Question", "A gate", NoteTime(1, 20, 0, 5),
                            NoteTime(1, 21, 12, 0), "Open or shut?"},
                           {3, "alarm", "", "The alarm", NoteTime(4, 4, 16, 45),
                            NoteTime(1, 1, 1, 1), "Too loud."},
                           {6, "Cast", "Question", "", NoteTime(1, 5, 14, 30), NoteTime(5, 5, 5, 5),
                            "Who plays the guard?"},
                       });
        return SaveAndReopen(made, "Notes.draft.ovx");
    }

    // The report run through the factory with the preferences; its document.
    OVQuireDocument* Run(OMNSDocument& host, const std::string& sort,
                         const std::vector<std::string>& excludedFields = {},
                         const std::vector<std::string>& excludedItems = {})
    {
        // Both lists name what to leave out, so the empty defaults give the full report.
        OVScriptNoteReportPrefs prefs;
        prefs.SetSort(sort);
        prefs.SetExcludedFields(excludedFields);
        prefs.SetExcludedItems(excludedItems);
        OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
            &SourceOf(host), OVReportFactory::kScriptNoteReport, &prefs);
        EXPECT_NE(made, nullptr);
        return made;
    }
    std::string RunText(OMNSDocument& host, const std::string& sort,
                        const std::vector<std::string>& excludedFields = {},
                        const std::vector<std::string>& excludedItems = {})
    {
        // A failed run gives an empty text; Run has already reported the failure.
        OVQuireDocument* made = Run(host, sort, excludedFields, excludedItems);
        return made ? AllText(*made->GetMultiPageText()) : std::string();
    }

    // The notes in the order the report writes them.
    std::vector<std::shared_ptr<OVScriptNote>> Order(OMNSDocument& host, const std::string& sort)
    {
        OVScriptNoteReportPrefs prefs;
        prefs.SetSort(sort);
        const OVReportFactory::DocumentAndDisplay made =
            OVReportFactory::Instance()->CreateBlankTextDocument();
        EXPECT_NE(made.first, nullptr);
        if (!made.first)
            return {};
        // The report is built here without the factory, which would return only its document. The
        // blank document receives what the report writes and is not read.
        OVScriptNoteReport report("Notes", SourceOf(host).GetSPText(),
                                  made.first->GetMultiPageText(), &prefs);
        int position = 0;
        // One step is enough: the complete sorted list is there after the first call, although the
        // report writes a single note per step. The shared pointers keep the notes alive after the
        // report is gone.
        report.DoIncrementalAction(position);
        return report.GetNotes();
    }
    // Field is a pointer to a getter of OVScriptNote, such as GetName, so one sort can be checked
    // by whichever value shows its order.
    template <class Field>
    std::vector<std::string> OrderOf(OMNSDocument& host, const std::string& sort, Field field)
    {
        std::vector<std::string> values;
        for (const auto& note : Order(host, sort))
            values.push_back(((*note).*field)());
        return values;
    }

    // Tools > Reports > ScriptNote Report on the script's window: the sheet.
    OMScriptNotesDialogController* OpenSheet(OMNSDocument& host)
    {
        // Run without preferences, which brings up the sheet instead of a document.
        SourceOf(host).RunReport(OVReportFactory::kScriptNoteReport);
        return SheetOn<OMScriptNotesDialogController>(host);
    }
};

TEST_F(ScriptNoteReportTest, EverySortOfTheFixtureAsGoldenParagraphs)
{
    OMNSDocument& host = OpenFixture();
    // The sort names are plain text here, the same words the sheet's list box shows.
    const std::pair<const char*, const char*> cases[] = {
        {"Script Order", "script_order.txt"},
        {"Name", "name.txt"},
        {"Type", "type.txt"},
        {"Scene #", "scene.txt"},
        {"Page", "page.txt"},
        {"Date Created", "date_created.txt"},
        {"Date Modified", "date_modified.txt"},
    };
    for (const auto& [sort, golden] : cases) {
        SCOPED_TRACE(sort);
        OVQuireDocument* made = Run(host, sort);
        ASSERT_NE(made, nullptr);
        ExpectGolden(DumpDocument(*made->GetMultiPageText()), GoldenBeside(__FILE__, golden));
    }
}

TEST_F(ScriptNoteReportTest, TheOrderOfEachSort)
{
    OMNSDocument& host = OpenFixture();
    using Strings = std::vector<std::string>;
    // Names are unique in the fixture, so a list of names pins down the order completely.
    const auto name = &OVScriptNote::GetName;
    // Not anchored first, then from the top of the script.
    EXPECT_EQ(OrderOf(host, "Script Order", name),
              (Strings{"Research", "Cast", "Zebra", "Budget", "Gate", "alarm"}));
    // A sort text of no key keeps the script's order.
    EXPECT_EQ(OrderOf(host, "By Colour", name),
              (Strings{"Research", "Cast", "Zebra", "Budget", "Gate", "alarm"}));
    // Any letter case.
    EXPECT_EQ(OrderOf(host, "Name", name),
              (Strings{"alarm", "Budget", "Cast", "Gate", "Research", "Zebra"}));
    // Without a scene or a page (-1) first; 2 before 10 before 12A.
    EXPECT_EQ(OrderOf(host, "Scene #", &OVScriptNote::GetSceneNumber),
              (Strings{"", "", "2", "2", "10", "12A"}));
    // Page labels instead of names, because three notes share page 1 and their order among
    // themselves is left open.
    EXPECT_EQ(OrderOf(host, "Page", &OVScriptNote::GetPageLabel),
              (Strings{"", "", "1", "1", "1", "2"}));
    // alarm leads with January 1, although it was created last of all.
    EXPECT_EQ(OrderOf(host, "Date Modified", name),
              (Strings{"alarm", "Research", "Gate", "Budget", "Zebra", "Cast"}));
    const Strings created = OrderOf(host, "Date Created", name);
    // Guards the step of two past the beginning below.
    ASSERT_EQ(created.size(), 6u);
    // The first two places belong to Research and Cast, created at the same minute; the check
    // starts after them. The rest follow by date: January 20, February 1, March 1, April 4.
    EXPECT_EQ(Strings(created.begin() + 2, created.end()),
              (Strings{"Gate", "Budget", "Zebra", "alarm"}));
    // Only the types are compared, since notes of one type tie. The empty type comes first.
    const Strings types = OrderOf(host, "Type", &OVScriptNote::GetType);
    EXPECT_EQ(types, (Strings{"", "Idea", "Idea", "Question", "Question", "Question"}));

    // In one paragraph the notes follow its run, whatever their ids.
    OMNSDocument& unsaved = OpenScript(
        "Run.ovx", {{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kActionType, "Line."}});
    // Id 31 is inserted before 30 in the same paragraph, so an order by id would show as Earlier
    // before Later.
    AddNotes(*SourceOf(unsaved).GetSPText(), {{31, "Later", "", "Line.", 0, 0, ""},
                                              {30, "Earlier", "", "Line.", 0, 0, ""},
                                              {32, "Loose", "", "", 0, 0, ""}});
    // An id in the run without a note is passed over.
    OVSPText& unsavedText = *SourceOf(unsaved).GetSPText();
    unsavedText.GetScriptNoteMgr()->AnchorNoteIdAt(99, Offset(AllText(unsavedText), "Line."));
    // Three names, not four: the anchored id 99 adds no entry. The loose note comes first although
    // it was added last.
    EXPECT_EQ(OrderOf(unsaved, "Script Order", name), (Strings{"Loose", "Later", "Earlier"}));
}

TEST_F(ScriptNoteReportTest, OneNoteAStepAndNoNotesNoBody)
{
    OMNSDocument& host = OpenFixture();
    // Must be in place before the run to catch its messages.
    ReportPostRecorder posts({OVProgressMessages::kIncrementProgress});
    RunText(host, "Script Order");
    // Progress is counted in notes: six steps of 1. The round brackets matter, as braces would
    // make a list of the two values 6 and 1.
    EXPECT_EQ(posts.mIncrements, (std::vector<int>(6, 1)));

    // Has a scene but no notes, so the report consists of its title, header and footer.
    OMNSDocument& empty = OpenScript("Empty.ovx", {{OVElement::kSceneHeadingType, "INT. A"},
                                                   {OVElement::kActionType, "No notes."}});
    OVQuireDocument* made = Run(empty, "Script Order");
    ASSERT_NE(made, nullptr);
    OVMultiPageText& text = *made->GetMultiPageText();
    EXPECT_EQ(AllText(text),
              "Empty" + GetResourceString(kOrvaneScriptNoteReportTitleSuffixStr) + "\r\r");
    EXPECT_FALSE(AllText(text.GetHeaderMgr().GetHeader()).empty());
    EXPECT_TRUE(text.GetHeaderMgr().DrawsFooter());
}

TEST_F(ScriptNoteReportTest, ExcludedFieldsAndTypes)
{
    OMNSDocument& host = OpenFixture();
    // mFields and mItems are what is left out; mLines is only the beginning of the expected
    // report, not all of it.
    struct Case
    {
        std::vector<std::string> mFields;
        std::vector<std::string> mItems;
        // The lines of the first notes after the title and its empty line.
        std::vector<std::string> mLines;
    };
    // The two spaces after "Created:" bring the label to ten characters, the same as "Modified: ",
    // so the dates line up by count of characters.
    const std::string created = "Created:  Jan 05, 2010 02:30 PM";
    const std::string modified = "Modified: Jan 06, 2010 09:15 AM";
    // In script order the loose notes come first, so Research leads unless its type is left out.
    // In the last case "Idea" removes Research and Budget, and "None" removes alarm, which has no
    // type; Cast, Zebra and Gate remain, and with the text and dates gone they follow each other
    // without empty lines.
    const std::vector<Case> cases{
        // Everything: the unanchored note has no scene and no page.
        {{}, {}, {"", "Research - Idea\t", "", created, modified, "", "Check the archive.", ""}},
        // No type: no " - " either.
        {{"Type"}, {}, {"", "Research\t", "", created, modified, "", "Check the archive.", ""}},
        // Nothing of the first line: its end goes too.
        {{"Name", "Type", "Scene #", "Page"},
         {},
         {"", "", created, modified, "",
          "Check the"
          " archive.",
          ""}},
        // No dates: the first line ends with the note text's first return.
        {{"Date Created", "Date Modified"},
         {},
         {"", "Research - Idea\t", "", "Check the archive.", ""}},
        // Idea and the notes without a type left out: Cast comes first.
        {{"Note Text", "Date Created", "Date Modified"},
         {"Idea", "None"},
         {"", "Cast - Question\t", "Zebra - Question\tScene 2 Pg 1",
          "Gate - Question\tScene 10 Pg 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.mFields) + ::testing::PrintToString(c.mItems));
        std::vector<std::string> lines =
            NoteLines(RunText(host, "Script Order", c.mFields, c.mItems));
        // Enough lines for the title, its empty line and the expected beginning, so the erase
        // stays in range and the resize only ever shortens.
        ASSERT_GE(lines.size(), 2 + c.mLines.size());
        lines.erase(lines.begin(), lines.begin() + 2);
        // Cuts the report to the length of the expected beginning before the two are compared.
        lines.resize(c.mLines.size());
        EXPECT_EQ(lines, c.mLines);
    }

    // A note of no name and no type: no " - ".
    OMNSDocument& bare = OpenScript(
        "Bare.ovx", {{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kActionType, "Line."}});
    // Anchored in a scene that was given no number, unlike those of the fixture.
    AddNotes(*SourceOf(bare).GetSPText(),
             {{9, "", "", "Line.", NoteTime(1, 5, 14, 30), NoteTime(1, 5, 14, 30), "Bare."}});
    const std::vector<std::string> lines = NoteLines(RunText(bare, "Script Order"));
    // Index 3 is read next: the title, two empty lines, then the first line of the note.
    ASSERT_GT(lines.size(), 3u);
    // The tab stays even with nothing before it. Without a scene number the word Scene is missing
    // too, but the space before Pg remains.
    EXPECT_EQ(lines[3], "\t Pg 1");
}

TEST_F(ScriptNoteReportTest, DatesReadTheSameUnderAGermanLocale)
{
    OMNSDocument& host = OpenFixture();
    // Set after the script is open, so only the report run and the checks are under the German
    // locale. The destructor restores the old one, also when the test is skipped.
    const ScopedLocale german("de_DE.UTF-8");
    if (!german.IsSet())
        GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    // Month names and the AM and PM marks are what date formatting usually takes from the locale;
    // both must come out in English here.
    const std::vector<std::string> lines = NoteLines(RunText(host, "Script Order"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Created:  Jan 05, 2010 02:30 PM"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Modified: Feb 09, 2010 11:59 PM"),
              lines.end());
}

TEST_F(ScriptNoteReportTest, TheSheetShowsAndStoresTheChoices)
{
    OMNSDocument& host = OpenFixture();
    {
        // The inner block ends this object's life before the sheet is opened, so the sheet can get
        // the values only from storage.
        OVScriptNoteReportPrefs stored;
        // Names no longer there, out of order and twice.
        stored.SetExcludedItems({"Gone", "Question", "Question"});
        stored.SetExcludedFields({"Colour", "Page", "Name", "Page"});
        stored.SetSort("Page");
    }
    OMScriptNotesDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), host.GetWindowWidget());

    // The script's types, ticked unless excluded.
    OMScriptNotesDialogTableViewController& types = *sheet->GetElementListController();
    // The table must show the script's own types in this order. The stored name "Gone" is not
    // among them and adds no row.
    const std::vector<std::string> known =
        SourceOf(host).GetSPText()->GetScriptNoteMgr()->GetNoteTypes();
    ASSERT_EQ(types.rowCount(), static_cast<int>(known.size()));
    // A value of -1 means the type was not found; the checks after the loop stop the test before
    // such a row is used.
    int question = -1;
    int idea = -1;
    for (int row = 0; row < types.rowCount(); ++row) {
        const std::string type =
            types.data(types.index(row, 1), Qt::DisplayRole).toString().toStdString();
        EXPECT_EQ(type, known[static_cast<std::size_t>(row)]);
        question = type == "Question" ? row : question;
        idea = type == "Idea" ? row : idea;
        // Column 0 holds the tick and column 1 the name. A tick means that the type is in the
        // report, while the preferences store the opposite, what is left out.
        EXPECT_EQ(types.data(types.index(row, 0), Qt::CheckStateRole).toInt(),
                  type == "Question" ? Qt::Unchecked : Qt::Checked)
            << type;
    }
    ASSERT_GE(question, 0);
    ASSERT_GE(idea, 0);

    // The position in this list is also the index of the check box: 0 is Name, 1 Type, 3 Page, 6
    // Note Text.
    const std::vector<std::string> fields{"Name",         "Type",          "Scene #",  "Page",
                                          "Date Created", "Date Modified", "Note Text"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QCheckBox* box = sheet->GetFieldCheckBoxes()[i];
        EXPECT_EQ(box->text().toStdString(), fields[i]);
        // "Colour" names no field and matches no box, and "Page" being stored twice makes no
        // difference.
        EXPECT_EQ(box->isChecked(), fields[i] != "Name" && fields[i] != "Page") << fields[i];
    }
    QComboBox& sorts = *sheet->GetSortScriptNotes();
    // Not the numbering of the fields: Script Order comes first here, so Name is 1 and Page is 4.
    const std::vector<std::string> items{"Script Order", "Name",         "Type",         "Scene #",
                                         "Page",         "Date Created", "Date Modified"};
    ASSERT_EQ(sorts.count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(sorts.itemText(i).toStdString(), items[static_cast<std::size_t>(i)]);
    EXPECT_EQ(sorts.currentText(), "Page");

    // Tick Question through the table's box, untick Idea, the text and the
    // type; sort by name.
    QTableView& table = *sheet->GetElementListTableView();
    // The table has to be shown and laid out before visualRect can give a place to click.
    sheet->show();
    QApplication::processEvents();
    const QRect questionBox = table.visualRect(types.index(question, 0));
    // Mouse events of a table belong to its viewport, and visualRect uses the viewport's
    // coordinates as well.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, questionBox.center());
    EXPECT_EQ(types.data(types.index(question, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    types.setData(types.index(idea, 0), Qt::Unchecked, Qt::CheckStateRole);
    // A row past the list changes nothing.
    EXPECT_FALSE(
        types.setData(types.index(types.rowCount(), 0), Qt::Unchecked, Qt::CheckStateRole));
    // The space key flips each box. Note Text and Type were ticked and become unticked, while Name
    // was excluded in storage and becomes ticked. Page is not touched and stays left out.
    for (int box : {6, 1, 0})
        QTest::keyClick(sheet->GetFieldCheckBoxes()[static_cast<std::size_t>(box)], Qt::Key_Space);
    sorts.setCurrentIndex(1);

    // Taken before the click, so that the report's document is the only one not in the list.
    const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents leaves delete events pending when no event loop runs, so they are sent here;
    // the old sheet is then gone before OpenSheet looks for a new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::vector<OMNSDocument*> made = NewDocuments(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->GetDisplayName(),
              "Notes.draft - " + GetResourceString(kOrvaneScriptNoteReportNameStr));
    OVScriptNoteReportPrefs after;
    // Question was ticked again, and "Gone" is dropped from storage because the sheet has no row
    // for it.
    EXPECT_EQ(after.GetExcludedItems(), (std::vector<std::string>{"Idea"}));
    // Written in the order of the check boxes, each name once. "Colour" is gone and the doubled
    // "Page" is single now.
    EXPECT_EQ(after.GetExcludedFields(), (std::vector<std::string>{"Type", "Page", "Note Text"}));
    EXPECT_EQ(after.GetSort(), "Name");
    // The report followed the sheet: no Idea notes, no types, sorted by name.
    auto* quire = dynamic_cast<OVQuireDocument*>(made.front()->GetOMDocument()->GetDocument());
    ASSERT_NE(quire, nullptr);
    const std::string report = AllText(*quire->GetMultiPageText());
    // Budget and Research are the two Idea notes of the fixture.
    EXPECT_EQ(report.find("Budget"), std::string::npos);
    EXPECT_EQ(report.find("Research"), std::string::npos);
    // The separator between a name and its type is found nowhere, as the types are left out.
    EXPECT_EQ(report.find(" - "), std::string::npos);
    // With letter case counted, alarm would come after the capitalised names. A missing alarm
    // fails as well, because npos is larger than any position.
    EXPECT_LT(report.find("alarm"), report.find("Cast"));
    EXPECT_LT(report.find("Gate"), report.find("Zebra"));

    // Cancel stores what the sheet loaded.
    const std::string stored = StoredPreference(kScriptNoteReportSectionKey);
    sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    // Picks Page in this sheet only; storage still says Name, and Cancel must keep it so.
    sheet->GetSortScriptNotes()->setCurrentIndex(4);
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StoredPreference(kScriptNoteReportSectionKey), stored);
}
