#pragma once

#include "OVCommandImp.h"

class OVQuireDocument;

// File > Add to Orvane Connect... (item 6003) while signed in: shows the add
// sheet for the document. Enabled while the document is no project's local
// copy and no request is under way.
class OVCorlanAddCommand : public OVCommandImp
{
public:
    explicit OVCorlanAddCommand(OVQuireDocument* document);

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

protected:
    OVQuireDocument* mDocument;
};
