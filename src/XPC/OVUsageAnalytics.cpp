/*
 * Keeps one client per process behind a mutex; Get returns shared ownership, so a client in use
 * outlives its replacement by Install.
 */
#include "OVUsageAnalytics.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& UsageAnalyticsMutex()
{
    // Built on first use, so calls before main also find it ready.
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<OVUsageAnalytics>& InstalledUsageAnalytics()
{
    static std::shared_ptr<OVUsageAnalytics> analytics;
    return analytics;
}

} // namespace

void OVUsageAnalytics::Install(std::shared_ptr<OVUsageAnalytics> analytics)
{
    const std::lock_guard<std::mutex> lock(UsageAnalyticsMutex());
    InstalledUsageAnalytics() = std::move(analytics);
}

std::shared_ptr<OVUsageAnalytics> OVUsageAnalytics::Get()
{
    const std::lock_guard<std::mutex> lock(UsageAnalyticsMutex());
    return InstalledUsageAnalytics();
}
