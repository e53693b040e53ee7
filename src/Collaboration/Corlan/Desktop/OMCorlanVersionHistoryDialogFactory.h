#pragma once

#include "OVCorlanVersionHistoryDialogFactory.h"

// Makes the version history window on Qt.
class OMCorlanVersionHistoryDialogFactory : public OVCorlanVersionHistoryDialogFactory
{
protected:
    std::unique_ptr<OVCorlanVersionHistoryDialog> CreateDialog() override;
};
