#pragma once

#include "OVGenericRect.h"
#include "OVStreamObject.h"

#include <cstdint>

// Where a window stood and how it was shown, saved with a document so that it
// reopens where it was left. Streamed without keys: the frame as left, top,
// right, bottom, then the mode, then the visible flag.
class OVWindowState : public OVStreamObject
{
public:
    static constexpr std::int32_t kNormalMode = 0;
    static constexpr std::int32_t kMinimizedMode = 2;
    // Nothing to restore: a state in this mode is never applied.
    static constexpr std::int32_t kUnsetMode = 3;

    // Unset, an empty frame, not visible.
    OVWindowState();
    OVWindowState(std::int32_t mode, const OVGenericRect<int>& location, bool visible);
    ~OVWindowState() override;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    bool IsValid() const { return mMode != kUnsetMode; }

    const OVGenericRect<int>& GetLocation() const { return mLocation; }
    void SetLocation(const OVGenericRect<int>& location) { mLocation = location; }
    std::int32_t GetMode() const { return mMode; }
    void SetMode(std::int32_t mode) { mMode = mode; }
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }

    bool operator==(const OVWindowState& other) const;
    bool operator!=(const OVWindowState& other) const { return !(*this == other); }

private:
    OVGenericRect<int> mLocation;
    std::int32_t mMode;
    bool mVisible;
};
