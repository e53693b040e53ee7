// A feature-length plain-text screenplay opened in the running program as a
// writer opens it, on the offscreen platform with a home of its own: File >
// Open's road with the import question answered "Script" on the real
// message box. Every paragraph must match the source listing the file was
// laid out from (element, text, scene number) and no page leftover may
// survive; saved as ".ovx" and reopened, the script lists the same. With
// ORVANE_IMPORT_SHOT set, the window is saved to that image file.

#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

ProgramProbe& FeatureProbe()
{
    static ProgramProbe probe("text_import_feature");
    return probe;
}

void FeatureCheck(bool condition, const std::string& what)
{
    FeatureProbe().Check(condition, what);
}

struct FeatureParagraph
{
    int mElement;
    std::string mText;
    std::string mSceneNumber;
};

int FeatureElementOf(const std::string& name)
{
    static const std::map<std::string, int> kTypes{{"Scene Heading", OVElement::kSceneHeadingType},
                                                   {"Action", OVElement::kActionType},
                                                   {"Character", OVElement::kCharacterType},
                                                   {"Parenthetical", OVElement::kParentheticalType},
                                                   {"Dialogue", OVElement::kDialogueType},
                                                   {"Transition", OVElement::kTransitionType}};
    const auto found = kTypes.find(name);
    return found == kTypes.end() ? -1 : found->second;
}

std::vector<FeatureParagraph> FeatureListing(OVSPText& text)
{
    std::vector<FeatureParagraph> paragraphs;
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    const OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        const OVTextPosition at(static_cast<std::int32_t>(start));
        const int element = text.GetElementTypeAt(at);
        paragraphs.push_back({element, all.substr(start, end - start),
                              element == OVElement::kSceneHeadingType
                                  ? numbers.GetNumberString(0, at)
                                  : std::string()});
        start = end + 1;
    }
    return paragraphs;
}

// The paragraphs the import is expected to give: the source, except where
// the layout rules decide otherwise. Each difference is told with its rule.
std::vector<ScreenplayParagraph>
ExpectedFeatureParagraphs(const std::vector<ScreenplayParagraph>& source)
{
    std::vector<ScreenplayParagraph> expected = source;
    // Rule: once the reader has read the input's last line, the line being
    // decided and the last one start paragraphs of their own, so the
    // paragraph before the last loses its last line to a paragraph of its
    // own.
    if (expected.size() >= 2) {
        const std::size_t split = expected.size() - 2;
        const ScreenplayParagraph before = expected[split];
        const std::vector<std::string> lines = TypewriterScreenplay::Wrapped(
            before.mText, TypewriterScreenplay::MeasureOf(before.mElement));
        if (lines.size() > 1) {
            const std::string head =
                before.mText.substr(0, before.mText.size() - lines.back().size() - 1);
            expected[split].mText = head;
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(split) + 1,
                            ScreenplayParagraph{before.mElement, std::string(), lines.back()});
            std::cout << "text_import_feature: expected difference: \"" << before.mText
                      << "\" splits before \"" << lines.back()
                      << "\" (the input's last two lines start paragraphs)" << std::endl;
        }
    }
    return expected;
}

// Compares and tells the first differences; answers how many paragraphs
// differ beyond the expected ones.
int CompareWithSource(const std::vector<FeatureParagraph>& got,
                      const std::vector<ScreenplayParagraph>& source, const std::string& label)
{
    int differences = 0;
    const std::size_t count = std::max(got.size(), source.size());
    for (std::size_t i = 0; i < count; ++i) {
        const bool inGot = i < got.size();
        const bool inSource = i < source.size();
        if (inGot && inSource && got[i].mElement == FeatureElementOf(source[i].mElement) &&
            got[i].mText == source[i].mText && got[i].mSceneNumber == source[i].mSceneNumber)
            continue;
        if (++differences <= 8)
            std::cerr << label << " paragraph " << i << ": got "
                      << (inGot ? std::to_string(got[i].mElement) + " \"" + got[i].mText + "\" #" +
                                      got[i].mSceneNumber
                                : std::string("nothing"))
                      << ", source "
                      << (inSource ? source[i].mElement + " \"" + source[i].mText + "\" #" +
                                         source[i].mSceneNumber
                                   : std::string("nothing"))
                      << std::endl;
    }
    return differences;
}

bool IsPageLeftover(const std::string& text)
{
    if (text == "(CONTINUED)" || text == "CONTINUED:" || text == "(MORE)" ||
        text.rfind("Page ", 0) == 0)
        return true;
    return text.size() >= 2 && text.back() == '.' &&
           text.find_first_not_of("0123456789") == text.size() - 1;
}

// Clicks the import question's "Script" button as soon as it is shown.
void AnswerImportQuestionWithScript()
{
    const QString script = QString::fromStdString(GetResourceString(kOrvaneScriptPrintNameStr));
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, script] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == script) {
                timer->stop();
                timer->deleteLater();
                button->click();
                return;
            }
    });
    timer->start(20);
}

void DriveTheFeatureImport(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<ScreenplayParagraph> listing =
        ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt");
    const TypewriterScreenplay layout(listing);
    const std::vector<ScreenplayParagraph> source = ExpectedFeatureParagraphs(listing);
    FeatureCheck(listing.size() > 2000 && layout.GetPageCount() >= 100,
                 "the fixture lays out as a feature (" + std::to_string(listing.size()) +
                     " paragraphs on " + std::to_string(layout.GetPageCount()) + " pages)");
    const std::filesystem::path feature = home / "Feature.txt";
    std::ofstream(feature) << layout.GetText();

    AnswerImportQuestionWithScript();
    OMNSDocument* document = OMDocumentController::Instance()->OpenDocument(feature.string());
    SettleProbeEvents();
    OVSPText* text = ProbeScriptText(document);
    FeatureCheck(text != nullptr, "Feature.txt opened as a script");
    if (!text)
        return;
    // The writer starts at the top, where the window opens, also once the
    // window is active and its pane has handed the text its selection.
    if (QWidget* window = document->GetWindowWidget()) {
        window->activateWindow();
        SettleProbeEvents();
    }
    const OVGenericRange<int> caret = text->GetSelection();
    FeatureCheck(caret.mStart == 0 && caret.mEnd == 0,
                 "the caret is at the start of the imported script (" +
                     std::to_string(caret.mStart) + "-" + std::to_string(caret.mEnd) + ")");
    const std::vector<FeatureParagraph> imported = FeatureListing(*text);
    const int importedPages = text->GetPageCount(true);
    FeatureCheck(CompareWithSource(imported, source, "imported") == 0,
                 "every imported paragraph matches the source but the listed differences (" +
                     std::to_string(imported.size()) + " paragraphs)");
    int leftovers = 0;
    for (const FeatureParagraph& paragraph : imported)
        leftovers += IsPageLeftover(paragraph.mText) ? 1 : 0;
    FeatureCheck(leftovers == 0, "no page leftover survives (" + std::to_string(leftovers) + ")");
    if (const char* shot = std::getenv("ORVANE_IMPORT_SHOT")) {
        // The first page, where a writer starts reading.
        text->SetSelection(OVRangeSpec(0), true);
        SettleProbeEvents();
        FeatureCheck(document->GetWindowWidget() &&
                         document->GetWindowWidget()->grab().save(QString::fromLocal8Bit(shot)),
                     "the window was saved");
    }

    const std::filesystem::path saved = home / "Feature.ovx";
    FeatureCheck(document->SaveToURL(saved.string(), kNativeDocumentType,
                                     OMNSDocument::SaveOperation::kSaveAs),
                 "the script was saved as Feature.ovx");
    document->Close();
    SettleProbeEvents();
    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(saved.string());
    SettleProbeEvents();
    OVSPText* again = ProbeScriptText(reopened);
    FeatureCheck(again != nullptr, "Feature.ovx reopened as a script");
    if (!again)
        return;
    FeatureCheck(CompareWithSource(FeatureListing(*again), source, "reopened") == 0,
                 "the reopened script lists the same paragraphs");
    FeatureCheck(again->GetPageCount(true) == importedPages,
                 "the imported script had the reopened one's pages (" +
                     std::to_string(importedPages) + " and " +
                     std::to_string(again->GetPageCount(true)) + ")");
    if (const char* shot = std::getenv("ORVANE_IMPORT_SHOT")) {
        again->SetSelection(OVRangeSpec(0), true);
        SettleProbeEvents();
        const QString reopenedShot = QString::fromLocal8Bit(shot) + ".reopened.png";
        FeatureCheck(reopened->GetWindowWidget() &&
                         reopened->GetWindowWidget()->grab().save(reopenedShot),
                     "the reopened window was saved");
    }
}

} // namespace

int TextImportFeatureProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("text-import-feature");
    if (home.empty())
        return 2;

    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        DriveTheFeatureImport(home);
        QCoreApplication::exit(FeatureProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();

    FeatureCheck(result == 0,
                 "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return FeatureProbe().Finish();
}
