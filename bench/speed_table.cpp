#include "speed_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_states.h"
#include "h2olib.h"

namespace bench {

namespace {

struct Input {
    double a, b;
};

// Each case cycles through this many nearby inputs, so that no value kept from
// the previous call can serve the next one.
constexpr std::size_t cluster_size = 64;
constexpr std::size_t cluster_side = 8;

enum Kind { ENTRY, SINGLE_PROPERTY, SATURATION_TEMPERATURE, SATURATION_PRESSURE };

struct TableCase {
    const char* name;
    Kind kind;
    short type;                // given pair of ENTRY and SINGLE_PROPERTY
    std::vector<short> wanted; // requested properties, the first one is read back
    std::vector<Input> (*inputs)();
    double goal; // the fastest peer's time over its h(p,T) of steam
    const char* goal_note;
};

// An 8 x 8 cluster of (p, T): p from p0 in relative steps dp, T from T0 in steps dT.
std::vector<GivenState> cluster(double p0, double dp, double T0, double dT)
{
    std::vector<GivenState> out;
    for (std::size_t i = 0; i < cluster_side; ++i)
        for (std::size_t j = 0; j < cluster_side; ++j)
            out.push_back(state_pt(p0 * (1.0 + dp * i), T0 + dT * j));
    return out;
}

std::vector<GivenState> steam() { return cluster(10e5, 0.01, 573.15, 2.0); }
std::vector<GivenState> liquid() { return cluster(50e5, 0.01, 373.15, 2.0); }
std::vector<GivenState> near_critical() { return cluster(250e5, 0.001, 653.15, 20.0 / 7.0); }

template <class Pick>
std::vector<Input> pick(const std::vector<GivenState>& states, Pick&& f)
{
    std::vector<Input> out;
    for (const GivenState& s : states) out.push_back(f(s));
    return out;
}

std::vector<Input> pt_steam() { return pick(steam(), [](auto& s) { return Input{s.p, s.T}; }); }
std::vector<Input> pt_liquid() { return pick(liquid(), [](auto& s) { return Input{s.p, s.T}; }); }
std::vector<Input> pt_near_critical()
{
    return pick(near_critical(), [](auto& s) { return Input{s.p, s.T}; });
}
std::vector<Input> ph_steam() { return pick(steam(), [](auto& s) { return Input{s.p, s.h}; }); }
std::vector<Input> ph_liquid() { return pick(liquid(), [](auto& s) { return Input{s.p, s.h}; }); }
std::vector<Input> ps_steam() { return pick(steam(), [](auto& s) { return Input{s.p, s.s}; }); }
std::vector<Input> ps_near_critical()
{
    return pick(near_critical(), [](auto& s) { return Input{s.p, s.s}; });
}
std::vector<Input> hs_steam() { return pick(steam(), [](auto& s) { return Input{s.h, s.s}; }); }
std::vector<Input> saturation_pressures()
{
    std::vector<Input> out;
    for (std::size_t k = 0; k < cluster_size; ++k) out.push_back({10e5 * (1.0 + 0.01 * k), 0.0});
    return out;
}
std::vector<Input> saturation_temperatures()
{
    std::vector<Input> out;
    for (std::size_t k = 0; k < cluster_size; ++k) out.push_back({453.15 + 0.25 * k, 0.0});
    return out;
}

// Peer figures of one run: the fastest peer's ns per call over its own 220 ns
// for h(p,T) of steam. Rows in which this library was already ahead keep the
// peer's figure as the bound.
const TableCase cases[] = {
    {"h(p,T) steam", ENTRY, GIVEN_PT, {H2O_H}, pt_steam, 269.0 / 220.0, "the reference"},
    {"h(p,T) compressed liquid", ENTRY, GIVEN_PT, {H2O_H}, pt_liquid, 0.68, ""},
    {"h(p,T) near-critical", ENTRY, GIVEN_PT, {H2O_H}, pt_near_critical, 1276.0 / 220.0, ""},
    {"h, s, v, cp, w steam", ENTRY, GIVEN_PT, {H2O_H, H2O_S, H2O_V, H2O_CP, H2O_A}, pt_steam,
     2136.0 / 220.0, ""},
    {"T(p,h) steam", ENTRY, GIVEN_PH, {H2O_T}, ph_steam, 8.1, ""},
    {"T(p,h) liquid", ENTRY, GIVEN_PH, {H2O_T}, ph_liquid, 6.2, "stretch 1.6"},
    {"T(p,s) steam", ENTRY, GIVEN_PS, {H2O_T}, ps_steam, 2613.0 / 220.0, ""},
    {"T(p,s) near-critical", ENTRY, GIVEN_PS, {H2O_T}, ps_near_critical, 8.5, ""},
    {"T(h,s) steam", ENTRY, GIVEN_HS, {H2O_T}, hs_steam, 16.4, ""},
    {"Tsat(p)", SATURATION_TEMPERATURE, 0, {}, saturation_pressures, 0.065, ""},
    {"psat(T)", SATURATION_PRESSURE, 0, {}, saturation_temperatures, 0.14, "stretch 0.026"},
    {"prprty h(p,T) steam", SINGLE_PROPERTY, GIVEN_PT, {H2O_H}, pt_steam, 1.1,
     "over h2o_func asking only h"},
};

const TableCase& reference_case = cases[0];

std::string benchmark_name(const TableCase& c, bool same_point)
{
    return std::string("table/") + c.name + (same_point ? "/same_point" : "/64_points");
}

void run_case(benchmark::State& state, const TableCase* c, bool same_point)
{
    h2o_init();
    const std::vector<Input> inputs = c->inputs();
    const std::size_t mask = same_point ? 0 : cluster_size - 1;
    std::size_t k = 0;
    switch (c->kind) {
    case ENTRY: {
        computestruct cs{};
        for (short i : c->wanted) cs.compute[i] = 1;
        h2ostruct rec{};
        short status = 0;
        for (auto _ : state) {
            const Input& in = inputs[k];
            comp_struct_init(&cs);
            h2o_func(in.a, in.b, c->type, UNITS_SI, &rec, &cs, &status);
            benchmark::DoNotOptimize(rec.prop[c->wanted[0]]);
            k = (k + 1) & mask;
        }
        break;
    }
    case SINGLE_PROPERTY: {
        short status = 0;
        for (auto _ : state) {
            const Input& in = inputs[k];
            benchmark::DoNotOptimize(prprty(c->wanted[0], in.a, in.b, c->type, UNITS_SI, 0, &status));
            k = (k + 1) & mask;
        }
        break;
    }
    case SATURATION_TEMPERATURE:
        for (auto _ : state) {
            benchmark::DoNotOptimize(tsat_p(inputs[k].a));
            k = (k + 1) & mask;
        }
        break;
    case SATURATION_PRESSURE:
        for (auto _ : state) {
            benchmark::DoNotOptimize(psat_t(inputs[k].a));
            k = (k + 1) & mask;
        }
        break;
    }
}

const double* find(const Timings& t, const std::string& name)
{
    const auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

} // namespace

void register_speed_table()
{
    // The first timing of a process runs slow: a run of the reference warms up.
    benchmark::RegisterBenchmark("table/warm-up", run_case, &reference_case, false)
        ->Unit(benchmark::kNanosecond)
        ->MinTime(0.2);
    for (const TableCase& c : cases)
        for (bool same : {false, true})
            benchmark::RegisterBenchmark(benchmark_name(c, same).c_str(), run_case, &c, same)
                ->Unit(benchmark::kNanosecond)
                ->MinTime(0.1)
                ->Repetitions(5);
}

void print_speed_table(const Timings& t)
{
    const double* reference = find(t, benchmark_name(reference_case, false));
    if (reference == nullptr) return; // the filter left out the reference
    std::printf("\nSpeed against h(p,T) of steam in this run (%.0f ns per call, 64 points)\n",
                *reference);
    std::printf("%-26s %10s %10s %7s %7s  %-4s %s\n", "case", "ns", "same pt", "ratio", "goal",
                "met", "");
    for (const TableCase& c : cases) {
        const double* varied = find(t, benchmark_name(c, false));
        const double* same = find(t, benchmark_name(c, true));
        if (varied == nullptr) continue;
        // prprty asks for h of the reference's states: its ratio is the one to h2o_func.
        const double ratio = *varied / *reference;
        std::printf("%-26s %10.0f %10.0f %7.3f %7.3f  %-4s %s\n", c.name, *varied,
                    same ? *same : 0.0, ratio, c.goal, ratio <= c.goal ? "yes" : "no", c.goal_note);
    }
}

} // namespace bench
