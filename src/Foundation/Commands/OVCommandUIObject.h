#pragma once

#include <memory>
#include <string>

class OVCommandUIObjectImp;

// The state of the item that shows a command, as the command sets it. Every
// producer gives it an item; using one without is a programming error.
class OVCommandUIObject
{
public:
    // Takes ownership of the item.
    explicit OVCommandUIObject(OVCommandUIObjectImp* item);

    void SetText(const std::string& text);
    std::string GetText() const;
    void SetEnabled(bool enabled);
    void SetChecked(bool checked);
    void SetMarked(bool marked);
    int GetTag() const;

private:
    OVCommandUIObjectImp& Item() const;

    std::shared_ptr<OVCommandUIObjectImp> mItem;
};
