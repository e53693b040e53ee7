/*
 * Queues the ranges of one text for checking and applies the user's spelling commands to it.
 * Ranges reach AddRange from three places: the constructor, an invalidation message for this text,
 * and a change of the spelling options. Learn and the ignore commands change the spell manager
 * first and invalidate the visible text afterwards, so that the new check finds the change in
 * place. FindErrorIn and ResetContext work on the same background context.
 */
#include "OVAutoSpellChecker.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSpellCheck.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellingInvalidateRangeMessage.h"
#include "OVTextInterface.h"

#include <string>
#include <utility>

// The base gets its own copy of the pointer before the member takes it by move, so the body must
// use mSpellCheck: the parameter is null by then.
OVAutoSpellChecker::OVAutoSpellChecker(OVTextInterface* text,
                                       std::shared_ptr<OVSpellCheck> spellCheck)
    : OVSpellCheckProcessor(text, spellCheck, true), mText(text), mSpellCheck(std::move(spellCheck))
{
    // From now on only this checker takes the manager's invalidations.
    mSpellCheck->SetBroadcastInvalidations(0);
    mSpellCheck->AddCacheObserver(this);
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    center->AddObserver(this, OVSpellingInvalidateRangeMessage::kName, mText);
    center->AddObserver(this, OVSpellCheckEngineImp::kOptionsChangedNotification);
    SetEnabled(true);
    AddRange(mText->GetRange(kDocumentRangeSpec), false);
}

OVAutoSpellChecker::~OVAutoSpellChecker()
{
    // Without a notification center there is nothing to unregister from. The manager is still held
    // by mSpellCheck for the call below.
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance()) {
        center->RemoveObserver(this, OVSpellingInvalidateRangeMessage::kName);
        center->RemoveObserver(this, OVSpellCheckEngineImp::kOptionsChangedNotification);
    }
    mSpellCheck->RemoveCacheObserver(this);
}

void OVAutoSpellChecker::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == OVSpellingInvalidateRangeMessage::kName) {
        if (notification.mSender != static_cast<const void*>(mText))
            return;
        // A notification of this name that carries no such message object is ignored.
        const auto* message =
            dynamic_cast<const OVSpellingInvalidateRangeMessage*>(notification.mMessage);
        if (!message)
            return;
        // Another manager's ranges count only while no checker has bound it.
        const OVSpellCheck* sender = message->GetSender();
        // This checker's own manager passes although the constructor set its broadcast value to 0;
        // a message with no sender is dropped.
        if (sender != mSpellCheck.get() &&
            (sender == nullptr || sender->GetBroadcastInvalidations() == 0))
            return;
        AddRange(mText->GetRange(message->GetRange()), message->GetValue() != 0);
    } else if (name == OVSpellCheckEngineImp::kOptionsChangedNotification) {
        AddRange(mText->GetRange(kDocumentRangeSpec), true);
    }
}

OVSpellingError OVAutoSpellChecker::FindErrorIn(const OVGenericRange<int>& range)
{
    return mSpellCheck->FindNextError(OVRangeSpec(range), OVSpellCheck::kBackgroundContext);
}

void OVAutoSpellChecker::ResetContext()
{
    mSpellCheck->ResetContext(OVSpellCheck::kBackgroundContext);
}

void OVAutoSpellChecker::InvalidateVisible()
{
    // The marks under the user's eyes change at once.
    mSpellCheck->InvalidateRange(kVisibleRangeSpec, true);
}

void OVAutoSpellChecker::LearnWordIn(const OVGenericRange<int>& range)
{
    mSpellCheck->LearnWord(mText->GetText(OVRangeSpec(range), false, true));
    InvalidateVisible();
}

void OVAutoSpellChecker::IgnoreAllIn(const OVGenericRange<int>& range)
{
    mSpellCheck->IgnoreAll(mText->GetText(OVRangeSpec(range), false, true));
    InvalidateVisible();
}

void OVAutoSpellChecker::IgnoreRange(const OVGenericRange<int>& range)
{
    // The manager gets the positions here, not the text as in the two methods above.
    mSpellCheck->IgnoreRange(range);
    InvalidateVisible();
}

void OVAutoSpellChecker::IgnoreSelection()
{
    IgnoreRange(mText->GetRange(kSelectionRangeSpec));
}
