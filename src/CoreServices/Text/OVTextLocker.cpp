/*
 * Pairs one Lock in the constructor with one Unlock, made early or by the destructor. The text
 * must be non-null and outlive the locker.
 */
#include "OVTextLocker.h"

#include "OVTextInterface.h"

OVTextLocker::OVTextLocker(OVTextInterface* text, bool update)
    : mText(text), mUnlocked(false), mUpdate(update)
{
    mText->Lock();
}

OVTextLocker::~OVTextLocker()
{
    Unlock(mUpdate);
}

void OVTextLocker::Unlock(bool update)
{
    if (mUnlocked)
        return;
    mUnlocked = true;
    mText->Unlock(update);
}
