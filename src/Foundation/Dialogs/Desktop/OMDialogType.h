#pragma once

#include "OVDialogTypeImp.h"

// The desktop message-box kind: the kind alone tells the dialog factory which
// icon and buttons to show.
class OMDialogType : public OVDialogTypeImp
{
public:
    explicit OMDialogType(int kind);
    ~OMDialogType() override;
};
