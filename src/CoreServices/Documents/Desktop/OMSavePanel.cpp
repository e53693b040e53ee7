/*
 * Builds the save panel on Qt's widget file dialog and ties each format to its filter text and
 * extension by a shared index. The selected filter is turned back into that index, which gives the
 * extension both for the suffix set in accept and for the check in GetChosenPath. SetFormats
 * therefore has to come before the run for an extension to be added.
 */
#include "OMSavePanel.h"

#include "OMFilePanelPlace.h"
#include "OMStringConversion.h"
#include "OVCoreStrings.h"
#include "OVDialogFactory.h"
#include "OVStringResourceMgr.h"

#include <QFileInfo>
#include <QGridLayout>

#include <algorithm>
#include <utility>

namespace {

// One runner serves all panels; while it is empty, Run uses exec.
std::function<bool(QFileDialog&)>& SavePanelRunner()
{
    static std::function<bool(QFileDialog&)> runner;
    return runner;
}

} // namespace

OMSavePanel::OMSavePanel(QWidget* window)
{
    // SetAccessoryView extends the dialog's own layout, which a native dialog would not show.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    OMFilePanelPlace::PlaceOver(*this, window);
    setDirectory(NativePathToQString(OMFilePanelPlace::StartFolder(std::string())));
}

OMSavePanel::~OMSavePanel() = default;

void OMSavePanel::SetFormats(const std::vector<std::string>& descriptions,
                             const std::vector<std::string>& extensions)
{
    mDescriptions.clear();
    mExtensions.clear();
    mFilters.clear();
    // The lists are already cleared here, so GetChosenFormat answers -1 and no extension is added
    // to the path.
    if (descriptions.size() != extensions.size() || descriptions.empty()) {
        setNameFilters({});
        return;
    }
    mDescriptions = descriptions;
    mExtensions = extensions;
    QStringList filters;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        // A filter names its format once: a second format of the same
        // description and extension would be indistinguishable.
        QString filter = StdStringToQString(descriptions[i]) + QStringLiteral(" (*.") +
                         QString::fromStdString(extensions[i]) + QLatin1Char(')');
        // The very text given to Qt is kept, since GetChosenFormat finds the format by comparing
        // it: "Text" with "txt" gives "Text (*.txt)".
        mFilters.push_back(filter);
        filters << filter;
    }
    setNameFilters(filters);
    selectNameFilter(filters.front());
}

void OMSavePanel::SetTitle(const std::string& title)
{
    if (!title.empty())
        setWindowTitle(StdStringToQString(title));
}

void OMSavePanel::SetProposedName(const std::string& folder, const std::string& name)
{
    // The folder is set before the name, because a bare name belongs to the panel's current
    // directory.
    if (!folder.empty())
        setDirectory(NativePathToQString(folder));
    selectFile(StdStringToQString(name));
}

void OMSavePanel::SetAccessoryView(QWidget* view)
{
    if (!view)
        return;
    // The panel's own grid: the name row, then the file-type row, with the
    // buttons in the last column beside them.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Without a grid the view is only parented: the panel owns it but no layout places it.
    if (!grid) {
        view->setParent(this);
        return;
    }
    // Leaves out the button column: a grid of 3 columns gives a span of 2, and a single column
    // still gives 1.
    const int columns = std::max(1, grid->columnCount() - 1);
    grid->addWidget(view, grid->rowCount(), 0, 1, columns);
}

bool OMSavePanel::Run()
{
    // A runner has to accept the dialog as well as answer true, as GetChosenPath looks at the
    // dialog's result.
    const bool confirmed =
        SavePanelRunner() ? SavePanelRunner()(*this) : exec() == QDialog::Accepted;
    if (confirmed && !selectedFiles().isEmpty())
        OMFilePanelPlace::NoteChosen(QStringToNativePath(selectedFiles().front()));
    return confirmed;
}

std::string OMSavePanel::GetChosenPath() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty() || result() != QDialog::Accepted)
        return {};
    QString path = files.front();
    const int format = GetChosenFormat();
    if (format >= 0) {
        const QString extension =
            QString::fromStdString(mExtensions[static_cast<std::size_t>(format)]);
        // Only the last suffix counts, in either case: with "txt", "a.TXT" stays as it is and
        // "a.v2" becomes "a.v2.txt".
        if (!extension.isEmpty() &&
            QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
            path += QLatin1Char('.') + extension;
    }
    return QStringToNativePath(path);
}

int OMSavePanel::GetChosenFormat() const
{
    const auto found = std::find(mFilters.begin(), mFilters.end(), selectedNameFilter());
    // A selected filter that is not in the list falls back to the first format.
    if (found == mFilters.end())
        return mFilters.empty() ? -1 : 0;
    return static_cast<int>(found - mFilters.begin());
}

void OMSavePanel::accept()
{
    // A name typed without an extension takes the chosen format's, and the
    // question about replacing a file asks about that name.
    const int format = GetChosenFormat();
    // Set before selectedFiles and the base accept, since both complete the name with it.
    setDefaultSuffix(format >= 0
                         ? QString::fromStdString(mExtensions[static_cast<std::size_t>(format)])
                         : QString());
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !ValidatePath(QStringToNativePath(files.front())))
        return;
    QFileDialog::accept();
}

bool OMSavePanel::ValidatePath(const std::string& path)
{
    // The whole path is searched, so a colon in a folder's name refuses it too.
    if (path.find(':') == std::string::npos)
        return true;
    OVDialogFactory::ShowMessageBox(GetResourceString(kCoreColonInFileNameStr), std::string(),
                                    OVDialogFactory::kOKButtons, kNoteDialogType);
    return false;
}

void OMSavePanel::SetRunnerForTests(std::function<bool(QFileDialog&)> runner)
{
    SavePanelRunner() = std::move(runner);
}
