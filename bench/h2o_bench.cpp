// Time per state of the library entry for every given pair, with the
// calculator's 38-property request set and with a single property, over fixed
// grids of states; the fifteen saturation calculations; then the speed table of
// the cases users compare by, the worst case of every pair, and the throughput
// of one batch on 1, 2, 4 and 8 threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_states.h"
#include "h2olib.h"
#include "speed_table.h"
#include "thread_scaling.h"

namespace {

using namespace bench;

void two_value(benchmark::State& state, const Pair* pair, Grid g, bool full_set, short single)
{
    const std::vector<GivenState>& states = grid(g);
    computestruct cs = full_set ? calculator_request() : single_request(single);
    h2ostruct rec{};
    short status = 0;
    size_t k = 0;
    for (auto _ : state) {
        const GivenState& s = states[k];
        comp_struct_init(&cs);
        h2o_func(pair->first(s), pair->second(s), pair->type, UNITS_SI, &rec, &cs, &status);
        benchmark::DoNotOptimize(rec.prop[single]);
        if (++k == states.size()) k = 0;
    }
    state.SetLabel(std::to_string(states.size()) + " states");
}

// Saturation states from 0.01 C to 370 C with the whole saturation block.
const std::vector<h2ostruct>& saturation_line()
{
    static std::vector<h2ostruct> line;
    if (line.empty()) {
        h2o_init();
        computestruct all{};
        for (int i = 0; i <= 14; ++i) all.compute[i] = 1;
        for (int i = 0; i < 1000; ++i) {
            h2ostruct rec{};
            short status = 0;
            comp_struct_init(&all);
            h2o_func(273.16 + 370.0 * i / 999.0, 0.0, GIVEN_TSAT, UNITS_SI, &rec, &all, &status);
            line.push_back(rec);
        }
    }
    return line;
}

void saturation(benchmark::State& state, short code, short given_index)
{
    const std::vector<h2ostruct>& line = saturation_line();
    computestruct cs{}; // the whole saturation block
    for (int i = 0; i <= 14; ++i) cs.compute[i] = 1;
    h2ostruct rec{};
    short status = 0;
    size_t k = 0;
    for (auto _ : state) {
        comp_struct_init(&cs);
        h2o_func(line[k].prop[given_index], 0.0, code, UNITS_SI, &rec, &cs, &status);
        benchmark::DoNotOptimize(rec.prop[1]);
        if (++k == line.size()) k = 0;
    }
}

void register_all()
{
    const struct {
        short code, index;
        const char* name;
    } sat[] = {
        {GIVEN_PSAT, 0, "p"},      {GIVEN_TSAT, 1, "T"},      {GIVEN_HSATW, 4, "h'"},
        {GIVEN_HSATS, 5, "h''"},   {GIVEN_VSATW, 10, "v'"},   {GIVEN_VSATS, 11, "v''"},
        {GIVEN_SSATW, 6, "s'"},    {GIVEN_SSATS, 7, "s''"},   {GIVEN_USATW, 8, "u'"},
        {GIVEN_USATS, 9, "u''"},   {GIVEN_RHOSATW, 2, "rho'"}, {GIVEN_RHOSATS, 3, "rho''"},
        {GIVEN_DPDTSAT, 14, "dp/dT"}, {GIVEN_HVAPSAT, 12, "r"}, {GIVEN_SVAPSAT, 13, "phi"},
    };
    for (const Pair& p : pairs)
        for (int g = 0; g < GRID_COUNT; ++g) {
            if (!pair_applies(p, static_cast<Grid>(g))) continue;
            const std::string base = std::string("h2o_func/") + p.name + "/" + grid_names[g];
            benchmark::RegisterBenchmark((base + "/38_properties").c_str(), two_value, &p,
                                         static_cast<Grid>(g), true, H2O_H)
                ->Unit(benchmark::kMicrosecond);
            const short single = p.type == GIVEN_PT ? H2O_H : H2O_T;
            benchmark::RegisterBenchmark((base + "/1_property").c_str(), two_value, &p,
                                         static_cast<Grid>(g), false, single)
                ->Unit(benchmark::kMicrosecond);
        }
    for (const auto& s : sat)
        benchmark::RegisterBenchmark((std::string("saturation/") + s.name).c_str(), saturation,
                                     s.code, s.index)
            ->Unit(benchmark::kMicrosecond);
    register_speed_table();
}

// Prints as the console does and keeps the time of every benchmark: of
// repeated runs the fastest, the one least disturbed by other work on the
// machine.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown; // a repeated benchmark shows its median only
        for (const Run& r : runs) {
            const bool repeated = r.repetitions > 1;
            if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : !repeated)
                shown.push_back(r);
            if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
            const double ns = r.real_accumulated_time / r.iterations * 1e9;
            const auto [it, fresh] = timings_.emplace(r.run_name.function_name, ns);
            if (!fresh && ns < it->second) it->second = ns;
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
    const Timings& timings() const { return timings_; }

private:
    Timings timings_;
};

} // namespace

int main(int argc, char** argv)
{
    register_all();
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_speed_table(reporter.timings());
    print_worst_cases();
    print_thread_scaling();
    benchmark::Shutdown();
    return 0;
}
