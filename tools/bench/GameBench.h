#pragma once

/// Registers the benchmarks of the real game on every authored map.
void registerGameBenchmarks();
