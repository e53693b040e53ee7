#include "OVProgressInterface.h"

#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVProgressNotificationNames.h"
#include "OVStartProgressMessage.h"

using namespace OVProgressMessages;

OVProgressInterface::OVProgressInterface()
{
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    center->AddObserver(this, kStartProgress);
    center->AddObserver(this, kIncrementProgress);
    center->AddObserver(this, kStopProgress);
}

OVProgressInterface::~OVProgressInterface()
{
    // At exit the centre may be gone already; do not build a new one.
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance()) {
        center->RemoveObserver(this, kStartProgress);
        center->RemoveObserver(this, kIncrementProgress);
        center->RemoveObserver(this, kStopProgress);
    }
}

void OVProgressInterface::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kStartProgress) {
        if (auto* start = dynamic_cast<const OVStartProgressMessage*>(notification.mMessage))
            Start(start->GetText(), start->GetRange());
    } else if (name == kIncrementProgress) {
        if (auto* increment =
                dynamic_cast<const OVIncrementProgressMessage*>(notification.mMessage)) {
            Increment(increment->GetAmount());
            if (!increment->GetText().empty())
                SetText(increment->GetText());
        }
    } else if (name == kStopProgress) {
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
