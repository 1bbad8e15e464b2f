// Every point of a traced line is a state of the library with the value the
// line claims, computed back from the chart coordinates alone.
#include <cmath>

#include "chart_support.h"
#include "isolines.h"
#include "steam_states.h"

namespace vaplox::charts {
namespace {

constexpr double kSolverTolerance = 1e-6; // relative, of a value solved back from two others

// True when the point lies on the wet-steam tie line at pressure p (IAPS 1986
// saturation block of the library) with one dryness for h and s alike.
bool on_tie_line(double p, double h, double s, double* dryness = nullptr)
{
    const SaturationAt sat = saturation_at_pressure(p);
    if (!sat.ok) return false;
    const double xh = (h - sat.hw) / (sat.hs - sat.hw);
    const double xs = (s - sat.sw) / (sat.ss - sat.sw);
    if (dryness) *dryness = xs;
    return std::fabs(xh - xs) < 1e-7 && xs > -1e-9 && xs < 1 + 1e-9;
}

class Isolines : public ChartTest {};

// A point claims a pressure (or temperature): solving the state from that
// value and one chart coordinate gives back the other coordinate, or the point
// is wet steam on the tie line of the IAPS 1986 line at that pressure.
TEST_F(Isolines, EveryIsobarPointHasItsPressure)
{
    for (ChartKind kind : {ChartKind::hs, ChartKind::Ts}) {
        for (short units : {UNITS_SI_ENG, UNITS_BRIT}) {
            const Chart chart = build(request(kind, units));
            int isobars = 0, points = 0, wet = 0;
            for (const Isoline& line : chart.lines) {
                if (line.family != LineFamily::isobar) continue;
                ++isobars;
                const double p = to_si(units, H2O_P, line.value);
                for (const auto& piece : line.pieces)
                    for (Point c : piece) {
                        ++points;
                        const double s = to_si(units, H2O_S, c.x);
                        if (kind == ChartKind::hs) {
                            const double h = to_si(units, H2O_H, c.y);
                            if (on_tie_line(p, h, s)) {
                                ++wet;
                                continue;
                            }
                            // From (p, h) the entropy, or from (p, s) the enthalpy.
                            const SteamState ph = state_from_pair(GIVEN_PH, p, h);
                            if (ph.ok()) {
                                EXPECT_NEAR(ph.s, s, kSolverTolerance * (1 + std::fabs(s))) << line.label << " h " << h;
                                continue;
                            }
                            const SteamState ps = state_from_pair(GIVEN_PS, p, s);
                            ASSERT_TRUE(ps.ok()) << line.label << " at (" << s << ", " << h << ")";
                            EXPECT_NEAR(ps.h, h, kSolverTolerance * (1 + std::fabs(h))) << line.label << " s " << s;
                        } else {
                            const double T = to_si(units, H2O_T, c.y);
                            const double Ts = saturation_temperature(p);
                            if (Ts > 0 && std::fabs(T - Ts) < 1e-9 * Ts) {
                                ++wet;
                                const SaturationAt sat = saturation_at_pressure(p);
                                EXPECT_GE(s, sat.sw - 1e-9 * (1 + sat.sw));
                                EXPECT_LE(s, sat.ss + 1e-9 * sat.ss);
                                continue;
                            }
                            // From (p, s) the temperature, or from (s, T) the pressure.
                            const SteamState ps = state_from_pair(GIVEN_PS, p, s);
                            if (ps.ok()) {
                                EXPECT_NEAR(ps.T, T, kSolverTolerance * T) << line.label << " s " << s;
                                continue;
                            }
                            const SteamState st = state_from_pair(GIVEN_ST, s, T);
                            ASSERT_TRUE(st.ok()) << line.label << " at (" << s << ", " << T << ")";
                            EXPECT_NEAR(st.p, p, kSolverTolerance * p) << line.label << " s " << s;
                        }
                    }
            }
            EXPECT_GE(isobars, 8);
            EXPECT_GT(points, 50 * isobars);
            EXPECT_GT(wet, 0);
        }
    }
}

TEST_F(Isolines, EveryIsothermPointHasItsTemperature)
{
    for (ChartKind kind : {ChartKind::hs, ChartKind::ph}) {
        const Chart chart = build(request(kind, UNITS_SI));
        int isotherms = 0;
        for (const Isoline& line : chart.lines) {
            if (line.family != LineFamily::isotherm) continue;
            ++isotherms;
            const double T = line.value;
            const double ps = T <= H2O_SAT_T_MAX ? psat_t(T) : -1;
            for (const auto& piece : line.pieces)
                for (Point c : piece) {
                    if (kind == ChartKind::hs) {
                        if (ps > 0 && on_tie_line(ps, c.y, c.x)) continue;
                        // From (s, T) the enthalpy, or from (h, s) the temperature.
                        const SteamState st = state_from_pair(GIVEN_ST, c.x, T);
                        if (st.ok()) {
                            EXPECT_NEAR(st.h, c.y, kSolverTolerance * (1 + std::fabs(c.y))) << line.label;
                            continue;
                        }
                        const SteamState hs = state_from_pair(GIVEN_HS, c.y, c.x);
                        ASSERT_TRUE(hs.ok()) << line.label << " at (" << c.x << ", " << c.y << ")";
                        EXPECT_NEAR(hs.T, T, kSolverTolerance * T) << line.label;
                    } else {
                        if (ps > 0 && std::fabs(c.y - ps) < 1e-9 * ps) {
                            const SaturationAt sat = saturation_at_pressure(ps);
                            EXPECT_GE(c.x, sat.hw - 1e-6);
                            EXPECT_LE(c.x, sat.hs + 1e-6);
                            continue;
                        }
                        const SteamState back = state_from_pair(GIVEN_PH, c.y, c.x);
                        ASSERT_TRUE(back.ok()) << line.label << " at (" << c.x << ", " << c.y << ")";
                        EXPECT_NEAR(back.T, T, kSolverTolerance * T) << line.label << " p " << c.y;
                    }
                }
        }
        EXPECT_GE(isotherms, 8);
    }
}

TEST_F(Isolines, EveryIsochorePointHasItsVolume)
{
    ChartRequest r = request(ChartKind::Ts);
    r.isochores = true;
    const Chart chart = build(r);
    int isochores = 0;
    for (const Isoline& line : chart.lines) {
        if (line.family != LineFamily::isochore) continue;
        ++isochores;
        for (const auto& piece : line.pieces)
            for (Point c : piece) {
                const double s = to_si(r.units, H2O_S, c.x), T = to_si(r.units, H2O_T, c.y);
                if (T <= saturation_ends().T_crit) {
                    // Inside the saturation line: the lever rule of the IAPS 1986 line.
                    const double x = (s - ssatw_t(T)) / (ssats_t(T) - ssatw_t(T));
                    if (x > -1e-9 && x < 1 + 1e-9) {
                        const double v = vsatw_t(T) + x * (vsats_t(T) - vsatw_t(T));
                        if (std::fabs(v / line.value - 1) < 1e-7) continue;
                    }
                }
                const SteamState back = state_from_pair(GIVEN_ST, s, T);
                ASSERT_TRUE(back.ok());
                EXPECT_NEAR(back.v / line.value, 1.0, 1e-5) << line.label << " at T = " << T << " s " << s << " phase " << int(back.phase);
            }
    }
    EXPECT_GE(isochores, 5);
}

TEST_F(Isolines, DrynessLinesHaveTheirDryness)
{
    const Chart chart = build(request(ChartKind::hs, UNITS_SI));
    int lines = 0;
    for (const Isoline& line : chart.lines) {
        if (line.family != LineFamily::dryness) continue;
        ++lines;
        for (const auto& piece : line.pieces)
            for (Point c : piece) {
                const double s = c.x, h = c.y;
                // The tie line through the point: the saturation temperature at
                // which the straight line of slope T from the liquid end meets it.
                auto miss = [&](double T) { return h - hsatw_t(T) - T * (s - ssatw_t(T)); };
                double lo = H2O_SAT_T_MIN, hi = H2O_SAT_T_MAX;
                if (miss(lo) * miss(hi) > 0) continue; // the critical point, where every line ends
                for (int k = 0; k < 200 && hi - lo > 1e-11; ++k) {
                    const double m = 0.5 * (lo + hi);
                    ((miss(lo) < 0) == (miss(m) < 0) ? lo : hi) = m;
                }
                const double T = 0.5 * (lo + hi);
                if (T > H2O_SAT_T_MAX - 1e-6) continue;
                EXPECT_NEAR((s - ssatw_t(T)) / (ssats_t(T) - ssatw_t(T)), line.value, 1e-6) << line.label;
            }
    }
    EXPECT_EQ(lines, 9);
}

TEST_F(Isolines, DomeBranchesRunFromTheTriplePointAndMeetAtTheCriticalPoint)
{
    for (ChartKind kind : {ChartKind::hs, ChartKind::Ts, ChartKind::ph, ChartKind::pT}) {
        const Chart chart = build(request(kind));
        const Isoline* dome = nullptr;
        for (const Isoline& line : chart.lines)
            if (line.family == LineFamily::dome) dome = &line;
        ASSERT_NE(dome, nullptr);
        ASSERT_EQ(dome->pieces.size(), 2u);
        const Point liquid_top = dome->pieces[0].back(), vapour_top = dome->pieces[1].back();
        EXPECT_DOUBLE_EQ(liquid_top.x, vapour_top.x);
        EXPECT_DOUBLE_EQ(liquid_top.y, vapour_top.y);
        EXPECT_DOUBLE_EQ(liquid_top.x, chart.critical.x);
        EXPECT_DOUBLE_EQ(liquid_top.y, chart.critical.y);
        // Both branches start at the triple point temperature and pressure.
        const SaturationEnds ends = saturation_ends();
        const Point w = chart_point(kind, chart.units, wet_at_temperature(ends.T_triple, 0.0));
        const Point s = chart_point(kind, chart.units, wet_at_temperature(ends.T_triple, 1.0));
        EXPECT_DOUBLE_EQ(dome->pieces[0].front().x, w.x);
        EXPECT_DOUBLE_EQ(dome->pieces[1].front().y, s.y);
    }
    // The critical point of the IAPS 1986 line: 373.99 C, 220.64 bar.
    const Chart pT = build(request(ChartKind::pT));
    EXPECT_NEAR(pT.critical.x, 373.99, 0.01);
    EXPECT_NEAR(pT.critical.y, 220.64, 0.01);
}

TEST_F(Isolines, LinesEndExactlyAtTheEdgesOfTheDomain)
{
    const Domain d = domain();
    Tracing tr;
    tr.to_px = [](const SteamState& st) { return Point{st.s / 10, 1000 - st.h / 5000}; };
    tr.view = {0, 0, 1200, 1000};
    for (double T : {323.15, 473.15, 673.15, 1073.15}) {
        const auto pieces = trace_isotherm(T, tr);
        ASSERT_FALSE(pieces.empty());
        EXPECT_DOUBLE_EQ(pieces.front().front().p, d.p_min) << T;
        EXPECT_DOUBLE_EQ(pieces.back().back().p, d.p_max) << T;
    }
    for (double p : {1e3, 1e5, 1e7, 5e7}) {
        const auto pieces = trace_isobar(p, tr);
        ASSERT_FALSE(pieces.empty());
        EXPECT_DOUBLE_EQ(pieces.front().front().T, d.T_min) << p;
        EXPECT_DOUBLE_EQ(pieces.back().back().T, d.T_max) << p;
    }
    EXPECT_TRUE(trace_isobar(2e8, tr).empty());
    EXPECT_TRUE(trace_isotherm(1100, tr).empty());
    // An isochore of water reaches 1000 bar and stops there, not beyond.
    for (const Piece& piece : trace_isochore(0.00105, tr))
        for (const SteamState& st : piece) EXPECT_LE(st.p, d.p_max * (1 + 1e-9));
}

TEST_F(Isolines, ASubcriticalIsobarIsOneUnbrokenLineThroughTheWetRegion)
{
    Tracing tr;
    tr.to_px = [](const SteamState& st) { return Point{st.s / 10, 1000 - st.h / 5000}; };
    tr.view = {0, 0, 1200, 1000};
    for (double p : {1e4, 1e5, 1e6, 5e6}) {
        const auto pieces = trace_isobar(p, tr);
        ASSERT_EQ(pieces.size(), 1u) << p;
        int wet = 0;
        for (const SteamState& st : pieces[0]) wet += st.phase == Phase::wet;
        EXPECT_GE(wet, 2) << p;
        // Entropy rises along an isobar as the temperature does (within each
        // phase; where the liquid and vapour meet the tie line the two
        // formulations differ by less than the join tolerance).
        for (size_t i = 1; i < pieces[0].size(); ++i) {
            if (pieces[0][i].phase != pieces[0][i - 1].phase) continue;
            EXPECT_GE(pieces[0][i].s, pieces[0][i - 1].s) << p;
        }
    }
}

} // namespace
} // namespace vaplox::charts
