#include "in_turns.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace pl::bench {

void runInTurns(benchmark::State& state, int pairs, const std::function<bool()>& product,
    const std::function<bool()>& baseline, const std::function<void()>& prepare)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](const std::function<bool()>& work, double& ms) {
        const auto start = Clock::now();
        const bool ok = work();
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return ok;
    };
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    std::vector<double> products, baselines, ratios;
    for (auto _ : state) {
        for (int i = 0; i < pairs; ++i) {
            if (prepare)
                prepare();
            double p = 0;
            double b = 0;
            const bool ok
                = i % 2 == 0 ? timed(product, p) && timed(baseline, b) : timed(baseline, b) && timed(product, p);
            if (!ok) {
                state.SkipWithError("a timed run failed");
                return;
            }
            products.push_back(p);
            baselines.push_back(b);
            ratios.push_back(p / b);
        }
    }
    state.counters["product_ms"] = median(products);
    state.counters["baseline_ms"] = median(baselines);
    state.counters["ratio"] = median(ratios);
}

} // namespace pl::bench
