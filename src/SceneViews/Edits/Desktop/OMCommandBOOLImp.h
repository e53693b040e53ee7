#pragma once

#include "OVCommandUIObjectImp.h"

#include <memory>
#include <string>

// A command state that is only a yes or no: validating a menu action of a
// small edit fills the caller's flag through it. Title and marks are not
// kept.
class OMCommandBOOLImp : public OVCommandUIObjectImp
{
public:
    OMCommandBOOLImp(bool* enabled, int tag) : mEnabled(enabled), mTag(tag) {}

    // "cut:" 12, "copy:" 13, "paste:" 14, "delete:" 15, "selectAll:" 16,
    // anything else 0.
    static int TagForAction(const std::string& action);
    static std::unique_ptr<OMCommandBOOLImp> ForAction(const std::string& action, bool* enabled);

    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void SetEnabled(bool enabled) override;
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return mTag; }

private:
    bool* mEnabled;
    int mTag;
};
