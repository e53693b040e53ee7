#pragma once

// What the every-page key benchmarks measure a key with: the user-space
// instructions of this thread, where the kernel lets the process count them
// (perf events), and the percentiles of the keys.

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The user-space instructions of this thread, or nothing when the kernel
// does not let the process count them.
class InstructionCounter
{
public:
    InstructionCounter()
    {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof(attr);
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        mFd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~InstructionCounter()
    {
        if (mFd >= 0)
            close(mFd);
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool Works() const { return mFd >= 0; }
    void Start() const
    {
        if (mFd < 0)
            return;
        ioctl(mFd, PERF_EVENT_IOC_RESET, 0);
        ioctl(mFd, PERF_EVENT_IOC_ENABLE, 0);
    }
    std::uint64_t Stop() const
    {
        if (mFd < 0)
            return 0;
        ioctl(mFd, PERF_EVENT_IOC_DISABLE, 0);
        std::uint64_t count = 0;
        if (read(mFd, &count, sizeof(count)) != sizeof(count))
            return 0;
        return count;
    }

private:
    int mFd = -1;
};

// The value at the share (0 to 1) of the sorted values, the nearest rank.
template <typename T> T Percentile(std::vector<T> values, double share)
{
    if (values.empty())
        return T();
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}
