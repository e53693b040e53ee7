/*
 * Joins a host's document to the cross-platform document behind it for saving, backups, printing
 * and window notices. The cross-platform document is looked up by a cast when needed rather than
 * kept: without one, saving and building the XML text throw, while printing, PDF export, dated
 * copies and display refreshes do nothing. Backups go through WriteBackup, whether the save ran in
 * SaveSafely or the host reports its own through FileSaved or SaveFailed.
 */
#include "OMQuireDocument.h"

#include "DocumentBackups.h"
#include "OMDocumentWindow.h"
#include "OVException.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVXMLDocumentRoad.h"

#include <memory>

namespace {

const char kNoDocumentMessage[] = "There is no document to save.";
const char kNoXMLFormatMessage[] =
    "The document cannot be saved: the XML document format is not available.";
const char kEmptyXMLMessage[] = "The document could not be written as XML; nothing was saved.";

} // namespace

OMQuireDocument::OMQuireDocument() = default;

OMQuireDocument::OMQuireDocument(OMDocumentHost* host) : OMDocument(host) {}

OMQuireDocument::~OMQuireDocument()
{
    PostWindowDeactivated();
    // Never builds a centre at exit: without one nobody listens.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
        // The subclass part is already gone here, so this virtual call reaches this class's own
        // GetQuireDocument. The OMDocument part is still whole and can be asked for its document.
        if (OVQuireDocument* document = GetQuireDocument())
            centre->RemoveObserver(document, std::string());
        centre->RemoveObserver(this, std::string());
    }
}

void OMQuireDocument::PostWindowDeactivated()
{
    OVNotificationCenter* centre = OVNotificationCenter::FindInstance();
    if (!centre)
        return;
    // The window is the sender through its subject part, which is how the
    // display manager and the panes register for it.
    const OVSubject* sender = GetDocumentWindow();
    // The conversion to OVSubject has to come before the one to const void*: with several bases
    // the two addresses can differ, and a void pointer can no longer be adjusted. Without a window
    // the sender is null.
    centre->Post(OMDocumentWindow::kDeactivatedNotification, static_cast<const void*>(sender));
}

void OMQuireDocument::SaveToFile(const OVFile& file)
{
    OVQuireDocument* document = GetQuireDocument();
    if (!document)
        throw OVException(kNoDocumentMessage, 0);
    document->SaveToFile(file);
}

void OMQuireDocument::Close()
{
    // Posted first because no member may be touched once the base's Close has run. The destructor
    // posts the same notice, so an observer can hear it twice for one close.
    PostWindowDeactivated();
    // The host deletes this object as it closes.
    OMDocument::Close();
}

void OMQuireDocument::PrintDocument()
{
    if (OVQuireDocument* document = GetQuireDocument())
        document->Print();
}

void OMQuireDocument::SaveDocumentAsPDF()
{
    if (OVQuireDocument* document = GetQuireDocument())
        document->RunSaveAsPDF();
}

int OMQuireDocument::SaveSafely(const OVFileSpec& target)
{
    int result = 0;
    try {
        // A save can fail in two ways, by throwing or by a result other than 0. The second kind
        // runs on to the ordinary backup below and its result is returned unchanged.
        result = OMDocument::SaveSafely(target);
    } catch (...) {
        // The backup keeps what the file could not take.
        WriteBackup(target.GetName());
        throw;
    }
    // Asked before the backup, which never changes the answer.
    const bool ownFile = result == 0 && HasFile() && GetFileSpec() == target;
    if (ownFile)
        GetDocument()->SetDirty(false);
    WriteBackup(target.GetName());
    return result;
}

std::string OMQuireDocument::GetXMLText()
{
    OVQuireDocument* document = GetQuireDocument();
    if (!document)
        throw OVException(kNoDocumentMessage, 0);
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    if (!road)
        throw OVException(kNoXMLFormatMessage, 0);
    std::string text = road->WriteToString(*document);
    // A document is never nothing: an empty text is a failed build, and
    // writing it would wipe the file.
    if (text.empty())
        throw OVException(kEmptyXMLMessage, 0);
    return text;
}

void OMQuireDocument::WriteBackup(const std::string& fileName)
{
    OVDocument* document = GetDocument();
    // Needs only an OVDocument, so unlike the save itself it does not ask for the text document.
    // Without a document, or with backups off, a save simply leaves none.
    if (document && IsBackupActive())
        MakeBackup(*document, fileName);
}

void OMQuireDocument::SaveDatedCopy()
{
    if (OVQuireDocument* document = GetQuireDocument())
        document->SaveDatedCopy();
}

bool OMQuireDocument::IsTemplateFile(const OVFile& file)
{
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    if (!road)
        return false;
    const std::unique_ptr<OVXMLDocumentRoad::XMLDocument> xml = road->OpenFile(file);
    // A file that yields no XML document counts as no template. The opened document is released on
    // return, so asking leaves nothing open.
    return xml && xml->IsTemplate();
}

void OMQuireDocument::FileSaved(const std::string& fileName)
{
    WriteBackup(fileName);
}

void OMQuireDocument::SaveFailed(const std::string& fileName)
{
    WriteBackup(fileName);
}

void OMQuireDocument::Notify(const OVNotification& /*notification*/) {}

OVQuireDocument* OMQuireDocument::GetQuireDocument() const
{
    // Casting a null pointer gives null again, so callers need one test for both a missing
    // document and one of another kind.
    return dynamic_cast<OVQuireDocument*>(GetDocument());
}

void OMQuireDocument::RefreshDisplay()
{
    OVQuireDocument* document = GetQuireDocument();
    if (!document)
        return;
    // The page view is set up before the text is invalidated, so that the redraw works from the
    // new one.
    document->InitPageDisplay();
    if (OVMultiPageText* text = document->GetMultiPageText())
        text->Invalidate();
}

void OMQuireDocument::RefreshActivePane() {}

OMDocumentWindow* OMQuireDocument::GetDocumentWindow() const
{
    return dynamic_cast<OMDocumentWindow*>(GetMacWindow());
}
