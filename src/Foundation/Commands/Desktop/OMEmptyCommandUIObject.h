#pragma once

#include "OVCommandUIObjectImp.h"

// The state object of an item that is neither a menu item nor a toolbar
// item: only SetEnabled does anything, writing the caller's result flag
// (not owned). Its tag is 0 and its text empty.
class OMEmptyCommandUIObject : public OVCommandUIObjectImp
{
public:
    explicit OMEmptyCommandUIObject(bool* enabled);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void SetEnabled(bool enabled) override;
    void SetChecked(bool checked) override;
    void SetMarked(bool marked) override;
    int GetTag() const override;

private:
    bool* mEnabled;
};
