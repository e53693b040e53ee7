#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVDocument;
class OVPrintDialog;

// Makes the print panel of a document: a script's has the screenplay
// options, any other document's (or none's) is the plain panel. The
// platform installs the one instance at start-up.
class OVPrintDialogFactory : public OVAbstractSingleton<OVPrintDialogFactory>
{
public:
    OVPrintDialogFactory() = default;
    OVPrintDialogFactory(const OVPrintDialogFactory&) = delete;
    OVPrintDialogFactory& operator=(const OVPrintDialogFactory&) = delete;
    ~OVPrintDialogFactory() override;

    virtual std::unique_ptr<OVPrintDialog> CreatePrintDialog(OVDocument* document) = 0;
};
