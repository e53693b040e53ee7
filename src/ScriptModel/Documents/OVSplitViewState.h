#pragma once

#include "OVStreamObject.h"

#include <cstdint>

// The pane layout of a script window as the binary script file stores it:
// the divider, the orientation, each pane's panel type and display value,
// and the active pane. A window applies a stored layout only when it is
// valid.
class OVSplitViewState : public OVStreamObject
{
public:
    static constexpr std::int32_t kSignature = 0x53706C74; // "Splt"
    static constexpr std::int32_t kVersion = 1;

    // Every field 0: no layout given.
    OVSplitViewState();
    // A layout built from values, signed and of the current version.
    OVSplitViewState(std::int16_t dividerPosition, std::int16_t orientation, std::int16_t firstType,
                     std::int16_t secondType, std::int16_t activePane, std::int32_t firstMode,
                     std::int32_t secondMode);

    // The fields are consistent: a first pane of a known type, a second one
    // only with a divider and an orientation.
    bool IsValid() const;
    // The panel type of the active pane: the first pane's unless the second
    // one is active.
    std::int16_t GetActivePanelType() const;
    // Writing an invalid layout is an internal error; reading upgrades the
    // older panel types and checks nothing.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::int32_t mSignature;
    std::int32_t mVersion;
    std::int16_t mDividerPosition;
    std::int16_t mOrientation;
    std::int16_t mFirstType;
    std::int32_t mFirstMode;
    std::int16_t mSecondType;
    std::int32_t mSecondMode;
    std::int16_t mActivePane;
    // Applied to the window's split commands, never stored.
    bool mPanelLock;
};
