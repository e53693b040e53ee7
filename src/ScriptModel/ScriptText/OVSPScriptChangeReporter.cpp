/*
 * Turns a formatting change in a script's text into a script-changed notification; Install must
 * run once before changes reach it.
 */
#include "OVSPScriptChangeReporter.h"

#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVScriptNotifications.h"

void OVSPScriptChangeReporter::ScriptTextChanged(OVQuireText& text)
{
    auto* scriptText = dynamic_cast<OVSPText*>(&text);
    if (scriptText == nullptr || scriptText->GetScript() == nullptr)
        return;
    OVNotificationCenter::Instance()->Post(kScriptChangedNotification,
                                           scriptText->GetScript()->GetSender());
}

void OVSPScriptChangeReporter::Install()
{
    // A local static, so the installed pointer stays valid and repeated calls install the same
    // object.
    static OVSPScriptChangeReporter reporter;
    OVScriptChangeReporter::Install(&reporter);
}
