// Time per state of the library entry for every given pair, with the
// calculator's 38-property request set and with a single property, over fixed
// grids of states; and the fifteen saturation calculations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "h2olib.h"

namespace {

struct GivenState {
    double p, T, h, v, rho, s, X;
};

// The calculator's request set for two given values.
computestruct calculator_request()
{
    computestruct cs{};
    for (int i = 15; i <= 24; ++i) cs.compute[i] = 1;
    for (int i : {26, 28, 37, 39, 40, 46, 67, 68}) cs.compute[i] = 1;
    for (int i = 85; i <= 103; ++i) cs.compute[i] = 1;
    cs.compute[105] = 1;
    return cs;
}

computestruct single_request(short idx)
{
    computestruct cs{};
    cs.compute[idx] = 1;
    return cs;
}

GivenState solve_pt(double p, double T)
{
    computestruct cs{};
    for (int i : {15, 16, 19, 20, 21, 22, 24}) cs.compute[i] = 1;
    h2ostruct rec{};
    short status = 0;
    h2o_func(p, T, GIVEN_PT, UNITS_SI, &rec, &cs, &status);
    return {rec.prop[15], rec.prop[16], rec.prop[19], rec.prop[20], rec.prop[21], rec.prop[22], 0.0};
}

GivenState solve_xt(double x, double T)
{
    computestruct cs{};
    for (int i : {15, 16, 19, 20, 21, 22, 24}) cs.compute[i] = 1;
    h2ostruct rec{};
    short status = 0;
    h2o_func(x, T, GIVEN_XT, UNITS_SI, &rec, &cs, &status);
    return {rec.prop[15], rec.prop[16], rec.prop[19], rec.prop[20], rec.prop[21], rec.prop[22], x};
}

enum Grid { LIQUID, STEAM, NEAR_CRITICAL, WET, GRID_COUNT };
const char* grid_names[] = {"liquid", "steam", "near_critical", "wet"};

double psat(double T) { return beta_k(T / 647.3) * 22120000.0; }

const std::vector<GivenState>& grid(Grid g)
{
    static std::vector<GivenState> grids[GRID_COUNT];
    std::vector<GivenState>& out = grids[g];
    if (!out.empty()) return out;
    h2o_init();
    switch (g) {
    case LIQUID: // 1 to 1000 bar, 10 to 340 C
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j) {
                const double T = 283.15 + 330.0 * i / 59.0;
                const double p = std::exp(std::log(1e5) + (std::log(1e8) - std::log(1e5)) * j / 49.0);
                if (p > 1.05 * psat(T)) out.push_back(solve_pt(p, T));
            }
        break;
    case STEAM: // 0.01 to 1000 bar up to 800 C, vapour side
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j) {
                const double T = 283.15 + 790.0 * i / 59.0;
                const double p = std::exp(std::log(1e3) + (std::log(1e8) - std::log(1e3)) * j / 49.0);
                const bool vapour = T >= 647.3 ? p < beta_l(T / 647.3) * 22120000.0 * 0.98 || T > 863.15
                                               : p < 0.95 * psat(T);
                if (vapour) out.push_back(solve_pt(p, T));
            }
        break;
    case NEAR_CRITICAL: // sub-regions 3 and 4
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j) {
                const double T = 624.15 + 45.0 * i / 49.0;
                const double p = 170e5 + 400e5 * j / 49.0;
                const double theta = T / 647.3;
                const bool above_l = p > 1.02 * beta_l(theta) * 22120000.0;
                const bool clear_of_sat = T > 647.3 || std::fabs(p / psat(T) - 1.0) > 0.02;
                if (above_l && clear_of_sat) out.push_back(solve_pt(p, T));
            }
        break;
    case WET:
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j)
                out.push_back(solve_xt(0.01 + 0.98 * j / 49.0, 273.2 + 372.0 * i / 59.0));
        break;
    default:
        break;
    }
    return out;
}

struct Pair {
    short type;
    const char* name;
    double (*first)(const GivenState&);
    double (*second)(const GivenState&);
};

const Pair pairs[] = {
    {GIVEN_PT, "pT", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_PH, "ph", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.h; }},
    {GIVEN_PV, "pv", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.v; }},
    {GIVEN_PRHO, "prho", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.rho; }},
    {GIVEN_PS, "ps", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.s; }},
    {GIVEN_VT, "vT", [](const GivenState& s) { return s.v; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_RHOT, "rhoT", [](const GivenState& s) { return s.rho; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_ST, "sT", [](const GivenState& s) { return s.s; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_HS, "hs", [](const GivenState& s) { return s.h; }, [](const GivenState& s) { return s.s; }},
    {GIVEN_XT, "XT", [](const GivenState& s) { return s.X; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_XP, "Xp", [](const GivenState& s) { return s.X; }, [](const GivenState& s) { return s.p; }},
};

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

void saturation(benchmark::State& state, short code, short given_index)
{
    // Saturation states from 0.01 C to 370 C, given as the property of the code.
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

// The grids on which a pair has one solution.
bool pair_applies(const Pair& p, Grid g)
{
    if (p.type == GIVEN_XT || p.type == GIVEN_XP) return g == WET;
    if (p.type == GIVEN_PT) return g != WET; // a wet state is no (p, T) pair
    return true;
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
}

} // namespace

int main(int argc, char** argv)
{
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
