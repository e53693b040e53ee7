// The Format Assistant and Reformat from the running program's menus, on the
// offscreen platform (or a virtual display) with a home of its own. The
// untitled script holds Character " JOHN", Dialogue "Hi.", an empty Action
// and Dialogue "Bye.", the caret at the start. Tools > Reformat… selects
// " JOHN" without its return, Next selects "Hi.", Close ends it. Tools >
// Format Assistant… opens the window on the empty paragraph. File > Print…
// with the scan before printing on asks first; Scan Now finds the problems,
// opens the window on the empty paragraph again and prints nothing. With
// ORVANE_FORMAT_ASSISTANT_SHOT set, the window is saved to that image file.

#include "OMDocumentController.h"
#include "OMFormatAssistantWindow.h"
#include "OMFormatAsstController.h"
#include "OMNSDocument.h"
#include "OMPreScanDialogController.h"
#include "OMPrintSession.h"
#include "OMPrinterSession.h"
#include "OMReformatDialogController.h"
#include "OMSPDocument.h"
#include "OVDisplayMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVOrvaneStrings.h"
#include "OVPrintingPrefs.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVUndoMgr.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

ProgramProbe& FormatAssistantProbe()
{
    static ProgramProbe probe("format_assistant");
    return probe;
}

void FormatAssistantCheck(bool condition, const std::string& what)
{
    FormatAssistantProbe().Check(condition, what);
}

// The menus' items are brought up to date as their menus open.
QAction* FormatAssistantMenuItem(QWidget* window, const QString& text)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QAction* top : bar->actions())
        if (top->menu())
            emit top->menu()->aboutToShow();
    return FindProbeMenuItem(window, text);
}

// The problem the Format Assistant window shows; empty without one.
std::string ShownProblem()
{
    QWidget* window = OMFormatAssistantWindow::GetInstance().GetWindow();
    auto* field = window ? window->findChild<QLineEdit*>(QStringLiteral("violation")) : nullptr;
    return field ? field->text().toStdString() : std::string();
}

void ClickIn(QWidget& window, const char* name)
{
    if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name)))
        QTest::mouseClick(button, Qt::LeftButton);
}

void DriveFormatAssistant(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    FormatAssistantCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();
    OVSPText& text = *document.GetSPText();
    text.ReplaceText(" JOHN\rHi.\r\rBye.", OVDocumentRangeSpec(), false, false);
    OVScript& model = *document.GetScript();
    model.SetElementType(OVElement::kCharacterType, OVRangeSpec(0, 0), true);
    model.SetElementType(OVElement::kDialogueType, OVRangeSpec(6, 6), true);
    model.SetElementType(OVElement::kActionType, OVRangeSpec(10, 10), true);
    model.SetElementType(OVElement::kDialogueType, OVRangeSpec(11, 11), true);
    FormatAssistantCheck(ActivateProbeWindow(window), "the script's window is active");
    OVTextDisplay* display = OVDisplayMgr::Instance()->GetFrontTextPane();
    FormatAssistantCheck(display != nullptr, "the script's pane is the front text");
    if (!display)
        return;
    display->SetSelection(OVRangeSpec(0, 0), true);
    if (OVUndoMgr* undo = text.GetUndoMgr())
        undo->Clear();
    const std::string emptyParagraph = OVString(kOrvaneFAEmptyParagraphStr).mString;

    // Tools > Reformat…: the caret's paragraph, then the next; Close.
    QAction* reformat = FormatAssistantMenuItem(window, QStringLiteral("Reformat…"));
    FormatAssistantCheck(reformat && reformat->isEnabled(),
                         "the Tools menu has Reformat…, enabled");
    if (reformat && reformat->isEnabled()) {
        bool ran = false;
        OVGenericRange<int> first;
        OVGenericRange<int> second;
        QTimer::singleShot(0, [&] {
            auto* dialog =
                dynamic_cast<OMReformatDialogController*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ran = true;
            first = display->GetSelection();
            ClickIn(*dialog, "nextButton");
            second = display->GetSelection();
            ClickIn(*dialog, "closeButton");
        });
        reformat->trigger();
        SettleProbeEvents();
        FormatAssistantCheck(ran, "Reformat… ran its window modally");
        FormatAssistantCheck(first == OVGenericRange<int>(0, 5),
                             "Reformat selects \" JOHN\" without its return");
        FormatAssistantCheck(second == OVGenericRange<int>(6, 9), "Next selects \"Hi.\"");
        FormatAssistantCheck(QApplication::activeModalWidget() == nullptr, "Close ended it");
    }

    // Tools > Format Assistant…: the window looks for the next problem.
    ActivateProbeWindow(window);
    QAction* assistant = FormatAssistantMenuItem(window, QStringLiteral("Format Assistant…"));
    FormatAssistantCheck(assistant && assistant->isEnabled(),
                         "the Tools menu has Format Assistant…, enabled");
    if (assistant && assistant->isEnabled()) {
        assistant->trigger();
        SettleProbeEvents();
        FormatAssistantCheck(OMFormatAssistantWindow::GetInstance().IsVisible(),
                             "Format Assistant… showed the window");
        FormatAssistantCheck(ShownProblem() == emptyParagraph,
                             "the window shows the empty paragraph (it shows \"" + ShownProblem() +
                                 "\")");
        if (const char* shot = std::getenv("ORVANE_FORMAT_ASSISTANT_SHOT"))
            FormatAssistantCheck(OMFormatAssistantWindow::GetInstance().GetWindow()->grab().save(
                                     QString::fromUtf8(shot)),
                                 "the window's picture");
        OMFormatAssistantWindow::GetInstance().GetWindow()->hide();
    }

    // File > Print… asks first; Scan Now finds the problems and prints
    // nothing.
    OVPrintingPrefs::SetRunFormatAssistant(true);
    OVPrintingPrefs::SetRunFormatAssistantAsk(true);
    OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
    const std::filesystem::path printed = home / "Printed.pdf";
    OMPrintSession::SetDialogRunner([printed](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(QString::fromStdString(printed.string()));
        return true;
    });
    ActivateProbeWindow(window);
    display->SetSelection(OVRangeSpec(14, 14), true);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* question =
            dynamic_cast<OMPreScanDialogController*>(QApplication::activeModalWidget());
        if (!question)
            return;
        asked = true;
        ClickIn(*question, "scanButton");
    });
    QAction* print = FindProbeMenuItem(window, 9);
    FormatAssistantCheck(print != nullptr, "the File menu has Print");
    if (print) {
        print->trigger();
        SettleProbeEvents();
        static_cast<void>(QTest::qWaitFor(
            [] { return OMFormatAssistantWindow::GetInstance().IsVisible(); }, 3000));
        FormatAssistantCheck(asked, "Print asked whether to scan first");
        FormatAssistantCheck(!std::filesystem::exists(printed), "with problems nothing printed");
        FormatAssistantCheck(OMFormatAssistantWindow::GetInstance().IsVisible(),
                             "the scan opened the Format Assistant window");
        FormatAssistantCheck(ShownProblem() == emptyParagraph,
                             "the window shows the first problem from the top (it shows \"" +
                                 ShownProblem() + "\")");
    }
    OMPrintSession::SetDialogRunner({});
    OMPrinterSession::SetPrinterSource({});
    const std::string after = text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    FormatAssistantCheck(after == " JOHN\rHi.\r\rBye.", "the script is as it was");
}

} // namespace

int FormatAssistantProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(FormatAssistantProbe(), "format-assistant", DriveFormatAssistant);
}
