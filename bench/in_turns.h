#pragma once

#include <benchmark/benchmark.h>
#include <functional>

namespace pl::bench {

// Times `product` and `baseline` in turns, `pairs` times each, alternating which goes
// first, and reports the median of each and the median of the per-pair ratios
// (counters product_ms, baseline_ms and ratio). On a shared machine whose speed
// drifts, turns keep both sides of a ratio under the same conditions, which separate
// benchmarks run one after the other do not. A side returning false stops the
// benchmark with an error. `prepare`, when given, runs untimed before each pair (a
// fresh copy of what the sides may write).
void runInTurns(benchmark::State& state, int pairs, const std::function<bool()>& product,
    const std::function<bool()>& baseline, const std::function<void()>& prepare = {});

} // namespace pl::bench
