// The replay driver of the fuzz targets in the sanitized test build, linked
// with every target's source: `fuzz_replay <target> input-file-or-folder...`
// runs each input (a file, or every file of a folder, in name order) through
// that target's LLVMFuzzerTestOneInput once, as libFuzzer does when it is
// handed files, so that the seeds are replayed without a second, clang-built
// tree. Only the named target's LLVMFuzzerInitialize runs, so each target's
// process-wide set-up stays its own. Real fuzzing stays with libFuzzer
// (scripts/fuzz.sh).
//
// As with libFuzzer's replay, a sanitizer report, a leak at exit, an input
// that runs longer than the time limit (ProcessorTimeLimit.h) or an
// allocation over 2 GiB fails the run, and the failing input is named first.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "ProcessorTimeLimit.h"

// Each target's entry points, renamed by its compile definitions
// (fuzz/CMakeLists.txt); only some targets set up a platform first.
#define ORVANE_FUZZ_REPLAY_TARGET(name)                                                            \
    extern "C" int OrvaneFuzzTestOneInput_##name(const std::uint8_t* data, std::size_t size);      \
    extern "C" __attribute__((weak)) int OrvaneFuzzInitialize_##name(int* argc, char*** argv);
#include "FuzzReplayTargets.h"
#undef ORVANE_FUZZ_REPLAY_TARGET

// The limits libFuzzer's replay applies (-malloc_limit_mb=2048), as the
// sanitizer's own defaults; ASAN_OPTIONS still overrides them.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=0:max_allocation_size_mb=2048";
}

namespace {

struct ReplayTarget
{
    const char* mName;
    int (*mTestOneInput)(const std::uint8_t* data, std::size_t size);
    int (*mInitialize)(int* argc, char*** argv);
};

const ReplayTarget kReplayTargets[] = {
#define ORVANE_FUZZ_REPLAY_TARGET(name)                                                            \
    {#name, OrvaneFuzzTestOneInput_##name, OrvaneFuzzInitialize_##name},
#include "FuzzReplayTargets.h"
#undef ORVANE_FUZZ_REPLAY_TARGET
};

const ReplayTarget* FindReplayTarget(const char* name)
{
    for (const auto& target : kReplayTargets)
        if (std::strcmp(target.mName, name) == 0)
            return &target;
    return nullptr;
}

void PrintReplayUsage(const char* program)
{
    std::fprintf(stderr, "usage: %s target input-file-or-folder...\ntargets:", program);
    for (const auto& target : kReplayTargets)
        std::fprintf(stderr, " %s", target.mName);
    std::fprintf(stderr, "\n");
}

// The input being replayed, for the time-out message: set before each input,
// read only by the signal handler.
char gReplayCurrentInput[4096];

void WriteReplayTimeout(const char* prefix, std::size_t prefixLength)
{
    ssize_t ignored = write(STDERR_FILENO, prefix, prefixLength);
    std::size_t length = 0;
    while (length < sizeof gReplayCurrentInput && gReplayCurrentInput[length] != '\0')
        ++length;
    ignored = write(STDERR_FILENO, gReplayCurrentInput, length);
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    _exit(70);
}

void OnReplayProcessorTimeout(int)
{
    static const char kPrefix[] = "fuzz replay: time-out (10 s of processor time) on input ";
    WriteReplayTimeout(kPrefix, sizeof kPrefix - 1);
}

void OnReplayWallTimeout(int)
{
    static const char kPrefix[] = "fuzz replay: time-out (120 s, no progress) on input ";
    WriteReplayTimeout(kPrefix, sizeof kPrefix - 1);
}

// Arms (or, with zero, disarms) both limits for one input.
void ArmReplayTimers(unsigned processorSeconds, unsigned wallSeconds)
{
    ArmFuzzProcessorTimer(processorSeconds * 1000);
    alarm(wallSeconds);
}

bool CollectReplayInputs(const char* argument, std::vector<std::filesystem::path>& inputs)
{
    const std::filesystem::path path(argument);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            if (entry.is_regular_file())
                found.push_back(entry.path());
        if (error)
            return false;
        std::sort(found.begin(), found.end());
        inputs.insert(inputs.end(), found.begin(), found.end());
        return true;
    }
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    inputs.push_back(path);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const ReplayTarget* target = argc < 3 ? nullptr : FindReplayTarget(argv[1]);
    if (target == nullptr) {
        if (argc >= 3)
            std::fprintf(stderr, "fuzz replay: no target %s\n", argv[1]);
        PrintReplayUsage(argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int index = 2; index < argc; ++index) {
        if (!CollectReplayInputs(argv[index], inputs)) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", argv[index]);
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no input to replay\n");
        return 2;
    }

    if (target->mInitialize != nullptr)
        target->mInitialize(&argc, &argv);
    std::signal(SIGPROF, OnReplayProcessorTimeout);
    std::signal(SIGALRM, OnReplayWallTimeout);

    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        if (!file.eof() && file.fail()) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", input.c_str());
            return 2;
        }
        const std::string name = input.string();
        name.copy(gReplayCurrentInput, sizeof gReplayCurrentInput - 1);
        gReplayCurrentInput[std::min(name.size(), sizeof gReplayCurrentInput - 1)] = '\0';
        // Printed before the input runs, so that a crash report follows its name.
        std::fprintf(stderr, "Running: %s\n", name.c_str());
        // A copy of exactly the input's size, so that a read past its end is
        // caught as libFuzzer catches it; never null, even when empty.
        const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), data.get());
        ArmReplayTimers(kFuzzProcessorSecondsPerInput, kFuzzWallSecondsPerInput);
        target->mTestOneInput(data.get(), bytes.size());
        ArmReplayTimers(0, 0);
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
