/*
 * Translates arrow and page keys into calls on the navigator imp. HandleKey turns an arrow into a
 * unit and a direction for MoveSelection and passes its result back; a page key becomes a vertical
 * scroll verb and is answered with false. With a null imp, or for other keys, it answers false
 * without a call.
 */
#include "OVMacKeyNavigator.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyNavigatorImp.h"

namespace {

constexpr int kMacUpKey = OVKey::kFirstArrowKey;
constexpr int kMacDownKey = OVKey::kFirstArrowKey + 1;
constexpr int kMacRightKey = OVKey::kFirstArrowKey + 3;
constexpr int kMacHomeKey = OVKey::kFirstPageKey;
constexpr int kMacEndKey = OVKey::kFirstPageKey + 1;
constexpr int kMacPageUpKey = OVKey::kFirstPageKey + 2;

int VerticalScrollVerb(int keyId)
{
    switch (keyId) {
    case kMacHomeKey:
        return OVKeyNavigatorImp::kScrollToStart;
    case kMacEndKey:
        return OVKeyNavigatorImp::kScrollToEnd;
    case kMacPageUpKey:
        return OVKeyNavigatorImp::kScrollPageBack;
    // A page key other than the three above scrolls forward, so no page key is left without a
    // verb.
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

    const bool vertical = id == kMacUpKey || id == kMacDownKey;
    int unit = vertical ? OVKeyNavigatorImp::kLineUnit : OVKeyNavigatorImp::kCharacterUnit;
    // Command is tested before Option and wins when both are held: Command+Option+Right asks for
    // kLineBoundaryUnit, not kWordUnit.
    if (event.IsCommandDown())
        unit =
            vertical ? OVKeyNavigatorImp::kTextBoundaryUnit : OVKeyNavigatorImp::kLineBoundaryUnit;
    else if (event.IsOptionDown())
        unit = vertical ? OVKeyNavigatorImp::kModifiedVerticalUnit : OVKeyNavigatorImp::kWordUnit;
    // Up and the arrow with no constant of its own leave this false and so move backwards.
    const bool forward = id == kMacDownKey || id == kMacRightKey;
    return imp->MoveSelection(unit, forward, event.IsShiftDown());
}
