#pragma once

#include <string>

// Usage events travel as a notification whose argument is the event's name,
// so that code below the application can report them without knowing the
// usage-tracking client; the client observes the notification and decides
// whether tracking is on and connected.
inline const std::string kUsageEventNotification = "Usage Event";

// Posts kUsageEventNotification with the event name as argument and no
// sender; nothing when no notification centre exists (then nobody listens).
void PostUsageEvent(const std::string& eventName);
