// Runs a program's benchmarks and prints its ratios, as the tab-separated rows that bench/run makes a table of.

#include "bench/support/ratio.h"
#include "tests/support/environment.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// A static inside a function is built at the first call, so ratios in other source files can
// register during static initialization, whose order between files is not fixed.
std::vector<const bench::Ratio*>& Ratios()
{
    static std::vector<const bench::Ratio*> ratios;
    return ratios;
}

// Takes the place of the library's own console output, so that standard output carries just the
// table's rows. Each repetition adds one value under its benchmark's name.
class MedianCollector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean, which would
            // distort the median.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto& name = run.run_name;
            // Gives the form that a Ratio uses: "Login/First" with "5000" becomes
            // "Login/First/5000", without the "/real_time" that the full name carries.
            m_seconds[name.args.empty() ? name.function_name : name.function_name + '/' + name.args].push_back(
                run.real_accumulated_time / run.iterations);
        }
    }

    // 0 for a benchmark that did not run.
    double Median(const std::string& name)
    {
        std::vector<double>& seconds = m_seconds[name];
        std::ranges::sort(seconds);
        // Of 7 values this is index 3, the middle one; of an even number, the upper of the two in
        // the middle.
        return seconds.empty() ? 0 : seconds[seconds.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> m_seconds;
};

std::string Format(double value, bench::Ratio::Unit unit)
{
    char text[32];
    if (unit == bench::Ratio::Unit::Bytes)
        std::snprintf(text, sizeof text, "%.1f KiB", value / 1024);
    else if (value < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", value * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ms", value * 1e3);
    return text;
}

} // namespace

bench::Ratio::Ratio(std::string what, std::string figure, std::string baseline, double goal, Unit unit)
    : what(std::move(what)), figure(std::move(figure)), baseline(std::move(baseline)), goal(goal), unit(unit)
{
    // Keeps the address, so a Ratio must stay in place until main has printed it, as a constant at
    // namespace scope does.
    Ratios().push_back(this);
}

int main(int argc, char** argv)
{
    testing_support::IsolateProcess();

    // Short repetitions in random order, so that a change in the machine's load hits both sides of a ratio.
    char repetitions[] = "--benchmark_repetitions=7";
    char minTime[] = "--benchmark_min_time=0.1";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    // Our flags come first, so the same flag on the command line is parsed later and wins.
    std::vector<char*> arguments{argv[0], repetitions, minTime, interleaving};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    argc = static_cast<int>(arguments.size());
    benchmark::Initialize(&argc, arguments.data());

    MedianCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    int missing = 0;
    for (const bench::Ratio* row : Ratios()) {
        const double figure = times.Median(row->figure);
        const double baseline = times.Median(row->baseline);
        // A benchmark that was filtered out or failed has a median of 0; skipping its row also
        // avoids a division by zero.
        if (figure == 0 || baseline == 0) {
            std::fprintf(stderr, "%s: not measured\n", row->what.c_str());
            ++missing;
            continue;
        }
        std::printf("%s\t%s\t%s\t%.2fx\t%gx\t%s\n", row->what.c_str(), Format(figure, row->unit).c_str(),
                    Format(baseline, row->unit).c_str(), figure / baseline, row->goal,
                    figure / baseline <= row->goal ? "met" : "short");
    }
    // Only an unmeasured row fails the run. A ratio over its goal is printed as "short" and still
    // exits with 0.
    return missing == 0 ? 0 : 1;
}
