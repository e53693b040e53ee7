#pragma once

#include "OVCommandImp.h"

class OVDocument;

// The File menu's Save As for a document: the platform's save panel.
// Offered for a document that is not secure.
class OVSaveDocumentAsCommand : public OVCommandImp
{
public:
    // The document may be null; the command then does nothing.
    explicit OVSaveDocumentAsCommand(OVDocument* document);

    // Answers true, with or without a document.
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    OVDocument* mDocument;
};
