#pragma once

#include "OVXMLDocumentRoad.h"

#include <memory>
#include <string>

class OVProgressDialog;
class OVQuireDocument;
class OVXML;
class OVXMLPageLayoutNode;
class OVXMLText;

// One document in the program's own XML format, for one save or one open:
// writes and checks the root element "Orvane", turns the cursor's document
// into text, and reads the sections into a model document under a progress
// window. The sections themselves are the subclasses'. The cursor is shared
// with whoever handed it in. The text documents of the model reach it
// through their XML road.
class OVXMLDocument : public OVXMLDocumentRoad::XMLDocument
{
public:
    // The format version written; files from version 1 up are read.
    static constexpr int kWrittenVersion = 2;

    // For saving the model document (borrowed), over a fresh, empty cursor.
    explicit OVXMLDocument(OVQuireDocument* document);
    // Over a parsed and checked cursor, with no model document yet.
    explicit OVXMLDocument(std::shared_ptr<OVXML> xml);
    ~OVXMLDocument() override;

    // "Script" or "Text".
    virtual std::string GetDocumentType() const = 0;

    // The whole document as text: root, sections, serialisation. An
    // exception from a section or from serialising leaves here, so that a
    // failed save never writes.
    std::string WriteToString();
    // Starts a new document whose root "Orvane" is given "Version",
    // "DocumentType" and "Template", in that order.
    void WriteRootAttributes();
    // The cursor's document as UTF-8 text; throws OVException when it cannot
    // be written whole.
    virtual std::string Serialize();

    // Reads every section into the model document (borrowed) under a
    // progress window captioned "Opening " and the name.
    void ReadDocument(OVQuireDocument* document, const std::string& name) override;
    // A started progress window over the document's elements; null when the
    // program has no dialog factory or the factory makes no window.
    std::shared_ptr<OVProgressDialog> CreateOpeningProgress(const std::string& name) const;

    // The root's "Version"; -1 when missing or not a number.
    int GetVersion() override;
    // kWrittenVersion.
    int GetWrittenVersion() const override { return kWrittenVersion; }

    // Whether the root said "Template" "Yes"; set when the document is made
    // from a parsed cursor.
    bool IsTemplate() const override { return mIsTemplate; }
    void SetTemplate(bool isTemplate) { mIsTemplate = isTemplate; }

    OVQuireDocument* GetDocument() const { return mDocument; }
    OVXML& GetXML() const { return *mXML; }

protected:
    // Writes, and reads, every section below the root; the cursor stands on
    // the root.
    virtual void WriteBody() = 0;
    virtual void ReadBody() = 0;
    // The node factory of the model document's main text.
    virtual std::unique_ptr<OVXMLText> CreateTextNode() = 0;
    virtual void WriteSections(OVXMLText& text) = 0;
    virtual void ReadSections(OVXMLText& text) = 0;
    // The node of the main text's "PageLayout" section, for one call.
    virtual std::unique_ptr<OVXMLPageLayoutNode> CreatePageLayoutNode() = 0;

private:
    OVQuireDocument* mDocument;
    bool mIsTemplate;
    std::shared_ptr<OVXML> mXML;
};
