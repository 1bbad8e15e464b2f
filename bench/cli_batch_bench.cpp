// vaplox-cli batch against the library entry in a loop: a million (p,T)
// rows with the calculator's 38 properties in SI engineering units, the
// program reading CSV and writing CSV to /dev/null, the loop calling h2o_func
// on the same doubles. The last lines give the program's states per second as
// a share of the loop's, within one run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "h2olib.h"

namespace {

constexpr int grid_side = 1000; // 1000 pressures x 1000 temperatures
constexpr double p_first = 1.0, p_last = 1000.0;  // bar
constexpr double T_first = 10.0, T_last = 800.0;  // C

struct Rows {
    std::vector<double> p, T;
    std::string path;
};

// The static is built once, by whichever benchmark runs first and before its timed loop. Both
// benchmarks then share the same rows, one from the vectors and the other from the file.
const Rows &rows() {
    static Rows all = [] {
        Rows made;
        made.path = "/tmp/vaplox_cli_bench_rows.csv";
        std::FILE *file = std::fopen(made.path.c_str(), "w");
        std::fputs("p[bar],T[C]\n", file);
        char text[64];
        for (int i = 0; i < grid_side; ++i)
            for (int j = 0; j < grid_side; ++j) {
                // Dividing by grid_side - 1 makes the last index land on the end value: i = 999
                // gives 1 + 999 * 999 / 999 = 1000 bar.
                const double p = p_first + (p_last - p_first) * i / (grid_side - 1);
                const double T = T_first + (T_last - T_first) * j / (grid_side - 1);
                made.p.push_back(p);
                made.T.push_back(T);
                // to_chars without a precision writes the shortest text that reads back as the
                // same double, so the file holds exactly the values of the vectors. Two numbers of
                // at most 24 characters, a comma and a newline fit into the 64 bytes.
                char *end = std::to_chars(text, text + sizeof text, p).ptr;
                *end++ = ',';
                end = std::to_chars(end, text + sizeof text, T).ptr;
                *end++ = '\n';
                std::fwrite(text, 1, static_cast<std::size_t>(end - text), file);
            }
        std::fclose(file);
        return made;
    }();
    return all;
}

computestruct calculator_request() {
    computestruct cs{};
    // The range loops request every index between their two named ends, so they depend on the
    // numbering in h2olib.h.
    for (int i = H2O_P; i <= H2O_X; ++i) cs.compute[i] = 1;
    for (int i : {H2O_DPDV_S, H2O_DPDT_V, H2O_DVDP_T, H2O_DVDP_H, H2O_DVDT_P, H2O_DVDH_P, H2O_DSDT_P, H2O_DSDT_V})
        cs.compute[i] = 1;
    for (int i = H2O_CP; i <= H2O_PR; ++i) cs.compute[i] = 1;
    cs.compute[H2O_REG] = 1;
    return cs;
}

void LibraryLoop(benchmark::State &state) {
    const Rows &all = rows();
    h2o_init();
    computestruct cs = calculator_request();
    h2ostruct rec{};
    short status = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < all.p.size(); ++k) {
            comp_struct_init(&cs);
            h2o_func(all.p[k], all.T[k], GIVEN_PT, UNITS_SI_ENG, &rec, &cs, &status);
            benchmark::DoNotOptimize(rec.prop[H2O_H]);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.p.size()));
}

// One iteration is a whole run of the program: fork, start, reading, computing, writing and exit.
// The work happens in a child process, so only wall time measures it, hence UseRealTime at the
// registration.
void CliBatch(benchmark::State &state) {
    const Rows &all = rows();
    const std::string jobs = std::to_string(state.range(0));
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            const int null_out = open("/dev/null", O_WRONLY);
            dup2(null_out, 1);
            dup2(null_out, 2);
            execl(VAPLOX_CLI_PROGRAM, VAPLOX_CLI_PROGRAM, "-j", jobs.c_str(), "--format", "csv", "batch",
                  all.path.c_str(), static_cast<char *>(nullptr));
            // Reached only if execl failed. _exit ends the child without flushing stdio buffers
            // inherited from the parent, and the code 127 makes the parent mark the benchmark as
            // failed.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("vaplox-cli failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.p.size()));
}

BENCHMARK(LibraryLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(CliBatch)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// Keeps the best states per second of each benchmark for the summary.
class BestRates : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            // With repetitions the library also reports mean, median and deviation; only single
            // measurements may compete for the best.
            if (run.run_type != Run::RT_Iteration) continue;
            const auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end()) continue;
            // A new key starts at 0.0, so the first rate replaces it. The key joins name and
            // argument without a separator, giving "CliBatch4" for four jobs, while LibraryLoop
            // has no argument and keeps its plain name, by which main looks it up.
            double &best = best_[run.run_name.function_name + run.run_name.args];
            best = std::max(best, static_cast<double>(rate->second));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double> &best() const { return best_; }

  private:
    std::map<std::string, double> best_;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    BestRates reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // If a filter left out LibraryLoop, loop is 0.0 and the summary prints nothing, which also
    // avoids dividing by zero.
    const double loop = reporter.best().count("LibraryLoop") ? reporter.best().at("LibraryLoop") : 0.0;
    for (const auto &[name, rate] : reporter.best()) {
        if (name == "LibraryLoop" || loop <= 0.0) continue;
        std::printf("%s: %.0f states/s, %.1f %% of h2o_func in a loop (%.0f states/s)\n", name.c_str(), rate,
                    100.0 * rate / loop, loop);
    }
    benchmark::Shutdown();
    return 0;
}
