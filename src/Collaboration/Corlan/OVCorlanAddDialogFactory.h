#pragma once

#include "OVAbstractSingleton.h"

#include <string>

class OVCorlanAddDialog;
class OVQuireDocument;

// Shows the add sheet; the platform installs the one factory at start-up.
class OVCorlanAddDialogFactory : public OVAbstractSingleton<OVCorlanAddDialogFactory>
{
public:
    ~OVCorlanAddDialogFactory() override;

    // The sheet with the proposed title; returns at once.
    virtual void ShowAddDialog(OVQuireDocument& document);
    // The same with the draft name and comment filled in, after a refusal.
    virtual void ShowAddDialogFilled(OVQuireDocument& document, const std::string& draftName,
                                     const std::string& comment);

protected:
    // A new sheet for the document, which belongs to itself once shown.
    virtual OVCorlanAddDialog* CreateAddDialog(OVQuireDocument& document) = 0;
};
