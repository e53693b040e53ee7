#pragma once

#include "OVTextXMLDocument.h"

class OVSPDocument;
class OVSPText;

// The XML document of a script: the text part of a text document over the
// script text, then the script's own sections. Reading puts the element set
// in place before the paragraphs arrive, empties the title page before its
// section and gives it the script's paper after it, converts the automatic
// cast list of version-1 files, and rebuilds the scene list last.
class OVSPXMLDocument : public OVTextXMLDocument
{
public:
    // For saving the script document (borrowed).
    explicit OVSPXMLDocument(OVSPDocument* document);
    // Over a parsed and checked cursor of a "Script" document.
    explicit OVSPXMLDocument(std::shared_ptr<OVXML> xml);
    ~OVSPXMLDocument() override;

    // "Script".
    std::string GetDocumentType() const override;

protected:
    // A script node factory over the script text.
    std::unique_ptr<OVXMLText> CreateTextNode() override;
    // The text part, then one "ElementSettings" per element, "TitlePage",
    // "UnanchoredScriptNotes", "SplitState" and the settings sections.
    void WriteSections(OVXMLText& text) override;
    // "ElementSettings" and "ScriptNoteDefinitions", the text part, the
    // title page, "UnanchoredScriptNotes", "SplitState", the version-1
    // automatic cast list, then the scene list is rebuilt ("Script Changed"
    // once).
    void ReadSections(OVXMLText& text) override;
    // The script's page layout, with its older "AutoCastList" child.
    std::unique_ptr<OVXMLPageLayoutNode> CreatePageLayoutNode() override;

private:
    // The model document as a script document; throws OVException for any
    // other.
    OVSPDocument& GetScriptDocument() const;
    OVSPText& GetScriptText() const;

    void ReadElementSettings();
    // Empties the title page, reads its section, gives it the script's
    // paper.
    void ReadTitlePage();
    // Version 1 only: the "AutoCastList" child of "PageLayout" converts the
    // paragraphs as the older program's setting asked.
    void ConvertLegacyAutoCastList();
    // "MoresAndContinueds", "LockedPages", "Revisions" and "DeletedText"
    // (only with deleted text). Reading checks page starts and deleted-text
    // places against the text read before and lays the text out anew.
    void WritePageSections();
    void ReadPageSections();
};
