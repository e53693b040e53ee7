#pragma once

#include "OVPrintDialogFactory.h"

// A script's panel with the screenplay tab; the plain panel for any other
// document. Installed at start-up.
class OMPrintDialogFactory : public OVPrintDialogFactory
{
public:
    OMPrintDialogFactory() = default;
    std::unique_ptr<OVPrintDialog> CreatePrintDialog(OVDocument* document) override;
};
