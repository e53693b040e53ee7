#pragma once

#include "OVUsageAnalytics.h"

#include <cstddef>
#include <mutex>
#include <string>

// The service's analytics client: it records on this computer only and sends
// nothing anywhere. Each start (with its configuration), event and stop is
// appended as one line to a file only the user may read; events count while
// the client runs. A line is the UTC time, the kind and its fields, separated
// by tabs; a tab, line break, backslash or other control byte in a field is
// written as a backslash escape, so a name can never make a line of its own.
// The record is bounded: a field keeps its first kMaxFieldBytes, and a line
// that would take the file past kMaxLogBytes first moves it to the path with
// ".1" added (replacing the one before), so the two together never hold
// more than twice that.
class OVUsageLog : public OVUsageAnalytics
{
public:
    static constexpr std::size_t kMaxFieldBytes = 256;
    static constexpr long long kMaxLogBytes = 1024 * 1024;

    // An empty path records nothing.
    explicit OVUsageLog(std::string path);

    // "$XDG_DATA_HOME/Orvane/Usage/tallywick.log" ($HOME/.local/share when the
    // variable is unset); "" when neither is set.
    static std::string DefaultPath();
    // The field as it is written in a line (its first kMaxFieldBytes).
    static std::string EscapeField(const std::string& field);

    void Start(const Configuration& configuration, bool synchronizeNow, bool receiveServerMessages,
               Completion done) override;
    void Stop(Completion done) override;
    void TrackEvent(const std::string& name, double value, Completion done) override;

private:
    // False when the line could not be written.
    bool Append(const std::string& fields);

    std::string mPath;
    std::mutex mMutex;
    bool mRunning = false;
};
