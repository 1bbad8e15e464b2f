#include "isolines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "h2olib.h"

namespace vaplox::charts {

namespace {

constexpr int kBaseSamples = 64;     // first pass along every line
constexpr int kMaxRefineDepth = 8;   // each base interval split into at most 256
constexpr int kBisections = 52;      // locates a boundary to the last bits of a double
constexpr int kBoundariesPerInterval = 8; // more would be a boundary flickering in its last bits
constexpr double kIfcCriticalPressure = 22.12e6; // Pa, IFC-67 critical pressure
constexpr double kIfcCriticalTemperature = 647.3; // K
constexpr int kTieLineSamples = 8;

// A line of one fixed value, traced over a parameter t (temperature or
// pressure), on a logarithmic parameter scale where `log` is set.
struct Sweep {
    double lo, hi;
    bool log;
    std::function<Phase(double)> phase;
    std::function<SteamState(double)> state;
    // The ends exactly, not their round trip through the logarithm.
    double t_of(double u) const
    {
        if (u <= u_lo()) return lo;
        if (u >= u_hi()) return hi;
        return log ? std::exp(u) : u;
    }
    double u_lo() const { return log ? std::log(lo) : lo; }
    double u_hi() const { return log ? std::log(hi) : hi; }
};

struct Segment {
    Phase phase;
    Piece states;
};

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distance_to_chord(Point m, Point a, Point b)
{
    const double len = distance(a, b);
    if (len == 0) return distance(m, a);
    return std::fabs((b.x - a.x) * (a.y - m.y) - (a.x - m.x) * (b.y - a.y)) / len;
}

// True when the chord a-b (with midpoint m) lies wholly beyond one side of the
// view, so that refining it changes nothing visible.
bool outside_view(Point a, Point m, Point b, const Box& v)
{
    auto all = [&](auto pred) { return pred(a) && pred(m) && pred(b); };
    return all([&](Point p) { return p.x < v.x0; }) || all([&](Point p) { return p.x > v.x1; }) ||
           all([&](Point p) { return p.y < v.y0; }) || all([&](Point p) { return p.y > v.y1; });
}

bool is_liquid(Phase p)
{
    return p == Phase::sub1 || p == Phase::sub4;
}

bool is_vapour(Phase p)
{
    return p == Phase::sub2 || p == Phase::sub3;
}

struct Sample {
    double u;
    SteamState state;
    Point px;
};

class Tracer {
public:
    Tracer(const Sweep& sw, const Tracing& tr) : sw_(sw), tr_(tr) {}

    std::vector<Segment> segments() const
    {
        const double u0 = sw_.u_lo(), u1 = sw_.u_hi();
        std::vector<double> us(kBaseSamples + 1);
        std::vector<Phase> phases(us.size());
        for (int i = 0; i <= kBaseSamples; ++i) {
            us[i] = u0 + (u1 - u0) * i / kBaseSamples;
            phases[i] = sw_.phase(sw_.t_of(us[i]));
        }
        // Intervals of one phase, their ends located by bisection. Near the
        // critical point one base interval may hold several boundaries (a
        // sub-region band narrower than the interval): each is found in turn
        // from the last, until the phase of the interval's far end is reached.
        std::vector<Segment> out;
        double start = us[0];
        for (int i = 0; i < kBaseSamples; ++i) {
            Phase phase = phases[i];
            for (int k = 0; k < kBoundariesPerInterval && phase != phases[i + 1]; ++k) {
                auto [ua, ub] = boundary(start > us[i] ? start : us[i], phase, us[i + 1]);
                emit(out, phase, start, ua);
                start = ub;
                phase = sw_.phase(sw_.t_of(ub));
            }
        }
        emit(out, phases[kBaseSamples], start, us[kBaseSamples]);
        return out;
    }

private:
    // The last parameter still of phase `pa` and the first beyond it.
    std::pair<double, double> boundary(double ua, Phase pa, double ub) const
    {
        for (int k = 0; k < kBisections; ++k) {
            const double um = 0.5 * (ua + ub);
            if (um == ua || um == ub) break;
            if (sw_.phase(sw_.t_of(um)) == pa)
                ua = um;
            else
                ub = um;
        }
        return {ua, ub};
    }

    double inward(double u, Phase phase, int direction) const
    {
        constexpr int kTries = 60;
        double step = std::fabs(u) * std::numeric_limits<double>::epsilon() + std::numeric_limits<double>::min();
        for (int k = 0; k < kTries; ++k, step *= 2) {
            const SteamState st = sw_.state(sw_.t_of(u));
            if (st.ok() && st.phase == phase) return u;
            u += direction * step;
        }
        return u;
    }

    Sample sample(double u) const
    {
        Sample s{u, sw_.state(sw_.t_of(u)), {}};
        if (s.state.ok()) s.px = tr_.to_px(s.state);
        return s;
    }

    void emit(std::vector<Segment>& out, Phase phase, double ua, double ub) const
    {
        if (phase == Phase::outside || !(ub >= ua)) return;
        const double u0 = sw_.u_lo(), u1 = sw_.u_hi();
        const double du = (u1 - u0) / kBaseSamples;
        std::vector<double> us{ua};
        for (double u = u0 + du * std::ceil((ua - u0) / du + 1e-9); u < ub; u += du) us.push_back(u);
        if (ub > ua) us.push_back(ub);
        Segment seg{phase, {}};
        // The ends lie on a boundary found by the region test; the solver may
        // place a state right on it on the other side, so they move inward
        // until the state is of the segment's phase.
        us.front() = inward(us.front(), phase, +1);
        us.back() = inward(us.back(), phase, -1);
        Sample prev = sample(us[0]);
        if (prev.state.ok()) seg.states.push_back(prev.state);
        for (size_t i = 1; i < us.size(); ++i) {
            Sample next = sample(us[i]);
            if (prev.state.ok() && next.state.ok()) refine(prev, next, 0, seg.states);
            if (next.state.ok()) seg.states.push_back(next.state);
            prev = next;
        }
        if (!seg.states.empty()) out.push_back(std::move(seg));
    }

    // Adds the states strictly between a and b that keep the polyline within
    // the flatness tolerance.
    void refine(const Sample& a, const Sample& b, int depth, Piece& out) const
    {
        if (depth >= kMaxRefineDepth) return;
        const Sample m = sample(0.5 * (a.u + b.u));
        if (!m.state.ok()) return;
        if (outside_view(a.px, m.px, b.px, tr_.view)) return;
        if (distance_to_chord(m.px, a.px, b.px) <= tr_.flatness_px &&
            distance(a.px, b.px) <= tr_.view.x1 - tr_.view.x0)
            return;
        refine(a, m, depth + 1, out);
        out.push_back(m.state);
        refine(m, b, depth + 1, out);
    }

    const Sweep& sw_;
    const Tracing& tr_;
};

// Direction of the end of a run, over a stretch of a few pixels.
Point end_direction(const Piece& run, bool at_start, const Tracing& tr)
{
    constexpr double kStretchPx = 4.0;
    const int n = static_cast<int>(run.size());
    if (n < 2) return {0, 0};
    const Point end = tr.to_px(at_start ? run.front() : run.back());
    for (int k = 1; k < n; ++k) {
        const Point q = tr.to_px(at_start ? run[k] : run[n - 1 - k]);
        if (distance(q, end) >= kStretchPx || k == n - 1)
            return at_start ? Point{q.x - end.x, q.y - end.y} : Point{end.x - q.x, end.y - q.y};
    }
    return {0, 0};
}

double turn_degrees(Point a, Point b)
{
    const double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    if (la == 0 || lb == 0) return 0;
    const double c = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0, 1.0);
    return std::acos(c) * 180.0 / std::numbers::pi;
}

// Joins neighbouring segments into pieces where they meet cleanly. At the
// saturation line a turn is the physics; at a sub-region join it is a seam of
// the formulation, and the line ends there.
std::vector<Piece> join(const std::vector<Segment>& segs, const Tracing& tr)
{
    std::vector<Piece> pieces;
    for (size_t i = 0; i < segs.size(); ++i) {
        const Segment& seg = segs[i];
        if (seg.states.empty()) continue;
        bool joins = false;
        if (!pieces.empty() && i > 0) {
            const Segment& before = segs[i - 1];
            const double gap = distance(tr.to_px(pieces.back().back()), tr.to_px(seg.states.front()));
            const bool at_dome = before.phase == Phase::wet || seg.phase == Phase::wet;
            joins = gap <= tr.join_px &&
                    (at_dome || turn_degrees(end_direction(before.states, false, tr),
                                             end_direction(seg.states, true, tr)) <= tr.kink_degrees);
        }
        if (joins)
            pieces.back().insert(pieces.back().end(), seg.states.begin(), seg.states.end());
        else
            pieces.push_back(seg.states);
    }
    std::erase_if(pieces, [](const Piece& p) { return p.size() < 2; });
    return pieces;
}

// A straight run of wet steam between two dome points.
Segment tie_line(SteamState (*wet)(double, double), double fixed, bool liquid_first)
{
    Segment seg{Phase::wet, {}};
    for (int i = 0; i <= kTieLineSamples; ++i) {
        const double x = static_cast<double>(i) / kTieLineSamples;
        const SteamState st = wet(fixed, liquid_first ? x : 1.0 - x);
        if (st.ok()) seg.states.push_back(st);
    }
    return seg;
}

// Inserts the wet part where a single-phase sweep passes the saturation line.
std::vector<Segment> with_wet_parts(std::vector<Segment> segs, bool subcritical,
                                    SteamState (*wet)(double, double), double fixed)
{
    if (!subcritical) return segs;
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
        const Phase a = segs[i].phase, b = segs[i + 1].phase;
        const bool liquid_to_vapour = is_liquid(a) && is_vapour(b);
        const bool vapour_to_liquid = is_vapour(a) && is_liquid(b);
        if (!liquid_to_vapour && !vapour_to_liquid) continue;
        Segment wet_part = tie_line(wet, fixed, liquid_to_vapour);
        if (wet_part.states.size() < 2) continue;
        segs.insert(segs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(wet_part));
        ++i;
    }
    return segs;
}

Phase within_pressures(const SteamState& st)
{
    const Domain d = domain();
    if (!st.ok() || st.p < d.p_min || st.p > d.p_max) return Phase::outside;
    return st.phase;
}

} // namespace

std::vector<Piece> trace_isobar(double p, const Tracing& tr)
{
    const Domain d = domain();
    if (!(p >= d.p_min && p <= d.p_max)) return {};
    Sweep sw{d.T_min, d.T_max, false, [p](double T) { return phase_pt(p, T); },
             [p](double T) { return state_pt(p, T); }};
    auto segs = Tracer(sw, tr).segments();
    const bool subcritical = p < kIfcCriticalPressure && saturation_temperature(p) > 0;
    return join(with_wet_parts(std::move(segs), subcritical, wet_at_pressure, p), tr);
}

std::vector<Piece> trace_isotherm(double T, const Tracing& tr)
{
    const Domain d = domain();
    if (!(T >= d.T_min && T <= d.T_max)) return {};
    Sweep sw{d.p_min, d.p_max, true, [T](double p) { return phase_pt(p, T); },
             [T](double p) { return state_pt(p, T); }};
    auto segs = Tracer(sw, tr).segments();
    const bool subcritical = T < kIfcCriticalTemperature && T <= saturation_ends().T_crit;
    return join(with_wet_parts(std::move(segs), subcritical, wet_at_temperature, T), tr);
}

std::vector<Piece> trace_isochore(double v, const Tracing& tr)
{
    const Domain d = domain();
    const SaturationEnds sat = saturation_ends();
    // Inside the saturation line the state is wet steam of the IAPS 1986
    // line; elsewhere the (v, T) solver of the library.
    auto state = [v, sat](double T) {
        if (T >= sat.T_triple && T <= sat.T_crit) {
            const double vw = vsatw_t(T), vs = vsats_t(T);
            if (v > vw && v < vs) return wet_at_temperature(T, (v - vw) / (vs - vw));
        }
        SteamState st = state_from_pair(GIVEN_VT, v, T);
        st.phase = within_pressures(st);
        // Wet by IFC-67 but not by the IAPS 1986 line: the thin seam between
        // the two saturation lines, where the line is left open.
        if (st.phase == Phase::wet) st.phase = Phase::outside;
        return st;
    };
    Sweep sw{d.T_min, d.T_max, false, [state](double T) { return state(T).phase; }, state};
    return join(Tracer(sw, tr).segments(), tr);
}

std::vector<Piece> trace_dryness(double x, const Tracing& tr)
{
    const SaturationEnds sat = saturation_ends();
    Sweep sw{sat.T_triple, sat.T_crit, false, [](double) { return Phase::wet; },
             [x](double T) { return wet_at_temperature(T, x); }};
    return join(Tracer(sw, tr).segments(), tr);
}

std::vector<Piece> trace_dome(const Tracing& tr)
{
    std::vector<Piece> out;
    for (double x : {0.0, 1.0}) {
        auto pieces = trace_dryness(x, tr);
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

std::vector<Piece> trace_domain_edges(const Tracing& tr)
{
    const Domain d = domain();
    std::vector<Piece> out;
    for (auto pieces : {trace_isotherm(d.T_min, tr), trace_isotherm(d.T_max, tr),
                        trace_isobar(d.p_min, tr), trace_isobar(d.p_max, tr)})
        out.insert(out.end(), pieces.begin(), pieces.end());
    return out;
}

} // namespace vaplox::charts
