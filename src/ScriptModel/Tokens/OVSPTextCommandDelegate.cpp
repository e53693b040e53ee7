#include "OVSPTextCommandDelegate.h"

#include "OVBaseToken.h"

OVSPTextCommandDelegate::OVSPTextCommandDelegate() : mCurrentToken(nullptr), mForwarding(false) {}

OVSPTextCommandDelegate::~OVSPTextCommandDelegate() = default;

bool OVSPTextCommandDelegate::BeginToken(OVBaseToken* token)
{
    if (mCurrentToken == nullptr || !mCurrentToken->GetForward())
        mCurrentToken = token;
    if (!HandleToken()) {
        // Idle, even when an outer forwarded token was running: its edit is
        // abandoned with this one, and a stale flag would stop the next edit
        // from being forwarded.
        mCurrentToken = nullptr;
        mForwarding = false;
        return false;
    }
    if (!mForwarding)
        mForwarding = token->GetForward();
    return true;
}

void OVSPTextCommandDelegate::EndToken(const OVBaseToken* token)
{
    if (token != mCurrentToken)
        return;
    mForwarding = false;
    mCurrentToken = nullptr;
}

void OVSPTextCommandDelegate::TextDestroyed() {}
