// RTF and converter files opened in the running program as a writer opens
// them, on the offscreen platform with a home of its own, through File >
// Open's road: a screenplay saved as RTF by another word processor opened as
// a script (answer "Script") and as a text document (answer "Import"), and a
// hand-written converter file opened as a script.

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMRTDocument.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontTable.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"
#include "TypewriterScreenplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The function-local static is built at the first call and lives to the end of the process, so
// checks made inside the running program and those made after it has ended add to the same probe,
// whose Finish() gives the exit code.
ProgramProbe& RTFProbe()
{
    static ProgramProbe probe("rtf_import_script");
    return probe;
}

void RTFCheck(bool condition, const std::string& what)
{
    RTFProbe().Check(condition, what);
}

// One paragraph as the comparisons see it: an OVElement type constant and the text without its
// closing return. Listings read from the program and expected listings both take this form, so
// CompareListings can go through them index by index.
struct RTFProbeParagraph
{
    int mElement;
    std::string mText;
};

// A name outside the table gives -1, not an error; it then stands as the expected element and is
// printed as -1 if the paragraph differs.
int RTFProbeElementOf(const std::string& name)
{
    static const std::map<std::string, int> kTypes{{"Scene Heading", OVElement::kSceneHeadingType},
                                                   {"Action", OVElement::kActionType},
                                                   {"Character", OVElement::kCharacterType},
                                                   {"Parenthetical", OVElement::kParentheticalType},
                                                   {"Dialogue", OVElement::kDialogueType},
                                                   {"Transition", OVElement::kTransitionType},
                                                   {"Cast List", OVElement::kCastListType},
                                                   {"Act", OVElement::kActType},
                                                   {"General", OVElement::kGeneralType}};
    const auto found = kTypes.find(name);
    return found == kTypes.end() ? -1 : found->second;
}

// Splits at returns and always gives at least one entry: "A\rB" gives "A" and "B", "A\rB\r" adds
// an empty third, and an empty text gives one empty paragraph. OpenRTFAsText counts on that last
// empty entry.
std::vector<std::string> ParagraphsOf(const std::string& all)
{
    std::vector<std::string> paragraphs;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = all.find('\r', start);
        // With no further return the count is npos, which takes the rest of the text; otherwise it
        // is the distance to the return, which is itself left out.
        paragraphs.push_back(all.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return paragraphs;
        start = end + 1;
    }
}

// Pairs each paragraph with the element found at its first character. The offset is summed from
// string sizes, so it agrees with the text's positions as long as one byte is one position.
std::vector<RTFProbeParagraph> ScriptListing(OVSPText& text)
{
    std::vector<RTFProbeParagraph> listing;
    std::int32_t offset = 0;
    for (const std::string& paragraph :
         ParagraphsOf(text.GetText(OVDocumentRangeSpec(), false, false))) {
        listing.push_back({text.GetElementTypeAt(OVTextPosition(offset)), paragraph});
        // The extra 1 steps over the return that ParagraphsOf dropped: "FADE IN:" has 8
        // characters, so a paragraph after it at the start of the text begins at 9.
        offset += static_cast<std::int32_t>(paragraph.size()) + 1;
    }
    return listing;
}

// Prints the differences; answers how many there are.
int CompareListings(const std::vector<RTFProbeParagraph>& got,
                    const std::vector<RTFProbeParagraph>& expected, const std::string& label)
{
    int differences = 0;
    // Runs to the longer of the two lengths, so a missing or surplus paragraph counts as a
    // difference too.
    for (std::size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
        // The two size tests must stand first: they end the && before either listing is indexed
        // past its end.
        const bool same = i < got.size() && i < expected.size() &&
                          got[i].mElement == expected[i].mElement &&
                          got[i].mText == expected[i].mText;
        if (same)
            continue;
        // The increment happens for each difference, while the printing stops after twelve; the
        // answer is therefore the full number even when the output is cut short.
        if (++differences <= 12)
            std::cerr << label << " paragraph " << i << ": got "
                      << (i < got.size()
                              ? std::to_string(got[i].mElement) + " \"" + got[i].mText + "\""
                              : std::string("nothing"))
                      << ", expected "
                      << (i < expected.size() ? std::to_string(expected[i].mElement) + " \"" +
                                                    expected[i].mText + "\""
                                              : std::string("nothing"))
                      << std::endl;
    }
    return differences;
}

// The first ten scenes of the feature's listing, as the RTF fixture holds
// them.
std::vector<ScreenplayParagraph> TenScenes()
{
    std::vector<ScreenplayParagraph> scenes;
    int headings = 0;
    for (const ScreenplayParagraph& paragraph :
         ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt")) {
        // The counter moves only on scene headings, as && skips it for other elements. The
        // eleventh heading ends the loop before it is added, so the tenth scene keeps its whole
        // body, and anything ahead of the first heading is kept as well.
        if (paragraph.mElement == "Scene Heading" && ++headings > 10)
            break;
        scenes.push_back(paragraph);
    }
    return scenes;
}

// The headings and cues are written in mixed case under "\caps".
std::string AsWrittenInTheFile(const ScreenplayParagraph& paragraph)
{
    if (paragraph.mElement != "Scene Heading" && paragraph.mElement != "Character")
        return paragraph.mText;
    std::string text = paragraph.mText;
    // True while the next letter would begin a word. Anything that is not a letter sets it again,
    // so "INT. LIGHTHOUSE" becomes "Int. Lighthouse", and "2ND" becomes "2Nd".
    bool start = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Taken as unsigned because the cctype functions are undefined for negative values other
        // than EOF. The copy also keeps the source letter for the 'S' test, after text[i] has been
        // overwritten.
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c)) {
            text[i] = static_cast<char>(start ? std::toupper(c) : std::tolower(c));
            // "'S" after a letter stays small, as the fixture's writer wrote it.
            if (start && c == 'S' && i >= 2 && text[i - 1] == '\'' &&
                std::isalpha(static_cast<unsigned char>(text[i - 2])))
                text[i] = 's';
            start = false;
        } else {
            start = true;
        }
    }
    return text;
}

// The paragraphs the script road is expected to give: the source. The
// plain-text importer's rules decide no line of these ten scenes otherwise
// (headings start "INT."/"EXT.", cues stand in capitals before their
// speeches, parentheticals open with "("), so the list of differences is
// empty.
std::vector<RTFProbeParagraph>
ExpectedScriptParagraphs(const std::vector<ScreenplayParagraph>& source)
{
    std::vector<RTFProbeParagraph> expected;
    for (const ScreenplayParagraph& paragraph : source)
        expected.push_back({RTFProbeElementOf(paragraph.mElement), paragraph.mText});
    return expected;
}

// Clicks the import question's button of that text as soon as it is shown.
void AnswerImportQuestion(const std::string& answer)
{
    const QString wanted = QString::fromStdString(answer);
    // Has to be started before the document is opened: the modal question holds up the caller in
    // its own event loop, and the ticks that arrive there are what answer it. The timer repeats
    // until it has clicked a button.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, wanted] {
        // No message box yet, or another kind of modal window, means waiting for the next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The label must match exactly, so callers take it from the program's string resources. A
        // box without such a button is left alone and looked at again at the next tick.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == wanted) {
                // Stopped before the click, since the click can run further events in which
                // another tick would come.
                timer->stop();
                // Deleted later and not at once, because this lambda is running from the timer's
                // own signal and belongs to its connection.
                timer->deleteLater();
                button->click();
                // Leaves straight after the click, which may have closed the box whose buttons the
                // loop is going through.
                return;
            }
    });
    timer->start(20);
}

OMNSDocument* OpenInProgram(const std::filesystem::path& file)
{
    OMNSDocument* document = OMDocumentController::Instance()->OpenDocument(file.string());
    SettleProbeEvents();
    return document;
}

// Gives null for a null document and for one that is not a rich text document, so the caller's one
// null check covers both a failed opening and an opening of the wrong kind.
OVRTText* RichTextOf(const OMNSDocument* document)
{
    auto* text = document ? dynamic_cast<OMRTDocument*>(document->GetOMDocument()) : nullptr;
    return text ? text->GetQuireDocument()->GetRTText() : nullptr;
}

void OpenRTFAsScript(const std::filesystem::path& file,
                     const std::vector<ScreenplayParagraph>& source)
{
    AnswerImportQuestion(GetResourceString(kOrvaneScriptPrintNameStr));
    OMNSDocument* document = OpenInProgram(file);
    OVSPText* text = ProbeScriptText(document);
    RTFCheck(text != nullptr, "ten-scenes.rtf opened as a script");
    // Without a script text the document may be null as well, so nothing below may touch it.
    if (!text)
        return;
    const std::vector<RTFProbeParagraph> expected = ExpectedScriptParagraphs(source);
    std::vector<RTFProbeParagraph> got = ScriptListing(*text);
    RTFCheck(CompareListings(got, expected, "script") == 0,
             "the script lists the source's elements and texts but the listed differences (" +
                 std::to_string(got.size()) + " paragraphs)");
    // OpenRTFAsText opens the same path next; the script is closed and its events settled before
    // that.
    document->Close();
    SettleProbeEvents();
}

void OpenRTFAsText(const std::filesystem::path& file,
                   const std::vector<ScreenplayParagraph>& source)
{
    AnswerImportQuestion(GetResourceString(kOrvaneImportButtonStr));
    OMNSDocument* document = OpenInProgram(file);
    OVRTText* text = RichTextOf(document);
    RTFCheck(text != nullptr, "ten-scenes.rtf opened as a text document");
    if (!text)
        return;
    const std::vector<std::string> paragraphs =
        ParagraphsOf(text->GetText(OVDocumentRangeSpec(), false, false));
    // The file's last paragraph ends with a return, so the split gives one empty entry more than
    // the source has: three source paragraphs would give four entries, the last one empty.
    RTFCheck(paragraphs.size() == source.size() + 1 && paragraphs.back().empty(),
             "one paragraph for each of the file's (" + std::to_string(paragraphs.size()) + ")");
    const OVFontTable* fonts = OVFontTable::Instance();
    // Stands for either outcome of the font lookup: Courier New where the font table has it,
    // Courier Orvane where it does not or where there is no table.
    const std::string family =
        fonts && fonts->HasFont("Courier New") ? "Courier New" : "Courier Orvane";
    // Left and right indents of the fixture's styles, in points.
    const std::map<std::string, std::pair<int, int>> indents{{"Character", {158, 0}},
                                                             {"Parenthetical", {115, 144}},
                                                             {"Dialogue", {72, 108}},
                                                             {"Transition", {288, 0}}};
    // The expected right indent is a position measured from the left, while the style gives a
    // distance from the right edge. The wrap width turns one into the other: at a width of 432,
    // the 108 of Dialogue would be expected as 324.
    const int width = text->GetWrapRect().mWidth;
    // Paragraphs whose style sets no indent have a new text's.
    const OVParagraphDesc fresh =
        OVRTDocument(nullptr).GetRTText()->GetParagraphSpec(OVRangeSpec(0));
    int wrong = 0;
    std::int32_t offset = 0;
    // Bounded by both sizes, because a wrong paragraph count was only recorded above and did not
    // end the function.
    for (std::size_t i = 0; i < source.size() && i < paragraphs.size(); ++i) {
        const ScreenplayParagraph& paragraph = source[i];
        // The font is judged by the paragraph's first character alone.
        const OVFontDesc font = text->GetFontDesc(OVRangeSpec(offset, offset + 1));
        const OVParagraphDesc format = text->GetParagraphSpec(OVRangeSpec(offset));
        const auto found = indents.find(paragraph.mElement);
        const int left = found == indents.end() ? fresh.GetLeftIndent() : found->second.first;
        // A right value of 0 in the table means that the style sets none, as for Character and
        // Transition, so those two take a new text's right indent along with the styles missing
        // from the table.
        const int right = found == indents.end() || found->second.second == 0
                              ? fresh.GetRightIndent()
                              : width - found->second.second;
        const bool capitals =
            paragraph.mElement == "Scene Heading" || paragraph.mElement == "Character";
        // The text is compared in the mixed case of the file and the capitals separately as a
        // style flag: here "\caps" must stay formatting and leave the letters as written.
        const bool same = paragraphs[i] == AsWrittenInTheFile(paragraph) &&
                          font.GetFont() == family && font.GetSize() == 12 &&
                          ((font.GetStyle() & kAllCapsStyle) != 0) == capitals &&
                          format.GetLeftIndent() == left && format.GetRightIndent() == right;
        // All wrong paragraphs are counted for the check below, but only the first eight are
        // printed.
        if (!same && ++wrong <= 8)
            std::cerr << "text paragraph " << i << ": \"" << paragraphs[i] << "\" "
                      << font.GetFont() << " " << font.GetSize() << " style " << font.GetStyle()
                      << " indents " << format.GetLeftIndent() << "/" << format.GetRightIndent()
                      << std::endl;
        offset += static_cast<std::int32_t>(paragraphs[i].size()) + 1;
    }
    RTFCheck(wrong == 0, "every paragraph has the file's text, font, size, capitals and "
                         "indents (" +
                             std::to_string(wrong) + " differ)");
    // With ORVANE_RTF_SHOT set, the text document's window is saved there.
    if (const char* shot = std::getenv("ORVANE_RTF_SHOT")) {
        text->SetSelection(OVRangeSpec(0), true);
        SettleProbeEvents();
        // A missing window fails the check here before grab() could be called on null.
        RTFCheck(document->GetWindowWidget() &&
                     document->GetWindowWidget()->grab().save(QString::fromLocal8Bit(shot)),
                 "the text window was saved");
    }
    document->Close();
    SettleProbeEvents();
}

// The hex fixture's bytes: pairs of hexadecimal digits, blanks free, "#" to
// the line's end a comment.
std::string BytesOfHexFixture(const std::string& path)
{
    std::ifstream in(path);
    std::string bytes;
    std::string line;
    while (std::getline(in, line)) {
        // Without a "#", find() gives npos and substr() keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        // Each blank-separated word makes one byte, "0D" giving 13, so pairs must not be run
        // together. A word that does not begin as a hexadecimal number makes stoi throw.
        while (words >> word)
            bytes += static_cast<char>(std::stoi(word, nullptr, 16));
    }
    return bytes;
}

void OpenConverterFile(const std::filesystem::path& home)
{
    // No answer is armed for this file, unlike the RTF one: the opening has to finish without the
    // import question.
    const std::filesystem::path file = home / "Scenes.ocf";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program opens it. Binary mode keeps line-end bytes from being translated.
    std::ofstream(file, std::ios::binary)
        << BytesOfHexFixture(ORVANE_IMPORT_FIXTURES_DIR "/scenes.ocf.hex");
    OMNSDocument* document = OpenInProgram(file);
    OVSPText* text = ProbeScriptText(document);
    RTFCheck(text != nullptr, "Scenes.ocf opened as a script");
    if (!text)
        return;
    // A script without an Act element takes General for it.
    OVElementList* elements = text->GetElementList();
    const int act = elements && elements->FindByType(OVElement::kActType) ? OVElement::kActType
                                                                          : OVElement::kGeneralType;
    // Nine entries and no empty one at the end: a closing return in the script's text would show
    // up as a tenth paragraph and fail the comparison.
    const std::vector<RTFProbeParagraph> expected = {
        {OVElement::kTransitionType, "FADE IN:"},
        {OVElement::kSceneHeadingType, "INT. LIGHTHOUSE - NIGHT"},
        {OVElement::kActionType, "Wind rattles the glass."},
        {OVElement::kCharacterType, "MARGIT"},
        {OVElement::kParentheticalType, "(quietly)"},
        {OVElement::kDialogueType, "Keep the lamp lit."},
        {act, "ACT TWO"},
        {OVElement::kGeneralType, "A note from the converter"},
        {OVElement::kGeneralType, "THE END"}};
    RTFCheck(CompareListings(ScriptListing(*text), expected, "converter") == 0,
             "the converter script lists its records");
    document->Close();
    SettleProbeEvents();
}

void DriveTheRTFImport(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<ScreenplayParagraph> source = TenScenes();
    const std::filesystem::path file = home / "Ten Scenes.rtf";
    // The program works on a copy in the probe's home, not on the fixture itself. copy_file throws
    // if the target already exists, so the home must be fresh.
    std::filesystem::copy_file(ORVANE_IMPORT_FIXTURES_DIR "/ten-scenes.rtf", file);
    OpenRTFAsScript(file, source);
    OpenRTFAsText(file, source);
    OpenConverterFile(home);
}

} // namespace

int RTFImportScriptProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("rtf-import-script");
    if (home.empty())
        return 2;
    // A writable array, since argv takes char* and a string literal is const; the list ends with
    // null as a C program's does.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    // The lambda may hold home by reference because it runs before RunOrvaneProgram returns, while
    // home is still in scope.
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        DriveTheRTFImport(home);
        // Ends the event loop. A failed check gives 3, which then also fails the check on the
        // result below.
        QCoreApplication::exit(RTFProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    RTFCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    // Removed only once the program has ended and no longer works in it.
    RemoveProbeHome(home);
    return RTFProbe().Finish();
}
