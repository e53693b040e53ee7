/*
 * Runs the Save as PDF command, from the File menu or straight on the document, and checks the
 * outcome with poppler's command-line tools. Each test that runs the command first installs a
 * runner that plays the user: it notes what the panel shows, may click the title page box, then
 * types a path and confirms or cancels. The test then compares the written pages, stored
 * preferences and messages with what it expects. Noted panels and messages pile up within a test,
 * so loops over several cases clear the messages before each run.
 */
#include "LargestFittingCount.h"
#include "OMDocumentWindow.h"
#include "OMSaveScriptAsPDFDialog.h"
#include "OMSaveTextAsPDFDialog.h"
#include "OVCoreStrings.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVPreference.h"
#include "OVPrintSpec.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVUsageEvent.h"
#include "PrintDocumentTestSupport.h"
#include "SenderRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QPixmap>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

// The path goes into a shell command between single quotes: spaces in it are fine, but it must
// hold no single quote. Without a "Pages:" line, as for a file that is absent, the answer is -1,
// which equals no expected count.
int SaveAsPDFPageCount(const std::string& path)
{
    std::smatch match;
    // The match points into this string, so it has to be a named variable that outlives the
    // search.
    const std::string info = RunTool("pdfinfo '" + path + "' 2>/dev/null");
    static const std::regex pages("Pages:\\s+(\\d+)");
    return std::regex_search(info, match, pages) ? std::stoi(match[1]) : -1;
}

// The captured part stops at "pts", so the paper name that pdfinfo may add after the size does not
// disturb the comparison. Without a size line the result is an empty string.
std::string SaveAsPDFPageSize(const std::string& path)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + path + "' 2>/dev/null");
    static const std::regex size("Page size:\\s+([0-9.]+ x [0-9.]+ pts)");
    return std::regex_search(info, match, size) ? std::string(match[1]) : std::string();
}

// Both page limits are 1 and the lone dash sends the text to standard output instead of a file. A
// failed run gives empty text, so a check that some words are missing needs a page count beside
// it.
std::string SaveAsPDFFirstPageText(const std::string& path)
{
    return RunTool("pdftotext -f 1 -l 1 '" + path + "' - 2>/dev/null");
}

// The value starts as the given default, which is what comes back when GetBool leaves it
// untouched. Callers pass the opposite of what they expect, so that a preference never stored
// fails the check, except where a missing one is acceptable too.
bool StoredBool(const std::string& key, bool absent)
{
    bool value = absent;
    OVPreference().GetBool(key, value);
    return value;
}

// What one save panel showed.
struct SaveAsPDFPanelView
{
    QStringList mFilters;
    std::string mProposedName;
    // Without a box, the state, text and position below keep these defaults. The state is the one
    // found on opening, before any click by the runner.
    bool mHasBox = false;
    bool mBoxOn = false;
    QString mBoxText;
    // The box's row in the panel's grid lies below the file-type row.
    bool mBoxBelowTypes = false;
    // The panel was still open after the confirming button.
    bool mStayedOpen = false;
};

// Save as PDF through the File menu, on documents of the controller with
// their windows, printing and the PDF dialogs installed as the program
// installs them; the panel is answered through its widgets.
class SaveAsPDFDialogTest : public PrintDocumentTest
{
protected:
    void SetUp() override
    {
        if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }

    // A script saved as Pilot.ovx: a title page and three script pages.
    OMNSDocument& ThreePageScript()
    {
        OMNSDocument& host = NewScript();
        OVSPDocument& document = *Script(host).GetQuireDocument();
        // The heading and as many action lines (of 399 at most) as three
        // pages hold; pages only grow with the lines.
        const auto fill = [&document](int count) {
            // Each call replaces the whole script text, so trials do not add up: a count of 5
            // gives the heading and five action lines whatever was there before.
            std::vector<std::pair<int, std::string>> paragraphs{
                {OVElement::kSceneHeadingType, "INT. LIGHTHOUSE - NIGHT"}};
            for (int line = 1; line <= count; ++line)
                paragraphs.emplace_back(OVElement::kActionType,
                                        "The keeper climbs, step " + std::to_string(line) + ".");
            SetParagraphs(*document.GetScript(), paragraphs);
            return document.GetSPText()->GetPageCount(true);
        };
        constexpr int kMostLines = 399;
        // The search needs a condition that holds up to some count and fails beyond it, which "at
        // most three pages" does as lines are added.
        const int fits =
            LargestFittingCount(kMostLines, [&fill](int count) { return fill(count) <= 3; });
        // The last count tried by the search need not be the one it returns, so the text is set
        // once more to the fitting count.
        fill(fits);
        // "At most three" would also hold for a shorter script; this makes sure that the pages are
        // exactly three, on which the page counts in the tests rest.
        EXPECT_EQ(document.GetSPText()->GetPageCount(true), 3);
        SetText(*document.GetTitlePage(), "THE KEEPER\r");
        // Saving gives the script the file name that the panel proposes and the folder it starts
        // in, and the tests that look for unwanted edits begin from a saved document.
        EXPECT_TRUE(host.SaveToURL(mFolder / "Pilot.ovx", kNativeDocumentType,
                                   OMNSDocument::SaveOperation::kSaveAs));
        return host;
    }

    // The next panel: what it shows is kept; the box is clicked when asked;
    // then the path is typed and the panel confirmed (an empty path
    // cancels).
    void AnswerPDFPanel(const std::string& path, bool clickBox = false)
    {
        // The runner is called after this method has returned, so the path and the click choice
        // are copied into it. It stays installed until another one is set, and each run adds one
        // view.
        OMSavePanel::SetRunnerForTests([this, path, clickBox](QFileDialog& panel) {
            SaveAsPDFPanelView view;
            view.mFilters = panel.nameFilters();
            // The panel gives a full path, of which only the part after the last slash is kept:
            // "/tmp/a/Pilot" becomes "Pilot". With no selection, value(0) gives an empty string
            // instead of failing.
            view.mProposedName = panel.selectedFiles().value(0).section('/', -1).toStdString();
            auto* box = panel.findChild<QCheckBox*>(QStringLiteral("includeTitlePage"));
            view.mHasBox = box != nullptr;
            if (box) {
                view.mBoxOn = box->isChecked();
                view.mBoxText = box->text();
                view.mBoxBelowTypes = BoxRowIsBelowTypes(panel, *box);
                if (clickBox) {
                    // Shown first, so that the layout has given the box its real height before the
                    // click is placed.
                    panel.show();
                    // A checkbox reacts to clicks on its indicator and label, not on empty space
                    // beside them. Six pixels from the left edge lands on the indicator even when
                    // the box is stretched across the panel.
                    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(6, box->height() / 2));
                }
            }
            // A picture of the panel as the writer sees it, on request.
            if (qEnvironmentVariableIsSet("ORVANE_KEEP_SAVE_AS_PDF_PANEL_PNG")) {
                panel.resize(760, 480);
                panel.show();
                if (QTest::qWaitForWindowExposed(&panel))
                    panel.grab().save(qEnvironmentVariable("ORVANE_KEEP_SAVE_AS_PDF_PANEL_PNG"));
                panel.hide();
            }
            bool confirmed = false;
            if (!path.empty()) {
                // Asked whether to replace a file, the user says yes.
                panel.setOption(QFileDialog::DontConfirmOverwrite);
                panel.selectFile(QString::fromStdString(path));
                // QFileDialog makes accept protected while QDialog has it public; the call is
                // virtual, so the file panel's own checks of the name still run.
                static_cast<QDialog&>(panel).accept();
                // Accepting can return with the panel still open, for instance when the name is a
                // folder, which the panel enters instead. The result is then not Accepted, and the
                // command is told that nothing was confirmed.
                confirmed = panel.result() == QDialog::Accepted;
                view.mStayedOpen = !confirmed;
            }
            panel.hide();
            // Cancelled and refused panels are kept too, so the list's size tells how often the
            // command asked.
            mPanelsSeen.push_back(view);
            return confirmed;
        });
    }

    static bool BoxRowIsBelowTypes(QFileDialog& panel, QCheckBox& box)
    {
        auto* grid = qobject_cast<QGridLayout*>(panel.layout());
        auto* types = panel.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (!grid || !types)
            return false;
        // Minus one stands for "not found". A box that is not found can never lie below the types,
        // and the types row is checked by itself, so a missing widget gives false. Types in row 3
        // and the box in row 4 give true.
        int boxRow = -1;
        int typesRow = -1;
        for (int i = 0; i < grid->count(); ++i) {
            // Null for a grid item that is a nested layout or a spacer, hence the check before the
            // widget is asked about the box.
            QWidget* widget = grid->itemAt(i)->widget();
            int row = 0;
            int column = 0;
            int rows = 0;
            int columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            if (widget == types)
                typesRow = row;
            // The box may sit inside a container that fills the grid cell, so the row taken is
            // that of the widget holding it.
            if (widget && widget->isAncestorOf(&box))
                boxRow = row;
        }
        return typesRow >= 0 && boxRow > typesRow;
    }

    // One view for each panel run, oldest first.
    std::vector<SaveAsPDFPanelView> mPanelsSeen;
};

TEST_F(SaveAsPDFDialogTest, AScriptsPanelOffersPDFWithTheTitlePageBoxOn)
{
    OMNSDocument& host = ThreePageScript();
    // Has to exist before the command runs, or the usage event would pass unheard.
    SenderRecorder usage({kUsageEventNotification});
    const std::string pdf = mFolder / "With title page.pdf";
    AnswerPDFPanel(pdf);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    // Stops the test here if no panel came up, since the first element of an empty list must not
    // be read.
    ASSERT_EQ(mPanelsSeen.size(), 1u);
    const SaveAsPDFPanelView& view = mPanelsSeen.front();
    EXPECT_EQ(view.mFilters, QStringList{"PDF Document (*.pdf)"});
    EXPECT_EQ(view.mProposedName, "Pilot");
    EXPECT_TRUE(view.mHasBox);
    EXPECT_TRUE(view.mBoxOn);
    EXPECT_EQ(view.mBoxText, QStringLiteral("Include title page"));
    EXPECT_TRUE(view.mBoxBelowTypes);

    // One title page and three script pages.
    EXPECT_EQ(SaveAsPDFPageCount(pdf), 4);
    // US Letter in points, 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
    EXPECT_EQ(SaveAsPDFPageSize(pdf), "612 x 792 pts");
    EXPECT_NE(SaveAsPDFFirstPageText(pdf).find("THE KEEPER"), std::string::npos);
    // The format's prompt is the plain one: it shows nothing and is stored
    // as silenced at once.
    EXPECT_FALSE(StoredBool("Show Export To PDF Document", true));
    EXPECT_TRUE(StoredBool("Include title page in PDF", false));
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Save As PDF"});
    EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
    if (qEnvironmentVariableIsSet("ORVANE_KEEP_SAVE_AS_PDF"))
        QFile::copy(QString::fromStdString(pdf), qEnvironmentVariable("ORVANE_KEEP_SAVE_AS_PDF"));
}

TEST_F(SaveAsPDFDialogTest, TheBoxClickedOffLeavesTheTitlePageOutAndIsRemembered)
{
    OMNSDocument& host = ThreePageScript();
    const std::string pdf = mFolder / "Without title page.pdf";
    // The box starts on, so the one click turns it off.
    AnswerPDFPanel(pdf, true);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    EXPECT_EQ(SaveAsPDFPageCount(pdf), 3);
    EXPECT_NE(SaveAsPDFFirstPageText(pdf).find("INT. LIGHTHOUSE"), std::string::npos);
    EXPECT_FALSE(StoredBool("Include title page in PDF", true));

    // Another script's panel starts with the box off; cancelled, it writes
    // nothing and answers false.
    OMNSDocument& other = NewScript();
    AnswerPDFPanel(std::string());
    EXPECT_FALSE(Script(other).GetQuireDocument()->RunSaveAsPDF());
    ASSERT_EQ(mPanelsSeen.size(), 2u);
    EXPECT_TRUE(mPanelsSeen.back().mHasBox);
    EXPECT_FALSE(mPanelsSeen.back().mBoxOn);
    // Counts every PDF in the test's folder, so a file written by the cancelled run under some
    // other name would show up. The one expected is from the first save.
    std::size_t pdfs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder.GetPath()))
        pdfs += entry.path().extension() == ".pdf" ? 1 : 0;
    EXPECT_EQ(pdfs, 1u);
}

// A new script's title page still holds its placeholders: the box starts
// off, the PDF starts at the script, and the writer's choice for filled
// title pages stays; ticked, the placeholders print.
TEST_F(SaveAsPDFDialogTest, AnUnfilledTitlePageIsLeftOutUnlessTicked)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& document = *Script(host).GetQuireDocument();
    SetParagraphs(*document.GetScript(), {{OVElement::kSceneHeadingType, "INT. LAMP - NIGHT"}});
    // The rest of the test rests on the placeholders still being there.
    ASSERT_TRUE(document.HasUnfilledTitlePage());
    const std::string without = mFolder / "Placeholders left out.pdf";
    AnswerPDFPanel(without);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    ASSERT_EQ(mPanelsSeen.size(), 1u);
    EXPECT_FALSE(mPanelsSeen.back().mBoxOn);
    EXPECT_EQ(SaveAsPDFPageCount(without), 1);
    // Text that could not be read would pass this as well; the page count just above shows that
    // the file is there and readable.
    EXPECT_EQ(SaveAsPDFFirstPageText(without).find("Name of Project"), std::string::npos);
    // Passes when the preference is absent or stored as on. Only a stored "off" fails, which would
    // mean that the unticked box had been taken for the writer's choice.
    EXPECT_TRUE(StoredBool("Include title page in PDF", true));

    const std::string with = mFolder / "Placeholders asked for.pdf";
    // Here the box starts off, so the same click turns it on.
    AnswerPDFPanel(with, true);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    EXPECT_EQ(SaveAsPDFPageCount(with), 2);
    EXPECT_NE(SaveAsPDFFirstPageText(with).find("Name of Project"), std::string::npos);

    // Filled in, it is in by default again.
    SetText(*document.GetTitlePage(), "THE LAMP\r");
    EXPECT_FALSE(document.HasUnfilledTitlePage());
    AnswerPDFPanel(std::string());
    EXPECT_FALSE(document.RunSaveAsPDF());
    EXPECT_TRUE(mPanelsSeen.back().mBoxOn);
}

TEST_F(SaveAsPDFDialogTest, ATextDocumentGetsNoBoxAndLetterPagesWithoutAUsageEvent)
{
    OMNSDocument* host = OMNSDocument::DocumentWithBlankTextDoc(false);
    ASSERT_NE(host, nullptr);
    // The cast to a reference throws if the new document is not a text document, which ends the
    // test at once.
    auto& document = dynamic_cast<OVRTDocument&>(*host->GetOMDocument()->GetDocument());
    std::string text;
    // Eighty paragraphs, numbered 0 to 79, are to run past one page. The check below asks for two
    // pages or more and leaves the exact number open.
    for (int line = 0; line < 80; ++line)
        text += "A line of the letter, number " + std::to_string(line) + ".\r";
    SetText(*document.GetRTText(), text);
    ASSERT_DOUBLE_EQ(document.GetRTText()->GetPaperWidth(), 8.5);
    ASSERT_DOUBLE_EQ(document.GetRTText()->GetPaperHeight(), 11);
    SenderRecorder usage({kUsageEventNotification});
    const std::string pdf = mFolder / "Letter.pdf";
    AnswerPDFPanel(pdf);
    ASSERT_TRUE(ChooseFileMenuItem(host->GetWindowWidget(), 0, "saveAsPDF:"));
    ASSERT_EQ(mPanelsSeen.size(), 1u);
    EXPECT_FALSE(mPanelsSeen.front().mHasBox);
    EXPECT_EQ(mPanelsSeen.front().mFilters, QStringList{"PDF Document (*.pdf)"});
    EXPECT_GE(SaveAsPDFPageCount(pdf), 2);
    EXPECT_EQ(SaveAsPDFPageSize(pdf), "612 x 792 pts");
    EXPECT_NE(SaveAsPDFFirstPageText(pdf).find("number 0."), std::string::npos);
    EXPECT_TRUE(usage.mArguments.empty());
    EXPECT_FALSE(StoredBool("Show Export To PDF Document", true));
}

// Whatever the print dialog last chose, the PDF holds every page in order;
// afterwards the choices are back, however the run ended.
TEST_F(SaveAsPDFDialogTest, EveryPageWhateverThePrintChoicesAndTheChoicesComeBack)
{
    struct Ending
    {
        const char* mName;
        bool mCancel;
        bool mFail;
    };
    const Ending endings[] = {
        {"saved", false, false}, {"cancelled", true, false}, {"failed", false, true}};
    OMNSDocument& host = ThreePageScript();
    OVSPDocument& document = *Script(host).GetQuireDocument();
    OVPrintSpec spec = document.GetPrintSpec();
    // The panel takes a path in a folder that is gone; the export fails.
    const std::string gone = mFolder / "gone";
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.mName);
        // Choices that would each change the output if the export obeyed them: a part of the
        // pages, the reverse order, one revision set and one character's sides.
        spec.SetPageRange("2-3");
        OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
        prefs.SetPrintBackwards(true);
        prefs.SetRevisionSet(3);
        prefs.SetCharacterSides("JOHN");
        // A copy, whereas the name above refers to the shared instance, so the later comparison
        // sees whatever the export left changed there.
        const OVPrintingPrefs before = prefs;
        mDialogs.Factory().mMessages.clear();
        // The failing case writes to "gone/failed.pdf", whose folder does not exist; the other two
        // names lie in the test's folder, though the cancelled one is never typed.
        const std::string pdf =
            (ending.mFail ? gone : mFolder.GetPath()) + "/" + ending.mName + ".pdf";
        AnswerPDFPanel(ending.mCancel ? std::string() : pdf);
        const bool saved = document.RunSaveAsPDF();
        EXPECT_EQ(saved, !ending.mCancel && !ending.mFail);
        EXPECT_EQ(spec.GetPageRange(), "2-3");
        EXPECT_TRUE(prefs == before);
        if (saved) {
            // All four pages, although the range set above names two.
            EXPECT_EQ(SaveAsPDFPageCount(pdf), 4);
            // In order: the title page, then script page 1.
            EXPECT_NE(SaveAsPDFFirstPageText(pdf).find("THE KEEPER"), std::string::npos);
            const std::string second = RunTool("pdftotext -f 2 -l 2 '" + pdf + "' - 2>/dev/null");
            EXPECT_NE(second.find("INT. LIGHTHOUSE"), std::string::npos);
        } else {
            EXPECT_FALSE(PathExists(pdf));
        }
        // A failure is told once, naming the file.
        EXPECT_EQ(mDialogs.Factory().mMessages.size(), ending.mFail ? 1u : 0u);
    }
    // A failed export must not make the absent folder either.
    EXPECT_FALSE(PathExists(gone));
}

// Bad destinations: refused by the panel or reported once; the document and
// the printing preferences stay as they were.
TEST_F(SaveAsPDFDialogTest, BadDestinationsAreRefusedOrReportedOnce)
{
    OMNSDocument& host = ThreePageScript();
    OVSPDocument& document = *Script(host).GetQuireDocument();
    const std::string text = document.GetSPText()->GetText(OVDocumentRangeSpec(), false, false);
    const std::string readOnly = mFolder / "read-only";
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    ASSERT_EQ(::mkdir(readOnly.c_str(), 0500), 0);
    const std::string folder = mFolder / "Already a folder.pdf";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    struct BadDestination
    {
        std::string mPath;
        std::vector<std::string> mMessages;
        bool mRefusedByPanel;
    };
    // The panel goes into a folder typed as the name, and refuses a colon.
    std::vector<BadDestination> destinations{
        {folder, {}, true},
        {mFolder / "Act 1: Pilot.pdf", {GetResourceString(kCoreColonInFileNameStr)}, true},
        {mFolder / "gone/Pilot.pdf",
         {"Pilot.pdf could not be saved. Nothing was written."},
         false}};
    // The superuser is not held back by permission bits, so the export would succeed there; the
    // case is added for other users only.
    if (::geteuid() != 0)
        destinations.push_back({readOnly + "/Pilot.pdf",
                                {"Pilot.pdf could not be saved. Nothing was written."},
                                false});
    OVPrintingPrefs::Instance().SetRevisionSet(2);
    const OVPrintingPrefs before = OVPrintingPrefs::Instance();
    for (const BadDestination& destination : destinations) {
        SCOPED_TRACE(destination.mPath);
        mDialogs.Factory().mMessages.clear();
        // Cleared with the messages, so that the size and the first view below belong to this
        // destination alone.
        mPanelsSeen.clear();
        AnswerPDFPanel(destination.mPath);
        EXPECT_FALSE(document.RunSaveAsPDF());
        ASSERT_EQ(mPanelsSeen.size(), 1u);
        EXPECT_EQ(mPanelsSeen.front().mStayedOpen, destination.mRefusedByPanel);
        EXPECT_EQ(mDialogs.Factory().mMessages, destination.mMessages);
        EXPECT_TRUE(OVPrintingPrefs::Instance() == before);
        // Compared with the text taken before the loop, so a change left by any earlier
        // destination is noticed as well.
        EXPECT_EQ(document.GetSPText()->GetText(OVDocumentRangeSpec(), false, false), text);
        EXPECT_FALSE(host.IsDocumentEdited());
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    ::chmod(readOnly.c_str(), 0700);
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

// A PDF that cannot be written over an earlier one leaves its bytes alone.
TEST_F(SaveAsPDFDialogTest, AFailedExportLeavesTheEarlierFileAsItWas)
{
    OMNSDocument& host = ThreePageScript();
    const std::string folder = mFolder / "earlier";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string pdf = folder + "/Pilot.pdf";
    // Plain text instead of a PDF, so that even a partly written or emptied file differs from it.
    WriteWholeFile(pdf, "the earlier PDF");
    struct Failure
    {
        const char* mName;
        std::function<void()> mBefore;
        std::function<void()> mAfter;
    };
    // Each failure is a pair of steps, one that brings it about and one that undoes it, so the
    // cases do not affect each other.
    std::vector<Failure> failures{{"no PDF job", [] { OVPDFFactory::DeleteInstance(); },
                                   [] { OVPDFFactory::SetInstance(new OMPDFFactory); }}};
    if (::geteuid() != 0)
        failures.push_back({"a folder without the right to write",
                            [folder] { ::chmod(folder.c_str(), 0500); },
                            [folder] { ::chmod(folder.c_str(), 0700); }});
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.mName);
        mDialogs.Factory().mMessages.clear();
        failure.mBefore();
        AnswerPDFPanel(pdf);
        EXPECT_FALSE(Script(host).GetQuireDocument()->RunSaveAsPDF());
        // Undone before the results are checked. The check above it is an EXPECT, which lets the
        // test go on after a mismatch, so this step is still reached.
        failure.mAfter();
        EXPECT_EQ(ReadWholeFile(pdf), "the earlier PDF");
        EXPECT_EQ(mDialogs.Factory().mMessages.size(), 1u);
    }
}

TEST_F(SaveAsPDFDialogTest, WithoutAPDFJobNothingIsWrittenAndTheUserIsTold)
{
    OMNSDocument& host = ThreePageScript();
    OVPDFFactory::DeleteInstance();
    const std::string pdf = mFolder / "Pilot.pdf";
    AnswerPDFPanel(pdf);
    EXPECT_FALSE(Script(host).GetQuireDocument()->RunSaveAsPDF());
    // There is no earlier file here, so any file at this path would have come from the failed
    // export.
    EXPECT_FALSE(PathExists(pdf));
    EXPECT_EQ(mDialogs.Factory().mMessages,
              std::vector<std::string>{"Pilot.pdf could not be saved. Nothing was written."});
}

// The chosen format of both PDF dialogs is their list's first description.
TEST_F(SaveAsPDFDialogTest, TheChosenFormatIsTheFirstDescription)
{
    struct FormatList
    {
        std::vector<std::string> mDescriptions;
        std::vector<std::string> mExtensions;
        std::string mChosen;
    };
    // The second entry has no descriptions at all, and the format is then an empty string.
    const FormatList lists[] = {{{"PDF Document", "Other"}, {"pdf", "oth"}, "PDF Document"},
                                {{}, {}, ""}};
    for (const FormatList& list : lists) {
        SCOPED_TRACE(list.mChosen);
        // The dialogs are only built, never run, so the answer is the one that holds before the
        // user has chosen anything.
        OMSaveScriptAsPDFDialog script(nullptr, list.mDescriptions, list.mExtensions, "", "x", {});
        OMSaveTextAsPDFDialog text(nullptr, list.mDescriptions, list.mExtensions, "", "x", {});
        EXPECT_EQ(script.GetFileFormat(), list.mChosen);
        EXPECT_EQ(text.GetFileFormat(), list.mChosen);
    }
}

// Save as PDF and Print are sheets of the script's window: while either is
// up the window stays the writer's front document, so the navigator goes on
// showing its scenes; either holds every window, so that nothing closes the
// script under it. The PDF panel starts beside the script's file.
TEST_F(SaveAsPDFDialogTest, ThePanelsAreSheetsOfTheScriptsWindow)
{
    OMNSDocument& host = ThreePageScript();
    QWidget* window = host.GetWindowWidget();
    struct Seen
    {
        int runs = 0;
        QWidget* overWindow = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        bool windowStayedInFront = false;
    } seen;
    QString pdfFolder;
    // Serves both dialogs, since each is a QDialog. It answers false, as a user who cancels, so
    // nothing is saved or printed.
    const auto look = [&seen](QDialog& panel) {
        ++seen.runs;
        // The parent may be a widget inside the window, so its top-level window is what gets
        // compared.
        seen.overWindow = panel.parentWidget() ? panel.parentWidget()->window() : nullptr;
        seen.modality = panel.windowModality();
        // Listens before the panel is shown, because the notice would come while the panel takes
        // over the activation.
        SenderRecorder deactivated({OMDocumentWindow::kDeactivatedNotification});
        panel.show();
        QApplication::setActiveWindow(&panel);
        const bool active = QTest::qWaitForWindowActive(&panel);
        // Delivers events still waiting, so that a late deactivation notice is counted before the
        // list is looked at.
        QApplication::processEvents();
        // The panel must really have become active: one that never did would cause no notice and
        // pass for the wrong reason.
        seen.windowStayedInFront = active && deactivated.mPosts.empty();
        panel.hide();
        return false;
    };
    OMSavePanel::SetRunnerForTests([&](QFileDialog& panel) {
        // Set by the save panel alone, so the print run that follows leaves it for the check at
        // the end.
        pdfFolder = panel.directory().absolutePath();
        return look(panel);
    });
    OMPrintSession::SetDialogRunner([&](QPrintDialog& dialog) { return look(dialog); });
    const struct
    {
        int tag;
        const char* action;
    } items[] = {{0, "saveAsPDF:"}, {9, "printDocument:"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.action);
        // Starts each command from zero, so a dialog that never opens cannot pass on the values of
        // the one before.
        seen = Seen();
        // The script's window must be active first; otherwise it would have no activation to lose
        // when the panel opens.
        ASSERT_TRUE(ShowActive(*window));
        ChooseFileMenuItem(window, item.tag, item.action);
        ASSERT_EQ(seen.runs, 1);
        EXPECT_EQ(seen.overWindow, window);
        EXPECT_EQ(seen.modality, Qt::ApplicationModal);
        EXPECT_TRUE(seen.windowStayedInFront);
    }
    // The absolute path of a file's info is its folder without the file name, which is where the
    // panel should have started.
    EXPECT_EQ(pdfFolder, QFileInfo(QString::fromStdString(mFolder / "Pilot.ovx")).absolutePath());
}

} // namespace
