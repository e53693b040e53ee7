// The program's Tools > ScriptCompare… from its entry, on the offscreen
// platform (or a virtual display) with a home of its own. Script A ("a",
// "b") and script B ("b", "a") are saved as ".ovx"; from A's window the menu
// item is chosen and B picked in the file panel. A window "A Changes" comes
// up whose saved file holds paragraph 1 red and struck out, paragraph 2
// black and paragraph 3 blue; A is unchanged and unmodified. With
// ORVANE_COMPARE_SHOT set, the screen is saved to that image file once the
// result window is up.

#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVColor.h"
#include "OVCompareDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"

#include <QAction>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs a whole comparison inside the real program, from menu item to saved file, and records the
// outcome in one shared probe. ScriptCompareProbeMain hands DriveCompare to RunProgramProbe;
// DriveCompare fills and saves both scripts with WriteScript, answers the file panel, looks at the
// new window, then reads the result back from disk and tests its pieces with PieceIs. The order
// matters, because script B must be on disk before the panel can pick it. A failed check alone
// does not stop the run; separate early returns guard the steps that need a window, a menu item or
// a result.
ProgramProbe& CompareProbe()
{
    static ProgramProbe probe("script_compare");
    return probe;
}

void CompareCheck(bool condition, const std::string& what)
{
    CompareProbe().Check(condition, what);
}

// A null document and a document whose model is not an OMSPDocument both give null, so callers
// need only one test.
OVSPDocument* ScriptOf(OMNSDocument* document)
{
    auto* script = document ? dynamic_cast<OMSPDocument*>(document->GetOMDocument()) : nullptr;
    return script ? script->GetQuireDocument() : nullptr;
}

// The script's text becomes the two Action paragraphs, and it is saved.
bool WriteScript(OMNSDocument* document, const std::string& first, const std::string& second,
                 const std::filesystem::path& path)
{
    OVSPDocument* script = ScriptOf(document);
    if (!script)
        return false;
    script->GetSPText()->ReplaceText(first + "\r" + second, OVDocumentRangeSpec(), false, false);
    script->GetScript()->SetElementType(OVElement::kActionType, OVRangeSpec(0, 0), true);
    // The second paragraph starts one past the "\r", at first.size() + 1: for "a" that is position
    // 2. size() counts bytes, so this holds for the plain ASCII text used here.
    script->GetScript()->SetElementType(
        OVElement::kActionType,
        OVRangeSpec(static_cast<int>(first.size()) + 1, static_cast<int>(first.size()) + 1), true);
    return document->SaveToURL(path.string(), kNativeDocumentType,
                               OMNSDocument::SaveOperation::kSaveAs);
}

// The end is exclusive: (2, 3) is the single "b" in "a\rb\ra". Colour and strikeout must be marked
// valid for the range as well as match, so an undetermined value fails even when it happens to be
// equal.
bool PieceIs(OVSPText& text, int start, int end, const std::string& expected, const OVColor& color,
             bool struck)
{
    const OVFontDesc font = text.GetFontDesc(OVRangeSpec(start, end));
    return text.GetText(OVRangeSpec(start, end), false, true) == expected &&
           font.IsTextColorValid() && font.GetTextColor() == color &&
           ((font.GetStyle() & OVCompareDocument::kStrikeoutStyle) != 0) == struck &&
           (font.GetValidStyles() & OVCompareDocument::kStrikeoutStyle) != 0 &&
           font.GetBackColor() == OVColor(0xFFFF, 0xFFFF, 0xFFFF);
}

void DriveCompare(const std::filesystem::path& home)
{
    SettleProbeEvents();
    OMDocumentController* controller = OMDocumentController::Instance();
    const std::vector<OMNSDocument*>& documents = controller->GetDocuments();
    OMNSDocument* front = documents.empty() ? nullptr : documents.front();
    QWidget* window = front ? front->GetWindowWidget() : nullptr;
    CompareCheck(ScriptOf(front) && window, "the untitled script's window is up");
    // CompareCheck returns nothing to branch on, so the condition is tested again before front and
    // window are dereferenced.
    if (!ScriptOf(front) || !window)
        return;

    const std::filesystem::path pathA = home / "A.ovx";
    const std::filesystem::path pathB = home / "B.ovx";
    CompareCheck(WriteScript(front, "a", "b", pathA), "script A is saved");
    OMNSDocument* other = OMNSDocument::DocumentWithBlankScriptDoc(false);
    CompareCheck(WriteScript(other, "b", "a", pathB), "script B is saved");
    if (other)
        other->Close();
    SettleProbeEvents();

    CompareCheck(ActivateProbeWindow(window), "A's window is active");
    QAction* item = FindProbeMenuItem(window, QStringLiteral("ScriptCompare\u2026"));
    CompareCheck(item != nullptr, "the Tools menu has ScriptCompare…");
    if (!item)
        return;
    // Counted after B has been closed, so B is on disk only. documents is a reference to the
    // controller's own list, which lets the later size() see what the command added.
    const std::size_t before = documents.size();
    // Set up before the trigger, because the panel comes up during the command and nothing further
    // down would answer it.
    AnswerProbeFilePanelWith(pathB,
                             [](bool held, const std::string& what) { CompareCheck(held, what); });
    item->trigger();
    SettleProbeEvents();

    CompareCheck(documents.size() == before + 1, "a new document came up");
    // Without a new document, back() would be an older one and the checks below would judge the
    // wrong script.
    if (documents.size() != before + 1)
        return;
    OMNSDocument* result = documents.back();
    CompareCheck(result->GetDisplayName() == "A Changes", "the new window is titled A Changes");
    CompareCheck(result->GetWindowWidget() && result->GetWindowWidget()->isVisible(),
                 "the new window is shown");
    // WriteScript has just saved A, so an edited flag here would come from the comparison.
    CompareCheck(!front->IsDocumentEdited(), "A is not modified");
    CompareCheck(ScriptOf(front)->GetSPText()->GetText(OVDocumentRangeSpec(), false, true) ==
                     "a\rb",
                 "A's text is as it was");
    if (const char* shot = std::getenv("ORVANE_COMPARE_SHOT")) {
        SettleProbeEvents();
        QScreen* screen = QGuiApplication::primaryScreen();
        CompareCheck(screen && screen->grabWindow(0).save(QString::fromUtf8(shot)),
                     "the screen's picture");
    }

    const std::filesystem::path saved = home / "A Changes.ovx";
    CompareCheck(result->SaveToURL(saved.string(), kNativeDocumentType,
                                   OMNSDocument::SaveOperation::kSaveAs),
                 "the result is saved");
    // A separate document reads the file, so the checks below judge what was written to disk and
    // not the result window's memory.
    OMSPDocument reopened;
    CompareCheck(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(saved.string()))),
                 "the saved result opens again");
    OVSPText& text = *reopened.GetQuireDocument()->GetSPText();
    // The first "a" is only in A's order, "b" is shared and the last "a" comes from B. The pieces
    // therefore sit at 0, 2 and 4, with "\r" at 1 and 3.
    CompareCheck(text.GetText(OVDocumentRangeSpec(), false, true) == "a\rb\ra",
                 "the saved result holds a, b, a");
    CompareCheck(PieceIs(text, 0, 1, "a", OVColor(0xFFFF, 0, 0), true),
                 "paragraph 1 is red and struck out");
    CompareCheck(PieceIs(text, 2, 3, "b", OVColor(0, 0, 0), false), "paragraph 2 is black");
    CompareCheck(PieceIs(text, 4, 5, "a", OVColor(0, 0, 0xFFFF), false), "paragraph 3 is blue");
}

} // namespace

int ScriptCompareProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(CompareProbe(), "script-compare", DriveCompare);
}
