#pragma once
// Benchmarks compare each figure with a reference measured in the same run, round by round, and report the
// spread of the per-round ratios: on a shared machine only ratios taken side by side mean anything.

#include <algorithm>
#include <cstdio>
#include <vector>

struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double middle = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), middle, values.back()};
}

inline void printSpread(const char* what, const std::vector<double>& values, const char* unit) {
    const Spread s = spreadOf(values);
    std::printf("  %-44s min %9.3f  median %9.3f  max %9.3f %s\n", what, s.min, s.median, s.max, unit);
}

// Collects one figure of ours and its reference per round; prints both and their ratio against a goal.
class RatioReport {
public:
    explicit RatioReport(const char* figure) : figure_(figure) {}

    void add(double ours, double reference) {
        ours_.push_back(ours);
        reference_.push_back(reference);
        ratios_.push_back(reference > 0 ? ours / reference : 0);
    }

    // Prints the figure, its reference and the ratio; returns whether the median ratio meets the goal.
    bool print(const char* oursLabel, const char* referenceLabel, const char* unit, double goal) const {
        std::printf("%s (%zu rounds)\n", figure_, ratios_.size());
        printSpread(oursLabel, ours_, unit);
        printSpread(referenceLabel, reference_, unit);
        const Spread ratio = spreadOf(ratios_);
        const bool met = ratio.median <= goal;
        std::printf("  %-44s min %9.2f  median %9.2f  max %9.2f x   goal <= %.1f x: %s\n", "ratio", ratio.min,
                    ratio.median, ratio.max, goal, met ? "met" : "NOT met");
        return met;
    }

private:
    const char* figure_;
    std::vector<double> ours_, reference_, ratios_;
};
