// tallywick: the usage-tracking helper service. The program starts it on its
// first message; it records what the program sends until the program's
// connection ends (status 9) or SIGTERM comes (status 0). A second service
// started while one serves ends at once with status 0.

#include "OVUsageLog.h"
#include "OVUsageTracker.h"
#include "TallywickEvents.h"
#include "XPCConnection.h"
#include "XPCListener.h"
#include "XPCMainQueue.h"

#include <csignal>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// SIGTERM only writes a byte here (whichever thread takes it); a thread of
// the service's own reads it and hands the stop to the main loop.
int sTerminationPipe[2] = {-1, -1};

void NoteTermination(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(sTerminationPipe[1], &byte, 1);
}

} // namespace

int main()
{
    std::signal(SIGPIPE, SIG_IGN);
    if (::pipe2(sTerminationPipe, O_CLOEXEC) != 0)
        return 1;
    struct sigaction termination = {};
    termination.sa_handler = NoteTermination;
    sigemptyset(&termination.sa_mask);
    termination.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &termination, nullptr);

    const auto queue = std::make_shared<XPCMainQueue>();
    XPCDispatcher::Install(queue);
    OVUsageAnalytics::Install(std::make_shared<OVUsageLog>(OVUsageLog::DefaultPath()));

    int status = 1;
    {
        XPCListener listener(XPCConnection::SocketPathOf(OVUsageTracker::kServiceName));
        const XPCListener::Outcome outcome = listener.Listen([queue](XPCSocketLink* peer) {
            Tallywick_event_handler(peer, [queue](int end) { queue->Quit(end); });
        });
        if (outcome == XPCListener::Outcome::kAlreadyServed)
            return 0;
        if (outcome == XPCListener::Outcome::kFailed)
            return 1;
        std::thread([queue] {
            char byte = 0;
            if (::read(sTerminationPipe[0], &byte, 1) == 1)
                queue->Post([queue] {
                    OVUsageTracker::Stop();
                    queue->Quit(0);
                });
        }).detach();
        status = queue->Run();
    }
    XPCDispatcher::Install(nullptr);
    OVUsageAnalytics::Install(nullptr);
    return status;
}
