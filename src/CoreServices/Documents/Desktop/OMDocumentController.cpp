/*
 * Opens, creates, lists and deletes documents, and keeps the recent files in the preferences. An
 * open reads the file, hands ownership to the controller through AddDocument, then makes and shows
 * the windows. Removal works in two stages: the document leaves the list at once but is deleted
 * from a zero timer, so calls still running on it can return. While an open or a new document is
 * under way a counter is raised, and work that must not run in between is parked until the counter
 * is back at zero.
 */
#include "OMDocumentController.h"

#include "OMDocumentFiles.h"
#include "OMDocumentTypes.h"
#include "OMFilePanelPlace.h"
#include "OMPathUtilities.h"
#include "OMPreference.h"
#include "OMSavePanel.h"
#include "OMStringConversion.h"
#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVFileWarnings.h"
#include "OVPreference.h"
#include "OVPreferenceImp.h"
#include "OVPreferencesFactory.h"
#include "OVUtilityFunctions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>

namespace {

// Empty by default, which makes the open panel run its own modal loop.
std::function<bool(QFileDialog&)>& OpenPanelRunner()
{
    static std::function<bool(QFileDialog&)> runner;
    return runner;
}

// Two paths name the same file when they resolve to the same place.
bool SameFile(const std::string& first, const std::string& second)
{
    if (first == second)
        return true;
    const QString firstCanonical = QFileInfo(NativePathToQString(first)).canonicalFilePath();
    // A path that does not resolve gives an empty canonical path. Without this test, two different
    // missing files would both be empty and count as the same.
    return !firstCanonical.isEmpty() &&
           firstCanonical == QFileInfo(NativePathToQString(second)).canonicalFilePath();
}

std::string RecentDocumentKey(int index)
{
    return OMDocumentController::kRecentDocumentKeyPrefix + std::to_string(index + 1);
}

// The files under "Recent Document 1" onwards, one per key as stored, up to
// the first key missing.
std::vector<std::string> ReadRecentDocumentKeys()
{
    std::vector<std::string> stored;
    if (!OVPreferencesFactory::Instance())
        return stored;
    const OVPreference preferences;
    for (int index = 0; index < OMDocumentController::kMaxRecentDocuments; ++index) {
        if (!preferences.HasKey(RecentDocumentKey(index)))
            break;
        OVFileSpec file;
        preferences.GetFile(RecentDocumentKey(index), file);
        // An empty path is kept too, so that position n in the result still stands for key n + 1
        // when the store step compares the two.
        stored.push_back(file.GetPath());
    }
    return stored;
}

// Only files that exist are kept; the keys after the last one go. The keys
// whose file changed are written in one step: every write rewrites the
// settings file.
void StoreRecentDocuments(const std::vector<std::string>& stored,
                          const std::vector<std::string>& paths)
{
    if (!OVPreferencesFactory::Instance())
        return;
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        // The cap counts the files kept, not the paths looked at: a missing file among the first
        // 60 makes room for a later one.
        if (kept.size() == static_cast<std::size_t>(OMDocumentController::kMaxRecentDocuments))
            break;
        if (OVFileSpec(path).Exists())
            kept.push_back(path);
    }
    // With A, B, C stored and B noted again, the new order is B, A, C: keys 1 and 2 are written
    // and key 3 is left alone. Noting A again changes nothing, so nothing is written.
    std::vector<std::pair<std::string, std::string>> changed;
    for (std::size_t index = 0; index < kept.size(); ++index)
        if (index >= stored.size() || stored[index] != kept[index])
            changed.emplace_back(RecentDocumentKey(static_cast<int>(index)), kept[index]);
    std::vector<std::string> removed;
    // Dropping the surplus keys at the end keeps the numbering without gaps. A stale key left
    // behind would be read back as a recent file.
    for (std::size_t index = kept.size(); index < stored.size(); ++index)
        removed.push_back(RecentDocumentKey(static_cast<int>(index)));
    if (changed.empty() && removed.empty())
        return;
    const std::unique_ptr<OVPreferenceImp> store =
        OVPreferencesFactory::Instance()->CreatePreference();
    if (auto* settings = dynamic_cast<OMPreference*>(store.get())) {
        settings->SetFiles(changed, removed);
        return;
    }
    // Another store: one key at a time.
    OVPreference preferences;
    for (const auto& [key, path] : changed)
        preferences.SetFile(key, OVFileSpec(path));
    for (const std::string& key : removed)
        preferences.RemoveKey(key);
}

} // namespace

// Counts an open under way; when the last one ends, what waited for it runs
// later.
class OMDocumentController::OpeningScope
{
public:
    explicit OpeningScope(OMDocumentController& controller) : mController(controller)
    {
        ++mController.mOpening;
    }
    ~OpeningScope()
    {
        // Opens can nest, because a notice shown during one may run the event loop. Only the
        // outermost scope releases the parked calls.
        if (--mController.mOpening > 0)
            return;
        std::vector<std::function<void()>> waiting = std::move(mController.mAfterOpening);
        mController.mAfterOpening.clear();
        for (std::function<void()>& fn : waiting)
            mController.RunLater(std::move(fn));
    }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

private:
    OMDocumentController& mController;
};

OMDocumentController::OMDocumentController() : mContext(std::make_unique<QObject>()) {}

OMDocumentController::~OMDocumentController()
{
    // Newest first, as the windows stack.
    mDocumentList.clear();
    // Popping one at a time fixes the order of deletion, which clearing the vector would not
    // promise.
    while (!mDocuments.empty())
        mDocuments.pop_back();
    // The deferred deletion may not have run yet, and its timer goes with the controller, so
    // documents still waiting are deleted here.
    mClosedDocuments.clear();
}

std::vector<std::string> OMDocumentController::GetDisplayNames(const OMNSDocument* except) const
{
    std::vector<std::string> names;
    for (const OMNSDocument* document : mDocumentList)
        if (document != except)
            names.push_back(document->GetDisplayName());
    return names;
}

bool OMDocumentController::IsOpen(const OMNSDocument* document) const
{
    return std::find(mDocumentList.begin(), mDocumentList.end(), document) != mDocumentList.end();
}

OMNSDocument* OMDocumentController::FindDocument(const std::string& path) const
{
    // Untitled documents have an empty file path and are passed over, so they never match.
    for (OMNSDocument* document : mDocumentList)
        if (!document->GetFileURL().empty() && SameFile(document->GetFileURL(), path))
            return document;
    return nullptr;
}

OMNSDocument* OMDocumentController::AddDocument(std::unique_ptr<OMNSDocument> document)
{
    // The plain pointer is taken before the move empties the owner. It stays valid when the
    // vectors grow, since only the owning pointers move, not the document.
    OMNSDocument* added = document.get();
    mLastOpenFailed = false;
    mDocuments.push_back(std::move(document));
    mDocumentList.push_back(added);
    added->EnsureUntitledName();
    return added;
}

void OMDocumentController::RemoveDocument(OMNSDocument& document)
{
    const auto listed = std::find(mDocumentList.begin(), mDocumentList.end(), &document);
    // A document no longer in the list leaves the failed-open flag as it was, so only a real
    // removal counts as the latest event.
    if (listed != mDocumentList.end()) {
        mDocumentList.erase(listed);
        mLastOpenFailed = false;
    }
    const auto owned =
        std::find_if(mDocuments.begin(), mDocuments.end(),
                     [&document](const auto& entry) { return entry.get() == &document; });
    if (owned == mDocuments.end())
        return;
    // Ownership moves to the closed list first, so erasing the emptied entry deletes nothing.
    // Several removals post several calls; the first deletes them all and the others find an empty
    // list.
    mClosedDocuments.push_back(std::move(*owned));
    mDocuments.erase(owned);
    RunLater([this] { DeleteClosedDocuments(); });
}

void OMDocumentController::DeleteClosedDocuments()
{
    // Deleting a document may close another: take the list first.
    std::vector<std::unique_ptr<OMNSDocument>> closed = std::move(mClosedDocuments);
    // A moved-from vector has no promised content, hence the clear. The documents themselves are
    // deleted when the local vector goes out of scope, so one closed meanwhile lands in the member
    // list and not in the vector being destroyed.
    mClosedDocuments.clear();
}

std::vector<std::string> OMDocumentController::GetRecentDocumentPaths() const
{
    std::vector<std::string> paths;
    // Duplicates are matched here by exact spelling, and files are not checked for existence; that
    // happens when the list is next stored.
    for (const std::string& path : ReadRecentDocumentKeys())
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    return paths;
}

void OMDocumentController::NoteNewRecentDocument(const std::string& path)
{
    if (path.empty() || !OVFileSpec(path).Exists())
        return;
    const std::vector<std::string> stored = ReadRecentDocumentKeys();
    std::vector<std::string> paths = GetRecentDocumentPaths();
    // Other spellings of the same file, such as one through a symbolic link, go as well, so the
    // file is listed once under the path just used.
    std::erase_if(paths, [&path](const std::string& listed) { return SameFile(listed, path); });
    paths.insert(paths.begin(), path);
    StoreRecentDocuments(stored, paths);
}

void OMDocumentController::ClearRecentDocuments()
{
    // With no paths to keep, each key that was read counts as surplus and is removed.
    StoreRecentDocuments(ReadRecentDocumentKeys(), {});
}

OMNSDocument* OMDocumentController::OpenDocument(const std::string& path)
{
    // A file already open is not read again, so unsaved changes in its document stay. The
    // failed-open flag is not touched on this path.
    if (OMNSDocument* open = FindDocument(path)) {
        NoteNewRecentDocument(path);
        open->ShowWindows();
        return open;
    }
    const OpeningScope opening(*this);
    // Whatever the open ends in, short of a document, is a failed open.
    mLastOpenFailed = true;
    const std::string name = GetLastPathComponent(path);
    const std::string type = GetTypeForExtension(GetFileExtension(name));
    int error = 0;
    // An unknown extension gives an empty type: the file is not read and the error stays 0, to be
    // settled below.
    const std::optional<std::string> data =
        type.empty() ? std::nullopt : ReadDocumentFile(path, error);
    if (!data) {
        // A folder or a missing file says so before its kind is looked at.
        struct stat info;
        if (type.empty() && ::stat(path.c_str(), &info) != 0)
            error = errno;
        else if (type.empty() && S_ISDIR(info.st_mode))
            error = EISDIR;
        // Left here is something that exists, is no folder and has an unknown extension. The other
        // cases carry an error number to report.
        if (type.empty() && error == 0)
            ReportFileKindNotOpened(name);
        else
            ReportFileNotRead(name, error);
        return nullptr;
    }
    auto document = std::make_unique<OMNSDocument>();
    document->SetFileURL(path);
    // A failed read drops the document before it was ever listed, and the failed-open flag stays
    // set because only AddDocument clears it.
    if (!document->ReadFromData(*data, type))
        return nullptr;
    OMNSDocument* added = AddDocument(std::move(document));
    // A template opens untitled: it is no recent document.
    if (!added->GetFileURL().empty())
        NoteNewRecentDocument(path);
    added->MakeWindowControllers();
    added->ShowWindows();
    return added;
}

OMNSDocument* OMDocumentController::OpenDocumentWithPanel()
{
    return OpenDocumentWithPanel(std::vector<std::string>());
}

OMNSDocument*
OMDocumentController::OpenDocumentWithPanel(const std::vector<std::string>& extensions)
{
    QFileDialog panel;
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(QFileDialog::ExistingFiles);
    if (!extensions.empty()) {
        QStringList patterns;
        // Each extension brings its own dot: ".ovx" and ".txt" become the filter "*.ovx *.txt".
        for (const std::string& extension : extensions)
            patterns << QStringLiteral("*") + QString::fromStdString(extension);
        panel.setNameFilter(patterns.join(QLatin1Char(' ')));
    }
    // Asked from a document's window, the panel is its sheet and starts
    // beside its file.
    OVDocument* front = OMFilePanelPlace::FrontDocument();
    OMFilePanelPlace::PlaceOver(panel, OMFilePanelPlace::WindowOf(front));
    panel.setDirectory(
        NativePathToQString(OMFilePanelPlace::StartFolder(OMFilePanelPlace::FileOf(front))));
    const bool confirmed =
        OpenPanelRunner() ? OpenPanelRunner()(panel) : panel.exec() == QDialog::Accepted;
    if (!confirmed)
        return nullptr;
    if (!panel.selectedFiles().isEmpty())
        OMFilePanelPlace::NoteChosen(QStringToNativePath(panel.selectedFiles().front()));
    OMNSDocument* last = nullptr;
    // A file that fails does not stop the rest. If the third of three fails, the second document
    // is returned.
    for (const QString& file : panel.selectedFiles())
        if (OMNSDocument* opened = OpenDocument(QStringToNativePath(file)))
            last = opened;
    return last;
}

OMNSDocument* OMDocumentController::NewDocument()
{
    const OpeningScope opening(*this);
    auto document = std::make_unique<OMNSDocument>();
    if (!document->InitWithType())
        return nullptr;
    OMNSDocument* added = AddDocument(std::move(document));
    added->MakeWindowControllers();
    added->ShowWindows();
    return added;
}

std::optional<OMDocumentController::SaveChoice>
OMDocumentController::RunSavePanel(OMNSDocument& document, OMNSDocument::SaveOperation operation)
{
    const std::vector<std::string> types = operation == OMNSDocument::SaveOperation::kSaveTo
                                               ? GetWritableTypes()
                                               : std::vector<std::string>{kNativeDocumentType};
    // Both lists run parallel to the types, so the format index the panel answers also picks the
    // type.
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    for (const std::string& type : types) {
        descriptions.push_back(GetTypeDescription(type));
        extensions.push_back(GetExtensionForType(type));
    }

    OMSavePanel panel(document.GetWindowWidget());
    switch (operation) {
    case OMNSDocument::SaveOperation::kSave:
        panel.SetTitle("Save");
        break;
    case OMNSDocument::SaveOperation::kSaveAs:
        panel.SetTitle("Save As");
        break;
    case OMNSDocument::SaveOperation::kSaveTo:
        panel.SetTitle("Export");
        break;
    }
    panel.SetFormats(descriptions, extensions);
    const std::string& file = document.GetFileURL();
    const std::string folder = OMFilePanelPlace::StartFolder(file);
    // A display name is used whole, while a file name loses its last extension: "Act.One.ovx"
    // gives "Act.One". The extension added next comes without a dot, so the dot is put in here.
    const std::string base =
        file.empty() ? document.GetDisplayName() : CutAtLastDot(document.NameOfFile());
    panel.SetProposedName(folder, base + "." + extensions.front());
    if (!panel.Run())
        return std::nullopt;
    SaveChoice choice;
    choice.mPath = panel.GetChosenPath();
    if (choice.mPath.empty())
        return std::nullopt;
    const int format = panel.GetChosenFormat();
    // A negative index means no format was chosen and falls back to the first type, the same one
    // whose extension was proposed.
    choice.mType = types[format >= 0 ? static_cast<std::size_t>(format) : 0];
    return choice;
}

void OMDocumentController::RunLater(std::function<void()> fn)
{
    // A zero timer fires from the event loop, after the current handler returns. Tying it to the
    // context object cancels the call when the controller is destroyed, which lets callers capture
    // it.
    QTimer::singleShot(0, mContext.get(), std::move(fn));
}

void OMDocumentController::RunLaterWhenNotOpening(std::function<void()> fn)
{
    if (mOpening > 0)
        mAfterOpening.push_back(std::move(fn));
    else
        RunLater(std::move(fn));
}

void OMDocumentController::SetOpenPanelRunnerForTests(std::function<bool(QFileDialog&)> runner)
{
    OpenPanelRunner() = std::move(runner);
}
