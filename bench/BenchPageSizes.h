#pragma once

#include <benchmark/benchmark.h>

// The script lengths in pages the open, save, PDF and import figures are
// read at: a short film, a feature, a long one, and the sizes that show
// whether the work grows with the pages alone.
inline void ScriptPageSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int pages : {50, 120, 200, 1000, 5000})
        benchmark->Arg(pages);
}
