// Every point of a traced line is a state of the library with the value the
// line claims, computed back from the chart coordinates alone.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "chart_support.h"
#include "isolines.h"
#include "steam_states.h"

namespace vaplox::charts {
namespace {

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

// The solvers may give up on a state exactly on the saturation line or the
// edge of the domain, where a line's phase ends: at most at the two ends of
// its liquid and vapour parts.
void expect_few_unsolved(const std::map<std::string, int>& unsolved)
{
    constexpr int kEndsOfALine = 4;
    for (const auto& [label, count] : unsolved) EXPECT_LE(count, kEndsOfALine) << label;
}

// A point claims a pressure (or temperature): solving the state from that
// value and one chart coordinate gives back the other coordinate, to a
// twentieth of a pixel (where sub-regions of IFC-67 meet, one value may
// belong to two states a few thousandths of a pixel apart). Wet points lie on
// the tie line of the IAPS 1986 line at that pressure.
bool lands_back(const Chart& chart, Point c, const std::vector<SteamState>& solved)
{
    constexpr double kPx = 0.05;
    const Point at = chart.plot.to_px(c);
    for (const SteamState& st : solved) {
        if (!st.ok()) continue;
        const Point back = chart.plot.to_px(chart_point(chart.kind, chart.units, st));
        if (std::hypot(back.x - at.x, back.y - at.y) < kPx) return true;
    }
    return false;
}

// Where sub-regions of IFC-67 meet, one enthalpy may belong to two states this far apart.
constexpr double kSeamKelvin = 0.05;

bool any_solved(const std::vector<SteamState>& solved)
{
    for (const SteamState& st : solved)
        if (st.ok()) return true;
    return false;
}

TEST_F(Isolines, EveryIsobarPointHasItsPressure)
{
    for (ChartKind kind : {ChartKind::hs, ChartKind::Ts}) {
        for (short units : {UNITS_SI_ENG, UNITS_BRIT}) {
            const Chart chart = build(request(kind, units));
            int isobars = 0, points = 0, wet = 0;
            std::map<std::string, int> unsolved;
            for (const Isoline& line : chart.lines) {
                if (line.family != LineFamily::isobar) continue;
                ++isobars;
                const double p = to_si(units, H2O_P, line.value);
                for (const auto& piece : line.pieces)
                    for (Point c : piece) {
                        ++points;
                        const double s = to_si(units, H2O_S, c.x);
                        const double y = kind == ChartKind::hs ? to_si(units, H2O_H, c.y) : to_si(units, H2O_T, c.y);
                        if (kind == ChartKind::hs && on_tie_line(p, y, s)) {
                            ++wet;
                            continue;
                        }
                        if (kind == ChartKind::Ts) {
                            const double Ts = saturation_temperature(p);
                            const SaturationAt sat = saturation_at_pressure(p);
                            if (Ts > 0 && std::fabs(y - Ts) < 1e-9 * Ts && s >= sat.sw - 1e-6 && s <= sat.ss + 1e-6) {
                                ++wet;
                                continue;
                            }
                        }
                        // h,s: from (p, h) the entropy, from (p, s) the enthalpy; T,s:
                        // from (p, s) the temperature.
                        const std::vector<SteamState> solved =
                            kind == ChartKind::hs
                                ? std::vector<SteamState>{state_from_pair(GIVEN_PH, p, y), state_from_pair(GIVEN_PS, p, s)}
                                : std::vector<SteamState>{state_from_pair(GIVEN_PS, p, s)};
                        if (!any_solved(solved)) {
                            ++unsolved[line.label];
                            continue;
                        }
                        EXPECT_TRUE(lands_back(chart, c, solved)) << line.label << " at (" << c.x << ", " << c.y << ")";
                    }
            }
            EXPECT_GE(isobars, 8);
            EXPECT_GT(points, 50 * isobars);
            EXPECT_GT(wet, 0);
            expect_few_unsolved(unsolved);
        }
    }
}

TEST_F(Isolines, EveryIsothermPointHasItsTemperature)
{
    for (ChartKind kind : {ChartKind::hs, ChartKind::ph}) {
        const Chart chart = build(request(kind, UNITS_SI));
        int isotherms = 0;
        std::map<std::string, int> unsolved;
        for (const Isoline& line : chart.lines) {
            if (line.family != LineFamily::isotherm) continue;
            ++isotherms;
            const double T = line.value;
            const double ps = T <= H2O_SAT_T_MAX ? psat_t(T) : -1;
            for (const auto& piece : line.pieces)
                for (Point c : piece) {
                    if (kind == ChartKind::hs && ps > 0 && on_tie_line(ps, c.y, c.x)) continue;
                    if (kind == ChartKind::ph && ps > 0 && std::fabs(c.y - ps) < 1e-9 * ps) {
                        const SaturationAt sat = saturation_at_pressure(ps);
                        EXPECT_GE(c.x, sat.hw - 1e-6);
                        EXPECT_LE(c.x, sat.hs + 1e-6);
                        continue;
                    }
                    if (kind == ChartKind::hs) {
                        // From (s, T) the enthalpy, else from (h, s) the temperature.
                        const SteamState st = state_from_pair(GIVEN_ST, c.x, T);
                        if (st.ok()) {
                            EXPECT_TRUE(lands_back(chart, c, {st})) << line.label << " at (" << c.x << ", " << c.y << ")";
                            continue;
                        }
                    }
                    // From the coordinates (h, s or p, h) the temperature.
                    const SteamState back = kind == ChartKind::hs ? state_from_pair(GIVEN_HS, c.y, c.x)
                                                                  : state_from_pair(GIVEN_PH, c.y, c.x);
                    if (!back.ok()) {
                        ++unsolved[line.label];
                        continue;
                    }
                    EXPECT_NEAR(back.T, T, kSeamKelvin) << line.label << " at (" << c.x << ", " << c.y << ")";
                }
        }
        EXPECT_GE(isotherms, 8);
        expect_few_unsolved(unsolved);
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
                // Some saturation temperature gives the line's dryness from h and from s alike.
                const double s = c.x, h = c.y;
                auto dryness_h = [&](double T) { return (h - hsatw_t(T)) / (hsats_t(T) - hsatw_t(T)); };
                auto dryness_s = [&](double T) { return (s - ssatw_t(T)) / (ssats_t(T) - ssatw_t(T)); };
                auto miss = [&](double T) { return dryness_h(T) - dryness_s(T); };
                constexpr int kScan = 400;
                const double t_top = H2O_SAT_T_MAX - 1e-9;
                bool found = std::fabs(h - hsatw_t(H2O_SAT_T_MAX)) < 1e-6 * h; // the critical point
                for (int k = 0; k < kScan && !found; ++k) {
                    double lo = H2O_SAT_T_MIN + (t_top - H2O_SAT_T_MIN) * k / kScan;
                    double hi = H2O_SAT_T_MIN + (t_top - H2O_SAT_T_MIN) * (k + 1) / kScan;
                    if ((miss(lo) < 0) == (miss(hi) < 0)) continue;
                    for (int b = 0; b < 100 && hi - lo > 1e-12; ++b) {
                        const double m = 0.5 * (lo + hi);
                        ((miss(lo) < 0) == (miss(m) < 0) ? lo : hi) = m;
                    }
                    found = std::fabs(dryness_s(lo) - line.value) < 1e-6;
                }
                EXPECT_TRUE(found) << line.label << " at (" << s << ", " << h << ")";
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

// A line never jumps: neighbouring points of a piece lie closer than the
// plot is wide where they show, in the whole domain and zoomed in, where a state solved on the
// wrong side of a boundary would show as a stroke across the chart.
TEST_F(Isolines, NeighbouringPointsOfALineStayClose)
{
    for (ChartKind kind : {ChartKind::hs, ChartKind::Ts, ChartKind::ph}) {
        for (bool zoom : {false, true}) {
            ChartRequest r = request(kind);
            r.isochores = true;
            if (zoom && kind != ChartKind::ph) {
                r.s = Range{5e3, 8e3};
                (kind == ChartKind::hs ? r.h : r.T) = Range{kind == ChartKind::hs ? 2000e3 : 373.15,
                                                             kind == ChartKind::hs ? 3600e3 : 873.15};
            } else if (zoom) {
                r.h = Range{2000e3, 3600e3};
                r.p = Range{1e5, 1e7};
            }
            const Chart chart = build(r);
            const double width = chart.plot.area.x1 - chart.plot.area.x0;
            for (const Isoline& line : chart.lines)
                for (const auto& piece : line.pieces)
                    for (size_t i = 1; i < piece.size(); ++i) {
                        if (!chart.plot.inside(piece[i - 1]) && !chart.plot.inside(piece[i])) continue;
                        const Point a = chart.plot.to_px(piece[i - 1]), b = chart.plot.to_px(piece[i]);
                        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), width) << line.label << " zoom " << zoom;
                    }
        }
    }
}

// Nothing of a line is lost: every single-phase state of its value, on a fine
// sweep of the other variable, lies within the span of one of its pieces. Near
// the critical point a line passes two sub-region boundaries and the
// saturation line within a few kelvin or bar.
TEST_F(Isolines, EveryStateOfALineLiesOnOneOfItsPieces)
{
    Tracing tr;
    tr.to_px = [](const SteamState& st) { return Point{st.s / 10, 1000 - st.h / 5000}; };
    tr.view = {0, 0, 1200, 1000};
    const Domain d = domain();
    constexpr int kSweep = 3000;
    auto check = [&](const std::vector<Piece>& pieces, double fixed, bool isobar) {
        std::vector<std::pair<double, double>> spans;
        for (const Piece& piece : pieces) {
            double lo = INFINITY, hi = -INFINITY;
            for (const SteamState& st : piece) {
                if (st.phase == Phase::wet) continue;
                lo = std::min(lo, isobar ? st.T : st.p);
                hi = std::max(hi, isobar ? st.T : st.p);
            }
            spans.emplace_back(lo, hi);
        }
        int missing = 0;
        for (int i = 0; i <= kSweep; ++i) {
            const double t = isobar ? d.T_min + (d.T_max - d.T_min) * i / kSweep
                                    : d.p_min * std::pow(d.p_max / d.p_min, static_cast<double>(i) / kSweep);
            const SteamState st = isobar ? state_pt(fixed, t) : state_pt(t, fixed);
            if (!st.ok() || st.phase == Phase::wet) continue;
            bool covered = false;
            for (auto [lo, hi] : spans) covered = covered || (t >= lo && t <= hi);
            missing += !covered;
        }
        EXPECT_EQ(missing, 0) << (isobar ? "isobar " : "isotherm ") << fixed;
    };
    // 350.5 C .. 373.5 C; 700 F is 644.26 K.
    for (double T : {623.65, 630.0, 640.0, (700.0 - 32.0) / 1.8 + 273.15, 646.65})
        check(trace_isotherm(T, tr), T, false);
    for (double p : {170e5, 178e5, 195e5, 210e5, 219e5})
        check(trace_isobar(p, tr), p, true);
}

// Where sub-regions meet, the parts of a line are joined only when they meet
// within the tolerances; asked for none, the line ends at each join.
TEST_F(Isolines, LinesEndAtSubRegionJoinsThatWouldShow)
{
    Tracing tr;
    tr.to_px = [](const SteamState& st) { return Point{st.s / 10, 1000 - st.h / 5000}; };
    tr.view = {0, 0, 1200, 1000};
    // 400 C: sub-region 2 below the boundary line, 3 above it.
    const auto joined = trace_isotherm(673.15, tr);
    ASSERT_EQ(joined.size(), 1u);
    std::set<Phase> phases;
    for (const SteamState& st : joined[0]) phases.insert(st.phase);
    EXPECT_EQ(phases, (std::set<Phase>{Phase::sub2, Phase::sub3}));

    Tracing strict = tr;
    strict.join_px = 0;
    strict.kink_degrees = 0;
    const auto split = trace_isotherm(673.15, strict);
    ASSERT_EQ(split.size(), 2u);
    for (const Piece& piece : split)
        for (const SteamState& st : piece) EXPECT_EQ(st.phase, piece.front().phase);
    EXPECT_EQ(split[0].front().p, joined[0].front().p);
    EXPECT_EQ(split[1].back().p, joined[0].back().p);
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
