#pragma once

#include "OVGenericRect.h"
#include "OVMouseListener.h"

class OVGraphics;
class OVMouseEvent;
class OVRuler;
struct OVRulerEnvironment;

// One thing on a ruler that is hit-tested and drawn: a tab, an indent marker
// or the tab well. It joins its ruler's list when made and leaves it when
// destroyed; its rect is in ruler pixels.
class OVRulerObject : public OVMouseListener
{
public:
    explicit OVRulerObject(OVRulerEnvironment* environment);
    // Asks the ruler, while it lives, to draw the place again.
    ~OVRulerObject() override;
    OVRulerObject(const OVRulerObject&) = delete;
    OVRulerObject& operator=(const OVRulerObject&) = delete;

    // The listener that follows a drag started on this object; none here.
    virtual OVMouseListener* GetTrackingListener(const OVMouseEvent& event);
    virtual void Draw(OVGraphics& graphics);
    virtual OVGenericRect<int> GetRect() const;
    virtual void SetRect(const OVGenericRect<int>& rect);

    bool IsDragging() const { return mDragging; }
    void SetDragging(bool dragging) { mDragging = dragging; }
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }
    // Left and top edges inside, right and bottom edges outside.
    bool Contains(int x, int y) const;

    // The ruler while it lives; null once it is going.
    OVRuler* GetRuler() const;
    OVRulerEnvironment* GetEnvironment() const { return mEnvironment; }

protected:
    // Redraws the old and the new place.
    void MoveTo(const OVGenericRect<int>& rect);

private:
    OVGenericRect<int> mRect;
    OVRulerEnvironment* mEnvironment;
    bool mDragging = false;
    bool mVisible = true;
};
