#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Timing, medians, memory and child processes, shared by the benchmarks.
namespace kestrune::bench {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start);

// The median; 0 for no values.
double median(std::vector<double> values);

// This process's resident memory.
std::size_t resident_bytes();

// The path of this program, to start it again for one measurement.
std::string self_path();

struct ChildRun {
    double seconds;
    std::string out;
};

// Runs a program to its end, timed from its start; its output is read when
// `capture`, else dropped. Throws when it cannot start or does not succeed.
ChildRun run_child(const std::vector<std::string>& args, bool capture);

}  // namespace kestrune::bench
