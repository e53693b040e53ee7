/*
 * Implements the rich-text document around one shared text, which both constructors bind to the
 * document as listener and undo manager before SetUp lays out its page and indents. The binary
 * image is header, text and window state in that order, and Write, Read and CanRead must agree on
 * it. Read keeps a copy of the old text until the new one is complete. Formats come from the
 * shared text lists, while page layout, printing and PDF go through OVRTDocumentHandoffs.
 */
#include "OVRTDocument.h"

#include "DocumentImageReading.h"
#include "OVAssert.h"
#include "OVException.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVNotAOrvaneFileException.h"
#include "OVNullSaveAsFormat.h"
#include "OVODataStream.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintMgr.h"
#include "OVRTDocumentHandoffs.h"
#include "OVRTDocumentHeader.h"
#include "OVRTText.h"
#include "OVUnitConversions.h"
#include "OVWindowState.h"
#include "OVXMLDocumentRoad.h"
#include "SaveAsFormatLists.h"

#include <typeinfo>
#include <utility>

OVRTDocument::OVRTDocument(OVPlatformDocument* platformDocument)
    : mText(std::make_shared<OVRTText>(this, this, nullptr))
{
    // A new text knows its paper but does not stand on it yet.
    mText->SetPageView();
    SetUp(platformDocument);
}

OVRTDocument::OVRTDocument(OVPlatformDocument* platformDocument, std::shared_ptr<OVRTText> text)
    : mText(std::move(text))
{
    OV_ASSERT(mText);
    mText->SetUndoMgr(this);
    mText->SetTextListener(this);
    SetUp(platformDocument);
}

// The listener check matters when another document has since adopted the text: its links must not
// be cut. The base destructor announces the closing after this, when mText is already released.
OVRTDocument::~OVRTDocument()
{
    // A view or a report may hold the text longer; it must not reach back
    // into a document that is gone.
    if (mText && mText->GetTextListener() == this) {
        mText->SetTextListener(nullptr);
        mText->SetUndoMgr(nullptr);
    }
    mText.reset();
}

// Called from the constructors of this class, once mText is set, because InitPageDisplay finds the
// text through a virtual call that the base constructor could not make.
void OVRTDocument::SetUp(OVPlatformDocument* platformDocument)
{
    if (platformDocument)
        SetPlatformDocument(platformDocument);
    InitPageDisplay();
    const int indent = InchesToPoints(kSideIndentInches);
    OVParagraphDesc indents;
    indents.SetLeftIndent(indent);
    // The right indent is measured from the left edge: with a wrap width of 612 points and an
    // indent of 72 it is 540. InitPageDisplay must therefore have set the wrap rectangle already.
    indents.SetRightIndent(mText->GetWrapRect().mWidth - indent);
    mText->SetParagraphSpec(indents, kSelectionRangeSpec);
}

void OVRTDocument::Read(OVIStream& stream)
{
    auto* data = dynamic_cast<OVIDataStream*>(&stream);
    if (!data)
        throw std::bad_cast();
    if (!data->HasSignature())
        throw OVNotAOrvaneFileException();

    // The text as it stands, to put back when the image turns out damaged.
    OVMemObject before(1024, 1024);
    {
        OVODataStream out(before);
        out.WriteObject(*mText);
    }
    // Header and window state are read into locals, so the text is the only part of the document
    // that a failed read can spoil and the only part to restore.
    OVRTDocumentHeader header(false);
    OVWindowState windowState;
    try {
        StReadProgress progress(stream);
        RequireMore(stream);
        stream.ReadObject(header);
        RequireMore(stream);
        stream.ReadObject(*mText);
        stream.ReadObject(windowState);
    } catch (...) {
        try {
            // Writing left the position at the end, so it goes back to the start before the copy
            // is read.
            before.SetPosition(0);
            OVIDataStream in(before);
            in.ReadObject(*mText);
        } catch (...) {
            // The error that matters is the image's.
        }
        throw;
    }
    // Reached only when all three parts were read, so size, window state and template mark never
    // come from a damaged image.
    SetLastImageSize(stream.GetSize());
    if (!header.IsTemplate())
        SetWindowState(windowState);
    SetNewDocument(header.IsTemplate());
    mText->LayOutTo(mText->GetTextLength());
    InitPageDisplay();
    // Comes last, after the layout and page set-up, so a first registration does not see the
    // changes they make.
    ObserveText();
}

void OVRTDocument::Write(OVOStream& stream)
{
    // The primary signature, secure or not: only scripts are written secure.
    stream.Rewind();
    {
        // The size of the last image serves as the estimate for the progress; the real size is
        // stored below for the next save.
        StWriteProgress progress(stream, GetLastImageSize());
        OVRTDocumentHeader header(IsSaveAsTemplate());
        stream.WriteObject(header);
        stream.WriteObject(*mText);
        OVWindowState windowState = GetWindowState();
        stream.WriteObject(windowState);
    }
    SetLastImageSize(stream.GetSize());
}

void OVRTDocument::SetSecure(bool secure)
{
    OVQuireDocument::SetSecure(secure);
    mText->SetReadOnly(secure);
}

OVCommand OVRTDocument::GetCommand(int commandID)
{
    if (commandID == kPageLayoutCommandId)
        return OVRTDocumentHandoffs::CreatePageLayoutCommand(*this);
    return OVQuireDocument::GetCommand(commandID);
}

OVSaveAsFormat OVRTDocument::GetNativeFormat()
{
    std::vector<OVSaveAsFormat> formats = GetNativeFormats();
    if (formats.empty())
        return OVSaveAsFormat(new OVNullSaveAsFormat);
    return formats.front();
}

std::vector<OVSaveAsFormat> OVRTDocument::GetSaveAsFormats()
{
    return GetNativeFormats();
}

std::vector<OVSaveAsFormat> OVRTDocument::GetExportFormats()
{
    return GetTextExportFormats();
}

std::unique_ptr<OVPrintMgr> OVRTDocument::CreatePrintManager()
{
    return OVRTDocumentHandoffs::CreatePrintMgr(*this);
}

// GetName is asked only when there is a platform half; a document built in memory passes an empty
// name.
bool OVRTDocument::SaveAsPDF()
{
    const std::string name = GetPlatformDocument() ? GetName(1) : std::string();
    return OVRTDocumentHandoffs::RunSaveAsPDF(*this, name);
}

OVTextInterface* OVRTDocument::GetTextInterface()
{
    return mText.get();
}

std::shared_ptr<OVTextInterface> OVRTDocument::GetTextObject()
{
    return mText;
}

std::vector<OVSaveAsFormat> OVRTDocument::GetNativeFormats()
{
    return GetTextNativeFormats();
}

OVSaveAsFormat OVRTDocument::FindNativeFormat(const std::string& name)
{
    return FindTextNativeFormat(name);
}

OVSaveAsFormat OVRTDocument::FindExportFormat(const std::string& name)
{
    return FindTextExportFormat(name);
}

// The native list wins when both lists have a format of that description.
OVSaveAsFormat OVRTDocument::GetFormatByName(const std::string& name)
{
    OVSaveAsFormat native = FindNativeFormat(name);
    if (!IsNullFormat(native))
        return native;
    return FindExportFormat(name);
}

OVSaveAsFormat OVRTDocument::FindSaveAsFormat(const std::string& name)
{
    if (std::optional<OVSaveAsFormat> pdf = OVRTDocumentHandoffs::CreatePDFFormat())
        if (pdf->GetDescription() == name)
            return *pdf;
    for (const OVSaveAsFormat& format : GetSaveAsFormats())
        if (format.GetDescription() == name)
            return format;
    return OVSaveAsFormat(new OVNullSaveAsFormat);
}

// A probe that reads only the header, never the text. The rewind follows success and failure
// alike, so the caller can go on to a full Read with the same stream.
bool OVRTDocument::CanRead(OVIDataStream& stream)
{
    bool readable = false;
    try {
        if (stream.HasSignature()) {
            OVRTDocumentHeader header(false);
            stream.ReadObject(header);
            readable =
                header.IsReadableAs(kDocumentTypeRichText, OVDocumentHeader::kCurrentVersion);
        }
    } catch (const std::exception&) {
        // Damaged bytes behind a signature are no image to read.
        readable = false;
    }
    stream.Rewind();
    return readable;
}
