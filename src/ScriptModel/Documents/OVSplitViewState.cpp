/*
 * Converts a pane layout to and from its stored form and judges whether its values fit together.
 * Read and Write must handle the fields in the same order, and both use one 16-bit value for the
 * orientation and the active pane, four bits each. Read accepts whatever numbers arrive, so
 * IsValid has to be asked afterwards, while Write asserts it beforehand.
 */
#include "OVSplitViewState.h"

#include "OVAssert.h"
#include "OVIStream.h"
#include "OVOStream.h"

namespace {

// The outline pane of older files became the scene-card pane, shown in its
// card mode.
constexpr std::int16_t kOlderOutlineType = 4;
constexpr std::int16_t kSceneCardType = 5;
constexpr std::int32_t kSceneCardMode = 5;

// A pane of type 4 becomes type 5 with mode 5, whatever mode was stored with it; other types keep
// both values.
void UpgradeOlderType(std::int16_t& type, std::int32_t& mode)
{
    if (type == kOlderOutlineType) {
        type = kSceneCardType;
        mode = kSceneCardMode;
    }
}

} // namespace

OVSplitViewState::OVSplitViewState()
    : mSignature(0), mVersion(0), mDividerPosition(0), mOrientation(0), mFirstType(0),
      mFirstMode(0), mSecondType(0), mSecondMode(0), mActivePane(0), mPanelLock(false)
{}

OVSplitViewState::OVSplitViewState(std::int16_t dividerPosition, std::int16_t orientation,
                                   std::int16_t firstType, std::int16_t secondType,
                                   std::int16_t activePane, std::int32_t firstMode,
                                   std::int32_t secondMode)
    : mSignature(kSignature), mVersion(kVersion), mDividerPosition(dividerPosition),
      mOrientation(orientation), mFirstType(firstType), mFirstMode(firstMode),
      mSecondType(secondType), mSecondMode(secondMode), mActivePane(activePane), mPanelLock(false)
{}

bool OVSplitViewState::IsValid() const
{
    // Negative values are never valid.
    const auto divider = static_cast<std::uint16_t>(mDividerPosition);
    // A negative value turns into a large unsigned one, -1 into 65535, so the upper bounds below
    // reject it too.
    const auto orientation = static_cast<std::uint16_t>(mOrientation);
    const auto firstType = static_cast<std::uint16_t>(mFirstType);
    const auto secondType = static_cast<std::uint16_t>(mSecondType);
    const auto activePane = static_cast<std::uint16_t>(mActivePane);
    if (mDividerPosition < 0 || orientation > 2 || firstType < 1 || firstType > 5 ||
        secondType > 5 || activePane > 2)
        return false;
    if (secondType != 0)
        return divider != 0 && orientation != 0;
    // With no second pane the orientation must be 0 and pane 2 cannot be active; the divider may
    // hold any non-negative value.
    return orientation == 0 && activePane != 2;
}

std::int16_t OVSplitViewState::GetActivePanelType() const
{
    return mActivePane == 1 ? mFirstType : mSecondType;
}

void OVSplitViewState::Read(OVIStream& stream)
{
    std::int16_t packed =
        static_cast<std::int16_t>((mActivePane & 0xF) << 4 | (mOrientation & 0xF));
    stream.ReadLong(mSignature);
    stream.ReadLong(mVersion);
    stream.ReadInt16(mDividerPosition);
    stream.ReadInt16(packed);
    stream.ReadInt16(mFirstType);
    stream.ReadInt16(mSecondType);
    stream.ReadLong(mFirstMode);
    stream.ReadLong(mSecondMode);
    // A packed value of 0x21 gives orientation 1 and active pane 2.
    mOrientation = static_cast<std::int16_t>(packed & 0xF);
    mActivePane = static_cast<std::int16_t>((packed >> 4) & 0xF);
    // Runs after the modes are read, as a later read would overwrite the mode set here.
    UpgradeOlderType(mFirstType, mFirstMode);
    UpgradeOlderType(mSecondType, mSecondMode);
}

void OVSplitViewState::Write(OVOStream& stream)
{
    OV_ASSERT(IsValid());
    stream.WriteLong(mSignature);
    stream.WriteLong(mVersion);
    stream.WriteInt16(mDividerPosition);
    stream.WriteInt16(static_cast<std::int16_t>((mActivePane & 0xF) << 4 | (mOrientation & 0xF)));
    stream.WriteInt16(mFirstType);
    stream.WriteInt16(mSecondType);
    stream.WriteLong(mFirstMode);
    stream.WriteLong(mSecondMode);
}
