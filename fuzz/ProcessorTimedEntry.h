#pragma once

// libFuzzer's entry point of a fuzz target built with ORVANE_FUZZ: the
// target's own entry point, renamed OrvaneFuzzTestOneInput by the file
// fuzz/CMakeLists.txt makes for it, under the processor-time limit of
// ProcessorTimeLimit.h. libFuzzer's own -timeout counts the wall clock, so
// scripts/fuzz.sh leaves it only as the backstop for a deadlock. When the
// limit runs out the input is reported and the run aborts, and libFuzzer's
// crash handler saves the input as an artifact with the stack it spun on.
//
// ORVANE_FUZZ_PROCESSOR_MS sets another limit in milliseconds: a quick way to
// see the limit stop an input, or to find the inputs slower than a bound.

#include "ProcessorTimeLimit.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int OrvaneFuzzTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

pthread_t gFuzzInputThread;
unsigned gFuzzProcessorLimitMs = kFuzzProcessorSecondsPerInput * 1000;
// Written before the first input: the signal handler only writes it out.
char gFuzzTimeoutReport[160];
std::size_t gFuzzTimeoutReportLength = 0;

void OnFuzzProcessorTimeout(int)
{
    // The timer's signal goes to whichever thread was running; the stack
    // libFuzzer prints should be the input's.
    if (!pthread_equal(pthread_self(), gFuzzInputThread)) {
        pthread_kill(gFuzzInputThread, SIGPROF);
        return;
    }
    const ssize_t ignored = write(STDERR_FILENO, gFuzzTimeoutReport, gFuzzTimeoutReportLength);
    (void)ignored;
    std::abort();
}

bool StartFuzzProcessorLimit()
{
    if (const char* limit = std::getenv("ORVANE_FUZZ_PROCESSOR_MS")) {
        const long milliseconds = std::strtol(limit, nullptr, 10);
        if (milliseconds > 0)
            gFuzzProcessorLimitMs = static_cast<unsigned>(milliseconds);
    }
    const int length =
        gFuzzProcessorLimitMs % 1000 == 0
            ? std::snprintf(gFuzzTimeoutReport, sizeof gFuzzTimeoutReport,
                            "==%d== ERROR: time-out (%u s of processor time) on one input\n",
                            static_cast<int>(getpid()), gFuzzProcessorLimitMs / 1000)
            : std::snprintf(gFuzzTimeoutReport, sizeof gFuzzTimeoutReport,
                            "==%d== ERROR: time-out (%u ms of processor time) on one input\n",
                            static_cast<int>(getpid()), gFuzzProcessorLimitMs);
    gFuzzTimeoutReportLength = length > 0 ? static_cast<std::size_t>(length) : 0;
    struct sigaction action = {};
    action.sa_handler = OnFuzzProcessorTimeout;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPROF, &action, nullptr);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = StartFuzzProcessorLimit();
    (void)started;
    gFuzzInputThread = pthread_self();
    ArmFuzzProcessorTimer(gFuzzProcessorLimitMs);
    const int result = OrvaneFuzzTestOneInput(data, size);
    ArmFuzzProcessorTimer(0);
    return result;
}
