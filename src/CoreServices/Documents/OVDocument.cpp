/*
 * Implements the document side of a pair: state such as flags, security, user data and the saved
 * point of the undo history lives here, while window and file work passes through
 * RequirePlatformDocument to the platform half. SetPlatformDocument joins the two and enters the
 * document in a shared list, which the destructor leaves again. SetDirty and UndoneOrRedone work
 * together, so that undoing back to the saved point makes the document clean. Saving under formats
 * runs through one dialog routine, which the export and save-as entry points call with the
 * printing preferences cleared.
 */
#include "OVDocument.h"

#include "OVApp.h"
#include "OVAssert.h"
#include "OVCommand.h"
#include "OVCommonDialogFactory.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDiskFullException.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVMessageDispatcher.h"
#include "OVNotificationCenter.h"
#include "OVNullSaveAsFormat.h"
#include "OVPlatformDocument.h"
#include "OVPrintSpec.h"
#include "OVSaveAsDialog.h"
#include "OVSaveAsFormat.h"
#include "OVStringResource.h"
#include "OVXMLUserDataCollection.h"
#include "StClearPrintingPrefs.h"

#include <algorithm>

namespace {

// Numbered bundle text: the disk-full message, followed by the file name.
constexpr int kDiskFullText = 65040;

// The list is built on first use, so it does not depend on the order in which static objects of
// different source files are initialized.
std::vector<OVDocument*>& OpenDocuments()
{
    static std::vector<OVDocument*> sOpenDocuments;
    return sOpenDocuments;
}

} // namespace

// A fresh document counts as new and unattached. The user data is created here because GetUserData
// asserts that it is there.
OVDocument::OVDocument()
    : mPlatformDocument(nullptr), mSaveAsTemplate(false), mNewDocument(true), mLastImageSize(0),
      mMessageDispatcher(nullptr), mUserData(std::make_shared<OVXMLUserDataCollection>())
{}

// The delegated constructor finishes first, so attaching then overrides its defaults: the
// new-document flag goes from true to false.
OVDocument::OVDocument(OVPlatformDocument* platformDocument) : OVDocument()
{
    SetPlatformDocument(platformDocument);
}

OVDocument::~OVDocument()
{
    // Every entry goes, also those of a repeated attach: autosave walks the
    // list and must never meet a deleted document.
    std::vector<OVDocument*>& documents = OpenDocuments();
    // std::remove only moves the kept entries forward; the erase is what shortens the list. The
    // order of the remaining documents is preserved.
    documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
    // Deleting a null dispatcher does nothing, so a document that was never given one needs no
    // check. The platform half is not deleted, since it owns this document.
    delete mMessageDispatcher;
}

OVDocument* OVDocument::GetDocument()
{
    return this;
}

void OVDocument::SetSecure(bool secure)
{
    mSecurity.SetSecure(secure);
}

void OVDocument::Refresh()
{
    RequirePlatformDocument().Refresh();
}

void OVDocument::SaveToFileSpec(const OVFileSpec& spec)
{
    OVDirectory directory(spec.GetDirectory());
    OVFile file = directory.GetFile(spec.GetName(), kSaveToFileSpecFileType);
    RequirePlatformDocument().WriteToFile(file);
}

bool OVDocument::RunSaveAsDialog(const std::vector<OVSaveAsFormat>& formats,
                                 const std::string& name, const std::string& title, bool flag)
{
    // The two lists run in parallel: entry i of both describes formats[i], so they must be filled
    // together and in the same order.
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    for (const OVSaveAsFormat& format : formats) {
        descriptions.push_back(format.GetDescription());
        extensions.push_back(format.GetExtension());
    }
    // A missing factory gives the same answer as a cancel, so callers cannot tell the two apart
    // from the result.
    OVCommonDialogFactory* factory = OVCommonDialogFactory::Instance();
    if (factory == nullptr)
        return false;
    std::unique_ptr<OVSaveAsDialog> dialog =
        factory->CreateSaveAsDialog(this, descriptions, extensions, title, name);
    // Without save panels nothing can be chosen, which is a cancel.
    if (!dialog)
        return false;
    return dialog->DoModal(flag);
}

void OVDocument::ReloadFromFile()
{
    const OVFileSpec spec = GetFileSpec();
    // Closing deletes this document: without a file to open again the
    // user's only copy would be gone.
    if (!spec.Exists())
        return;
    ClosePlatformDocument();
    // This object may be gone by now, so only the local copy of the file spec and the static
    // application pointer are used; touching a member here would read freed memory.
    if (OVApp* app = OVApp::GetApp())
        app->OpenFileSpec(spec);
}

OVCommand OVDocument::GetCommand(int /*commandID*/)
{
    return OVCommand();
}

OVFileSpec OVDocument::GetFileSpec()
{
    return RequirePlatformDocument().GetFileSpec();
}

OVSaveAsFormat OVDocument::GetNativeFormat()
{
    return OVSaveAsFormat(new OVNullSaveAsFormat);
}

bool OVDocument::IsCorlanDocument()
{
    return mPlatformDocument != nullptr && mPlatformDocument->IsCorlanDocument();
}

std::vector<OVSaveAsFormat> OVDocument::GetExportFormats()
{
    return {};
}

std::vector<OVSaveAsFormat> OVDocument::GetSaveAsFormats()
{
    return {};
}

OVSaveAsFormat OVDocument::GetExportFormat()
{
    return OVSaveAsFormat(new OVNullSaveAsFormat);
}

void OVDocument::SetPlatformDocument(OVPlatformDocument* platformDocument)
{
    OV_ASSERT(platformDocument);
    mPlatformDocument = platformDocument;
    mSaveAsTemplate = false;
    mNewDocument = false;
    mLastImageSize = 0;
    // Nothing checks for an earlier entry, so attaching twice lists the document twice, and code
    // walking the list then meets it twice.
    OpenDocuments().push_back(this);
}

std::shared_ptr<OVXMLUserDataCollection> OVDocument::GetUserData() const
{
    OV_ASSERT(mUserData);
    return mUserData;
}

void OVDocument::SetSecurity(const OVDocumentSecurity& security)
{
    mSecurity = security;
}

bool OVDocument::IsDirty() const
{
    return RequirePlatformDocument().IsDirty();
}

void OVDocument::SetDirty(bool dirty)
{
    if (mPlatformDocument == nullptr)
        return;
    // The notification goes out before the platform half changes its state, and also when the new
    // state equals the old one.
    OVNotificationCenter::Instance()->Post(kActiveDocumentWasMarkedDirtyNotification);
    mPlatformDocument->SetDirty(dirty);
    // Ties the clean state to the present place in the undo history, which UndoneOrRedone compares
    // against later.
    if (!dirty)
        MarkSavedState();
}

void OVDocument::UndoneOrRedone()
{
    // Example: save, type, undo. The history is back at the saved state, so this calls
    // SetDirty(false), which marks the same state again. One more undo leaves that state and the
    // document becomes dirty.
    if (mPlatformDocument != nullptr)
        SetDirty(!IsAtSavedState());
}

std::string OVDocument::GetTitle() const
{
    return RequirePlatformDocument().GetTitle();
}

bool OVDocument::HoldsTitlePage(const OVTextInterface*) const
{
    return false;
}

void OVDocument::SetTitle(const std::string& title)
{
    RequirePlatformDocument().SetTitle(title);
}

std::string OVDocument::GetName(int form) const
{
    std::string name = GetTitle();
    if (form == 1) {
        // Only the last extension goes: "Pilot.v2.fdx" gives "Pilot.v2". A title without a dot
        // stays whole, and one whose only dot comes first, such as ".notes", becomes empty.
        const std::string::size_type dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
    }
    return name;
}

std::string OVDocument::GetFileName()
{
    // The existence check matters for a document whose file was deleted or never written: it is
    // then named by its title.
    const OVFileSpec spec = GetFileSpec();
    if (spec.Exists())
        return spec.GetName();
    return GetTitle();
}

OVWindow* OVDocument::GetWindow() const
{
    return mPlatformDocument != nullptr ? mPlatformDocument->GetWindow() : nullptr;
}

OVWindowState OVDocument::GetWindowState() const
{
    return mPlatformDocument != nullptr ? mPlatformDocument->GetWindowState() : OVWindowState();
}

void OVDocument::SetWindowState(const OVWindowState& state)
{
    if (mPlatformDocument != nullptr)
        mPlatformDocument->SetWindowState(state);
}

OVPrintSpec OVDocument::GetPrintSpec()
{
    return RequirePlatformDocument().GetPrintSpec();
}

void OVDocument::Save()
{
    RequirePlatformDocument().Save();
}

bool OVDocument::HasFile() const
{
    return RequirePlatformDocument().HasFile();
}

void OVDocument::ClosePlatformDocument()
{
    RequirePlatformDocument().ClosePlatformDocument();
}

void OVDocument::FileWasMoved()
{
    RequirePlatformDocument().FileWasMoved();
}

void OVDocument::BeginAutosave(const std::string& backupName)
{
    RequirePlatformDocument().BeginAutosave(backupName);
}

void OVDocument::SaveThroughCommand()
{
    RequirePlatformDocument().SaveThroughCommand();
}

void OVDocument::EndAutosave()
{
    RequirePlatformDocument().EndAutosave();
}

void OVDocument::MoveToFile(OVFile& file)
{
    // The old location must be taken before SaveAs, because afterwards GetFileSpec is expected to
    // name the new file.
    const OVFileSpec oldSpec = GetFileSpec();
    OVDirectory oldDirectory(oldSpec.GetDirectory());
    const std::string oldName = oldSpec.GetName();

    RequirePlatformDocument().SaveAs(file);

    // The old file is the only copy until the new one is known to be on
    // disk; a save that failed or went elsewhere keeps it.
    const OVFileSpec newSpec(file.GetPath());
    if (!newSpec.Exists() || oldName.empty() || !oldSpec.Exists())
        return;
    // If both specs are equal, deleting the old file would remove the one just saved. If the
    // document does not now point at the new file, the save did not land there, even if a file of
    // that name exists.
    if (oldSpec == newSpec || GetFileSpec() != newSpec)
        return;
    oldDirectory.DeleteFile(oldName);
}

bool OVDocument::HasExportFormats()
{
    return !GetExportFormats().empty();
}

bool OVDocument::RunExportDialog()
{
    return RunSaveAsDialogWithoutPrintSettings(GetExportFormats(), GetName(1), "Export", true);
}

bool OVDocument::RunSaveAsDialogWithAllFormats()
{
    return RunSaveAsDialogWithoutPrintSettings(GetSaveAsFormats(), std::string(), std::string(),
                                               false);
}

bool OVDocument::RunSaveAsDialogWithoutPrintSettings(const std::vector<OVSaveAsFormat>& formats,
                                                     const std::string& name,
                                                     const std::string& title, bool flag)
{
    OVPrintSpec spec = GetPrintSpec();
    // This has to be a named local: it lives until the function returns and so covers the whole
    // dialog, while a temporary would end at once. The print spec is declared before it and
    // therefore outlives it.
    StClearPrintingPrefs clearPrintingPrefs(spec);
    return RunSaveAsDialog(formats, name, title, flag);
}

void OVDocument::ReportDiskFull()
{
    // The message box comes before the throw, so a handler of the exception need not tell the user
    // again.
    OVDialogFactory::ShowMessageBox(OVStringResource(kDiskFullText).GetString() + GetFileName(),
                                    std::string(), OVDialogFactory::kOKButtons, kStopDialogType);
    throw OVDiskFullException(0);
}

const std::vector<OVDocument*>& OVDocument::GetOpenDocuments()
{
    return OpenDocuments();
}

// Const, yet it hands out a modifiable reference, so const queries such as GetTitle and IsDirty
// can share it. Methods that must work without a platform half test the pointer themselves
// instead.
OVPlatformDocument& OVDocument::RequirePlatformDocument() const
{
    OV_ASSERT(mPlatformDocument);
    return *mPlatformDocument;
}
