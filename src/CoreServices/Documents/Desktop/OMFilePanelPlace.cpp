#include "OMFilePanelPlace.h"

#include "OMDocument.h"
#include "OMStringConversion.h"
#include "OMWindow.h"
#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVPlatformDocument.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace {

// As native bytes, ending in '/'.
std::string& LastChosenFolder()
{
    static std::string folder;
    return folder;
}

// The folder holding the path when it is there, ending in '/'; "" otherwise.
std::string ExistingFolderOf(const std::string& path)
{
    if (path.empty())
        return std::string();
    const QFileInfo file(NativePathToQString(path));
    const QString folder = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return std::string();
    return QStringToNativePath(QDir(folder).absolutePath() + QLatin1Char('/'));
}

} // namespace

QWidget* OMFilePanelPlace::WindowOf(OVDocument* document)
{
    auto* window = document ? dynamic_cast<OMWindow*>(document->GetWindow()) : nullptr;
    return window ? window->GetNSWindow() : nullptr;
}

OVDocument* OMFilePanelPlace::FrontDocument()
{
    OMDocument* front = OMDocument::GetFrontDocument();
    return front ? front->GetDocument() : nullptr;
}

std::string OMFilePanelPlace::FileOf(OVDocument* document)
{
    if (!document || !document->GetPlatformDocument() || !document->HasFile())
        return std::string();
    return document->GetFileSpec().GetPath();
}

void OMFilePanelPlace::PlaceOver(QDialog& panel, QWidget* window)
{
    // A new parent resets the flags: the panel stays a window of its own.
    if (window)
        panel.setParent(window, panel.windowFlags() | Qt::Dialog);
    // Modal to the whole program all the same: were the other windows live, a
    // Quit or Close from one of them would destroy the document, its window
    // and with it the panel while the panel still runs.
    panel.setWindowModality(Qt::ApplicationModal);
}

std::string OMFilePanelPlace::StartFolder(const std::string& documentFile)
{
    std::string folder = ExistingFolderOf(documentFile);
    if (folder.empty())
        folder = ExistingFolderOf(LastChosenFolder());
    if (folder.empty())
        folder = QStringToNativePath(QDir::homePath() + QLatin1Char('/'));
    return folder;
}

void OMFilePanelPlace::NoteChosen(const std::string& path)
{
    if (path.empty())
        return;
    const QFileInfo file(NativePathToQString(path));
    // A folder chosen as such is the folder; a file (maybe not there yet) is
    // in its folder.
    const QString folder = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
    LastChosenFolder() = QStringToNativePath(QDir(folder).absolutePath() + QLatin1Char('/'));
}

void OMFilePanelPlace::ForgetChosen()
{
    LastChosenFolder().clear();
}
