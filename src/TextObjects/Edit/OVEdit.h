#pragma once

#include "OVMessageDispatcher.h"

#include <string>

// The base of every small editor (a scene summary, a navigator field, the
// script pane's plain editor): its text as a whole, and the messages it
// dispatches to whoever hosts it.
class OVEdit : public OVMessageDispatcher
{
public:
    OVEdit() = default;
    ~OVEdit() override;

    // Called when the host view gives up the keyboard focus.
    virtual void Deactivate() = 0;
    // Whether the host view can take keys and draw.
    virtual bool IsReady() const = 0;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};
