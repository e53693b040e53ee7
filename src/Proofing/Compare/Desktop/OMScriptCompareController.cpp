/*
 * Lets the user pick a second script and compares it with the front one into a new document. Run
 * shows the panel, OpenPanelDidEnd loads the chosen file, and CompareWith creates the result
 * document, runs the engine on its text and shows it only once the compare has completed. Each way
 * out before that closes any result already created. The chosen script lives just as long as the
 * compare.
 */
#include "OMScriptCompareController.h"

#include "OMFilePanelPlace.h"
#include "OMNSDocument.h"
#include "OMSPWindow.h"
#include "OMStringConversion.h"
#include "OVAdditionalStrings.h"
#include "OVCompareDocument.h"
#include "OVDialogFactory.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVOrvaneStrings.h"
#include "OVPlatformDocument.h"
#include "OVSPDocument.h"
#include "OVScript.h"
#include "OVSplitViewState.h"
#include "OVStringResourceMgr.h"
#include "OVWindow.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

QString ResourceText(const OVStringResourceID& id)
{
    return QString::fromStdString(GetResourceString(id));
}

void TellCannotCompare(const OVStringResourceID& message)
{
    OVDialogFactory::ShowMessageBox(GetResourceString(message), std::string(),
                                    OVDialogFactory::kOKButtons, kCautionDialogType, nullptr);
}

} // namespace

// A null document is passed on as a null front script, which CompareWith later reports to the
// user.
OMScriptCompareController::OMScriptCompareController(OMSPDocument* document)
    : OVScriptCompareController(document ? document->GetQuireDocument() : nullptr)
{}

OMScriptCompareController::~OMScriptCompareController() = default;

OVSPDocument* OMScriptCompareController::NewScriptDocument()
{
    // The caller takes ownership of the new document, which points at this controller's loader
    // member and so must not outlive the controller.
    return new OVSPDocument(&mLoaderDocument);
}

void OMScriptCompareController::Run()
{
    std::unique_ptr<QFileDialog> panel = CreateOpenPanel();
    if (!panel)
        return;
    const int result = panel->exec();
    OpenPanelDidEnd(*panel, result);
}

std::unique_ptr<QFileDialog> OMScriptCompareController::CreateOpenPanel()
{
    auto panel = std::make_unique<QFileDialog>();
    // The message label below is added to the dialog's own layout, which only Qt's widget dialog
    // offers; a native panel would not show it.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    // One existing file; folders are only walked through.
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(QStringLiteral("*.ovr *.ovx"));
    OVDocument* document = GetDocument();
    OMFilePanelPlace::PlaceOver(*panel, OMFilePanelPlace::WindowOf(document));
    panel->setDirectory(
        NativePathToQString(OMFilePanelPlace::StartFolder(OMFilePanelPlace::FileOf(document))));
    panel->setWindowTitle(ResourceText(kOrvaneComparePanelTitleStr));
    panel->setLabelText(QFileDialog::Accept, ResourceText(kOrvaneCompareButtonStr));
    const std::string title = GetDocument() ? GetDocument()->GetTitle() : std::string();
    // The label is a child of the panel, which deletes it, so the raw pointer needs no delete.
    auto* message = new QLabel(ResourceText(kOrvaneCompareChooseStartStr) + QLatin1Char('"') +
                                   QString::fromStdString(title) + QLatin1Char('"') +
                                   ResourceText(kOrvaneCompareChooseEndStr),
                               panel.get());
    message->setObjectName(QStringLiteral("compareMessage"));
    // The message goes into a new row under the existing ones, across all columns. Should the
    // layout not be a grid, the label is left unplaced.
    if (auto* grid = qobject_cast<QGridLayout*>(panel->layout()))
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    return panel;
}

void OMScriptCompareController::OpenPanelDidEnd(QFileDialog& panel, int result)
{
    if (result != QDialog::Accepted)
        return;
    const QStringList chosen = panel.selectedFiles();
    if (chosen.isEmpty())
        return;
    // The chosen place is noted even if the file later turns out not to open as a script.
    OMFilePanelPlace::NoteChosen(QStringToNativePath(chosen.front()));
    // The panel leaves the screen before the compare holds the loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    OVFile file{OVFileSpec(QStringToNativePath(chosen.front()))};
    // The pointer may be null when the file gives no script; CompareWith tells the user. The
    // loaded script is freed on return, after the compare has finished with it.
    std::unique_ptr<OVSPDocument> document(OpenScript(file));
    CompareWith(GetDocument(), document.get());
}

std::string OMScriptCompareController::ResultTitle(const std::string& frontTitle)
{
    // Only the last dot counts: "Draft.v2.ovr" gives "Draft.v2 Changes", and a title without a dot
    // is kept whole.
    const std::string::size_type dot = frontTitle.rfind('.');
    return (dot == std::string::npos ? frontTitle : frontTitle.substr(0, dot)) + " Changes";
}

OMNSDocument* OMScriptCompareController::CompareWith(OVSPDocument* front, OVSPDocument* chosen)
{
    if (!front || !chosen) {
        TellCannotCompare(kAdditionalCompareCannotOpenStr);
        return nullptr;
    }
    OMNSDocument* result = OMNSDocument::DocumentWithBlankScriptDoc(false);
    auto* platform = result ? dynamic_cast<OMSPDocument*>(result->GetOMDocument()) : nullptr;
    // A blank document of another kind cannot take the result, so it is closed here without a
    // message.
    if (!platform) {
        if (result)
            result->Close();
        return nullptr;
    }
    result->SetDocumentTitle(ResultTitle(front->GetTitle()));
    // The result takes over the front window's frame, if both windows exist.
    if (OVWindow* window = platform->GetWindow())
        if (OVWindow* frontWindow = front->GetWindow())
            window->SetFrame(frontWindow->GetFrame());

    bool completed = false;
    // Stays null unless something went wrong, which is how a cancelled compare is told from a
    // failed one below.
    const OVStringResourceID* failure = nullptr;
    {
        // The inner block ends the engine before the result is closed or shown, since the engine
        // was given that document's text.
        OVCompareDocument engine(front->GetScript(), chosen->GetScript(),
                                 platform->GetQuireDocument()->GetSPText());
        try {
            completed = engine.Compare();
            // Read while the engine still exists; it matters only when Compare answered false.
            if (engine.RanOutOfMemory())
                failure = &kAdditionalCompareOutOfMemoryStr;
        } catch (...) {
            // A text that cannot be copied stops the compare; the program
            // and the scripts go on.
            completed = false;
            failure = &kAdditionalCompareCannotOpenStr;
        }
    }
    if (!completed) {
        // A cancel closes the result without a word; a failure is told.
        result->Close();
        if (failure)
            TellCannotCompare(*failure);
        return nullptr;
    }
    // A default split state is set before the window is shown.
    if (OMSPWindow* window = platform->GetSPWindow())
        window->SetSplitViewState(OVSplitViewState());
    result->ShowWindows();
    return result;
}
