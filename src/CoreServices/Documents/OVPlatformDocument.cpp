/*
 * Holds the document pointer and supplies default behaviour for the platform half. The status,
 * autosave and notification hooks are empty for subclasses to override. AutoSave and
 * IsOnlineProjectFile work through the held document and return early when there is none.
 */
#include "OVPlatformDocument.h"

#include "OVCommand.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocClosePreventer.h"
#include "OVDocument.h"
#include "OVDocumentInfo.h"
#include "OVFileSpec.h"

OVPlatformDocument::OVPlatformDocument() : mDocument(nullptr) {}

OVPlatformDocument::OVPlatformDocument(OVDocument* document) : mDocument(document) {}

OVPlatformDocument::~OVPlatformDocument()
{
    // By now the subclass part is gone, so a subclass whose overrides the document may need during
    // its teardown must delete it earlier and set the pointer to null.
    delete mDocument;
}

void OVPlatformDocument::ShowStatusMessage(const std::string& /*message*/) {}

void OVPlatformDocument::ClearStatusMessage() {}

void OVPlatformDocument::BeginAutosave(const std::string& /*backupName*/) {}

void OVPlatformDocument::EndAutosave() {}

void OVPlatformDocument::AutoSave()
{
    if (mDocument == nullptr)
        return;
    const OVCommand command = mDocument->GetCommand(OVDocument::kSaveCommandId);
    command.Execute();
}

void OVPlatformDocument::NoteSavedFile(const OVFileSpec& /*spec*/) {}

void OVPlatformDocument::FileWasMoved() {}

void OVPlatformDocument::ProjectAdded() {}

bool OVPlatformDocument::IsOnlineProjectFile() const
{
    if (mDocument == nullptr)
        return false;
    const OVFileSpec spec = mDocument->GetFileSpec();
    if (!spec.Exists())
        return false;
    const OVDocumentInfo info(spec.GetName());
    if (info.GetFileID() == OVDocumentInfo::kNoFileID)
        return false;
    // Without a factory the project folder is unknown, so the answer is false.
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (factory == nullptr)
        return false;
    const OVDirectorySpec corlan = factory->GetCorlanDirectory().GetDirectory();
    return spec.GetDirectory() == corlan;
}

bool OVPlatformDocument::IsDocumentCloseAllowed() const
{
    // The leading :: selects the free function; the plain name would find this member, which takes
    // no argument, and would not compile.
    return ::IsDocumentCloseAllowed(mDocument);
}
