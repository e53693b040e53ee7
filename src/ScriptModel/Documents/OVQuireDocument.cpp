/*
 * Backs an editable paged document: it reaches the text through the virtual GetTextInterface, so a
 * subclass must have its text in place before these methods do useful work. Saving builds the
 * whole XML string first, then swaps it in for the file, and only after that clears the dirty
 * mark. Opening runs the other way through ReadXML, which brackets the read with notifications and
 * starts observing the text at the end. From then on edits come back through Notify or
 * HandleTextEvent and set the mark. Commands are made afresh on request, some by makers in
 * OVQuireDocumentHandoffs.
 */
#include "OVQuireDocument.h"

#include "DocumentBackups.h"
#include "OVAssert.h"
#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVDialogFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVException.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileStream.h"
#include "OVIDataStream.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVODataStream.h"
#include "OVPageRangeSpec.h"
#include "OVPlatformDocument.h"
#include "OVPrintMgr.h"
#include "OVQuireDocumentHandoffs.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVSaveAsFormat.h"
#include "OVSaveDocumentAsCommand.h"
#include "OVSaveDocumentCommand.h"
#include "OVSpellCheck.h"
#include "OVSpellCheckDocData.h"
#include "OVTextEvent.h"
#include "OVTextNotifications.h"
#include "OVUnitConversions.h"
#include "QuireDocument.h"
#include "QuireDocumentNotifications.h"
#include "QuireDocumentRef.h"
#include "QuireMouse.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "StFileReplacement.h"
#include "StHeldProcessorNotices.h"
#include "StPageView.h"

#include <algorithm>
#include <limits>

namespace {

// Shared by SaveToFile and SaveDatedCopy, which both stop here before any file or dialog is
// touched.
const char kNoXMLFormatMessage[] =
    "The document cannot be saved: the XML document format is not available.";
const char kEmptyXMLMessage[] = "The document could not be written as XML; nothing was saved.";

// For use while a document lives; the destructor goes through FindInstance instead, because
// Instance may have to build the centre.
OVNotificationCenter& Centre()
{
    return *OVNotificationCenter::Instance();
}

} // namespace

OVQuireDocument::OVQuireDocument() = default;

// Runs after the subclass destructor, so the text may already be gone; listeners to the closing
// should use the sender only to tell which document it was.
OVQuireDocument::~OVQuireDocument()
{
    // Never builds a centre at exit: without one nobody listens.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
        // The sender is the address of the OVSubject part, which with several base classes can
        // differ from the document's own address. An observer that registers for one document must
        // pass the pointer cast the same way.
        centre->Post(kDocumentClosedNotification,
                     static_cast<const void*>(static_cast<const OVSubject*>(this)));
        centre->RemoveObserver(this, std::string());
    }
    mSpellMgr.reset();
}

void OVQuireDocument::Read(OVIStream& stream)
{
    if (OVMultiPageText* text = GetMultiPageText())
        stream.ReadObject(*text);
}

void OVQuireDocument::Write(OVOStream& stream)
{
    stream.Rewind();
    if (OVMultiPageText* text = GetMultiPageText())
        stream.WriteObject(*text);
}

int OVQuireDocument::GetPageCount()
{
    OVMultiPageText* text = GetMultiPageText();
    return text ? text->GetPageCount(true) : 0;
}

void OVQuireDocument::Refresh()
{
    OVDocument::Refresh();
    if (OVMultiPageText* text = GetMultiPageText())
        text->Invalidate();
}

// Picks by id and, for Save and Save As, by the kind of document. When IsCorlanDocument holds and
// no maker is installed, the result is an empty command, not the plain save. A subclass handles
// its own ids first and passes the rest here.
OVCommand OVQuireDocument::GetCommand(int commandID)
{
    switch (commandID) {
    case kSaveCommandId:
        if (IsCorlanDocument())
            return CreateHandedOffCommand(commandID, true);
        return OVCommand(new OVSaveDocumentCommand(this));
    case kSaveAsCommandId:
        if (IsCorlanDocument())
            return CreateHandedOffCommand(commandID, true);
        return OVCommand(new OVSaveDocumentAsCommand(this));
    case kWatermarkCommandId:
    case kShowVersionHistoryCommandId:
    case kAddToOnlineProjectCommandId:
        return CreateHandedOffCommand(commandID, false);
    default:
        return OVDocument::GetCommand(commandID);
    }
}

// The maker returns a bare pointer that the caller owns, so it is wrapped in an OVCommand at once;
// null becomes an empty command, which UpdateCommand recognises through IsValid.
OVCommand OVQuireDocument::CreateHandedOffCommand(int commandID, bool onlineProject)
{
    const auto scope = onlineProject ? OVQuireDocumentHandoffs::Scope::kOnlineProject
                                     : OVQuireDocumentHandoffs::Scope::kAnyDocument;
    OVCommandImp* command = OVQuireDocumentHandoffs::CreateCommand(commandID, scope, *this);
    return command ? OVCommand(command) : OVCommand();
}

void OVQuireDocument::HandleTextEvent(const OVTextEvent& event)
{
    // A bit test, so an event that carries other flags beside kTextChanged still counts as an
    // edit.
    if (event.GetFlags() & OVTextEvent::kTextChanged)
        SetDirty(true);
}

// The notification is not looked at, which suits the single registration made by ObserveText. A
// subclass that observes anything else must override this, or that too will mark the document
// dirty.
void OVQuireDocument::Notify(const OVNotification& /*notification*/)
{
    SetDirty(true);
}

void OVQuireDocument::InitPageDisplay()
{
    OVMultiPageText* text = GetMultiPageText();
    if (!text)
        return;
    // 0.2 inch is 14.4 points, held as a whole number; with a gap of 14 the page area below starts
    // at 7.
    const int gap = InchesToPoints(kPageGapInches);
    text->GetQuireData().mCenterWrapInVisRect = true;
    text->SetDocumentInfoValue(gap);
    // Read, changed and set back, so that the width and height stay and only the origin moves. The
    // origin is saved after the new rectangle is set, otherwise the old one would be kept for the
    // page view.
    OVGenericRect<int> pageArea = text->GetWrapRect();
    pageArea.mX = 0;
    pageArea.mY = gap / 2;
    text->SetWrapRect(pageArea);
    text->UpdateWrapRect();
    text->SaveWrapOrigin();
    text->InvalidateRange(OVDocumentRangeSpec());
}

void OVQuireDocument::SaveToFile(const OVFile& file)
{
    SaveToFile(file, SaveTarget::kCopy);
}

// The steps go from harmless to final: find the format, let other windows write back their edits,
// build the text in memory, replace the file, clear the mark. WillWriteToFile must come before
// WriteToString, or those edits would be missing from the file. A throw at any step skips
// SetDirty, so the document still counts as unsaved.
void OVQuireDocument::SaveToFile(const OVFile& file, SaveTarget target)
{
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    if (!road)
        throw OVException(kNoXMLFormatMessage, 0);
    // Asked before writing: a copy written over the document's own file
    // saves it all the same.
    const bool ownFile = target == SaveTarget::kOwnFile || IsOwnFile(file);
    WillWriteToFile();
    const std::string text = road->WriteToString(*this);
    // A document is never nothing: an empty text is a failed build, and
    // writing it would wipe the file.
    if (text.empty())
        throw OVException(kEmptyXMLMessage, 0);
    WriteTextToFile(file, text);
    if (ownFile)
        SetDirty(false);
}

void OVQuireDocument::SaveToFileSpec(const OVFileSpec& spec)
{
    // Needs a platform half; a document built in memory has none and must be saved through
    // SaveToFile.
    OVPlatformDocument* platform = GetPlatformDocument();
    OV_ASSERT(platform);
    platform->WriteToFile(OVFile(spec));
}
void OVQuireDocument::WillWriteToFile() {}

// Without a platform half there is no own file to compare with, so such a document loses its dirty
// mark only through SaveTarget::kOwnFile.
bool OVQuireDocument::IsOwnFile(const OVFile& file)
{
    if (!GetPlatformDocument())
        return false;
    return GetFileSpec() == OVFileSpec(file.GetPath());
}

void OVQuireDocument::BeginPrinting() {}

void OVQuireDocument::EndPrinting() {}

void OVQuireDocument::ObserveText()
{
    OVNotificationCenter& centre = Centre();
    // Taken off first so that repeated calls, one after each read for instance, leave a single
    // registration on the current text.
    centre.RemoveObserver(this, kTextChangedNotification);
    // The text posts with its text interface as sender.
    const OVTextInterface* text = GetMultiPageText();
    // The pointer became an OVTextInterface before it became void, because the sender can only be
    // matched by address and a direct cast from OVMultiPageText might give another one.
    centre.AddObserver(this, kTextChangedNotification, static_cast<const void*>(text));
}

std::set<std::string> OVQuireDocument::GetSpellIgnoreWords()
{
    OVMultiPageText* text = GetMultiPageText();
    if (!text)
        return {};
    return text->GetSpellCheckData()->GetIgnoreWords();
}

// The cast gives null both for a missing text and for one that is not paged, so callers need only
// one check.
OVMultiPageText* OVQuireDocument::GetMultiPageText()
{
    return dynamic_cast<OVMultiPageText*>(GetTextInterface());
}

// Shares ownership with the subclass, so a holder can keep the text alive after the document is
// destroyed.
std::shared_ptr<OVMultiPageText> OVQuireDocument::GetTextPtr()
{
    return std::dynamic_pointer_cast<OVMultiPageText>(GetTextObject());
}

void OVQuireDocument::WindowBecameMain()
{
    if (mSpellMgr)
        UpdateSpellIgnoreList();
}

// Words are merged in: those the manager already has stay, and duplicates vanish in the set. The
// cache is refreshed last so that it sees the merged list.
void OVQuireDocument::UpdateSpellIgnoreList()
{
    OV_ASSERT(mSpellMgr);
    const std::set<std::string> words = GetSpellIgnoreWords();
    if (OVSpellCheckDocData* data = mSpellMgr->GetSpellCheckData())
        data->GetIgnoreWords().insert(words.begin(), words.end());
    mSpellMgr->RefreshIgnoreCache();
}

void OVQuireDocument::ReadXML(OVXMLDocumentRoad::XMLDocument& xml, const std::string& name)
{
    Centre().Post(kDocumentIsBeingOpenedNotification);
    try {
        // Only a warning: a file of version 5 read by a program that writes version 4 shows the
        // message and is then read all the same.
        if (xml.GetVersion() > xml.GetWrittenVersion())
            OVDialogFactory::ShowMessageBox(kNewerVersionMessage, std::string(),
                                            OVDialogFactory::kOKButtons, kCautionDialogType);
        // The text is read paragraph by paragraph: its processors are given
        // the whole text once, after the read, not every paragraph of it.
        OVMultiPageText* text = GetMultiPageText();
        {
            // The inner block ends the hold before InvalidateText runs, so the one notice for the
            // whole text is not held back as well.
            const StHeldProcessorNotices held(text);
            xml.ReadDocument(this, name);
        }
        if (text)
            OVTextProcessor::GetRegistry().InvalidateText(text);
    } catch (...) {
        // Whoever waits for the opening to end hears of it also when it
        // failed.
        Centre().Post(kDocumentHasFinishedOpeningNotification);
        throw;
    }
    Centre().Post(kDocumentHasFinishedOpeningNotification);
    // Registered only after a successful read, so that on a first opening the changes made by the
    // read itself do not reach Notify and mark the document dirty.
    ObserveText();
}

// False covers only the steps before reading. Once ReadXML has begun, a failure comes out as an
// exception and the text may be partly filled.
bool OVQuireDocument::OpenXMLFile(const OVFile& file)
{
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    if (!road)
        return false;
    std::unique_ptr<OVXMLDocumentRoad::XMLDocument> xml = road->OpenFile(file);
    if (!xml)
        return false;
    ReadXML(*xml, file.GetName());
    return true;
}

void OVQuireDocument::WriteToFile(const OVFile& file)
{
    OVFileStream fileStream(file, OVFileStream::kWriteMode);
    {
        // The data stream ends with this block, so nothing it writes can come after the Flush.
        OVODataStream stream(fileStream);
        Write(stream);
    }
    // The stream's destructor cannot report a failed write; this can.
    fileStream.Flush();
}

void OVQuireDocument::ReadFromFile(const OVFile& file)
{
    OVFileStream fileStream(file, OVFileStream::kReadMode);
    OVIDataStream stream(fileStream);
    Read(stream);
}

bool OVQuireDocument::ExecuteCommand(int commandID)
{
    // GetCommand is virtual, so ids known only to a subclass run through here too.
    return GetCommand(commandID).Execute();
}

bool OVQuireDocument::UpdateCommand(OVCommandUIObject& item)
{
    const OVCommand command = GetCommand(item.GetTag());
    if (command.IsValid())
        return command.UpdateUI(item);
    return OVUndoCmdHandler::UpdateCommand(item);
}

bool OVQuireDocument::Print()
{
    // Declared before the manager and so destroyed after it: the page view lasts for the whole
    // life of the manager.
    StPageView pageView(GetMultiPageText());
    const std::unique_ptr<OVPrintMgr> manager = CreatePrintManager();
    return manager && manager->Print();
}

// With 10 pages, -3 gives 0, 12 gives 10, and 10 stays 10.
int OVQuireDocument::ClampPageNumber(int page)
{
    if (page < 0)
        return 0;
    return std::min(page, GetPageCount());
}

bool OVQuireDocument::DrawPagePicture(OVPrintContext& context, int page)
{
    OVMultiPageText* text = GetMultiPageText();
    if (!text)
        return false;
    // Must be in force before the pages are counted and the range is looked up, since both depend
    // on the layout.
    StPageView pageView(text);
    if (page >= GetPageCount())
        return false;
    // The drawer takes a text offset, not a page number, so the page is turned into the offset of
    // its first character.
    const int start = text->GetRange(OVRangeSpecStartOrEnd(0, OVPageRangeSpec(page))).mStart;
    OVQuireDocumentHandoffs::DrawPage(*text, context, start);
    return true;
}

int OVQuireDocument::GetVisiblePage()
{
    OVMultiPageText* text = GetMultiPageText();
    if (!text)
        return 0;
    const quire_document_ref ref = text->GetQuireRef();
    quire_rect visible{};
    quire_get_area_bounds(ref, nullptr, &visible);
    // Held until the return, because the pointer from Get is used by both calls below. The corner
    // is in window coordinates and must be converted before a page can be found for it.
    StLockedDocument document(ref);
    const quire_point corner{visible.top, visible.left};
    quire_point inDocument{};
    quire_window_to_document(document.Get(), &corner, nullptr, &inDocument);
    return quire_page_of_point(document.Get(), &inDocument, nullptr, nullptr, nullptr, nullptr,
                               false);
}

std::string OVQuireDocument::GetPageLabelForIndex(int page)
{
    OVMultiPageText* text = GetMultiPageText();
    return text ? text->GetPageLabelForIndex(page, true) : std::string();
}

int OVQuireDocument::GetPageFromLabel(const std::string& label)
{
    OVMultiPageText* text = GetMultiPageText();
    return text ? text->GetPageFromLabel(label) : -1;
}

void OVQuireDocument::SetTextEventsEnabled(bool enabled)
{
    if (OVMultiPageText* text = GetMultiPageText())
        text->SetTextEventsEnabled(enabled);
}

bool OVQuireDocument::SaveDatedCopy()
{
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    if (!road)
        throw OVException(kNoXMLFormatMessage, 0);
    const std::time_t now = GetBackupClockTime();
    std::tm today{};
    // Local time, so the name carries the user's calendar day; the _r form fills our own structure
    // instead of a shared one.
    localtime_r(&now, &today);
    return RunSaveAsDialog({road->CreateFormat()}, MakeDatedCopyName(GetTitle(), today),
                           std::string(), true);
}

// "Draft.v2.xml" becomes "Draft.v2", a blank and the date, because only the last dot cuts. No
// extension is added here.
std::string OVQuireDocument::MakeDatedCopyName(const std::string& title, const std::tm& date)
{
    char buffer[32] = {};
    std::strftime(buffer, sizeof buffer, "%m-%d-%Y", &date);
    const std::string::size_type dot = title.rfind('.');
    const std::string base = dot == std::string::npos ? title : title.substr(0, dot);
    return base + " " + buffer;
}

void OVQuireDocument::WriteTextToFile(const OVFile& file, const std::string& text)
{
    StFileReplacement replacement(file.GetPath());
    {
        OVFileStream stream(replacement.GetFile(), OVFileStream::kWriteMode);
        std::size_t written = 0;
        while (written < text.size()) {
            // Write takes a signed 32-bit length, so a longer text goes in pieces: 3,000,000,000
            // bytes are written as 2,147,483,647 and then 852,516,353.
            const std::size_t chunk = std::min<std::size_t>(
                text.size() - written,
                static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
            stream.Write(text.data() + written, static_cast<std::int32_t>(chunk));
            written += chunk;
        }
        // Brings out a write error while the old file is still in place; the block then closes the
        // stream before the rename.
        stream.Flush();
    }
    // The file changes only here. An exception earlier leaves without Commit, and the replacement
    // then discards the new file.
    replacement.Commit();
}
