#pragma once

#include "OVGenericRect.h"
#include "OVStreamObject.h"
#include "OVWindowState.h"

#include <cstdint>
#include <string>

// The cross-platform face of a top-level window: frame, visibility, title and
// the minimised state, saved with its document as an OVWindowState. Frames
// are (x, y, width, height) in integer points.
class OVWindow : public OVStreamObject
{
public:
    // Takes the next window number; the first window of the process gets 1.
    OVWindow();
    ~OVWindow() override;

    OVWindow(const OVWindow&) = delete;
    OVWindow& operator=(const OVWindow&) = delete;

    // Reads a state (unset until read) as a nested object and applies it.
    void Read(OVIStream& stream) override;
    // Writes GetState as a nested object.
    void Write(OVOStream& stream) override;

    virtual OVGenericRect<int> GetFrame() const = 0;
    virtual void SetFrame(const OVGenericRect<int>& frame) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual OVWindowState GetState() const = 0;
    // OVWindowState::kNormalMode or kMinimizedMode (kUnsetMode for a window
    // that has none).
    virtual std::int32_t GetMode() const = 0;
    // kMinimizedMode minimises, kNormalMode restores; other modes do nothing.
    virtual void SetMode(std::int32_t mode) = 0;

    // Unless the state is unset: the state's frame, then its mode. The
    // visible flag is left to the caller, who decides when to show.
    virtual void ApplyState(const OVWindowState& state);
    // Unset, empty frame, not visible.
    virtual OVWindowState GetDefaultState() const;

    std::int32_t GetWindowNumber() const { return mWindowNumber; }

private:
    std::int32_t mWindowNumber;
};
