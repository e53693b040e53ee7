/*
 * Adds an open document to the server as a project, in steps that have to run in order. Execute
 * freezes the document as XML in mXML, CreateRequest sends that text with the names, and
 * HandleResponse reads mResponse and does the local work: move, record, title and project list.
 * DidComplete comes after it and tells a refusal by mCompleteText and mFailedLocally, which
 * HandleResponse leaves behind. The document is held by a plain pointer, so each use after the
 * reply is preceded by IsDocumentOpen.
 */
#include "CorlanAddDocumentSend.h"

#include "OVCorlanAddDialogFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanStatus.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocClosePreventer.h"
#include "OVDocumentInfo.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVString.h"
#include "OVStringResource.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLStringKey.h"

#include <algorithm>
#include <exception>

namespace {

constexpr const char* kActiveDocumentChanged = "Active Document Changed";
// Follows the file name: a save that could not write the file.
constexpr int kSaveFailedText = 65060;

std::string AddMessageText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

void TellSaveFailed(const std::string& fileName)
{
    OVDialogFactory::ShowMessageBox(fileName + OVStringResource(kSaveFailedText).GetString(),
                                    std::string(), OVDialogFactory::kOKButtons, kStopDialogType,
                                    nullptr);
}

} // namespace

CorlanAddDocumentSend::CorlanAddDocumentSend(OVQuireDocument* document, const std::string& fileName,
                                             const std::string& draftName,
                                             const std::string& versionComment)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanAddingProject)), mDocument(document),
      mFileName(fileName), mDraftName(draftName), mVersionComment(versionComment),
      mClosePreventer(std::make_shared<OVDocClosePreventer>(document))
{}

CorlanAddDocumentSend::~CorlanAddDocumentSend() = default;

// The command has to be made with new, since it deletes itself on failure; a caller must not touch
// it after this call.
void CorlanAddDocumentSend::Execute()
{
    try {
        OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
        // A missing format or a null document leaves by the same way as a failed write: the throw
        // lands in the catch below.
        if (!road || !mDocument)
            throw std::runtime_error("no XML format");
        mXML = road->WriteToString(*mDocument);
    } catch (const std::exception&) {
        TellSaveFailed(mFileName);
        // No member may be used from here on, so the message, which needs mFileName, comes first
        // and the return follows at once.
        delete this;
        return;
    }
    OVCorlanSendCommand::Execute();
}

// "Pilot.v2.ovx" gives "Pilot.v2", "Pilot" stays whole, and ".ovx" gives an empty name.
std::string CorlanAddDocumentSend::ProjectName(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// Nothing is reserved by asking: the answer holds for the moment only, so HandleResponse asks just
// before the move.
bool CorlanAddDocumentSend::IsNameTaken(const std::string& fileName)
{
    return OVCorlanMgr::Get().HasProject(fileName) || OVCorlanProject::LocalFile(fileName).Exists();
}

void CorlanAddDocumentSend::TellFileExists()
{
    OVDialogFactory::ShowMessageBox(AddMessageText("kCorlanFileAlreadyExists"),
                                    AddMessageText("kCorlanAddWithDifferentName"),
                                    OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
}

// The body is the text Execute stored; the document is not read again, so later edits are not in
// what is sent.
OVCorlanData CorlanAddDocumentSend::CreateRequest()
{
    OVCorlanData request("add document request", mXML);
    request.AddHeader("Filename", mFileName);
    request.AddHeader("DraftName", mDraftName);
    request.AddHeader("VersionComment", mVersionComment);
    return request;
}

void CorlanAddDocumentSend::HandleResponse()
{
    // A reply of another kind leaves mCompleteText as it was, so it is not marked here as a
    // refusal.
    if (mResponse.GetAction() != "add document response")
        return;
    // The error text is set first so that every early return below leaves it standing; only the
    // end of the whole job replaces it.
    mCompleteText = CorlanStatusText(kCorlanErrorAddingProject);
    if (mResponse.GetBody() != "yes")
        return;
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    if (IsNameTaken(mFileName))
        return;
    // The order matters: the move uses mDocument, so it is tried only once the document is known
    // to be open. The flag keeps DidComplete from blaming the name.
    if (!IsDocumentOpen() || !MoveIntoCorlanFolder()) {
        mFailedLocally = true;
        return;
    }
    StoreProjectRecord();
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->Post(kActiveDocumentChanged);
    OVCorlanMgr::RetitleDocument(*mDocument, mDraftName);
    mCompleteText = CorlanStatusText(kCorlanProjectAdded);
    // Handed over late on purpose of order: set before the IsNameTaken check, a list already
    // holding the new project would make its own name count as taken.
    manager.SetProjectList(mResponse.GetHeader("ProjectList"));
    ShowAddedMessage();
}

void CorlanAddDocumentSend::DidComplete()
{
    // The text doubles as the state, so the texts for "added" and "error" must differ, or a
    // success would be told as a refusal.
    if (mCompleteText != CorlanStatusText(kCorlanErrorAddingProject) || mFailedLocally)
        return;
    ShowFileExistsMessage();
    ReopenAddDialog();
}

void CorlanAddDocumentSend::ShowAddedMessage()
{
    const std::string name = Quoted(ProjectName(mFileName));
    OVDialogFactory::ShowMessageBox(name + " " + AddMessageText("kCorlanAddedSuccessfully"),
                                    AddMessageText("kCorlanYouCanNowAccess") + " " + name + " " +
                                        AddMessageText("kCorlanThroughProjectWindow"),
                                    OVDialogFactory::kOKButtons, kNoteDialogType, nullptr);
}

void CorlanAddDocumentSend::ShowFileExistsMessage()
{
    TellFileExists();
}

void CorlanAddDocumentSend::ReopenAddDialog()
{
    // The message before this may have been up for a while, so the document is checked again
    // before it is used.
    if (!IsDocumentOpen())
        return;
    if (OVCorlanAddDialogFactory* factory = OVCorlanAddDialogFactory::Instance())
        factory->ShowAddDialogFilled(*mDocument, mDraftName, mVersionComment);
}

bool CorlanAddDocumentSend::MoveIntoCorlanFolder()
{
    OVDirectoryFactory* folders = OVDirectoryFactory::Instance();
    if (!folders) {
        TellSaveFailed(mFileName);
        return false;
    }
    const OVDirectory folder = folders->GetCorlanDirectory();
    OVFile file(folder, mFileName);
    const OVFileSpec target(file.GetPath());
    bool escaped = false;
    try {
        mDocument->MoveToFile(file);
    } catch (const std::exception&) {
        escaped = true;
    }
    // Success is judged by the outcome and not by the absence of an exception. The file alone
    // proves nothing about the document, so the document must also name it as its own.
    const bool moved = target.Exists() && mDocument->GetFileSpec() == target;
    // The platform tells a save it could not write; a failure that escaped
    // it is told here.
    if (!moved && escaped)
        TellSaveFailed(mFileName);
    return moved;
}

// Compares addresses only and never looks inside mDocument, so it can be asked about a document
// that is already gone.
bool CorlanAddDocumentSend::IsDocumentOpen() const
{
    const std::vector<OVDocument*>& open = OVDocument::GetOpenDocuments();
    return mDocument &&
           std::find(open.begin(), open.end(), static_cast<OVDocument*>(mDocument)) != open.end();
}

void CorlanAddDocumentSend::StoreProjectRecord()
{
    // A record binds the file to a version of a project: without both the
    // id and the version there is nothing to bind.
    const std::string fileID = mResponse.GetHeader("FileID");
    const std::uint64_t version = mResponse.GetHeaderNumber("FileVersion");
    // The header is read as 64 bits but the record takes an unsigned int: 4294967295 still fits,
    // while 4294967296 would be cut to 0 by the cast.
    if (fileID.empty() || version == 0 || version > 0xFFFFFFFFu)
        return;
    OVDocumentInfo record(*mDocument);
    record.SetFileID(fileID);
    record.SetVersion(static_cast<unsigned int>(version));
    record.SetDraftName(mDraftName);
}
