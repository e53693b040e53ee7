#pragma once

#include "OVDocument.h"
#include "OVObserver.h"
#include "OVSubject.h"
#include "OVTextListener.h"
#include "OVXMLDocumentRoad.h"

#include <ctime>
#include <memory>
#include <set>
#include <string>

class OVCommandUIObject;
class OVFile;
class OVMultiPageText;
class OVPrintContext;
class OVPrintMgr;
class OVSpellCheck;

// The base of the two documents the program edits, the script and the
// rich-text document: one paged text, which the subclass owns and hands out
// through GetTextInterface and GetTextObject, opened and saved as XML
// through the XML format's road, written and read as a binary data stream,
// marked dirty by the text's edits, with the document commands, printing,
// the print preview's pages, the dated copy and the spell manager. Main
// thread only.
class OVQuireDocument : public OVDocument,
                        public OVTextListener,
                        public OVObserver,
                        public OVSubject
{
public:
    // Document commands made by the subsystems that own them.
    static constexpr int kWatermarkCommandId = 1313;
    static constexpr int kShowVersionHistoryCommandId = 6001;
    static constexpr int kAddToOnlineProjectCommandId = 6003;

    // The page gap of the page view, in inches.
    static constexpr double kPageGapInches = 0.2;

    // Told once before a file of a newer format version is read.
    static constexpr const char* kNewerVersionMessage =
        "The file you are opening is of a newer version than the current version of Orvane "
        "supports. Some information contained in the file may not be available.";

    // Where a save writes: a copy, or the document's own file (which it
    // is, or becomes through Save As).
    enum class SaveTarget
    {
        kCopy,
        kOwnFile
    };

    OVQuireDocument();
    // Posts "document closed" with the document as sender, then takes back
    // every registration of the document.
    ~OVQuireDocument() override;

    OVQuireDocument(const OVQuireDocument&) = delete;
    OVQuireDocument& operator=(const OVQuireDocument&) = delete;

    // The text as one framed object; nothing without a text.
    void Read(OVIStream& stream) override;
    // Starts the stream over (a data stream writes its signature again),
    // then the text as one framed object.
    void Write(OVOStream& stream) override;
    // The pages of the whole text laid out; 0 without a paged text.
    int GetPageCount() override;
    // Redraws the window's views and the text's visible surface.
    void Refresh() override;
    // Save (5) and Save As (6): the plain commands, or for a document of an
    // online project the commands its subsystem installed. The watermark
    // (1313), version history (6001) and add-to-project (6003) commands
    // come from their subsystems. An empty command when none is installed,
    // and for every other id.
    OVCommand GetCommand(int commandID) override;

    // A text event that changed the text marks the document dirty; moving
    // the selection, scrolling or a new appearance does not.
    void HandleTextEvent(const OVTextEvent& event) override;
    // Every observed notification marks the document dirty.
    void Notify(const OVNotification& notification) override;

    // The page view of the text: a gap of 0.2 inch between pages, the pages
    // centred in the view, the page area at (0, half the gap), its origin
    // kept for the page view, and the text laid out again.
    virtual void InitPageDisplay();
    // Writes the document as XML into the file; only a write into the
    // document's own file clears its dirty mark. Throws when there is no
    // XML format, when the XML text cannot be built and when the file
    // cannot be written; the file is then as it was.
    virtual void SaveToFile(const OVFile& file);
    void SaveToFile(const OVFile& file, SaveTarget target);
    // Has the platform half write the copy without making the file first:
    // the copy takes the name only when whole, so a failed write, or a
    // process that dies in it, leaves no empty file under the name.
    void SaveToFileSpec(const OVFileSpec& spec) override;
    // Before the document is written as XML: windows that edit parts of it
    // on their own copies write them back. Nothing here.
    virtual void WillWriteToFile();
    // Around printing; nothing here.
    virtual void BeginPrinting();
    virtual void EndPrinting();
    // Observes "Text Changed" from the document's text (from every sender
    // without a text), replacing an earlier registration.
    virtual void ObserveText();
    // A new print manager for the document, owned by the caller; null when
    // the document cannot print.
    virtual std::unique_ptr<OVPrintMgr> CreatePrintManager() = 0;
    // The words the spelling checker leaves alone in the text.
    virtual std::set<std::string> GetSpellIgnoreWords();
    // Runs the document's Save As PDF; answers the dialog's result.
    virtual bool SaveAsPDF() = 0;

    // The text as a paged text; null when it is not one.
    OVMultiPageText* GetMultiPageText();
    std::shared_ptr<OVMultiPageText> GetTextPtr();

    // The spell manager the window gives the document; empty until then.
    std::shared_ptr<OVSpellCheck> GetSpellMgr() const { return mSpellMgr; }
    void SetSpellMgr(const std::shared_ptr<OVSpellCheck>& manager) { mSpellMgr = manager; }
    void ResetSpellMgr() { mSpellMgr.reset(); }
    // When the window becomes the main window: the text's ignored words go
    // to the spell manager, which passes them to the spelling engine. The
    // spell manager must be set.
    void UpdateSpellIgnoreList();
    // The document's window became the main window: its ignored words go
    // to the spelling engine when the window has given it a spell manager.
    void WindowBecameMain();

    // Fills the document from the XML document, named for the progress
    // display: posts "document is being opened", warns once when the file
    // is of a newer version, reads, posts "document has finished opening"
    // (also when reading throws) and observes the text.
    void ReadXML(OVXMLDocumentRoad::XMLDocument& xml, const std::string& name);
    // Opens the file as XML and reads it in; false, with the document
    // unchanged, when there is no XML format or the file does not open as
    // one of the program's XML documents.
    bool OpenXMLFile(const OVFile& file);
    // The binary image: a data stream over the file, then Write or Read.
    // Stream and file exceptions pass.
    void WriteToFile(const OVFile& file);
    void ReadFromFile(const OVFile& file);

    // Runs the command of the id; answers whether it ran.
    bool ExecuteCommand(int commandID);
    // The state of the item's command; the Undo and Redo items, which are
    // no document commands, are answered as OVUndoCmdHandler does.
    bool UpdateCommand(OVCommandUIObject& item);

    // The print manager's dialog and printing, with the text on pages;
    // false when the document has no print manager or nothing printed.
    bool Print();
    // Pages count from 0; the page count itself is allowed.
    int ClampPageNumber(int page);
    // Draws the page of the text, laid out on pages, into the context;
    // false when the page does not exist.
    bool DrawPagePicture(OVPrintContext& context, int page);
    // The page (from 0) under the top-left corner of the visible area.
    int GetVisiblePage();
    // The text's label of a page (from 0), laid out as far as the page, and
    // the page of a label, as the print preview goes to a typed label; ""
    // and -1 without a paged text.
    std::string GetPageLabelForIndex(int page);
    int GetPageFromLabel(const std::string& label);
    // Switches the text's events on or off and drops those pending.
    void SetTextEventsEnabled(bool enabled);
    bool RunSaveAsPDF() { return SaveAsPDF(); }
    // Offers Save As with the XML format and the title with today's date
    // in place of its extension; answers whether the user saved. Throws
    // when there is no XML format.
    bool SaveDatedCopy();

    // The proposed name of a dated copy: the title cut before its last "."
    // (whole without one), a blank, and the date as month-day-year.
    static std::string MakeDatedCopyName(const std::string& title, const std::tm& date);
    // Replaces the file's content by the text: written to a new file beside
    // it, forced to the disk and renamed over it, so that a failure leaves
    // the file as it was (the new file is removed) and throws
    // OVFileException.
    static void WriteTextToFile(const OVFile& file, const std::string& text);

private:
    // Whether the file is the document's own.
    bool IsOwnFile(const OVFile& file);
    // The maker's command for the id, or an empty command.
    OVCommand CreateHandedOffCommand(int commandID, bool onlineProject);

    std::shared_ptr<OVSpellCheck> mSpellMgr;
};
