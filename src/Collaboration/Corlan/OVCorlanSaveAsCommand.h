#pragma once

#include "OVCommandImp.h"

class OVQuireDocument;

// File > Save As of a project's document: the "Save with Comment" sheet
// instead of the save panel. Enabled while signed in and no request runs;
// titled by 61597.
class OVCorlanSaveAsCommand : public OVCommandImp
{
public:
    explicit OVCorlanSaveAsCommand(OVQuireDocument* document);

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    OVQuireDocument* mDocument;
};
