#pragma once

#include "OVAbstractSingleton.h"

class OVQuireDocument;
class OVWatermarkDialog;

// Makes the platform's Watermark sheet for a document.
class OVWatermarkDialogFactory : public OVAbstractSingleton<OVWatermarkDialogFactory>
{
public:
    OVWatermarkDialogFactory() = default;
    OVWatermarkDialogFactory(const OVWatermarkDialogFactory&) = delete;
    OVWatermarkDialogFactory& operator=(const OVWatermarkDialogFactory&) = delete;
    ~OVWatermarkDialogFactory() override;

    // A new dialog, owned by the caller.
    virtual OVWatermarkDialog* CreateWatermarkDialog(OVQuireDocument* document) = 0;
};
