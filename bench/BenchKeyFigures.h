#pragma once

// The figures of a run of keys, one a page: each key's time and
// instructions, and their report (median, 99th percentile, worst).

#include "BenchInstructionCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct KeyFigures
{
    std::vector<double> micros;
    std::vector<double> instructions;

    void Clear()
    {
        micros.clear();
        instructions.clear();
    }

    // Runs the key, counting its time and, where the kernel lets it, its
    // instructions.
    template <typename Key> void Time(const InstructionCounter& counter, Key&& key)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        counter.Start();
        key();
        const std::uint64_t count = counter.Stop();
        const auto end = Clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        instructions.push_back(static_cast<double>(count));
    }

    // The run's counters; ORVANE_BENCH_LIST_KEYS lists every key, each line
    // named by the label.
    void Report(benchmark::State& state, const InstructionCounter& counter, std::int32_t pages,
                std::int32_t worstPage, const char* label) const
    {
        state.counters["pages"] = pages;
        ReportAs(state, counter, "", worstPage);
        ListEach(label);
    }

    // The median, 99th percentile and worst under names that start with the
    // prefix; the worst's page when one is given.
    void ReportAs(benchmark::State& state, const InstructionCounter& counter,
                  const std::string& prefix, std::int32_t worstPage) const
    {
        state.counters[prefix + "median_us"] = Percentile(micros, 0.5);
        state.counters[prefix + "p99_us"] = Percentile(micros, 0.99);
        state.counters[prefix + "worst_us"] = Percentile(micros, 1.0);
        if (worstPage >= 0)
            state.counters[prefix + "worst_page"] = worstPage;
        if (counter.Works()) {
            state.counters[prefix + "median_Minstr"] = Percentile(instructions, 0.5) / 1e6;
            state.counters[prefix + "p99_Minstr"] = Percentile(instructions, 0.99) / 1e6;
            state.counters[prefix + "worst_Minstr"] = Percentile(instructions, 1.0) / 1e6;
            state.counters[prefix + "over_2Minstr"] = static_cast<double>(std::count_if(
                instructions.begin(), instructions.end(), [](double n) { return n > 2e6; }));
        }
    }

private:
    void ListEach(const char* label) const
    {
        if (std::getenv("ORVANE_BENCH_LIST_KEYS"))
            for (std::size_t i = 0; i < micros.size(); ++i)
                std::printf("%s %zu: %.1f us %.3f Minstr\n", label, i + 1, micros[i],
                            instructions[i] / 1e6);
    }
};
