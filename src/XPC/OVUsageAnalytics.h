#pragma once

#include <functional>
#include <memory>
#include <string>

// The usage-analytics client the helper service forwards to. The service
// installs its own; without one, the tracker's calls do nothing. Each call
// ends by calling its completion, on any thread, with a status nobody reads.
class OVUsageAnalytics
{
public:
    struct Configuration
    {
        std::string mServerURL;
        std::string mAppIdentifier;
        std::string mVersion;
        std::string mBuild;
        bool mMultipleUse = false;
        std::string mEdition;
        std::string mLanguage;
    };
    using Completion = std::function<void(int status)>;

    virtual ~OVUsageAnalytics() = default;

    virtual void Start(const Configuration& configuration, bool synchronizeNow,
                       bool receiveServerMessages, Completion done) = 0;
    virtual void Stop(Completion done) = 0;
    virtual void TrackEvent(const std::string& name, double value, Completion done) = 0;

    // Null removes the installed one.
    static void Install(std::shared_ptr<OVUsageAnalytics> analytics);
    static std::shared_ptr<OVUsageAnalytics> Get();
};
