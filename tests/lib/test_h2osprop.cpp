// The fifteen saturation calculations: from one given property of the line,
// the temperature and exactly the requested properties, with their flags.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "h2olib.h"

namespace {

constexpr double T_min = H2O_SAT_T_MIN;
constexpr double T_max = H2O_SAT_T_MAX;
constexpr double untouched = -12345.678; // written before a call, must survive where nothing is filled

class H2oSprop : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

using Calculation = void (*)(h2ostruct*, computestruct*);
using Fn = double (*)(double);

// Each saturation property with the function of temperature that defines it.
struct LineProperty {
    short index;
    Fn at;
};
const LineProperty line[] = {
    {H2O_PSAT, psat_t},       {H2O_RHOSATW, rhosatw_t}, {H2O_RHOSATS, rhosats_t},
    {H2O_HSATW, hsatw_t},     {H2O_HSATS, hsats_t},     {H2O_SSATW, ssatw_t},
    {H2O_SSATS, ssats_t},     {H2O_USATW, usatw_t},     {H2O_USATS, usats_t},
    {H2O_VSATW, vsatw_t},     {H2O_VSATS, vsats_t},     {H2O_HVAPSAT, hvapsat_t},
    {H2O_SVAPSAT, svapsat_t}, {H2O_DPDTSAT, dpdtsat_t},
};

double T_identity(double T) { return T; }

struct GivenCalculation {
    const char* what;
    Calculation run;
    short given;
    Fn at;             // the given property as a function of temperature
    double lowest_T;   // below it the value is reached twice along the line
    double off_line;   // a value that no saturated state has
};

// h'' and u'' are reached once only above the temperature where they fall
// back to their triple-point values (about 631.2 K and 630.3 K); rho' and v'
// only above about 281.3 K, where rho' is back at its triple-point value
// after the peak near 4 C.
const GivenCalculation calculations[] = {
    {"T", ifcs_tsat, H2O_TSAT, T_identity, T_min, 700.0},
    {"p", ifcs_psat, H2O_PSAT, psat_t, T_min, 22120000.0},
    {"rho'", ifcs_rhosatw, H2O_RHOSATW, rhosatw_t, 281.4, 999.9},
    {"rho''", ifcs_rhosats, H2O_RHOSATS, rhosats_t, T_min, 400.0},
    {"h'", ifcs_hsatw, H2O_HSATW, hsatw_t, T_min, -100.0},
    {"h''", ifcs_hsats, H2O_HSATS, hsats_t, 631.3, 2600000.0},
    {"s'", ifcs_ssatw, H2O_SSATW, ssatw_t, T_min, 4500.0},
    {"s''", ifcs_ssats, H2O_SSATS, ssats_t, T_min, 10000.0},
    {"u'", ifcs_usatw, H2O_USATW, usatw_t, T_min, 2100000.0},
    {"u''", ifcs_usats, H2O_USATS, usats_t, 630.3, 2500000.0},
    {"v'", ifcs_vsatw, H2O_VSATW, vsatw_t, 281.4, 1.0 / 999.9},
    {"v''", ifcs_vsats, H2O_VSATS, vsats_t, T_min, 1000.0},
    {"dp/dT", ifcs_dpdtsat, H2O_DPDTSAT, dpdtsat_t, T_min, 10.0},
    {"r", ifcs_hvapsat, H2O_HVAPSAT, hvapsat_t, T_min, 3000000.0},
    {"phi", ifcs_svapsat, H2O_SVAPSAT, svapsat_t, T_min, -1.0},
};

struct Outcome {
    h2ostruct rec;
    computestruct cs;
};

// Runs a calculation on a record whose every entry is `untouched`, with the
// given value in place and the requested indices flagged.
Outcome run(const GivenCalculation& c, double value, const std::set<short>& requested)
{
    Outcome o{};
    for (double& x : o.rec.prop) x = untouched;
    for (short i : requested) o.cs.compute[i] = 1;
    o.rec.prop[c.given] = value;
    c.run(&o.rec, &o.cs);
    return o;
}

std::set<short> flagged(const computestruct& cs)
{
    std::set<short> s;
    for (short i = 0; i < H2O_NPROP; ++i)
        if (cs.computed[i]) s.insert(i);
    return s;
}

std::set<short> whole_line()
{
    std::set<short> s{H2O_CPU};
    for (short i = H2O_PSAT; i <= H2O_DPDTSAT; ++i) s.insert(i);
    return s;
}

std::vector<double> temperatures_from(double lowest)
{
    std::vector<double> T;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) T.push_back(lowest + (T_max - lowest) * i / steps);
    T.push_back(T_max - 1e-6);
    return T;
}

TEST_F(H2oSprop, EveryCalculationFindsTheTemperatureAndFillsTheLine)
{
    for (const GivenCalculation& c : calculations) {
        for (double T : temperatures_from(c.lowest_T)) {
            SCOPED_TRACE(std::string(c.what) + " at T = " + std::to_string(T));
            ifc_return = -1;
            const Outcome o = run(c, c.at(T), whole_line());
            if (c.given != H2O_TSAT) {
                EXPECT_EQ(ifc_return, 0);
            }
            EXPECT_EQ(flagged(o.cs), whole_line());
            // Close to the critical point some properties change so fast that
            // they are compared at the temperature found, which is itself close.
            const double found = o.rec.prop[H2O_TSAT];
            EXPECT_NEAR(found, T, 1e-9);
            for (const LineProperty& lp : line) {
                const double want = lp.at(T_max - T < 1e-3 ? found : T);
                EXPECT_NEAR(o.rec.prop[lp.index], want, 1e-8 * std::fabs(want) + 1e-9)
                    << "index " << lp.index;
            }
            EXPECT_EQ(o.rec.prop[H2O_CONV], 0.0);
            EXPECT_GE(o.rec.prop[H2O_CPU], 0.0);
            EXPECT_EQ(o.rec.prop[H2O_REG], untouched);
        }
    }
}

TEST_F(H2oSprop, PublishedStatesThroughTheCalculations)
{
    struct State {
        const char* what;
        short calc;
        double given;
        double T, p, h_w, h_s;
        double dT; // what the rounding of the given value allows
    };
    // IAPS 1986: the normal boiling point and the critical point.
    const State states[] = {
        {"p = 101 325.35 Pa", 1, 101325.35, 373.15, 101325.35, 419065.4, 2675844.0, 2e-6},
        {"rho' = 958.3662", 2, 958.3662, 373.15, 101325.35, 419065.4, 2675844.0, 1e-4},
        {"h' = 419 065.4", 4, 419065.4, 373.15, 101325.35, 419065.4, 2675844.0, 2e-5},
        {"h'' = 2 675 844", 5, 2675844.0, -1.0, 0, 0, 0, 0}, // reached twice
        {"p = 22.064 MPa", 1, 22064000.0, 647.14, 22064000.0, 2086464.8, 2086464.8, 0.0},
        {"rho'' = 322", 3, 322.0, 647.14, 22064000.0, 2086464.8, 2086464.8, 0.0},
        {"r = 0", 13, 0.0, 647.14, 22064000.0, 2086464.8, 2086464.8, 0.0},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        ifc_return = s.T < 0.0 ? 0 : -1;
        const Outcome o = run(calculations[s.calc], s.given, whole_line());
        if (s.T < 0.0) {
            EXPECT_EQ(ifc_return, -1);
            EXPECT_TRUE(flagged(o.cs).empty());
            continue;
        }
        EXPECT_EQ(ifc_return, 0);
        const double T = o.rec.prop[H2O_TSAT];
        EXPECT_NEAR(T, s.T, s.dT);
        EXPECT_NEAR(o.rec.prop[H2O_PSAT], s.p, 0.005 + s.dT * dpdtsat_t(T));
        EXPECT_NEAR(o.rec.prop[H2O_HSATW], s.h_w, 0.05 + s.dT * 4300.0);
        EXPECT_NEAR(o.rec.prop[H2O_HSATS], s.h_s, 0.05 + s.dT * 1000.0);
    }
}

TEST_F(H2oSprop, FillsExactlyTheRequestedProperties)
{
    const std::set<short> requests[] = {
        {},
        {H2O_HVAPSAT, H2O_SVAPSAT}, // built from h', h'', s', s'' which stay unfilled
        {H2O_PSAT},
        {H2O_CPU},
        {H2O_TSAT, H2O_VSATS, H2O_DPDTSAT},
        {H2O_P, H2O_T, H2O_H, H2O_REG, H2O_CONV}, // two-value properties: not ours
    };
    const double T = 640.0;
    for (const GivenCalculation& c : calculations) {
        for (const std::set<short>& req : requests) {
            SCOPED_TRACE(c.what);
            const Outcome o = run(c, c.at(T), req);
            std::set<short> expected;
            for (short i : req)
                if (i <= H2O_DPDTSAT || i == H2O_CPU) expected.insert(i);
            expected.insert(H2O_TSAT);
            expected.insert(c.given);
            EXPECT_EQ(flagged(o.cs), expected);
            for (short i = 0; i < H2O_NPROP; ++i) {
                if (expected.count(i) || i == H2O_CONV || i == H2O_CPU) continue;
                EXPECT_EQ(o.rec.prop[i], untouched) << "index " << i;
            }
            if (req.count(H2O_HVAPSAT)) {
                EXPECT_NEAR(o.rec.prop[H2O_HVAPSAT], hvapsat_t(T), 1e-6);
                EXPECT_NEAR(o.rec.prop[H2O_SVAPSAT], svapsat_t(T), 1e-9);
            }
            // The given value is kept unless it was requested and recomputed.
            if (!req.count(c.given)) {
                EXPECT_EQ(o.rec.prop[c.given], c.at(T));
            }
        }
    }
}

TEST_F(H2oSprop, FailedSearchFillsNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const GivenCalculation& c : calculations) {
        if (c.given == H2O_TSAT) continue;
        for (double value : {c.off_line, nan}) {
            SCOPED_TRACE(std::string(c.what) + " = " + std::to_string(value));
            ifc_return = 0;
            ifc_region = 3;
            Outcome o{};
            for (double& x : o.rec.prop) x = untouched;
            for (short i : whole_line()) o.cs.compute[i] = 1;
            o.cs.computed[H2O_P] = 1; // a flag the caller already had stays
            o.rec.prop[c.given] = value;
            c.run(&o.rec, &o.cs);
            EXPECT_EQ(ifc_return, -1);
            EXPECT_EQ(flagged(o.cs), std::set<short>{H2O_P});
            for (short i = 0; i <= H2O_DPDTSAT; ++i)
                if (i != c.given) {
                    EXPECT_EQ(o.rec.prop[i], untouched) << "index " << i;
                }
            EXPECT_EQ(o.rec.prop[H2O_CONV], -1.0);
            EXPECT_GE(o.rec.prop[H2O_CPU], 0.0); // the time is written all the same
            EXPECT_EQ(o.rec.prop[H2O_REG], untouched);
            EXPECT_EQ(ifc_region, 3);
        }
    }
}

TEST_F(H2oSprop, TemperatureMustLieOnTheLine)
{
    const GivenCalculation& tsat = calculations[0];
    // A triple point typed as 0.01 C and converted misses 273.16 K in the last
    // place; it is the triple point all the same.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inside[] = {T_min, T_max, 0.01 + 273.15, T_max * (1.0 + 1e-15)};
    for (double T : inside) {
        SCOPED_TRACE(T);
        const Outcome o = run(tsat, T, whole_line());
        EXPECT_EQ(flagged(o.cs), whole_line());
        EXPECT_EQ(o.rec.prop[H2O_CONV], 0.0);
        EXPECT_GE(o.rec.prop[H2O_TSAT], T_min);
        EXPECT_LE(o.rec.prop[H2O_TSAT], T_max);
        EXPECT_NEAR(o.rec.prop[H2O_TSAT], T, 1e-12);
        for (const LineProperty& lp : line) EXPECT_FALSE(std::isnan(o.rec.prop[lp.index]));
    }
    for (double T : {273.15, 647.15, 0.0, -1.0, 1000.0, nan}) {
        SCOPED_TRACE(T);
        const Outcome o = run(tsat, T, whole_line());
        EXPECT_EQ(flagged(o.cs), std::set<short>{H2O_TSAT});
        EXPECT_EQ(o.rec.prop[H2O_CONV], -1.0);
        for (short i = 0; i <= H2O_DPDTSAT; ++i)
            if (i != H2O_TSAT) {
                EXPECT_EQ(o.rec.prop[i], untouched) << "index " << i;
            }
    }
}

TEST_F(H2oSprop, TriplePointInCelsiusThroughTheLibraryEntry)
{
    h2ostruct rec{};
    computestruct cs{};
    for (short i : whole_line()) cs.compute[i] = 1;
    short status = -1;
    h2o_func(0.01, 0.0, GIVEN_TSAT, UNITS_SI_ENG, &rec, &cs, &status);
    EXPECT_EQ(flagged(cs), whole_line());
    EXPECT_NEAR(rec.prop[H2O_PSAT], 611.6587e-5, 5e-10); // bar
    EXPECT_NEAR(rec.prop[H2O_TSAT], 0.01, 1e-12);        // C
}

} // namespace
