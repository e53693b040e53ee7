/*
 * Turns the three progress notifications into calls on the virtual setters, so a concrete display
 * supplies only the showing. Construction subscribes to the three names and destruction
 * unsubscribes from the same three. In between, Notify picks a branch by name, casts the message
 * and passes its values on.
 */
#include "OVProgressInterface.h"

#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVProgressNotificationNames.h"
#include "OVStartProgressMessage.h"

OVProgressInterface::OVProgressInterface()
{
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    center->AddObserver(this, OVProgressMessages::kStartProgress);
    center->AddObserver(this, OVProgressMessages::kIncrementProgress);
    center->AddObserver(this, OVProgressMessages::kStopProgress);
}

OVProgressInterface::~OVProgressInterface()
{
    // At exit the centre may be gone already; do not build a new one.
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance()) {
        center->RemoveObserver(this, OVProgressMessages::kStartProgress);
        center->RemoveObserver(this, OVProgressMessages::kIncrementProgress);
        center->RemoveObserver(this, OVProgressMessages::kStopProgress);
    }
}

void OVProgressInterface::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == OVProgressMessages::kStartProgress) {
        // A null message, or one of another class under this name, fails the cast and is ignored.
        if (auto* start = dynamic_cast<const OVProgressMessages::OVStartProgressMessage*>(
                notification.mMessage))
            Start(start->GetText(), start->GetRange());
    } else if (name == OVProgressMessages::kIncrementProgress) {
        if (auto* increment = dynamic_cast<const OVProgressMessages::OVIncrementProgressMessage*>(
                notification.mMessage)) {
            Increment(increment->GetAmount());
            // The amount is applied first; an empty text skips SetText, so this step leaves the
            // caption alone.
            if (!increment->GetText().empty())
                SetText(increment->GetText());
        }
    } else if (name == OVProgressMessages::kStopProgress) {
        // Stopping needs nothing from the message, so there is no cast here.
        Finish();
    }
}

void OVProgressInterface::Finish()
{
    SetValue(100);
}

void OVProgressInterface::Start(const std::string& text, const OVProgressRange& range)
{
    SetRange(range);
    SetText(text);
}
