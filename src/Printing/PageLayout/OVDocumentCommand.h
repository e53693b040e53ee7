#pragma once

#include "OVCommandImp.h"

class OVQuireDocument;

// A command of one document's Document menu: offered while the document is
// not secure.
class OVDocumentCommand : public OVCommandImp
{
public:
    explicit OVDocumentCommand(OVQuireDocument* document);
    ~OVDocumentCommand() override;

    // Enabled exactly when the document is not secure.
    bool UpdateUI(OVCommandUIObject& item) override;

    OVQuireDocument* GetDocument() const { return mDocument; }

protected:
    OVQuireDocument* mDocument;
};
