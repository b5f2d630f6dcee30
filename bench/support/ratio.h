#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// A row of the table: one benchmark's time for an iteration over another's, both named as they were registered
// ("Burst/1000"), and the most that this should come to. Declare it as a constant beside the benchmarks.
struct Ratio {
    // A benchmark of memory gives its bytes to SetIterationTime.
    enum class Unit { Seconds, Bytes };

    Ratio(std::string what, std::string figure, std::string baseline, double goal, Unit unit = Unit::Seconds);

    std::string what;
    std::string figure;
    std::string baseline;
    double goal;
    Unit unit;
};

} // namespace bench
