#pragma once

#include "OVDragAndDropSingleton.h"

// The drag state on Qt: a drag copies while the Option key (Alt) is down.
class OMDragAndDropSingleton : public OVDragAndDropSingleton
{
public:
    bool IsCopyDrag() const override;
};
