/*
 * Saves the document through the base command, then lets the dirty flag and the sign-in state
 * decide what follows: a request carrying the new version, or a local record that the copy has
 * changed. The order matters, since the dirty flag tells whether the base save worked and the
 * file's date must be read after the write.
 */
#include "OVCorlanSaveCommand.h"

#include "OVCommandUIObject.h"
#include "OVCorlanMgr.h"
#include "OVCorlanProject.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanSendSaveCommand.h"
#include "OVCorlanStatus.h"
#include "OVDocumentInfo.h"
#include "OVFileSpec.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

OVCorlanSaveCommand::OVCorlanSaveCommand(OVQuireDocument* document)
    : OVSaveDocumentCommand(document)
{}

OVCorlanSaveCommand::OVCorlanSaveCommand(OVQuireDocument* document,
                                         const std::string& versionComment,
                                         const std::string& draftName)
    : OVSaveDocumentCommand(document), mVersionComment(versionComment), mDraftName(draftName)
{}

bool OVCorlanSaveCommand::Execute()
{
    // A missing document, or one that is not an OVQuireDocument, ends the command before anything
    // is saved.
    auto* document = dynamic_cast<OVQuireDocument*>(GetDocument());
    if (!document)
        return true;
    OVSaveDocumentCommand::Execute();
    // A save that failed leaves the changes: nothing was saved to send or
    // to record.
    if (document->IsDirty())
        return true;
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    if (!manager.IsSignedIn()) {
        // Signed out, no server answer brings a save date, so the project is dated from the file
        // just written and keeps its draft name.
        const OVCorlanProject project = manager.FindProject(document->GetFileName());
        manager.UpdateProject(project.GetFileName(),
                              OVCorlanProject::ServerDateOfFile(document->GetFileSpec().GetPath()),
                              project.GetDraftName());
    }
    if (!document->IsCorlanDocument())
        return true;
    if (manager.IsSignedIn()) {
        SendSave(*document, mVersionComment, mDraftName);
        return true;
    }
    // OVCorlanSendSaveCommand clears this mark when the server accepts a save.
    OVDocumentInfo(*document).SetModified(true);
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->Post(CorlanStatusText(kCorlanCommandComplete),
                     CorlanStatusText(kCorlanProjectSavedLocally), nullptr);
    return true;
}

bool OVCorlanSaveCommand::UpdateUI(OVCommandUIObject& item)
{
    OVDocument* document = GetDocument();
    item.SetEnabled(document && document->GetPlatformDocument() && document->IsDirty() &&
                    !OVCorlanSendCommand::IsBusy());
    item.SetText(OVString(OVXMLStringKey("61595")).mString);
    return true;
}
