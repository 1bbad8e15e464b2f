// Threads computing at once get exactly the answers of one thread computing
// alone: a mixed batch (every given pair, the saturation calculations, prprty
// and derive, fresh and reusing the state just solved, failures included) runs
// once on the main thread and then on several threads together, each in an
// order of its own. Every value is compared bit for bit, and with it the status
// and the per-thread flags ifc_return, ifc_region and ifc_use_computed that the
// call left. Built a second time under ThreadSanitizer, which also fails the run
// on any data race.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "h2olib.h"

namespace {

using Outcome = std::vector<std::uint64_t>;

// A call leaves a flag as it found it where it has nothing to report (the
// saturation calculations leave ifc_region alone): each case starts from the
// same flags, so that what it leaves is its own answer.
struct Case {
    std::string name;
    std::function<Outcome()> body;

    Outcome run() const
    {
        ifc_return = 3;
        ifc_region = 9;
        ifc_use_computed = 0;
        return body();
    }
};

void append(Outcome& out, double v) { out.push_back(std::bit_cast<std::uint64_t>(v)); }

void append_flags(Outcome& out)
{
    out.push_back(static_cast<std::uint64_t>(ifc_return));
    out.push_back(static_cast<std::uint64_t>(ifc_region));
    out.push_back(static_cast<std::uint64_t>(ifc_use_computed));
}

// Every property but the time the computation took.
computestruct everything()
{
    computestruct cs{};
    for (int i = 0; i < H2O_NPROP; ++i) cs.compute[i] = i != H2O_CPU;
    return cs;
}

struct Solved {
    h2ostruct rec{};
    computestruct cs = everything();
    short status = -1;
};

Solved solve(short type, double g1, double g2)
{
    Solved s;
    h2o_func(g1, g2, type, UNITS_SI, &s.rec, &s.cs, &s.status);
    return s;
}

Outcome run_h2o_func(short type, double g1, double g2)
{
    const Solved s = solve(type, g1, g2);
    Outcome out{static_cast<std::uint64_t>(s.status)};
    for (int i = 0; i < H2O_NPROP; ++i) {
        if (i == H2O_CPU) continue;
        out.push_back(static_cast<std::uint64_t>(s.cs.computed[i]));
        append(out, s.cs.computed[i] ? s.rec.prop[i] : 0.0);
    }
    append_flags(out);
    return out;
}

// One state solved by prprty, then read again through the reuse mode: the
// reuse sees only the state this thread solved last.
Outcome run_prprty_then_reuse(short type, double g1, double g2)
{
    Outcome out;
    short status = -1;
    append(out, prprty(H2O_H, g1, g2, type, UNITS_SI, 0, &status));
    out.push_back(static_cast<std::uint64_t>(status));
    append_flags(out);
    for (short idx : {H2O_CP, H2O_S, H2O_VDYN, H2O_LAMBDA, H2O_DVDT_P, H2O_EPS}) {
        append(out, prprty(idx, g1, g2, type, UNITS_SI, 1, &status));
        out.push_back(static_cast<std::uint64_t>(status));
    }
    append(out, derive(H2O_P, H2O_T, H2O_V, g1, g2, type, UNITS_SI, 1, &status));
    out.push_back(static_cast<std::uint64_t>(status));
    append_flags(out);
    return out;
}

Outcome run_derive(short x, short y, short z, short type, double g1, double g2)
{
    Outcome out;
    short status = -1;
    append(out, derive(x, y, z, g1, g2, type, UNITS_TECH, 0, &status));
    out.push_back(static_cast<std::uint64_t>(status));
    append_flags(out);
    const char* text = derive_txt(x, y, z, &status);
    for (const char* c = text; c && *c; ++c) out.push_back(static_cast<unsigned char>(*c));
    return out;
}

// The mixed batch, its given values taken from states solved here by (p,T)
// and (X,T).
std::vector<Case> batch()
{
    struct Point {
        double p, T;
    };
    const Point single_phase[] = {
        {1e5, 293.15},  {150e5, 573.15}, {250e5, 653.15}, {300e5, 633.15},
        {220e5, 649.0}, {50e5, 800.0},   {1000e5, 1073.15}, {0.01e5, 300.0},
    };
    struct Wet {
        double X, T;
    };
    const Wet wet[] = {{0.3, 373.15}, {0.8, 533.15}, {0.5, 640.0}};

    std::vector<Case> cases;
    auto add = [&](std::string name, std::function<Outcome()> run) {
        cases.push_back({std::move(name), std::move(run)});
    };
    auto add_pairs = [&](const h2ostruct& s, const std::string& where, bool wet_state) {
        const double p = s.prop[H2O_P], T = s.prop[H2O_T], h = s.prop[H2O_H],
                     v = s.prop[H2O_V], rho = s.prop[H2O_RHO], S = s.prop[H2O_S],
                     X = s.prop[H2O_X];
        const struct {
            short type;
            double g1, g2;
        } given[] = {
            {GIVEN_PT, p, T},   {GIVEN_PH, p, h},   {GIVEN_PV, p, v},   {GIVEN_PRHO, p, rho},
            {GIVEN_PS, p, S},   {GIVEN_VT, v, T},   {GIVEN_RHOT, rho, T}, {GIVEN_ST, S, T},
            {GIVEN_HS, h, S},   {GIVEN_XT, X, T},   {GIVEN_XP, X, p},
        };
        for (const auto& g : given) {
            if (!wet_state && g.type >= GIVEN_XT) continue;
            add("pair " + std::to_string(g.type) + " at " + where,
                [=] { return run_h2o_func(g.type, g.g1, g.g2); });
        }
    };
    for (const Point& pt : single_phase) {
        const std::string where = std::to_string(pt.p) + " Pa, " + std::to_string(pt.T) + " K";
        add_pairs(solve(GIVEN_PT, pt.p, pt.T).rec, where, false);
        add("prprty and reuse at " + where,
            [=] { return run_prprty_then_reuse(GIVEN_PT, pt.p, pt.T); });
        add("derive at " + where,
            [=] { return run_derive(H2O_H, H2O_P, H2O_S, GIVEN_PT, pt.p / 98066.5, pt.T - 273.15); });
    }
    for (const Wet& w : wet) {
        const std::string where = "X " + std::to_string(w.X) + ", " + std::to_string(w.T) + " K";
        const h2ostruct s = solve(GIVEN_XT, w.X, w.T).rec;
        add_pairs(s, where, true);
        add("prprty and reuse at " + where,
            [=] { return run_prprty_then_reuse(GIVEN_XT, w.X, w.T); });
        add("derive at " + where, [=] {
            return run_derive(H2O_S, H2O_T, H2O_V, GIVEN_PH, s.prop[H2O_P] / 98066.5,
                              s.prop[H2O_H] / 4186.8);
        });
    }
    // Every saturation calculation, given the values of the line at two temperatures.
    for (double T : {300.0, 600.0}) {
        const h2ostruct line = solve(GIVEN_TSAT, T, 0.0).rec;
        const short first_of_type[] = {
            H2O_PSAT,  H2O_TSAT,  H2O_HSATW,   H2O_HSATS,   H2O_VSATW,   H2O_VSATS,
            H2O_SSATW, H2O_SSATS, H2O_USATW,   H2O_USATS,   H2O_RHOSATW, H2O_RHOSATS,
            H2O_DPDTSAT, H2O_HVAPSAT, H2O_SVAPSAT,
        };
        for (short k = 0; k < 15; ++k) {
            const short type = static_cast<short>(GIVEN_PSAT + k);
            const double given = line.prop[first_of_type[k]];
            add("saturation " + std::to_string(type) + " at " + std::to_string(T) + " K",
                [=] { return run_h2o_func(type, given, 0.0); });
        }
    }
    // Failures: outside the domain, a pair that no state meets, an unknown code.
    add("outside the domain", [] { return run_h2o_func(GIVEN_PT, 2000e5, 300.0); });
    add("no (h,s) state", [] { return run_h2o_func(GIVEN_HS, 1.0e5, 9.0e3); });
    add("no saturation state", [] { return run_h2o_func(GIVEN_HSATS, 3.5e6, 0.0); });
    add("unknown pair", [] { return run_prprty_then_reuse(42, 1e5, 300.0); });
    return cases;
}

TEST(Threads, EveryThreadGetsTheSingleThreadAnswersInAnyOrder)
{
    h2o_init();
    const std::vector<Case> cases = batch();
    std::vector<Outcome> expected;
    for (const Case& c : cases) expected.push_back(c.run());

    constexpr int thread_count = 8;
    constexpr int rounds = 2;
    std::vector<std::vector<std::string>> wrong(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            std::vector<size_t> order(cases.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::mt19937 shuffle_with(static_cast<unsigned>(t + 1));
            for (int r = 0; r < rounds; ++r) {
                std::shuffle(order.begin(), order.end(), shuffle_with);
                for (size_t i : order)
                    if (cases[i].run() != expected[i]) wrong[t].push_back(cases[i].name);
            }
        });
    }
    for (std::thread& th : threads) th.join();

    ASSERT_GT(cases.size(), 150u);
    for (int t = 0; t < thread_count; ++t) {
        EXPECT_TRUE(wrong[t].empty()) << "thread " << t << ": " << wrong[t].size()
                                      << " answers differ, the first: " << wrong[t].front();
    }
}

// The flags after a call are the calling thread's: a thread whose states all
// fail reads failure while another, succeeding at the same time, reads success.
TEST(Threads, FlagsAfterACallAreTheCallingThreadsOwn)
{
    h2o_init();
    constexpr int calls = 200;
    int good_seen_bad = 0, bad_seen_good = 0;
    std::thread good([&] {
        for (int i = 0; i < calls; ++i) {
            const Outcome o = run_h2o_func(GIVEN_PT, 1e5 + i, 300.0);
            if (ifc_region != 1 || o.front() != H2O_OK) ++good_seen_bad;
        }
    });
    std::thread bad([&] {
        for (int i = 0; i < calls; ++i) {
            const Outcome o = run_h2o_func(GIVEN_TSAT, 700.0 + i, 0.0); // above the critical point
            tsat_p(1e9); // no saturation temperature at 10000 bar
            if (ifc_return != -1 || o.front() != H2O_ERR_REGION) ++bad_seen_good;
        }
    });
    good.join();
    bad.join();
    EXPECT_EQ(good_seen_bad, 0);
    EXPECT_EQ(bad_seen_good, 0);
}

} // namespace
