#include "OMChooseFolderDialog.h"

#include "OMDirectorySpec.h"
#include "OVDirectory.h"

#include <QFileDialog>
#include <QString>

namespace {

std::string (*sChooser)(const std::string&) = nullptr;

// Paths are native UTF-8 bytes, not text: no Mac OS Roman here.
std::string RunFileDialog(const std::string& initialPath)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        nullptr, QString(), QString::fromUtf8(initialPath.c_str()), QFileDialog::ShowDirsOnly);
    return chosen.toUtf8().toStdString();
}

} // namespace

OMChooseFolderDialog::OMChooseFolderDialog(const OVDirectorySpec& initial,
                                           const std::string& /*prompt*/)
    : mDirectory(initial)
{}

OVDirectory OMChooseFolderDialog::GetDirectory()
{
    return OVDirectory(mDirectory);
}

bool OMChooseFolderDialog::Run()
{
    const std::string path = (sChooser ? sChooser : &RunFileDialog)(mDirectory.GetPath());
    if (path.empty())
        return true;
    mDirectory = OVDirectorySpec(new OMDirectorySpec(path));
    return false;
}

void OMChooseFolderDialog::SetChooserForTests(std::string (*chooser)(const std::string&))
{
    sChooser = chooser;
}
