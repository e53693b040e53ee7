#pragma once

#include "OVCorlanDialogFactory.h"

// Makes the Qt project window.
class OMCorlanDialogFactory : public OVCorlanDialogFactory
{
public:
    std::unique_ptr<OVCorlanDialog> CreateDialog() override;
};
