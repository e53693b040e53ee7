#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVRuler.h"

#include <cstdint>
#include <memory>

class OMRulerView;
class OVMouseListener;

// The ruler of a ruler view: it stands where the view is, draws into it
// through an offscreen picture and follows the view's mouse, one drag at a
// time.
class OMRuler : public OVRuler
{
public:
    // The view is not owned; it owns the ruler.
    explicit OMRuler(OMRulerView* view);
    ~OMRuler() override;

    // The text's horizontal scroll is read again when the text scrolls or
    // changes its look, not at every drawing: reading it lays the text out.
    void Notify(const OVNotification& notification) override;
    void SetClient(OVRulerClient* client, bool tabsEnabled) override;

    // The view is not hidden.
    bool IsVisible() const override;
    // The client's text rect less the view's left edge and the horizontal
    // scroll at the zoom; (0, 0) without a client.
    OVGenericPoint<int> GetOrigin() override;
    OVGenericRect<int> GetRulerRect() override;
    // The whole view draws again.
    void InvalidateRect(const OVGenericRect<int>& rect) override;
    void Redraw() override;
    int ToClientX(int x) override;
    // Palest grey over the whole view.
    void DrawBackground(OVGraphics& graphics) override;

    // The dirty rect of the view, drawn offscreen and copied in one step.
    void Draw(OVGraphics& graphics, const OVGenericRect<int>& dirty);

    // The view's mouse, in view pixels. A locked client or none starts no
    // drag.
    void MouseDown(const OVMouseEvent& event);
    void MouseDragged(const OVMouseEvent& event);
    void MouseUp(const OVMouseEvent& event);
    // While a drag runs, as a movement.
    void MouseExited(const OVMouseEvent& event);

    bool IsTracking() const { return mTracking; }

private:
    // What the fixed part of the scale was drawn for.
    struct FixedScaleKey
    {
        OVGenericPoint<int> mOrigin;
        OVGenericRect<int> mRect;
        std::int32_t mScale = 0;
        int mTextWidth = 0;
        bool mHasClient = false;
        friend bool operator==(const FixedScaleKey&, const FixedScaleKey&) = default;
    };

    OVMouseEvent ToRulerPixels(const OVMouseEvent& event);
    void ReadScroll();
    // The background and the fixed scale over the whole ruler, drawn again
    // only when the geometry they were drawn for changed; null when no
    // picture can be made.
    OVGraphics* FixedScale(const OVGenericPoint<int>& origin);

    OMRulerView* mView;
    OVMouseListener* mListener = nullptr;
    bool mTracking = false;
    // The client's horizontal scroll as last read.
    int mScroll = 0;
    std::unique_ptr<OVGraphics> mFixedScale;
    FixedScaleKey mFixedScaleKey;
};
