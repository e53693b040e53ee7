#pragma once

#include "OVBaseProgressDialog.h"

// A progress window: a caption over a bar. The base is virtual, so that a
// window reached along more than one path still holds one set of operations.
class OVProgressDialog : public virtual OVBaseProgressDialog
{
public:
    OVProgressDialog() = default;
    ~OVProgressDialog() override;
};
