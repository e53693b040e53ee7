#pragma once

#include "OVCommandImp.h"

class OVDocument;

// The File menu's Save for a document: the platform's save, which asks for a
// file when the document has none yet. Offered for a document that is not
// secure and has something to save: changes, or no file on disk yet.
class OVSaveDocumentCommand : public OVCommandImp
{
public:
    // The document may be null; the command then does nothing.
    explicit OVSaveDocumentCommand(OVDocument* document);

    // Answers true, with or without a document.
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

protected:
    OVDocument* GetDocument() const { return mDocument; }

private:
    OVDocument* mDocument;
};
