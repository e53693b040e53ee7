/*
 * Saves and restores a script as XML by adding the script's own sections to the inherited text
 * part. WriteSections and ReadSections run one node object after another over a shared cursor, and
 * the base class calls them with the text node that CreateTextNode makes. The reading order is not
 * the writing order: element settings are written after the paragraphs but read before them. Page
 * locks, deleted text and the version-1 cast list wait until the text is there, and RebuildScenes
 * comes last so that it sees the final paragraphs. The model is reached through GetScriptDocument
 * and GetScriptText, which throw when it is not a script.
 */
#include "OVSPXMLDocument.h"

#include "OVDeletionMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVException.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSPXMLText.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVXML.h"
#include "OVXMLActorsNode.h"
#include "OVXMLCastListNode.h"
#include "OVXMLCastNode.h"
#include "OVXMLCharacterHighlightingNode.h"
#include "OVXMLCharacterNavigatorPreferencesNode.h"
#include "OVXMLDeletedTextNode.h"
#include "OVXMLElementNodeReader.h"
#include "OVXMLElementSettingsWriter.h"
#include "OVXMLLockedPagesNode.h"
#include "OVXMLMacrosNode.h"
#include "OVXMLMoresAndContinuedsNode.h"
#include "OVXMLReadNode.h"
#include "OVXMLRevisionsNode.h"
#include "OVXMLSPPageLayoutNode.h"
#include "OVXMLSceneNumberOptionsNode.h"
#include "OVXMLScribefillNode.h"
#include "OVXMLScriptNoteDefinitionsNode.h"
#include "OVXMLSplitStateNode.h"
#include "OVXMLTitlePageNode.h"
#include "OVXMLUnanchoredScriptNotesNode.h"
#include "StCastListsBuiltOnce.h"
#include "XMLElementSettingsNames.h"
#include "XMLValueCodecs.h"

#include <string>

namespace {

// Only ConvertLegacyAutoCastList uses these names, and only to read; WriteSections saves the cast
// list through OVXMLCastListNode.
const std::string kScriptDocPageLayout = "PageLayout";
const std::string kScriptDocAutoCastList = "AutoCastList";
const std::string kScriptDocAutomaticallyGenerate = "AutomaticallyGenerate";
const std::string kScriptDocCastListElement = "CastListElement";

// The version whose page layout held the automatic cast-list setting.
constexpr int kAutoCastListVersion = 1;

} // namespace

OVSPXMLDocument::OVSPXMLDocument(OVSPDocument* document) : OVTextXMLDocument(document) {}

OVSPXMLDocument::OVSPXMLDocument(std::shared_ptr<OVXML> xml) : OVTextXMLDocument(std::move(xml)) {}

OVSPXMLDocument::~OVSPXMLDocument() = default;

std::string OVSPXMLDocument::GetDocumentType() const
{
    return "Script";
}

std::unique_ptr<OVXMLText> OVSPXMLDocument::CreateTextNode()
{
    // WriteBody and ReadBody in the base class call this before they touch a section, so a model
    // that is not a script throws from GetScriptText before anything below the root is written or
    // read.
    return std::make_unique<OVSPXMLText>(&GetXML(), &GetScriptText());
}

void OVSPXMLDocument::WriteSections(OVXMLText& text)
{
    OVSPDocument& document = GetScriptDocument();
    OVScript& script = *document.GetScript();
    OVSPText& scriptText = GetScriptText();
    // Writing the paragraphs reads these lists, so they are brought up to date before the text
    // part starts.
    script.CatchUpSceneCastLists();
    // The scenes' lists are read with the paragraphs and again for the
    // highlights; the text does not change in between.
    const StCastListsBuiltOnce castListsBuiltOnce(script);
    // Writes the text part, which calls back into CreatePageLayoutNode, so its page layout section
    // comes from the script's node and not the plain one.
    OVTextXMLDocument::WriteSections(text);
    OVXMLElementSettingsWriter(&document.GetScript()->GetElementList(), &GetXML()).Write();
    // Where they are read: before the text, whose notes name them.
    if (OVScriptNoteMgr* notes = scriptText.GetScriptNoteMgr())
        OVXMLScriptNoteDefinitionsNode(&GetXML(), notes).Write();
    // A script without a title page gets no section; ReadTitlePage likewise passes over such a
    // script.
    if (OVRTText* titlePage = document.GetTitlePage())
        OVXMLTitlePageNode(&GetXML(), titlePage).Write();
    OVXMLUnanchoredScriptNotesNode(&GetXML(), &GetScriptText()).Write();
    OVXMLScribefillNode(&GetXML(), &scriptText).Write();
    WritePageSections();
    OVXMLSplitStateNode(&GetXML(), &document).Write();
    OVXMLMacrosNode(&GetXML(), &scriptText.GetTextData().mMacroList, &script.GetElementList())
        .Write();
    OVXMLActorsNode(&GetXML(), &scriptText).Write();
    OVXMLCastNode(&GetXML(), &scriptText).Write();
    OVXMLSceneNumberOptionsNode(&GetXML(), &scriptText.GetTextData().mSceneNumberMgr).Write();
    OVXMLCastListNode(&GetXML(), &script).Write();
    OVXMLCharacterHighlightingNode(&GetXML(), &scriptText).Write();
    OVXMLCharacterNavigatorPreferencesNode(&GetXML(), &script).Write();
}

void OVSPXMLDocument::ReadSections(OVXMLText& text)
{
    OVSPDocument& document = GetScriptDocument();
    OVScript& script = *document.GetScript();
    OVSPText& scriptText = GetScriptText();
    // The elements come first, so that the paragraphs find theirs.
    ReadElementSettings();
    // Without the section the kinds stay.
    if (OVScriptNoteMgr* notes = GetScriptText().GetScriptNoteMgr())
        OVXMLScriptNoteDefinitionsNode(&GetXML(), notes).Read();
    // The OVTextLocker of the base class lives only inside this call. The title page, the page
    // locks and the cast-list conversion below run after it is gone.
    OVTextXMLDocument::ReadSections(text);
    ReadTitlePage();
    OVXMLUnanchoredScriptNotesNode(&GetXML(), &GetScriptText()).Read();
    OVXMLScribefillNode(&GetXML(), &scriptText).Read();
    ReadPageSections();
    OVXMLSplitStateNode(&GetXML(), &document).Read();
    // The element list is fetched only now, after ReadElementSettings has installed the file's
    // elements, so the macros are read against those.
    OVXMLMacrosNode(&GetXML(), &scriptText.GetTextData().mMacroList, &script.GetElementList())
        .Read();
    // The cast names actors: they are read first.
    OVXMLActorsNode(&GetXML(), &scriptText).Read();
    OVXMLCastNode(&GetXML(), &scriptText).Read();
    OVXMLSceneNumberOptionsNode(&GetXML(), &scriptText.GetTextData().mSceneNumberMgr).Read();
    OVXMLCastListNode(&GetXML(), &script).Read();
    // May change paragraphs of a version-1 file, so it has to follow the text part and precede
    // RebuildScenes, which would otherwise build the scene list from unconverted text.
    ConvertLegacyAutoCastList();
    OVXMLCharacterHighlightingNode(&GetXML(), &scriptText).Read();
    OVXMLCharacterNavigatorPreferencesNode(&GetXML(), &script).Read();
    document.GetScript()->RebuildScenes();
}

std::unique_ptr<OVXMLPageLayoutNode> OVSPXMLDocument::CreatePageLayoutNode()
{
    return std::make_unique<OVXMLSPPageLayoutNode>(&GetXML(), &GetScriptText());
}

OVSPDocument& OVSPXMLDocument::GetScriptDocument() const
{
    // The cast gives null for a null document as well as for one of another type. An object made
    // from a parsed cursor has no model until ReadDocument sets one, so a call before that ends in
    // the exception below.
    auto* document = dynamic_cast<OVSPDocument*>(GetDocument());
    if (!document || !document->GetScript())
        throw OVException("The document is no script", 0);
    return *document;
}

OVSPText& OVSPXMLDocument::GetScriptText() const
{
    OVSPText* text = GetScriptDocument().GetSPText();
    if (!text)
        throw OVException("The script has no text", 0);
    return *text;
}

void OVSPXMLDocument::ReadElementSettings()
{
    // Without the section the document keeps its element set as it is.
    OVXML& xml = GetXML();
    // This is only a probe. Success moves the cursor onto the section, so GoToParent has to bring
    // it back to the root before the reader starts; after a failure there is nothing to undo.
    if (!xml.GoToChild(kElementSettingsElement))
        return;
    xml.GoToParent();
    OVSPDocument& document = GetScriptDocument();
    // The reader works on a separate list that starts from the present elements, and SetElements
    // hands over the result in one step. An exception while reading leaves SetElements uncalled.
    OVElementList elements = document.GetScript()->GetElementList();
    OVXMLElementNodeReader(&xml, &elements).ReadElements();
    document.SetElements(elements);
}

void OVSPXMLDocument::ReadTitlePage()
{
    OVSPDocument& document = GetScriptDocument();
    OVRTText* titlePage = document.GetTitlePage();
    if (!titlePage)
        return;
    // Emptied whether or not the file has a title page section, so that text the page held before
    // does not mix with what is read.
    titlePage->DeleteText(OVDocumentRangeSpec());
    OVXMLTitlePageNode(&GetXML(), titlePage).Read();
    // Whatever the file says, the title page prints on the script's paper.
    titlePage->SetPaperName(GetScriptText().GetPaperName());
}

void OVSPXMLDocument::ConvertLegacyAutoCastList()
{
    // GetVersion gives -1 for a root without a usable number; such a file is left alone here, just
    // like one of version 2.
    if (GetVersion() != kAutoCastListVersion)
        return;
    OVXML& xml = GetXML();
    // These starting values serve a version-1 file that has no AutoCastList child: generate stays
    // true, and the empty name is replaced below by the default cast-list name. The conversion is
    // therefore called for version-1 files even when they carry no setting.
    bool generate = true;
    std::string element;
    {
        // The block ends both read nodes, the inner one first, before the conversion runs. The two
        // attribute values are kept in variables outside it because they are needed afterwards.
        const OVXMLReadNode pageLayout(xml, kScriptDocPageLayout);
        if (pageLayout.Exists()) {
            const OVXMLReadNode autoCastList(xml, kScriptDocAutoCastList);
            if (autoCastList.Exists()) {
                generate = StringToBool(xml.GetAttribute(kScriptDocAutomaticallyGenerate), true);
                element = xml.GetAttribute(kScriptDocCastListElement);
            }
        }
    }
    if (element.empty())
        element = OVElement::GetDefaultName(OVElement::kCastListType);
    GetScriptDocument().GetScript()->ConvertLegacyAutoCastList(generate, element);
}

// ---- MORE and CONT'D, locked pages, revisions, deleted text ----

void OVSPXMLDocument::WritePageSections()
{
    OVSPText& text = GetScriptText();
    OVSPTextData& data = text.GetTextData();
    OVXMLMoresAndContinuedsNode(&GetXML(), &text).Write();
    OVXMLLockedPagesNode(&GetXML(), &data.mLockedPageMgr).Write();
    OVXMLRevisionsNode(&GetXML(), &data.mRevisionMgr).Write();
    // Without a deletion manager there is nothing to save, and the section is left out.
    if (OVDeletionMgr* deletions = text.GetDeletionMgr())
        OVXMLDeletedTextNode(&GetXML(), deletions).Write();
}

void OVSPXMLDocument::ReadPageSections()
{
    OVSPText& text = GetScriptText();
    OVSPTextData& data = text.GetTextData();
    OVXMLMoresAndContinuedsNode(&GetXML(), &text).Read();
    // After the paragraphs, so that page starts are checked against the text.
    OVXMLLockedPagesNode(&GetXML(), &data.mLockedPageMgr).Read(text.GetTextLength());
    // The locked page starts break the pages anew.
    text.InvalidateRange(OVDocumentRangeSpec());
    OVXMLRevisionsNode(&GetXML(), &data.mRevisionMgr).Read();
    // Deleted-text places are checked against the length of the paragraphs already read, so this
    // method cannot move ahead of the base class's ReadSections.
    if (OVDeletionMgr* deletions = text.GetDeletionMgr())
        OVXMLDeletedTextNode(&GetXML(), deletions).Read(text.GetTextLength());
}
