#pragma once

#include "OVProgressInterface.h"

#include <string>

// A progress window: a caption over a bar.
class OVProgressDialog : public OVProgressInterface
{
public:
    OVProgressDialog() = default;
    ~OVProgressDialog() override;

    // Shows the text as the window's caption.
    virtual void SetMessage(const std::string& message) = 0;
    // Whether the user asked the operation to stop.
    virtual bool IsCancelled() const = 0;
};
