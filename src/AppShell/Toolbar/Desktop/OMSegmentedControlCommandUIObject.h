#pragma once

#include "OVCommandUIObjectImp.h"

#include <QPointer>

class OMSegmentedControl;

// One command of a toolbar's segmented control as the state object of a
// validation: the enabled state is the whole control's, a check selects the
// segment tagged with the command id, an uncheck deselects the segment at
// the index (none for -1). Its tag is the command id.
class OMSegmentedControlCommandUIObject : public OVCommandUIObjectImp
{
public:
    static constexpr const char* kText = "Segmented Control from a toolbar";

    OMSegmentedControlCommandUIObject(OMSegmentedControl* control, int commandId, int index);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void SetEnabled(bool enabled) override;
    void SetChecked(bool checked) override;
    void SetMarked(bool marked) override;
    int GetTag() const override;

private:
    QPointer<OMSegmentedControl> mControl;
    int mCommandId;
    int mIndex;
};
