/*
 * Exports one prepared script as PDF through the print panel, the Save as PDF command and the
 * export objects, then examines the files with poppler's tools for page count, paper size, text
 * and rendered pixels. The fixture is written to disk before a test runs and opened again by the
 * test, so what reaches the PDF has been through a save and a load. The page where a long speech
 * breaks is measured while the fixture is built and kept for the tests that look around the break.
 * A title page shifts the file's page numbers by one against the script's, which the page
 * arithmetic has to follow. Refused exports are judged by the exception, the message shown and
 * what is left on disk.
 */
#include "OMMoreContinuedDialog.h"
#include "OMMoreContinuedOptions.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVLockedPageMgr.h"
#include "OVMoreContinued.h"
#include "OVPDFExportException.h"
#include "OVPageRangeSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVPrintSpec.h"
#include "OVRTText.h"
#include "OVRevisionMgr.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"
#include "PrintDocumentTestSupport.h"
#include "StFileCallFaults.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// The pages with the second set's text show that set: index 1; others
// none.
class PDFRevisionIndexer : public OVPageRevisionIndexer
{
public:
    // The indexer is installed for as long as the object lives, so a test keeps it as a local that
    // outlasts the export.
    PDFRevisionIndexer() { Install(this); }
    ~PDFRevisionIndexer() override { Install(nullptr); }
    std::int32_t GetPageRevisionIndex(OVSPText& text, std::int32_t page) override
    {
        // Asks about the same 2 that WriteFixture passes to MarkRevision.
        return text.PageHasRevision(page, 2) ? 1 : -1;
    }
};

// Gives -1 when pdfinfo reports no page count, for instance because the file is missing, so a
// comparison with a real count fails instead of throwing.
int PDFPageCount(const std::string& path)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + path + "'");
    static const std::regex pages("Pages:\\s+(\\d+)");
    return std::regex_search(info, match, pages) ? std::stoi(match[1]) : -1;
}

// The capture stops at "pts", which leaves out a paper name that pdfinfo may add after it. Without
// a match the result is empty.
std::string PDFPageSize(const std::string& path)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + path + "'");
    static const std::regex size("Page size:\\s+([0-9.]+ x [0-9.]+ pts)");
    return std::regex_search(info, match, size) ? std::string(match[1]) : std::string();
}

// Pages count from 1, as poppler does. The -layout option keeps words that share a line together,
// which the searches for a cue with its CONT'D text depend on.
std::string PDFPageText(const std::string& path, int page)
{
    const std::string n = std::to_string(page);
    return RunTool("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' -");
}

} // namespace

// A twelve-page script saved by the program and opened again through the
// document road: numbered scenes with a 2A, a speech broken across a page,
// a locked A-page, two revision sets, a title page and a watermark.
class PrintPDFTest : public PrintDocumentTest
{
protected:
    // Skipping here leaves SetUp before the fixture is written, and googletest then does not run
    // the test body.
    void SetUp() override
    {
        if (!HasTool("pdfinfo") || !HasTool("pdftotext") || !HasTool("pdftoppm"))
            GTEST_SKIP() << "poppler's tools are not installed";
        mFixture = mFolder / "Fixture.ovx";
        WriteFixture();
    }

    // Builds the script, finds a layout that breaks the speech, adds numbers, revisions, watermark
    // and title page, then saves and closes. The layout comes first because the later steps use
    // offsets and pages that are valid for the final paragraphs alone.
    void WriteFixture()
    {
        OMNSDocument& host = NewScript();
        OVSPDocument& document = *Script(host).GetQuireDocument();
        OVScript& script = *document.GetScript();
        OVSPText& text = *document.GetSPText();
        std::vector<std::pair<int, std::string>> paragraphs;
        std::vector<std::int32_t> headings;
        std::int32_t speechStart = 0;
        // Offsets of the cue's first character and the speech's last one, kept from the latest
        // attempt.
        std::int32_t speechEnd = 0;
        // The speech is moved down scene 2 until a page break falls in it.
        for (int before = 10; before < 40; ++before) {
            paragraphs.clear();
            headings.clear();
            std::int32_t offset = 0;
            // Tracks where each paragraph will start in the script's text. The extra one is the
            // paragraph mark: "JOHN" has 4 characters and moves the offset by 5.
            auto add = [&](int type, const std::string& line) {
                if (type == OVElement::kSceneHeadingType)
                    headings.push_back(offset);
                paragraphs.emplace_back(type, line);
                offset += static_cast<std::int32_t>(line.size()) + 1;
            };
            for (int scene = 1; scene <= 10; ++scene) {
                add(OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(scene) + " - DAY");
                // Scene 2 alone varies in length, from 10 to 39 action lines, which pushes the
                // speech down one line at a time.
                const int lines = scene == 2 ? before : 30;
                for (int line = 0; line < lines; ++line)
                    add(OVElement::kActionType,
                        "Scene " + std::to_string(scene) + " action " + std::to_string(line) + ".");
                if (scene == 2) {
                    speechStart = offset;
                    add(OVElement::kCharacterType, "JOHN");
                    std::string speech;
                    for (int i = 0; i < 60; ++i)
                        speech += "words " + std::to_string(i) + " ";
                    add(OVElement::kDialogueType, speech + "end of speech.");
                    // The offset already stands past the paragraph mark, so one back is the mark
                    // and two back is the speech's final full stop.
                    speechEnd = offset - 2;
                }
            }
            // The paragraphs have to be in the script before its pages can be asked about.
            SetParagraphs(script, paragraphs);
            if (text.GetPageOfOffset(OVTextPosition(speechStart), true) !=
                text.GetPageOfOffset(OVTextPosition(speechEnd), true))
                break;
        }
        // This is a page index from 0. Read as a page number from 1, the same value names the page
        // before: with index 3 the speech ends on page 4 and its first part is on page 3.
        mSpeechPage = text.GetPageOfOffset(OVTextPosition(speechEnd), true);
        // One entry for each of the ten headings, in order. The 2A in third place shifts the rest,
        // so ROOM 3 is numbered 2A and ROOM 4 is numbered 3.
        const char* const numbers[] = {"1", "2", "2A", "3", "4", "5", "6", "7", "8", "9"};
        for (std::size_t i = 0; i < headings.size(); ++i)
            text.GetTextData().mSceneNumberMgr.SetNumberString(0, numbers[i],
                                                               OVTextPosition(headings[i]));
        script.RebuildScenes();
        mPages = text.GetPageCount(true);
        OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
        std::vector<OVRevisionObject> sets(2);
        sets[0].SetName("Blue");
        sets[0].SetID(1);
        sets[0].SetPageColor(kRevisionBlue);
        sets[1].SetName("Pink");
        sets[1].SetID(2);
        sets[1].SetPageColor(kRevisionPink);
        revisions.GetRevisions() = sets;
        revisions.SetShowRevisionPageColor(true);
        // Index 4 is the fifth page. With a title page in front it is the sixth page of the file,
        // which the colour test renders.
        const std::int32_t fifth = text.GetRange(OVPageRangeSpec(4)).mStart;
        // The marked range starts one character into the page and stays short, so that no other
        // page carries the second set.
        text.MarkRevision(2, OVRangeSpec(fifth + 1, fifth + 8));
        text.SetWatermark("DRAFT", false);
        SetText(*document.GetTitlePage(), "THE FIXTURE\r");
        document.SetDirty(true);
        // A fatal failure here returns from this helper, and googletest then leaves out the test
        // body. Such assertions need a function returning void.
        ASSERT_TRUE(
            host.SaveToURL(mFixture, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        host.Close();
    }

    // Returns the host, so it cannot use a fatal assertion; callers check the pointer themselves
    // before they go on.
    OMNSDocument* OpenFixture()
    {
        OMNSDocument* host = OMDocumentController::Instance()->OpenDocument(mFixture);
        EXPECT_NE(host, nullptr);
        return host;
    }

    static OVSPDocument& Document(OMNSDocument& host) { return *Script(host).GetQuireDocument(); }

    std::string mFixture;
    int mPages = 0;
    // The page where the broken speech goes on.
    int mSpeechPage = 0;
};

// Prints and saves the same script and compares both files with the layout and with each other.
TEST_F(PrintPDFTest, PrintToAFileAndSaveAsPDFGivePageViewsPages)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    OVSPText& text = *Document(*host).GetSPText();
    const int pages = text.GetPageCount(true);
    ASSERT_GE(pages, 10);
    // Printing follows this preference and starts with script page 1, while the Save as PDF
    // command below still puts the title page in front.
    OVPrintingPrefs::Instance().SetTitlePage(false);
    OVPrintingPrefs::Instance().Save();

    const std::string printed = mFolder / "printed.pdf";
    // The answer is set before the menu item is chosen, because the panel comes up while the
    // command runs.
    AnswerPrintPanel(true, printed);
    ASSERT_TRUE(ChooseFileMenuItem(host->GetWindowWidget(), 9, "printDocument:"));
    EXPECT_EQ(PDFPageCount(printed), pages);
    // US Letter at 72 points to the inch: 8.5 x 72 is 612 and 11 x 72 is 792.
    EXPECT_EQ(PDFPageSize(printed), "612 x 792 pts");

    const std::string saved = mFolder / "saved.pdf";
    AnswerSavePanel(saved);
    ASSERT_TRUE(ChooseFileMenuItem(host->GetWindowWidget(), 0, "saveAsPDF:"));
    // The title page comes first.
    EXPECT_EQ(PDFPageCount(saved), pages + 1);
    EXPECT_EQ(PDFPageSize(saved), "612 x 792 pts");
    EXPECT_EQ(mSavePanelFilters.size(), 1);
    // Takes the part after the last slash. Without a slash rfind gives npos, and adding one wraps
    // to 0, which keeps the whole name.
    EXPECT_EQ(mProposedName.substr(mProposedName.rfind('/') + 1), "Fixture");
    EXPECT_NE(PDFPageText(saved, 1).find("THE FIXTURE"), std::string::npos);

    // Page N of the file holds page N's text, as page view lays it out.
    for (int page : {0, 2, pages - 1}) {
        SCOPED_TRACE(page);
        const std::int32_t start = text.GetRange(OVPageRangeSpec(page)).mStart;
        // The minus one leaves out the paragraph mark, which the extracted text would not hold in
        // that form.
        const std::string first =
            text.GetText(OVRangeSpec(start, text.GetParagraphRange(start).mEnd - 1), false, true);
        // At most twenty characters are searched for; a shorter paragraph such as "INT. ROOM 1 -
        // DAY", with 17, is searched whole.
        EXPECT_NE(PDFPageText(printed, page + 1).find(first.substr(0, 20)), std::string::npos)
            << first;
        // One more for counting from 1 and one more for the title page: index 0 is page 2 of this
        // file.
        EXPECT_NE(PDFPageText(saved, page + 2).find(first.substr(0, 20)), std::string::npos);
    }
    // The broken speech: MORE at the foot of its first page, the cue again
    // with CONT'D at the head of the next, whose header shows its number.
    ASSERT_GE(mSpeechPage, 1);
    // mSpeechPage counts from 0, so used as a page number it names the page where the speech
    // begins, and one more is where it goes on.
    const std::string before = PDFPageText(printed, mSpeechPage);
    const std::string after = PDFPageText(printed, mSpeechPage + 1);
    EXPECT_NE(before.find("(MORE)"), std::string::npos) << before;
    EXPECT_NE(after.find("JOHN (CONT'D)"), std::string::npos) << after;
    EXPECT_NE(after.find(std::to_string(mSpeechPage + 1) + "."), std::string::npos) << after;
    // The same script page, one later in the file with a title page, has to read the same
    // throughout.
    EXPECT_EQ(PDFPageText(saved, mSpeechPage + 2), after);
    EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
}

TEST_F(PrintPDFTest, ARevisedPageTakesItsColourAndTheWatermarkShowsGreyInTheFile)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    // In place before the export, which is when the page colours are asked for.
    PDFRevisionIndexer indexer;
    const std::string saved = mFolder / "colours.pdf";
    AnswerSavePanel(saved);
    ASSERT_TRUE(ChooseFileMenuItem(host->GetWindowWidget(), 0, "saveAsPDF:"));
    // The fifth script page holds the pink set's text; the file's sixth.
    RunTool("pdftoppm -r 36 -png -f 5 -l 6 '" + saved + "' '" + std::string(mFolder / "page") +
            "'");
    // pdftoppm pads the number to the width of the file's page count, so these names hold while
    // the file has 10 to 99 pages.
    const QImage plain(QString::fromStdString(mFolder / "page-05.png"));
    const QImage revised(QString::fromStdString(mFolder / "page-06.png"));
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(revised.isNull());
    // At 36 dots per inch a point is half a pixel: 612 x 792 points give 306 x 396.
    EXPECT_EQ(revised.size(), QSize(306, 396));
    // A pixel near the corner lies in the margin, where the page colour shows without text over
    // it.
    EXPECT_EQ(plain.pixel(3, 3), qRgb(255, 255, 255));
    const QColor pink(revised.pixel(3, 3));
    const OVColor expected = kRevisionPink;
    // Dividing by 257 brings a 16-bit component to 8 bits, as 65535 / 257 is 255. The 2 allows for
    // rounding.
    EXPECT_NEAR(pink.red(), expected.GetRed() / 257, 2);
    EXPECT_NEAR(pink.green(), expected.GetGreen() / 257, 2);
    EXPECT_NEAR(pink.blue(), expected.GetBlue() / 257, 2);
    // The watermark's light grey along the diagonal, where no text is.
    int grey = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QColor pixel(plain.pixel(x, y));
            // Equal components from 234 to 240 count as the watermark's grey; white at 255 and
            // black text fall outside.
            if (pixel.red() == pixel.green() && pixel.green() == pixel.blue() &&
                std::abs(pixel.red() - 237) <= 3)
                ++grey;
        }
    EXPECT_GT(grey, 300);
    // Keeps the rendered page for a look by eye when the variable names a path. QFile::copy does
    // not overwrite a file that is already there.
    if (qEnvironmentVariableIsSet("ORVANE_KEEP_PRINT_PNG"))
        QFile::copy(QString::fromStdString(mFolder / "page-06.png"),
                    qEnvironmentVariable("ORVANE_KEEP_PRINT_PNG"));
}

// Choices left over from printing must neither narrow the Save as PDF command nor be changed by
// it, while the export format does follow them.
TEST_F(PrintPDFTest, SaveAsPDFWritesEveryPageWhateverTheLastPrintChoseAndLeavesItSo)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    OVSPDocument& document = Document(*host);
    const int pages = document.GetSPText()->GetPageCount(true);
    OVPrintSpec spec = document.GetPrintSpec();
    // The last export in this test counts on this range.
    spec.SetPageRange("2-3");
    OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    prefs.SetRevisionSet(2);
    prefs.SetWhichPages(1);
    prefs.SetCharacterSides("JOHN");
    // A copy by value, so that it keeps the choices as they were before the command.
    const OVPrintingPrefs before = prefs;
    const std::string saved = mFolder / "all.pdf";
    AnswerSavePanel(saved);
    ASSERT_TRUE(ChooseFileMenuItem(host->GetWindowWidget(), 0, "saveAsPDF:"));
    EXPECT_EQ(PDFPageCount(saved), pages + 1);
    EXPECT_EQ(spec.GetPageRange(), "2-3");
    EXPECT_TRUE(prefs == before);
    // The export format of the Save As list takes the stored choices.
    const std::optional<OVSaveAsFormat> format = OVSPDocumentHandoffs::CreatePDFFormat(document);
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->GetExtension(), "pdf");
    EXPECT_EQ(format->GetDescription(), "PDF Document");
    // Nothing of the range is revised: no page, no file, and the user is
    // told.
    const std::string narrowed = mFolder / "narrowed.pdf";
    // The second set was marked on the fifth page alone, so pages 2 to 3 hold none of it.
    EXPECT_THROW(format->Save(&document, OVFileSpec(narrowed), false), OVPDFExportException);
    EXPECT_FALSE(PathExists(narrowed));
    EXPECT_EQ(mDialogs.Factory().mMessages,
              std::vector<std::string>{"narrowed.pdf could not be saved. Nothing was written."});
    // The odd position of pages 2 and 3 is page 3; no title page.
    prefs.SetRevisionSet(0);
    prefs.SetCharacterSides("");
    // The format made earlier is used again and gives another result, so the preferences are read
    // at the save and not when the format is created. The choice of SetWhichPages(1) still holds.
    format->Save(&document, OVFileSpec(narrowed), false);
    EXPECT_EQ(PDFPageCount(narrowed), 1);
    EXPECT_NE(PDFPageText(narrowed, 1).find("3."), std::string::npos);
}

// In points, 8.26 x 72 is 594.72 and 11.69 x 72 is 841.68; the file is expected to carry them
// rounded to 595 x 842.
TEST_F(PrintPDFTest, APaperOfA4GivesA4Pages)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    Document(*host).GetSPText()->SetPaperSize(8.26, 11.69);
    const std::string saved = mFolder / "a4.pdf";
    AnswerSavePanel(saved);
    ASSERT_TRUE(ChooseFileMenuItem(host->GetWindowWidget(), 0, "saveAsPDF:"));
    EXPECT_EQ(PDFPageSize(saved), "595 x 842 pts");
}

TEST_F(PrintPDFTest, AFolderThatCannotBeWrittenFailsWithTheSaveMessageAndNoFile)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    OVSPDocument& document = Document(*host);
    // A folder that is gone, and (where permissions hold) one without the
    // right to write.
    std::vector<std::string> folders{mFolder / "gone"};
    const std::string locked = mFolder / "locked";
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
    // Root may write whatever the mode says, so this case would not fail for it.
    if (::geteuid() != 0)
        folders.push_back(locked);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        // Cleared so that the comparison below sees this folder's message alone.
        mDialogs.Factory().mMessages.clear();
        // The panel takes the path as typed; the export is what fails.
        const std::optional<OVSaveAsFormat> format =
            OVSaveAsFormat(new OVSPToPDFExportObject(true));
        EXPECT_THROW(format->Save(&document, OVFileSpec(folder + "/Script.pdf"), false),
                     OVPDFExportException);
        EXPECT_EQ(mDialogs.Factory().mMessages,
                  std::vector<std::string>{"Script.pdf could not be saved. Nothing was written."});
    }
    ::chmod(locked.c_str(), 0700);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
    // A failed export must not create the missing folder on its way.
    EXPECT_FALSE(PathExists(mFolder / "gone"));
    // Through the command: the save answers false.
    if (::geteuid() != 0) {
        ::chmod(locked.c_str(), 0500);
        AnswerSavePanel(locked + "/Script.pdf");
        // The command reports the failure as false, where the format's Save throws.
        EXPECT_FALSE(document.RunSaveAsPDF());
        ::chmod(locked.c_str(), 0700);
        EXPECT_TRUE(std::filesystem::is_empty(locked));
    }
}

// Save as PDF that the disk refuses as the file goes out says why, and
// whether a file was left as it was.
TEST_F(PrintPDFTest, ASaveAsPDFTheDiskRefusesNamesItsCause)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    OVSPDocument& document = Document(*host);
    const struct
    {
        const char* mTitle;
        int mError;
        bool mOldFile;
        const char* mSaid;
    } rows[] = {
        {"full disk, a new file", ENOSPC, false, "The disk is full"},
        {"full disk over the old file", ENOSPC, true, "The disk is full"},
        {"read-only disk", EROFS, false, "can only be read"},
    };
    const std::string target = mFolder / "refused.pdf";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mTitle);
        // Starts each row without a target; removing a file that does not exist is no error here.
        std::filesystem::remove(target);
        if (row.mOldFile)
            WriteWholeFile(target, "old");
        mDialogs.Factory().mMessageBoxes.clear();
        const OVSaveAsFormat format(new OVSPToPDFExportObject(true));
        {
            // The inner block ends the life of faults before the checks below look at the disk.
            StFileCallFaults faults;
            // The first write is made to fail with the row's errno value, which the message's
            // explanation is then expected to reflect.
            faults.FailCallOfKind(OVFileCall::kWrite, 1, row.mError);
            EXPECT_THROW(format.Save(&document, OVFileSpec(target), false), OVPDFExportException);
            // Shows that the injected failure was reached, so the exception is not owed to
            // something earlier.
            EXPECT_TRUE(faults.HasFailed());
        }
        // The next line takes front(), which is undefined on an empty list.
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& told = mDialogs.Factory().mMessageBoxes.front();
        EXPECT_EQ(told.mMessage, row.mOldFile ? "refused.pdf could not be saved. The file on disk "
                                                "has not been changed."
                                              : "refused.pdf could not be saved. Nothing was "
                                                "written.");
        EXPECT_NE(told.mInformative.find(row.mSaid), std::string::npos) << told.mInformative;
        // An old file has to keep its content, so the export must not empty the target before the
        // new data is written out.
        if (row.mOldFile)
            EXPECT_EQ(ReadWholeFile(target), "old");
        else
            EXPECT_FALSE(PathExists(target));
    }
}

TEST_F(PrintPDFTest, ASpeakersSidesCarryHisNameAboveTheHeader)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    OVSPDocument& document = Document(*host);
    OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    // The cue in the script is "JOHN". The choice is matched without regard to case, and the name
    // is printed as it was typed here.
    prefs.SetCharacterSides("john");
    prefs.SetFirstDialogFlag(true);
    const std::string sides = mFolder / "sides.pdf";
    OVSaveAsFormat(new OVSPToPDFExportObject(false)).Save(&document, OVFileSpec(sides), false);
    // The speech's two pages.
    ASSERT_EQ(PDFPageCount(sides), 2);
    // With -bbox pdftotext lists words with their boxes, in points measured down from the top of
    // the page.
    const std::string boxes = RunTool("pdftotext -bbox -f 2 -l 2 '" + sides + "' -");
    // Captures the left, upper and lower edges, in that order. The lower-case "john" sets the
    // printed name apart from the cue "JOHN".
    static const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                 "yMax=\"([0-9.]+)\">john</word>");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(boxes, match, word)) << boxes;
    const OVElement* heading = document.GetScript()->GetElementList().GetSlugLine();
    ASSERT_NE(heading, nullptr);
    const int headerMargin = document.GetSPText()->GetPageData().mHeaderMargin;
    EXPECT_NEAR(std::stod(match[1]), heading->GetParagraphSpec().GetLeftIndent(), 3);
    // Its lower edge a little above the header's top.
    EXPECT_LE(std::stod(match[3]), headerMargin - 5 + 1);
    // With a header margin of 36 the lower edge has to lie between 24 and 32 and the upper edge
    // above 31.
    EXPECT_GE(std::stod(match[3]), headerMargin - 12);
    EXPECT_LT(std::stod(match[2]), headerMargin - 5);
}

// The texts the MORE and CONT'D dialog sets are the ones a PDF of the
// script writes around the broken speech.
TEST_F(PrintPDFTest, TheMoreAndContinuedDialogsTextsReachThePDF)
{
    OMNSDocument* host = OpenFixture();
    ASSERT_NE(host, nullptr);
    OVSPDocument& document = Document(*host);
    // The runner stands in for a user at the dialog, so it is set before Run and finishes by
    // clicking OK.
    OMMoreContinuedOptions::SetRunnerForTests([](OMMoreContinuedOptions& dialog) {
        dialog.GetDialogueBottomText()->setText(QStringLiteral("(MORE TO COME)"));
        dialog.GetDialogueTopText()->setText(QStringLiteral("(GOING ON)"));
        dialog.GetOkButton()->click();
    });
    OMMoreContinuedDialog(*document.GetScript()).Run();
    // An empty runner is put back, so later tests do not get these answers.
    OMMoreContinuedOptions::SetRunnerForTests({});
    EXPECT_TRUE(document.IsDirty());

    const std::optional<OVSaveAsFormat> format = OVSPDocumentHandoffs::CreatePDFFormat(document);
    ASSERT_TRUE(format.has_value());
    const std::string saved = mFolder / "mores.pdf";
    format->Save(&document, OVFileSpec(saved), false);
    // No title page: page N of the file is the script's page N.
    const std::string before = PDFPageText(saved, mSpeechPage);
    const std::string after = PDFPageText(saved, mSpeechPage + 1);
    EXPECT_NE(before.find("(MORE TO COME)"), std::string::npos) << before;
    // The new text does not contain "(MORE)", since a space follows the word there instead of the
    // bracket, so this proves the default text is gone.
    EXPECT_EQ(before.find("(MORE)"), std::string::npos) << before;
    EXPECT_NE(after.find("JOHN (GOING ON)"), std::string::npos) << after;
}
