#include "OVWindowsKeyNavigator.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyNavigatorImp.h"

namespace {

constexpr int kUpKey = OVKey::kFirstArrowKey;
constexpr int kDownKey = OVKey::kFirstArrowKey + 1;
constexpr int kLeftKey = OVKey::kFirstArrowKey + 2;
constexpr int kRightKey = OVKey::kFirstArrowKey + 3;
constexpr int kHomeKey = OVKey::kFirstPageKey;
constexpr int kEndKey = OVKey::kFirstPageKey + 1;
constexpr int kPageUpKey = OVKey::kFirstPageKey + 2;
constexpr int kPageDownKey = OVKey::kFirstPageKey + 3;

struct Move
{
    int mPlainUnit;
    int mControlUnit;
    bool mForward;
};

Move MoveFor(int keyId)
{
    using Imp = OVKeyNavigatorImp;
    switch (keyId) {
    case kUpKey:
        return {Imp::kLineUnit, Imp::kModifiedVerticalUnit, false};
    case kDownKey:
        return {Imp::kLineUnit, Imp::kModifiedVerticalUnit, true};
    case kLeftKey:
        return {Imp::kCharacterUnit, Imp::kWordUnit, false};
    case kRightKey:
        return {Imp::kCharacterUnit, Imp::kWordUnit, true};
    case kHomeKey:
        return {Imp::kLineBoundaryUnit, Imp::kTextBoundaryUnit, false};
    case kEndKey:
        return {Imp::kLineBoundaryUnit, Imp::kTextBoundaryUnit, true};
    case kPageUpKey:
        return {Imp::kPageKeyUnit, Imp::kPageKeyUnit, false};
    case kPageDownKey:
    default:
        return {Imp::kPageKeyUnit, Imp::kPageKeyUnit, true};
    }
}

} // namespace

OVWindowsKeyNavigator::OVWindowsKeyNavigator(OVKeyNavigatorImp* imp) : OVKeyNavigator(imp) {}

bool OVWindowsKeyNavigator::HandleKey(const OVKeyEvent& event)
{
    const OVKey key = event.GetKey();
    OVKeyNavigatorImp* imp = Imp();
    if (imp == nullptr || (!key.IsArrowKey() && !key.IsPageKey()))
        return false;

    const Move move = MoveFor(key.GetId());
    const int unit = event.IsCommandDown() ? move.mControlUnit : move.mPlainUnit;
    return imp->MoveSelection(unit, move.mForward, event.IsShiftDown());
}
