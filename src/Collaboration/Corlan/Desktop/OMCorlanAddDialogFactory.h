#pragma once

#include "OVCorlanAddDialogFactory.h"

// Makes the Qt add sheet.
class OMCorlanAddDialogFactory : public OVCorlanAddDialogFactory
{
protected:
    OVCorlanAddDialog* CreateAddDialog(OVQuireDocument& document) override;
};
