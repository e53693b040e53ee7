/*
 * Sets up one file panel in the constructor and keeps it as long as the dialog lives, so that
 * GetFile can read the choice after Run. Run shows the panel, or calls the runner if there is one,
 * and reports a confirmed file to OMFilePanelPlace, the same place that gives the start folder.
 */
#include "OMChooseDialog.h"

#include "OMFilePanelPlace.h"
#include "OMStringConversion.h"

#include <QFileDialog>
#include <QStringList>

#include <utility>

namespace {

// Made on first use and shared by every dialog of this type; empty means the modal run.
std::function<bool(QFileDialog&)>& ChoosePanelRunner()
{
    static std::function<bool(QFileDialog&)> runner;
    return runner;
}

} // namespace

OMChooseDialog::OMChooseDialog(const std::string& title, const std::string& prompt)
    : mPanel(std::make_unique<QFileDialog>())
{
    // Qt's own dialog, so that it behaves the same on every desktop.
    mPanel->setOption(QFileDialog::DontUseNativeDialog, true);
    mPanel->setAcceptMode(QFileDialog::AcceptOpen);
    mPanel->setFileMode(QFileDialog::ExistingFile);
    mPanel->setNameFilter(QStringLiteral("Orvane (*.ovx *.ovxt)"));
    mPanel->setWindowTitle(StdStringToQString(title));
    mPanel->setLabelText(QFileDialog::Accept, StdStringToQString(prompt));
    mPanel->setWindowModality(Qt::ApplicationModal);
    mPanel->setDirectory(NativePathToQString(OMFilePanelPlace::StartFolder(std::string())));
}

OMChooseDialog::~OMChooseDialog() = default;

bool OMChooseDialog::Run()
{
    const bool confirmed =
        ChoosePanelRunner() ? ChoosePanelRunner()(*mPanel) : mPanel->exec() == QDialog::Accepted;
    if (confirmed && !mPanel->selectedFiles().isEmpty())
        OMFilePanelPlace::NoteChosen(QStringToNativePath(mPanel->selectedFiles().front()));
    return confirmed;
}

OVFileSpec OMChooseDialog::GetFile()
{
    const QStringList files = mPanel->selectedFiles();
    // The panel can hold a selection without having been accepted, so its result counts too. A
    // runner must therefore accept the panel: answering true alone leaves GetFile with an empty
    // spec.
    if (files.isEmpty() || mPanel->result() != QDialog::Accepted)
        return OVFileSpec();
    return OVFileSpec(QStringToNativePath(files.front()));
}

void OMChooseDialog::SetRunnerForTests(std::function<bool(QFileDialog&)> runner)
{
    ChoosePanelRunner() = std::move(runner);
}
