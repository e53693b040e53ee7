/*
 * Writes a document to XML in the constructor, sends it, and applies the server's answer to the
 * local record and the open window. Later edits do not change what is sent, and the window is
 * found again by file name. The success message doubles as a flag: HandleResponse makes it only on
 * "yes", and PostCommandComplete then posts it in place of the plain status text.
 */
#include "OVCorlanSendSaveCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanSavingDocumentSuccessMessage.h"
#include "OVCorlanStatus.h"
#include "OVCorlanText.h"
#include "OVDocument.h"
#include "OVDocumentInfo.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVXMLDocument.h"
#include "OVXMLDocumentFactory.h"

#include <exception>

OVCorlanSendSaveCommand::OVCorlanSendSaveCommand(OVQuireDocument& document,
                                                 const std::string& versionComment,
                                                 const std::string& draftName)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanSavingProject)),
      mFileName(document.GetFileName()), mVersionComment(versionComment), mDraftName(draftName)
{
    // Only a WriteToString that returns sets mWritten; a missing factory, no XML document or a
    // standard exception leaves it false, and Execute then sends nothing.
    try {
        if (OVXMLDocumentFactory* factory = OVXMLDocumentFactory::Instance())
            if (std::unique_ptr<OVXMLDocument> xml = factory->CreateXMLDocument(&document)) {
                mBody = xml->WriteToString();
                mWritten = true;
            }
    } catch (const std::exception&) {
        mWritten = false;
    }
}

OVCorlanSendSaveCommand::~OVCorlanSendSaveCommand() = default;

void OVCorlanSendSaveCommand::Execute()
{
    if (mWritten) {
        OVCorlanSendCommand::Execute();
        return;
    }
    // The base Execute was not reached, so the command is neither counted nor waiting, and it has
    // to announce its end and delete itself here.
    mCompleteText = CorlanStatusText(kCorlanCouldNotSaveProject);
    PostCommandComplete();
    delete this;
}

OVCorlanData OVCorlanSendSaveCommand::CreateRequest()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    OVCorlanData request(manager.GetUserName(), manager.GetPassword(), "save document request",
                         mBody);
    request.AddHeader("Filename", mFileName);
    const OVDocumentInfo info(mFileName);
    request.AddHeader("FileID", info.GetFileID());
    // This is the version the local record holds; the number after the save comes back in the
    // answer's FileVersion.
    request.AddHeader("FileVersion", std::to_string(info.GetVersion()));
    request.AddHeader("VersionComment", mVersionComment);
    request.AddHeader("DraftName", mDraftName);
    return request;
}

void OVCorlanSendSaveCommand::HandleResponse()
{
    if (mResponse.GetAction() != "save document response")
        return;
    if (mResponse.GetBody() != "yes") {
        mCompleteText = CorlanStatusText(kCorlanCouldNotSaveProject);
        return;
    }
    const unsigned int version = CorlanVersionNumber(mResponse.GetHeader("FileVersion"));
    // The record, the success message and the window search all use the file name from the answer,
    // not mFileName.
    const std::string fileName = mResponse.GetHeader("Filename");
    const std::string draftName = mResponse.GetHeader("DraftName");
    OVDocumentInfo info(fileName);
    info.SetVersion(version);
    info.SetDraftName(draftName);
    info.SetModified(false);
    mSuccessMessage = std::make_unique<OVCorlanSavingDocumentSuccessMessage>(
        fileName, mResponse.GetHeader("FileSaveDate"), draftName);
    OVDocument* document = nullptr;
    if (OVCorlanMgr::FindOpenDocument(fileName, &document))
        OVCorlanMgr::RetitleDocument(*document, draftName);
}

void OVCorlanSendSaveCommand::OnCannotConnect()
{
    OVCorlanMgr::ShowConnectionLost();
    OVCorlanSendCommand::OnCannotConnect();
}

void OVCorlanSendSaveCommand::PostCommandComplete()
{
    if (!mSuccessMessage) {
        OVCorlanSendCommand::PostCommandComplete();
        return;
    }
    // The command keeps ownership of the message, which stays alive through the post because
    // Notify deletes the command only afterwards.
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->Post(OVNotification(mSuccessMessage.get(), nullptr));
}

void SendSave(OVQuireDocument& document, const std::string& versionComment,
              const std::string& draftName)
{
    (new OVCorlanSendSaveCommand(document, versionComment, draftName))->Execute();
}
