/*
 * Asks for a folder and keeps the answer in mDirectory, which starts as the initial folder. Run
 * passes the present path to the chooser function if one is set, otherwise to Qt's dialog.
 * GetDirectory then answers the picked folder, or the former one after a cancel.
 */
#include "OMChooseFolderDialog.h"

#include "OMDirectorySpec.h"
#include "OMStringConversion.h"
#include "OVDirectory.h"

#include <QFileDialog>
#include <QString>

namespace {

// Shared by every dialog of this type; null means the real Qt dialog.
std::string (*sChooser)(const std::string&) = nullptr;

// Paths are native UTF-8 bytes, not text: no Mac OS Roman here.
std::string RunFileDialog(const std::string& initialPath, const std::string& prompt)
{
    const QString chosen = QFileDialog::getExistingDirectory(nullptr, StdStringToQString(prompt),
                                                             QString::fromUtf8(initialPath.c_str()),
                                                             QFileDialog::ShowDirsOnly);
    // Qt answers a cancelled dialog with an empty string, which Run relies on to tell a cancel.
    return chosen.toUtf8().toStdString();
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
