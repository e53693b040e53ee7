/*
 * Keeps an object and its ruler in step: construction joins the ruler's list, destruction repaints
 * the place and leaves the list, and a move repaints where the object was and is.
 */
#include "OVRulerObject.h"

#include "OVRuler.h"
#include "OVRulerEnvironment.h"

OVRulerObject::OVRulerObject(OVRulerEnvironment* environment) : mEnvironment(environment)
{
    if (mEnvironment && mEnvironment->mRuler)
        mEnvironment->mRuler->AddObject(this);
}

OVRulerObject::~OVRulerObject()
{
    if (!mEnvironment || !mEnvironment->mRuler)
        return;
    // mValid gates only the repaint; leaving the list below needs no more than the ruler pointer.
    if (mEnvironment->mValid)
        mEnvironment->mRuler->InvalidateRect(mRect);
    mEnvironment->mRuler->RemoveObject(this);
}

OVMouseListener* OVRulerObject::GetTrackingListener(const OVMouseEvent& /*event*/)
{
    return nullptr;
}

void OVRulerObject::Draw(OVGraphics& /*graphics*/) {}

OVGenericRect<int> OVRulerObject::GetRect() const
{
    return mRect;
}

void OVRulerObject::SetRect(const OVGenericRect<int>& rect)
{
    mRect = rect;
}

bool OVRulerObject::Contains(int x, int y) const
{
    return x >= mRect.mX && x < mRect.mX + mRect.mWidth && y >= mRect.mY &&
           y < mRect.mY + mRect.mHeight;
}

OVRuler* OVRulerObject::GetRuler() const
{
    return mEnvironment && mEnvironment->mValid ? mEnvironment->mRuler : nullptr;
}

void OVRulerObject::MoveTo(const OVGenericRect<int>& rect)
{
    OVRuler* ruler = GetRuler();
    if (ruler)
        ruler->InvalidateRect(mRect);
    // SetRect overwrites mRect, so the old place is invalidated before it and the new one after.
    SetRect(rect);
    if (ruler)
        ruler->InvalidateRect(mRect);
}
