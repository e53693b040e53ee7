#pragma once

#include <string>

// The platform item that shows a command: a menu item, a toolbar item, a
// segment of a segmented control, or nothing at all.
class OVCommandUIObjectImp
{
public:
    OVCommandUIObjectImp() = default;
    virtual ~OVCommandUIObjectImp() = default;

    OVCommandUIObjectImp(const OVCommandUIObjectImp&) = delete;
    OVCommandUIObjectImp& operator=(const OVCommandUIObjectImp&) = delete;

    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetChecked(bool checked) = 0;
    // For items that show a mark instead of a check.
    virtual void SetMarked(bool marked) = 0;
    // The item's tag, which is the command id.
    virtual int GetTag() const = 0;
};
