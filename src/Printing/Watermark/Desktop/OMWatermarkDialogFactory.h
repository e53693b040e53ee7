#pragma once

#include "OVWatermarkDialogFactory.h"

// Makes the Qt Watermark sheet; installed at start-up.
class OMWatermarkDialogFactory : public OVWatermarkDialogFactory
{
public:
    OVWatermarkDialog* CreateWatermarkDialog(OVQuireDocument* document) override;

    static void Install();
    static void Remove();
};
