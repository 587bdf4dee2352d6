/*
 * Times how long each pattern, the two grains and the glitter texture take to make from scratch.
 * Each loop pass makes a new one and hands it to DoNotOptimize, so the compiler can't drop the
 * unused result.
 */
#include <benchmark/benchmark.h>

#include "content/art/Grains.h"
#include "content/art/Patterns.h"

namespace {

// Building one pattern from scratch should stay well under 100 ms in a release build.
void BM_MakePattern(benchmark::State& state) {
    // The benchmark's argument is the enum's numeric value, and the label shows its name in the
    // results.
    auto kind = static_cast<Content::Art::PatternKind>(state.range(0));
    state.SetLabel(std::string(Content::Art::PatternName(kind)));
    for (auto _ : state) benchmark::DoNotOptimize(Content::Art::MakePattern(kind));
}
// Both ends are included, so this registers nine runs, kinds 0 to 8; a kind numbered 9 would need
// the range widened.
BENCHMARK(BM_MakePattern)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

void BM_MakeCrayonGrain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Content::Art::MakeCrayonGrain());
}
BENCHMARK(BM_MakeCrayonGrain)->Unit(benchmark::kMillisecond);

void BM_MakePencilGrain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Content::Art::MakePencilGrain());
}
BENCHMARK(BM_MakePencilGrain)->Unit(benchmark::kMillisecond);

void BM_MakeGlitterTexture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Content::Art::MakeGlitterTexture());
}
BENCHMARK(BM_MakeGlitterTexture)->Unit(benchmark::kMillisecond);

}  // namespace
