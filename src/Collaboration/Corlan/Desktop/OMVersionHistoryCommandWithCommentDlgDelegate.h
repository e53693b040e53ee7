#pragma once

#include "OMSaveCommandWithCommentDlgDelegate.h"

// The sheets of the version history hang from its window (made now if it
// was not yet).
class OMVersionHistoryCommandWithCommentDlgDelegate : public OMSaveCommandWithCommentDlgDelegate
{
public:
    QWidget* GetParentWindow() const override;
};
