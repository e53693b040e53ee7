#pragma once

#include "OVQuireDocument.h"
#include "OVSPCommandHndlr.h"
#include "OVSaveAsFormat.h"
#include "OVSplitViewState.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class OVElement;
class OVElementList;
class OVIDataStream;
class OVPlatformDocument;
class OVRTText;
class OVSPText;
class OVScript;
class StHideOmittedScenes;
class StHideScriptNotes;

// The document behind one open script: it owns the script (and through it
// the script text) and the title page, fills a new script with what a
// writer needs to start, reads and writes the older binary file beside the
// XML one, and is the handler of the script's commands.
class OVSPDocument : public OVQuireDocument, public OVSPCommandHndlr
{
public:
    static constexpr int kPageLayoutCommandId = 1205;
    // The reports RunReport runs.
    static constexpr int kSceneReportCommandId = 2600;
    static constexpr int kScriptNoteReportCommandId = 2601;
    static constexpr int kScriptReportCommandId = 2602;
    static constexpr int kCharacterReportCommandId = 2603;
    static constexpr int kLocationReportCommandId = 2604;
    static constexpr int kCastReportCommandId = 2605;
    static constexpr int kStatisticsReportCommandId = 2607;

    // A complete new script. Without a platform half it is a script built
    // in memory (a comparison, an import).
    explicit OVSPDocument(OVPlatformDocument* platformDocument);
    // Deletes the script and lets the title page go. A print preview must
    // have ended.
    ~OVSPDocument() override;

    OVDocument* GetDocument() override { return this; }

    // ---- the binary file: OVSPDocumentFile.cpp ----

    // The signature (the secure one for a secure document), then framed:
    // the header, the script text, the title page, the window state, the
    // security record, an empty page-format state and the split-view state.
    void Write(OVOStream& stream) override;
    // This format, also behind a 128-byte leading block, or the older
    // format through its installed reader; anything else throws
    // OVNotAOrvaneFileException. A stream that is not a data stream throws
    // std::bad_cast.
    void Read(OVIStream& stream) override;
    // The seven objects after the signature.
    void ReadDataStream(OVIDataStream& stream);
    // This format with a script header whose versions take in 500, or a
    // stream the older format's reader takes. Damaged bytes answer false.
    static bool CanRead(OVIStream& stream);

    // ---- the document: OVSPDocument.cpp ----

    // Both texts are read-only while the document is secure.
    void SetSecure(bool secure) override;
    // Page Layout (1205) from the page set-up subsystem; the others as the
    // base has them.
    OVCommand GetCommand(int commandID) override;
    OVSaveAsFormat GetNativeFormat() override;
    std::vector<OVSaveAsFormat> GetSaveAsFormats() override;
    // The export list of scripts (GetScriptExportFormats).
    std::vector<OVSaveAsFormat> GetExportFormats() override;
    // "Watermark Changed" goes to the title page, "Page Size has changed"
    // from the script text gives the title page the script's paper; neither
    // dirties the document. Everything else observed does.
    void Notify(const OVNotification& notification) override;
    // The base's "Text Changed", then "Doc Modified" and "Script Changed"
    // from the script text, "Watermark Changed", "Page Size has changed",
    // "scene properties changed" and "Script Note Data Updated" from anyone.
    void ObserveText() override;
    std::unique_ptr<OVPrintMgr> CreatePrintManager() override;
    // The text's own words, the Scribefill lists' names in their cases and
    // the fixed list of words the dictionary lacks.
    std::set<std::string> GetSpellIgnoreWords() override;
    bool SaveAsPDF() override;
    OVTextInterface* GetTextInterface() override;
    std::shared_ptr<OVTextInterface> GetTextObject() override;
    bool HoldsTitlePage(const OVTextInterface* text) const override;

    // The XML format alone; empty while it is not installed.
    std::vector<OVSaveAsFormat> GetNativeFormats();
    // The format of that description (exactly) in the native list or in
    // the export list; the null format when neither has one.
    OVSaveAsFormat FindNativeFormat(const std::string& name);
    OVSaveAsFormat FindExportFormat(const std::string& name);
    // The PDF export format when the name is its description, else a native
    // format of that description, else FindExportFormat.
    OVSaveAsFormat GetFormatByName(const std::string& name);
    // The save-list format of that description, else the null format.
    OVSaveAsFormat FindSaveAsFormat(const std::string& name);

    // Hides the note and omitted-scene markers until EndPrintPreview.
    void BeginPrintPreview();
    void EndPrintPreview();

    // Replaces the script's elements, keeping the view where it was.
    void SetElements(const OVElementList& elements);
    // Runs one of the seven reports through the installed report maker;
    // the character report of a script without characters only tells so.
    void RunReport(int commandId);
    // The pane layout of the window behind the document; a document whose
    // platform half keeps none answers the all-zero state and ignores a new
    // one.
    OVSplitViewState GetSplitViewState();
    void ApplySplitViewState(const OVSplitViewState& state);

    // The open omitted-scene window's edits go into the script; the window
    // stays open.
    void WillWriteToFile() override;

    // Null when the script has no script text.
    OVSPText* GetSPText() const;
    OVScript* GetScript() const { return mScript.get(); }
    OVRTText* GetTitlePage() const { return mTitlePage.get(); }
    std::shared_ptr<OVRTText> GetTitlePageShared() const { return mTitlePage; }

    // ---- the status line: OVSPDocumentStatusCaptions.cpp ----

    // What Tab and Return do next at the caret; the no-hint text for a
    // selection or a caret inside a paragraph.
    std::string GetShortcutTitle();
    std::string GetTabHint(const OVElement& element);
    std::string GetReturnHint(const OVElement& element);
    std::string GetSceneHeadingTabCaption(bool emptyParagraph);
    std::string GetCharacterTabCaption(bool emptyParagraph);
    std::string GetCharacterReturnCaption(bool emptyParagraph);
    std::string GetSceneHeadingReturnCaption(bool emptyParagraph, const OVElement& element);
    // "[shortcut] name " for every element, in list order.
    std::string GetElementShortcutsCaption();
    // "[key] name " for every macro whose shortcut uses exactly these
    // modifiers.
    std::string GetMacroShortcutsCaption(bool shift, bool control, bool option);

    // ---- a new script: OVSPDocumentNewScript.cpp ----

    // Elements, title page, note kinds, revision sets, macros, MORE and
    // CONT'D, Scribefill lists, the first paragraph a Scene Heading, the
    // default actors.
    void SetUpNewScript();
    // Clears the text and writes the default title page; a non-empty
    // argument takes the place of its row's placeholder. The title is
    // selected, so that typing replaces it.
    static void SetUpTitlePage(OVRTText& titlePage, const std::string& title,
                               const std::string& writer, const std::string& contact);
    // The ten standard elements of imported text.
    static void ApplyStandardElements(OVSPText& text);
    // Whether the title page is empty or still the default one's
    // placeholders, whatever their layout: a title page the writer never
    // filled, which a PDF leaves out unless asked for it.
    bool HasUnfilledTitlePage() const;

private:
    void Init(OVPlatformDocument* platformDocument);

    std::shared_ptr<OVRTText> mTitlePage;
    std::unique_ptr<OVScript> mScript;
    std::unique_ptr<StHideScriptNotes> mHideScriptNotes;
    std::unique_ptr<StHideOmittedScenes> mHideOmittedScenes;
};
