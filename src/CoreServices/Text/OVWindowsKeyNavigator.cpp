/*
 * Turns an arrow or page key into one selection move. MoveFor gives the key's direction and two
 * units, the Command state picks one of the units, and the Shift state goes along to the imp's
 * MoveSelection, whose answer is returned. Without an imp, or for other keys, HandleKey answers
 * false and moves nothing.
 */
#include "OVWindowsKeyNavigator.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyNavigatorImp.h"

namespace {

// These ids count up from OVKey's first arrow and first page key, so their order here must match
// the order of the ids there.
constexpr int kWindowsUpKey = OVKey::kFirstArrowKey;
constexpr int kWindowsDownKey = OVKey::kFirstArrowKey + 1;
constexpr int kWindowsLeftKey = OVKey::kFirstArrowKey + 2;
constexpr int kWindowsRightKey = OVKey::kFirstArrowKey + 3;
constexpr int kWindowsHomeKey = OVKey::kFirstPageKey;
constexpr int kWindowsEndKey = OVKey::kFirstPageKey + 1;
constexpr int kWindowsPageUpKey = OVKey::kFirstPageKey + 2;
constexpr int kWindowsPageDownKey = OVKey::kFirstPageKey + 3;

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
    case kWindowsUpKey:
        return {Imp::kLineUnit, Imp::kModifiedVerticalUnit, false};
    case kWindowsDownKey:
        return {Imp::kLineUnit, Imp::kModifiedVerticalUnit, true};
    case kWindowsLeftKey:
        return {Imp::kCharacterUnit, Imp::kWordUnit, false};
    case kWindowsRightKey:
        return {Imp::kCharacterUnit, Imp::kWordUnit, true};
    case kWindowsHomeKey:
        return {Imp::kLineBoundaryUnit, Imp::kTextBoundaryUnit, false};
    case kWindowsEndKey:
        return {Imp::kLineBoundaryUnit, Imp::kTextBoundaryUnit, true};
    // Both units are the same for the page keys, so Control makes no difference to them.
    case kWindowsPageUpKey:
        return {Imp::kPageKeyUnit, Imp::kPageKeyUnit, false};
    case kWindowsPageDownKey:
    // An id not named above moves a page forward; HandleKey lets only arrow and page keys get this
    // far.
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
    // Left with Command down gives kWordUnit and false, one word back; without it, kCharacterUnit
    // and false.
    const int unit = event.IsCommandDown() ? move.mControlUnit : move.mPlainUnit;
    return imp->MoveSelection(unit, move.mForward, event.IsShiftDown());
}
