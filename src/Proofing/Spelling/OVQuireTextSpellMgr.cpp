/*
 * Adapts one text object to the spell-check base class: word cutting, range resolution and byte
 * reads go straight to the text, while a request to check again goes out as a notification.
 */
#include "OVQuireTextSpellMgr.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSpellingInvalidateRangeMessage.h"
#include "OVTextCharacters.h"
#include "OVWordTokenizer.h"

OVQuireTextSpellMgr::OVQuireTextSpellMgr(OVQuireText* text, OVIgnoreUncapPolicy* policy)
    : OVSpellCheck(text ? text->GetSpellCheckData() : nullptr, policy), mText(text)
{}

OVQuireTextSpellMgr::~OVQuireTextSpellMgr() = default;

void OVQuireTextSpellMgr::InvalidateRange(const OVRangeSpec& range, bool priority)
{
    if (!mText)
        return;
    // Resolved now: a selection or visible-range spec means what it means at
    // this moment, not when the checker gets to it.
    const OVSpellingInvalidateRangeMessage message(OVRangeSpec(mText->GetRange(range)),
                                                   priority ? 1 : 0, this);
    // The notification holds the address of a message local to this call, so an observer that
    // wants it later has to copy it.
    OVNotificationCenter::Instance()->Post(
        OVNotification(&message, static_cast<const void*>(mText)));
}

OVWordToken OVQuireTextSpellMgr::GetWordAt(int offset)
{
    if (!mText)
        return {};
    return OVWordTokenizer(mText).NextWord(offset);
}

OVGenericRange<int> OVQuireTextSpellMgr::GetRange(const OVRangeSpec& range)
{
    if (!mText)
        return {OVRangeSpec::kUnsetStart, 0};
    return mText->GetRange(range);
}

char OVQuireTextSpellMgr::GetTextByte(int offset)
{
    return mText ? GetTextChar(*mText, offset) : ' ';
}

OVQuireText* OVQuireTextSpellMgr::GetQuireText()
{
    // The member is held as the text interface, hence the cast back; casting a null pointer gives
    // null, so this needs no check.
    return dynamic_cast<OVQuireText*>(mText);
}
