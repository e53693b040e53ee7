#pragma once

#include <sys/time.h>

// An input's own cost is its processor time: ten seconds of it stop the run.
// Counting the wall clock instead stopped inputs of a few tens of
// milliseconds whenever the machine was loaded (a fuzzing run beside a build)
// and failed seeds of a few hundred when the tests ran at a load of 50. A
// wait that uses no processor (a deadlock) is still stopped, after two
// minutes of the wall clock.
constexpr unsigned kFuzzProcessorSecondsPerInput = 10;
constexpr unsigned kFuzzWallSecondsPerInput = 120;

// Arms the processor timer for one input, or disarms it with zero. It counts
// the process's user and system time, every thread's, and raises SIGPROF
// once when it runs out.
inline void ArmFuzzProcessorTimer(unsigned milliseconds)
{
    itimerval processor{};
    processor.it_value.tv_sec = milliseconds / 1000;
    processor.it_value.tv_usec = static_cast<suseconds_t>(milliseconds % 1000) * 1000;
    setitimer(ITIMER_PROF, &processor, nullptr);
}
