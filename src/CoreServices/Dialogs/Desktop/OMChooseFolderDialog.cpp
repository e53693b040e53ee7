/*
 * Lets the user pick a folder and keeps it in mDirectory. Run starts from the present folder and
 * replaces it unless the path that comes back is empty, so a second Run starts at the last choice.
 * A function given to SetChooserForTests takes the place of the panel for every dialog of this
 * type.
 */
#include "OMChooseFolderDialog.h"

#include "OMDirectorySpec.h"
#include "OMStringConversion.h"
#include "OVDirectory.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace {

// Null means the real panel.
std::string (*sChooser)(const std::string&) = nullptr;

// Qt's own panel, as the open and save panels use; the start folder and the
// answer are path bytes, not Mac OS Roman text.
std::string RunFileDialog(const std::string& initialPath, const std::string& prompt)
{
    QFileDialog panel(nullptr, StdStringToQString(prompt), NativePathToQString(initialPath));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setFileMode(QFileDialog::Directory);
    // Qt honours this option only together with the Directory file mode set above.
    panel.setOption(QFileDialog::ShowDirsOnly);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setWindowModality(Qt::ApplicationModal);
    if (panel.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = panel.selectedFiles();
    // An accepted panel without a selection ends like a cancel, with an empty path; front() on an
    // empty list would be undefined.
    return chosen.isEmpty() ? std::string() : QStringToNativePath(chosen.front());
}

} // namespace

OMChooseFolderDialog::OMChooseFolderDialog(const OVDirectorySpec& initial,
                                           const std::string& prompt)
    : mDirectory(initial), mPrompt(prompt)
{}

OVDirectory OMChooseFolderDialog::GetDirectory()
{
    return OVDirectory(mDirectory);
}

int OMChooseFolderDialog::Run()
{
    const std::string initialPath = mDirectory.GetPath();
    const std::string path = sChooser ? sChooser(initialPath) : RunFileDialog(initialPath, mPrompt);
    if (path.empty())
        return kCancelled;
    mDirectory = OVDirectorySpec(new OMDirectorySpec(path));
    return kChosen;
}

void OMChooseFolderDialog::SetChooserForTests(std::string (*chooser)(const std::string&))
{
    sChooser = chooser;
}
