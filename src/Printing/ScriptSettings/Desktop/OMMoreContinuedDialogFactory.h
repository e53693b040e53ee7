#pragma once

#include "OVMoreContinuedDialogFactory.h"

// Makes the Qt MORE and CONT'D dialog; installed at start-up.
class OMMoreContinuedDialogFactory : public OVMoreContinuedDialogFactory
{
public:
    std::unique_ptr<OVMoreContinuedDialog> CreateDialog(OVScript& script) override;

    static void Install();
    static void Remove();
};
