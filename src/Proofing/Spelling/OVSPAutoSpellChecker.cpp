/*
 * Extends the idle checker for a script text: a cache update adds the script's vocabulary again,
 * and the script's destruction sets a flag that stops later notifications, those for the base
 * included.
 */
#include "OVSPAutoSpellChecker.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireTextSpellMgr.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVScriptNotifications.h"
#include "ScribefillSpelling.h"

#include <string>
#include <utility>

OVSPAutoSpellChecker::OVSPAutoSpellChecker(OVSPText* text,
                                           std::shared_ptr<OVQuireTextSpellMgr> manager)
    : OVAutoSpellChecker(text, std::move(manager))
{
    // Named as the sender, so that the end of another script does not silence this checker.
    if (OVSPTextScript* script = text->GetScript())
        OVNotificationCenter::Instance()->AddObserver(this, kScriptDestroyedNotification,
                                                      script->GetSender());
}

OVSPAutoSpellChecker::~OVSPAutoSpellChecker()
{
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->RemoveObserver(this, kScriptDestroyedNotification);
}

void OVSPAutoSpellChecker::Notify(const OVNotification& notification)
{
    if (mScriptDestroyed)
        return;
    const std::string name = notification.GetName();
    if (name == OVSpellCheck::kUpdateSpellingCacheNotification) {
        if (IsEnabled())
            IgnoreScribefillWords(GetScriptText());
    } else if (name == kScriptDestroyedNotification) {
        // Set before disabling, so that whatever calls GetScriptText in the meantime already gets
        // null.
        mScriptDestroyed = true;
        SetEnabled(false);
    } else {
        OVAutoSpellChecker::Notify(notification);
    }
}

OVSPText* OVSPAutoSpellChecker::GetScriptText() const
{
    if (mScriptDestroyed)
        return nullptr;
    return dynamic_cast<OVSPText*>(GetText());
}
