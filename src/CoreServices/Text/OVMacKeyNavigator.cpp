#include "OVMacKeyNavigator.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyNavigatorImp.h"

namespace {

constexpr int kUpKey = OVKey::kFirstArrowKey;
constexpr int kDownKey = OVKey::kFirstArrowKey + 1;
constexpr int kRightKey = OVKey::kFirstArrowKey + 3;
constexpr int kHomeKey = OVKey::kFirstPageKey;
constexpr int kEndKey = OVKey::kFirstPageKey + 1;
constexpr int kPageUpKey = OVKey::kFirstPageKey + 2;

int VerticalScrollVerb(int keyId)
{
    switch (keyId) {
    case kHomeKey:
        return OVKeyNavigatorImp::kScrollToStart;
    case kEndKey:
        return OVKeyNavigatorImp::kScrollToEnd;
    case kPageUpKey:
        return OVKeyNavigatorImp::kScrollPageBack;
    default:
        return OVKeyNavigatorImp::kScrollPageForward;
    }
}

} // namespace

OVMacKeyNavigator::OVMacKeyNavigator(OVKeyNavigatorImp* imp) : OVKeyNavigator(imp) {}

bool OVMacKeyNavigator::HandleKey(const OVKeyEvent& event)
{
    const OVKey key = event.GetKey();
    OVKeyNavigatorImp* imp = Imp();
    if (imp == nullptr || (!key.IsArrowKey() && !key.IsPageKey()))
        return false;

    const int id = key.GetId();
    if (key.IsPageKey()) {
        imp->Scroll(OVKeyNavigatorImp::kNoScroll, VerticalScrollVerb(id));
        return false;
    }

    const bool vertical = id == kUpKey || id == kDownKey;
    int unit = vertical ? OVKeyNavigatorImp::kLineUnit : OVKeyNavigatorImp::kCharacterUnit;
    if (event.IsCommandDown())
        unit =
            vertical ? OVKeyNavigatorImp::kTextBoundaryUnit : OVKeyNavigatorImp::kLineBoundaryUnit;
    else if (event.IsOptionDown())
        unit = vertical ? OVKeyNavigatorImp::kModifiedVerticalUnit : OVKeyNavigatorImp::kWordUnit;
    const bool forward = id == kDownKey || id == kRightKey;
    return imp->MoveSelection(unit, forward, event.IsShiftDown());
}
