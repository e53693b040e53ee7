/*
 * Draws a text's ruler into its widget and turns the widget's mouse into drags of ruler objects.
 * Both sides rest on GetOrigin, the place of the ruler's zero in view pixels: drawing moves the
 * picture's origin there, and the mouse handlers subtract it. Background and scale come from a
 * picture cached by geometry, while tab marks and objects are drawn at each paint. A drag runs
 * from MouseDown through MouseDragged to MouseUp, with one listener held in between.
 */
#include "OMRuler.h"

#include "OMRulerView.h"
#include "OVColor.h"
#include "OVGraphics.h"
#include "OVMouseEvent.h"
#include "OVMouseListener.h"
#include "OVNotification.h"
#include "OVRulerClient.h"
#include "OVRulerObject.h"
#include "OVTextNotifications.h"

#include <string>

#include <vector>

OMRuler::OMRuler(OMRulerView* view) : mView(view) {}

OMRuler::~OMRuler() = default;

void OMRuler::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kScrollPositionChangedNotification || name == kAppearanceChangedNotification)
        ReadScroll();
    OVRuler::Notify(notification);
}

void OMRuler::SetClient(OVRulerClient* client, bool tabsEnabled)
{
    mScroll = 0;
    OVRuler::SetClient(client, tabsEnabled);
    ReadScroll();
    Redraw();
}

void OMRuler::ReadScroll()
{
    OVRulerClient* client = GetClient();
    mScroll = client ? client->GetDocumentScrollPosition().mX : 0;
}

bool OMRuler::IsVisible() const
{
    // In Qt isHidden is true only for a widget hidden explicitly, so a ruler whose window is not
    // on screen yet still counts as visible.
    return mView && !mView->isHidden();
}

OVGenericPoint<int> OMRuler::GetOrigin()
{
    OVRulerClient* client = GetClient();
    if (!client) {
        if (mView)
            mView->update();
        return {0, 0};
    }
    const int scroll = client->GetDocumentScrollPosition().mX;
    // The scale is in thousandths: a scroll of 150 at 1500 gives 225. The product is widened
    // first, since a long scroll times the scale could overflow an int.
    const int scrolled =
        static_cast<int>(static_cast<long long>(scroll) * client->GetScale() / 1000);
    // With the page's left edge at 40 and 225 scrolled away the origin is -185: the ruler's zero
    // lies left of the view.
    return {client->GetPageRect().mX - (mView ? mView->rect().x() : 0) - scrolled, 0};
}

OVGenericRect<int> OMRuler::GetRulerRect()
{
    return mView ? mView->RulerRect() : OVGenericRect<int>();
}

void OMRuler::InvalidateRect(const OVGenericRect<int>& /*rect*/)
{
    if (mView)
        mView->update();
}

void OMRuler::Redraw()
{
    if (mView)
        mView->update();
}

int OMRuler::ToClientX(int x)
{
    // The reverse of ToRulerPixels: with an origin of -185, ruler position 225 stands at 40 in the
    // view.
    return x + GetOrigin().mX;
}

void OMRuler::DrawBackground(OVGraphics& graphics)
{
    const OVGenericRect<int> rect = GetRulerRect();
    const OVGenericPoint<int> origin = GetOrigin();
    // The graphics' origin is already at the ruler's zero, so the view's rect is shifted back:
    // with an origin of -185 the fill starts at 185, which is the view's left edge.
    graphics.FillRect(
        OVGenericRect<int>(rect.mX - origin.mX, rect.mY - origin.mY, rect.mWidth, rect.mHeight),
        OVColor::PalestGray());
}

OVGraphics* OMRuler::FixedScale(const OVGenericPoint<int>& origin)
{
    OVRulerClient* client = GetClient();
    // Whatever the background or the fixed scale comes to depend on must be part of this key, or
    // an outdated picture would go on being copied.
    const FixedScaleKey key{origin, GetRulerRect(), client ? client->GetScale() : 0, GetTextWidth(),
                            client != nullptr};
    if (mFixedScale && mFixedScaleKey == key)
        return mFixedScale.get();
    // The old picture goes first, so that when no new one can be made nothing outdated is left and
    // the next call tries again.
    mFixedScale.reset();
    const OVGenericRect<int> rect = key.mRect;
    std::unique_ptr<OVGraphics> picture =
        OVGraphics::CreateOffscreen(OVGenericRect<int>(0, 0, rect.mWidth, rect.mHeight));
    if (!picture)
        return nullptr;
    picture->SetOrigin(OVGenericPoint<int>(origin.mX - rect.mX, origin.mY - rect.mY));
    picture->SetAntialiasing(false);
    DrawBackground(*picture);
    DrawFixedScale(*picture);
    mFixedScale = std::move(picture);
    mFixedScaleKey = key;
    return mFixedScale.get();
}

void OMRuler::Draw(OVGraphics& graphics, const OVGenericRect<int>& dirty)
{
    std::unique_ptr<OVGraphics> offscreen = OVGraphics::CreateOffscreen(dirty);
    if (!offscreen)
        return;
    const OVGenericPoint<int> origin = GetOrigin();
    // The picture covers only the dirty rect, so its corner is taken off too: with an origin of
    // -185 and a dirty left edge of 50 the offset is -235, and ruler position 235 falls on the
    // picture's first column.
    offscreen->SetOrigin(OVGenericPoint<int>(origin.mX - dirty.mX, origin.mY - dirty.mY));
    offscreen->SetAntialiasing(false);
    // The background and the scale change only with the geometry: they are
    // drawn once and copied, so that a new paragraph's indents cost a copy
    // and the markers, not the scale's every mark and number again.
    if (OVGraphics* fixed = FixedScale(origin)) {
        const OVGenericRect<int> rect = GetRulerRect();
        offscreen->DrawGraphics(*fixed, 0,
                                OVGenericRect<int>(rect.mX - origin.mX, rect.mY - origin.mY,
                                                   rect.mWidth, rect.mHeight));
    } else {
        DrawBackground(*offscreen);
        DrawFixedScale(*offscreen);
    }
    // Tab marks and objects go on after the scale so that they lie over it, and stay out of the
    // cached picture because they can change while the geometry does not.
    DrawDefaultTabMarks(*offscreen);
    // Drawing may not change the list, but a copy keeps the loop safe.
    const std::vector<OVRulerObject*> objects = GetObjects();
    for (OVRulerObject* object : objects)
        object->Draw(*offscreen);
    graphics.DrawGraphics(*offscreen, 0, dirty);
}

OVMouseEvent OMRuler::ToRulerPixels(const OVMouseEvent& event)
{
    OVMouseEvent moved(event);
    const OVGenericPoint<int> origin = GetOrigin();
    const OVGenericPoint<int> at = event.GetLocation();
    moved.SetLocation(OVGenericPoint<int>(at.mX - origin.mX, at.mY - origin.mY));
    return moved;
}

void OMRuler::MouseDown(const OVMouseEvent& event)
{
    const OVMouseEvent moved = ToRulerPixels(event);
    OVRulerClient* client = GetClient();
    // Any earlier drag is forgotten before the checks, so a press on a locked ruler leaves no
    // listener for later movements to reach.
    mListener = nullptr;
    mTracking = false;
    if (!client || client->IsReadOnly())
        return;
    mListener = GetListenerForMouseDown(moved);
    if (!mListener)
        return;
    // A listener that declines the press is dropped, and the movements that follow do nothing.
    if (!mListener->MouseDown(moved)) {
        mListener = nullptr;
        return;
    }
    // The press is followed at once by a drag to the same point, so the listener handles a first
    // position before the mouse has moved.
    mListener->MouseDragged(moved);
    mTracking = true;
}

void OMRuler::MouseDragged(const OVMouseEvent& event)
{
    if (!mListener)
        return;
    const OVMouseEvent moved = ToRulerPixels(event);
    if (!mTracking) {
        mListener->MouseDown(moved);
        mTracking = true;
    } else {
        mListener->MouseDragged(moved);
    }
}

void OMRuler::MouseUp(const OVMouseEvent& event)
{
    if (mTracking && mListener)
        mListener->MouseUp(ToRulerPixels(event));
    // Cleared only after the listener has had its release; from here on movements are ignored
    // until the next press.
    mTracking = false;
    mListener = nullptr;
}

void OMRuler::MouseExited(const OVMouseEvent& event)
{
    // The listener is kept, so the drag goes on if the mouse comes back and ends only with the
    // release.
    if (mTracking)
        MouseDragged(event);
}
