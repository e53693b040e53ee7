#pragma once

#include "OVQuireDocument.h"
#include "OVSaveAsFormat.h"

#include <memory>
#include <string>
#include <vector>

class OVIDataStream;
class OVPlatformDocument;
class OVRTText;

// A rich-text document: one text with fonts, paragraph formats, pages,
// headers and footers, and no elements. Besides the XML roads of its base
// it reads and writes its older binary image: the data-stream signature,
// then framed, a header of type 2 (versions 500 and 500), the text and the
// window state.
class OVRTDocument : public OVQuireDocument
{
public:
    static constexpr int kPageLayoutCommandId = 1205;
    // The side indents of a new document, in inches.
    static constexpr double kSideIndentInches = 1.0;

    // A document with a new text of its own. Without a platform half it is
    // a document built in memory (for a report or an import).
    explicit OVRTDocument(OVPlatformDocument* platformDocument);
    // Adopts the text: the document becomes its listener and its undo
    // manager. The text must not be null.
    OVRTDocument(OVPlatformDocument* platformDocument, std::shared_ptr<OVRTText> text);
    // A text that others still hold is let go of: it no longer reports to
    // this document.
    ~OVRTDocument() override;

    // The binary image. A stream that is not a data stream throws
    // std::bad_cast and one without the program's signature
    // OVNotAOrvaneFileException, both before reading anything. A damaged
    // image throws the stream framework's error and leaves the document as
    // it was. An image written as a template leaves the window where it is
    // and marks the document as opened from a template.
    void Read(OVIStream& stream) override;
    // Always with the primary signature, also for a secure document.
    void Write(OVOStream& stream) override;
    // A secure document's text is read-only.
    void SetSecure(bool secure) override;
    // Page Layout (1205) from the page set-up subsystem; the others as the
    // base has them.
    OVCommand GetCommand(int commandID) override;
    // The XML format; the null format without one.
    OVSaveAsFormat GetNativeFormat() override;
    // The save list of text documents: the XML format alone.
    std::vector<OVSaveAsFormat> GetSaveAsFormats() override;
    // The export list of text documents (GetTextExportFormats).
    std::vector<OVSaveAsFormat> GetExportFormats() override;
    std::unique_ptr<OVPrintMgr> CreatePrintManager() override;
    // Runs Save As PDF with the title cut at its last "."; false when the
    // PDF export is not installed.
    bool SaveAsPDF() override;
    OVTextInterface* GetTextInterface() override;
    std::shared_ptr<OVTextInterface> GetTextObject() override;

    // Only the XML format; empty while the XML format is not installed.
    std::vector<OVSaveAsFormat> GetNativeFormats();
    // The format of that description (exactly) in the native list or in
    // the export list; the null format when neither has one.
    OVSaveAsFormat FindNativeFormat(const std::string& name);
    OVSaveAsFormat FindExportFormat(const std::string& name);
    // A native format of that description, else FindExportFormat.
    OVSaveAsFormat GetFormatByName(const std::string& name);
    // The PDF export format when the name is its description, else the
    // save-list format of that description, else the null format.
    OVSaveAsFormat FindSaveAsFormat(const std::string& name);

    OVRTText* GetRTText() const { return mText.get(); }
    std::shared_ptr<OVRTText> GetRTTextShared() const { return mText; }

    // Whether the stream holds a rich-text image this program reads: the
    // signature, then a header of type 2 whose versions take in 500. Any
    // damage answers false; the stream is left after its signature.
    static bool CanRead(OVIDataStream& stream);

private:
    void SetUp(OVPlatformDocument* platformDocument);

    std::shared_ptr<OVRTText> mText;
};
