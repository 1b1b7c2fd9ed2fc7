#pragma once
// A console reporter that keeps each single run of a benchmark, its time and counters, for a summary
// printed after the table. The mean, median and deviation rows that repetitions add are aggregates, not
// runs: they are shown in the table but never taken as a figure.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class SingleRunsReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            times_[name].push_back(run.GetAdjustedRealTime());
            for (const auto& [counter, value] : run.counters) counters_[name][counter].push_back(value.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median time of the benchmark's single runs in its display unit, or a negative number when none
    // ran (filtered out, failed, or hidden by --benchmark_report_aggregates_only).
    double medianTime(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? -1.0 : median(it->second);
    }
    // The median of one counter over the benchmark's single runs, or a negative number when none ran.
    double medianCounter(const std::string& name, const std::string& counter) const {
        const auto it = counters_.find(name);
        if (it == counters_.end()) return -1.0;
        const auto c = it->second.find(counter);
        return c == it->second.end() ? -1.0 : median(c->second);
    }
    std::size_t runs(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? 0 : it->second.size();
    }

private:
    static double median(std::vector<double> v) {
        if (v.empty()) return -1.0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    }
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};

}  // namespace bench
