/*
 * Turns a chart request into a laid-out chart: axes with ticks, traced lines, marked states,
 * placed labels and a legend. build_chart drives the work and fills one Chart step by step.
 * Extent, plot area and axes come first, because tracing, the search for values in view and label
 * placement all map between states and pixels through the chart's plot. A list of occupied boxes
 * in pixels grows along the way, so what is placed early keeps its place and later labels must go
 * round it. States and the request's ranges are in SI, chart coordinates and line values in the
 * chart's unit system.
 */
#include "chart_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart_texts.h"
#include "h2olib.h"
#include "isolines.h"
#include "nice_scale.h"

namespace vaplox::charts {

namespace {

constexpr double kReferenceWidth = 1200, kReferenceHeight = 840; // the picture in which the font has its base size
constexpr int kGridSteps = 24;            // per axis, to find the quantities in view
constexpr int kEdgeSamples = 200;         // per domain edge, to find the default extent
constexpr int kMostIsobars = 18;
constexpr int kMostIsochores = 12;
constexpr int kIsothermTarget = 16;
constexpr double kLinearRatio = 5;        // a pressure range narrower than this gets linear values
// Pixels of axis length per tick aimed at: a plot 1000 px wide asks for 9 ticks on x, and
// build_chart never asks for fewer than 3.
constexpr double kPxPerXTick = 110, kPxPerYTick = 60;

// With to_si, the crossing between the SI values of states and the units shown on the chart. The
// index tells unit_conv which quantity the number is, so it must match the value passed.
double to_units(short units, short idx, double si)
{
    return unit_conv(UNITS_SI, units, idx, si);
}

double to_si(short units, short idx, double value)
{
    return unit_conv(units, UNITS_SI, idx, value);
}

// Covers p, T, h, s and v only. Any index other than the first four yields the volume, so a new
// quantity needs its own case here.
double si_value(const SteamState& st, short idx)
{
    switch (idx) {
    case H2O_P: return st.p;
    case H2O_T: return st.T;
    case H2O_H: return st.h;
    case H2O_S: return st.s;
    default: return st.v;
    }
}

// The state at chart coordinates, through the library's solver of the axes' pair.
SteamState state_at(ChartKind kind, short units, Point c)
{
    // This is the inverse of chart_point. The coordinates are x then y, but each solver pair has
    // its own order of arguments: h,s charts have s on x, so y goes first, while T,s charts pass x
    // first for the s,T pair.
    const auto [qx, qy] = axis_quantities(kind);
    const double x = to_si(units, qx, c.x), y = to_si(units, qy, c.y);
    switch (kind) {
    case ChartKind::hs: return state_from_pair(GIVEN_HS, y, x);
    case ChartKind::Ts: return state_from_pair(GIVEN_ST, x, y);
    case ChartKind::ph: return state_from_pair(GIVEN_PH, y, x);
    case ChartKind::pT: return state_from_pair(GIVEN_PT, y, x);
    }
    return {};
}

// Returns a reference into the request, so the request must outlive the result. Any index other
// than p, T and h gives the entropy range; callers pass only these four quantities.
const std::optional<Range>& range_of(const ChartRequest& r, short idx)
{
    switch (idx) {
    case H2O_P: return r.p;
    case H2O_T: return r.T;
    case H2O_H: return r.h;
    default: return r.s;
    }
}

// Rejects a range for a quantity that is not an axis of this chart, then one that is empty,
// reversed or not finite. A pressure range must also start above zero, because the pressure axis
// is logarithmic.
void check_ranges(const ChartRequest& r)
{
    const auto [qx, qy] = axis_quantities(r.kind);
    const std::pair<short, const char*> all[] = {{H2O_P, "p"}, {H2O_T, "T"}, {H2O_H, "h"}, {H2O_S, "s"}};
    for (const auto& [idx, name] : all) {
        const auto& range = range_of(r, idx);
        if (!range) continue;
        if (idx != qx && idx != qy)
            throw ChartError(ChartMessage::axis_not_on_chart, name);
        // Written as a negated comparison so that a NaN bound, for which every comparison is
        // false, is rejected too.
        if (!(range->hi > range->lo) || !std::isfinite(range->lo) || !std::isfinite(range->hi))
            throw ChartError(ChartMessage::empty_range, name);
        if (idx == H2O_P && !(range->lo > 0))
            throw ChartError(ChartMessage::pressure_positive);
    }
}

// The chart coordinates of the domain's edges and of the saturation line.
std::pair<Point, Point> domain_extent(ChartKind kind, short units)
{
    const Domain d = domain();
    const SaturationEnds sat = saturation_ends();
    // The corners start inverted, lo at the largest double and hi at its negative, so the first
    // valid state sets both.
    Point lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    Point hi{-lo.x, -lo.y};
    auto add = [&](const SteamState& st) {
        if (!st.ok()) return;
        const Point c = chart_point(kind, units, st);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    };
    for (int i = 0; i <= kEdgeSamples; ++i) {
        const double f = static_cast<double>(i) / kEdgeSamples;
        // Pressure is stepped by equal ratios and temperature by equal differences: at f = 0.5 the
        // pressure is the geometric mean of the two limits. Even steps in pressure would leave
        // almost no samples in the low decades.
        const double p = d.p_min * std::pow(d.p_max / d.p_min, f);
        const double T = d.T_min + f * (d.T_max - d.T_min);
        add(state_pt(p, d.T_min));
        add(state_pt(p, d.T_max));
        add(state_pt(d.p_min, T));
        add(state_pt(d.p_max, T));
        const double Ts = sat.T_triple + f * (sat.T_crit - sat.T_triple);
        add(wet_at_temperature(Ts, 0.0));
        add(wet_at_temperature(Ts, 1.0));
    }
    return {lo, hi};
}

std::vector<Tick> linear_ticks(double lo, double hi, int target)
{
    std::vector<Tick> ticks;
    for (double v : nice_linear_values(lo, hi, target)) ticks.push_back({v, format_value(v, 6)});
    return ticks;
}

// Ticks at 1 to 9 times each power of ten within the range. The target does not limit their
// number, it only decides which are labelled: with target 9, a range of 3 decades or less also
// gets texts at 2 and 5, a wider one only at the powers of ten. The other ticks carry an empty
// text.
std::vector<Tick> log_ticks(double lo, double hi, int target)
{
    // Below a ratio of 10 a range may hold no power of ten, 2 to 9 for example, and could end up
    // with few or no labels; linear values serve it better.
    if (hi / lo < 10) return linear_ticks(lo, hi, target);
    const double decades = std::log10(hi / lo);
    std::vector<Tick> ticks;
    for (int d = static_cast<int>(std::floor(std::log10(lo))); d <= std::ceil(std::log10(hi)); ++d) {
        for (int m = 1; m <= 9; ++m) {
            const double v = m * std::pow(10.0, d);
            // The small relative margin keeps a tick that falls on an end of the range when pow or
            // the unit conversion has rounded it slightly past that end.
            if (v < lo * (1 - 1e-9) || v > hi * (1 + 1e-9)) continue;
            const bool labelled = m == 1 || (decades <= target / 3.0 && (m == 2 || m == 5));
            ticks.push_back({v, labelled ? format_value(v, 6) : std::string()});
        }
    }
    return ticks;
}

Axis make_axis(const ChartRequest& r, short idx, bool log, double lo, double hi, int target)
{
    Axis a;
    a.quantity = idx;
    a.log = log;
    a.lo = lo;
    a.hi = hi;
    a.ticks = log ? log_ticks(lo, hi, target) : linear_ticks(lo, hi, target);
    a.title = axis_title(r.language, r.units, idx);
    return a;
}

// Smallest and largest values met so far. The upper ends can start at 0 because absolute pressure,
// absolute temperature and volume are positive.
struct Spans {
    double p_lo = std::numeric_limits<double>::max(), p_hi = 0;
    double T_lo = std::numeric_limits<double>::max(), T_hi = 0;
    double v_lo = std::numeric_limits<double>::max(), v_hi = 0;
    bool any = false;
};

// The pressures, temperatures and volumes seen in the plot area, SI.
Spans spans_in_view(const Chart& chart)
{
    Spans sp;
    const Plot& plot = chart.plot;
    for (int i = 0; i <= kGridSteps; ++i)
        for (int j = 0; j <= kGridSteps; ++j) {
            // Sampling on a 25 x 25 grid of pixels, not of quantities, spreads the points evenly
            // over the picture on a logarithmic axis too. The plot's area and both axes must be
            // set before this runs.
            const Point px{plot.area.x0 + (plot.area.x1 - plot.area.x0) * i / kGridSteps,
                           plot.area.y0 + (plot.area.y1 - plot.area.y0) * j / kGridSteps};
            const SteamState st = state_at(chart.kind, chart.units, plot.from_px(px));
            if (!st.ok()) continue;
            sp.any = true;
            sp.p_lo = std::min(sp.p_lo, st.p);
            sp.p_hi = std::max(sp.p_hi, st.p);
            sp.T_lo = std::min(sp.T_lo, st.T);
            sp.T_hi = std::max(sp.T_hi, st.T);
            sp.v_lo = std::min(sp.v_lo, st.v);
            sp.v_hi = std::max(sp.v_hi, st.v);
        }
    // No sampled point gave a valid state, as can happen when zoomed outside the domain. The whole
    // domain and a wide span of volumes then stand in, so that the callers still get positive,
    // ordered limits to choose values from.
    if (!sp.any) {
        const Domain d = domain();
        sp = {d.p_min, d.p_max, d.T_min, d.T_max, 1e-3, 1e3, false};
    }
    return sp;
}

// Values of a logarithmic family (pressures, volumes) in chart units.
std::vector<double> family_values(double lo, double hi, int most)
{
    // For 20 to 60 the ratio is 3, so linear values are used, with half the permitted number as
    // the target. Rounded linear values may include 0, which is neither a pressure nor a volume
    // that can be traced, so such values are dropped.
    if (hi / lo < kLinearRatio) {
        auto values = nice_linear_values(lo, hi, most / 2);
        std::erase_if(values, [](double v) { return v <= 0; });
        return values;
    }
    return nice_log_values(lo, hi, most);
}

struct FamilyStyle {
    LineFamily family;
    std::vector<double> fractions; // preferred places of the labels
};

std::vector<Point> to_chart(ChartKind kind, short units, const Piece& piece)
{
    std::vector<Point> out;
    out.reserve(piece.size());
    for (const SteamState& st : piece) out.push_back(chart_point(kind, units, st));
    return out;
}

// Cuts each piece wherever it enters wet steam and keeps the stretches between. A stretch of one
// point is dropped, since it has no segment to draw: gas, gas, wet, liquid, liquid gives two
// pieces, gas, wet, liquid, liquid only one.
std::vector<Piece> single_phase_parts(const std::vector<Piece>& pieces)
{
    std::vector<Piece> out;
    for (const Piece& piece : pieces) {
        Piece run;
        for (const SteamState& st : piece) {
            if (st.phase != Phase::wet) {
                run.push_back(st);
                continue;
            }
            if (run.size() > 1) out.push_back(run);
            run.clear();
        }
        if (run.size() > 1) out.push_back(run);
    }
    return out;
}

// Looks at the points themselves, not at the segments between them; one point in the plot is
// enough for add_family to keep the whole line with all its pieces.
bool any_inside(const Plot& plot, const std::vector<std::vector<Point>>& pieces)
{
    for (const auto& piece : pieces)
        for (Point c : piece)
            if (plot.inside(c)) return true;
    return false;
}

// Takes values already round in chart units, so that the labels read well, and converts each to SI
// just for tracing. Dryness has no unit and is passed on as it is; for that family idx and unit go
// unused. A line with no point in the plot is not added, which also keeps its family out of the
// legend if no other line of it is in view.
void add_family(Chart& chart, LineFamily family, const std::vector<double>& values_shown,
                const Tracing& tr, short idx, const std::string& unit)
{
    for (double shown : values_shown) {
        std::vector<Piece> pieces;
        switch (family) {
        case LineFamily::isobar: pieces = trace_isobar(to_si(chart.units, idx, shown), tr); break;
        case LineFamily::isotherm: pieces = trace_isotherm(to_si(chart.units, idx, shown), tr); break;
        case LineFamily::isochore: pieces = trace_isochore(to_si(chart.units, idx, shown), tr); break;
        case LineFamily::dryness: pieces = trace_dryness(shown, tr); break;
        default: break;
        }
        Isoline line;
        line.family = family;
        line.value = shown;
        line.label = family == LineFamily::dryness ? "X=" + format_value(shown, 3)
                                                   : format_value(shown, 4) + " " + unit;
        // On the p,T chart wet steam of any volume lies on the vapour pressure
        // curve: only the single-phase parts of an isochore are drawn.
        if (chart.kind == ChartKind::pT && family == LineFamily::isochore) pieces = single_phase_parts(pieces);
        for (const Piece& piece : pieces) line.pieces.push_back(to_chart(chart.kind, chart.units, piece));
        if (any_inside(chart.plot, line.pieces)) chart.lines.push_back(std::move(line));
    }
}

// Small boxes every few pixels along a line inside the plot, for labels to keep clear of.
void add_line_boxes(const Plot& plot, const Isoline& line, std::vector<Box>& boxes)
{
    constexpr double kStepPx = 3, kHalfPx = 1;
    for (const auto& piece : line.pieces)
        for (size_t i = 1; i < piece.size(); ++i) {
            const Point a = plot.to_px(piece[i - 1]), b = plot.to_px(piece[i]);
            // Only the stretch inside the plot is walked: in a plot zoomed far in,
            // a segment may span millions of pixels.
            double t0 = 0, t1 = 1;
            if (!inside_stretch(plot.area, a, b, t0, t1)) continue;
            // The step count belongs to the whole segment, and only the steps between t0 and t1
            // are visited: 300 px gives 100 steps, and a stretch from 0.2 to 0.5 visits 20 to 50.
            // At least one step avoids a division by zero for coinciding points. The counter is a
            // double because the count may exceed an int when zoomed far in.
            const double steps = std::max(1.0, std::floor(std::hypot(b.x - a.x, b.y - a.y) / kStepPx));
            for (double k = std::ceil(t0 * steps); k <= std::floor(t1 * steps); ++k) {
                const Point c{a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps};
                // Rounding can put the first or last step just outside the plot, although the
                // stretch was clipped to it.
                if (c.x < plot.area.x0 || c.x > plot.area.x1 || c.y < plot.area.y0 || c.y > plot.area.y1) continue;
                boxes.push_back({c.x - kHalfPx, c.y - kHalfPx, c.x + kHalfPx, c.y + kHalfPx});
            }
        }
}

std::vector<double> preferred_fractions(ChartKind kind, LineFamily family)
{
    switch (family) {
    case LineFamily::isobar: return {kind == ChartKind::Ts ? 0.8 : 0.9};
    case LineFamily::isotherm: return {kind == ChartKind::ph ? 0.75 : 0.1};
    case LineFamily::dryness: return {0.12};
    case LineFamily::isochore: return {kind == ChartKind::pT ? 0.7 : 0.55};
    default: return {0.5};
    }
}

// Labels each line at most once, on the first of its pieces with room. The order of the families
// is their priority: each placed box joins the taken ones, so isobars choose first and isochores
// last. A line without room stays in the chart unlabelled.
void place_line_labels(Chart& chart, const TextMeasure& measure, std::vector<Box>& taken)
{
    const FontSizes fonts = font_sizes(chart.font_size);
    for (LineFamily family : {LineFamily::isobar, LineFamily::isotherm, LineFamily::dryness,
                              LineFamily::isochore}) {
        const auto fractions = label_fractions(preferred_fractions(chart.kind, family));
        for (const Isoline& line : chart.lines) {
            if (line.family != family) continue;
            const TextSize size = measure(line.label, fonts.label);
            for (const auto& piece : line.pieces) {
                std::vector<Point> px;
                for (Point c : piece) px.push_back(chart.plot.to_px(c));
                const auto placed = place_along(px, size, chart.plot.area, fractions, taken);
                if (!placed) continue;
                taken.push_back(placed->box);
                chart.labels.push_back({family, line.label, chart.plot.from_px(placed->centre), placed->angle, placed->box});
                break;
            }
        }
    }
}

void add_states(Chart& chart, const ChartRequest& r, const TextMeasure& measure, std::vector<Box>& taken)
{
    const FontSizes fonts = font_sizes(chart.font_size);
    int number = 0;
    // The number counts named states as well, so an unnamed state after a named one is called 2.
    // The given values go to the solver unconverted and must be in SI. One state that cannot be
    // computed ends the whole chart with an error that carries its name.
    for (const StateInput& in : r.states) {
        ++number;
        const SteamState st = state_from_pair(in.pair, in.given1, in.given2);
        const std::string name = in.name.empty() ? std::to_string(number) : in.name;
        if (!st.ok()) throw ChartError(ChartMessage::state_outside, name);
        StateMark mark;
        mark.name = name;
        mark.state = st;
        mark.at = chart_point(chart.kind, chart.units, st);
        // A state outside the plot stays in the list, because the path runs through it, but it
        // gets neither a marker box nor a label.
        mark.visible = chart.plot.inside(mark.at);
        chart.states.push_back(mark);
    }
    // Markers first, so that no label covers a marker.
    const double marker = kMarkerRadius * chart.font_size / kBaseFont;
    for (const StateMark& m : chart.states) {
        if (!m.visible) continue;
        const Point c = chart.plot.to_px(m.at);
        taken.push_back({c.x - marker, c.y - marker, c.x + marker, c.y + marker});
    }
    for (StateMark& m : chart.states) {
        if (!m.visible) continue;
        const auto box = place_beside(chart.plot.to_px(m.at), measure(m.name, fonts.label),
                                      marker, chart.plot.area, taken);
        // With no free place beside the marker the state keeps its marker and its label box stays
        // as constructed.
        if (!box) continue;
        m.label_box = *box;
        taken.push_back(*box);
    }
}

// The numbers of the chart's texts with a decimal comma (no unit text holds a point).
void use_decimal_comma(Chart& chart)
{
    auto comma = [](std::string& text) { std::replace(text.begin(), text.end(), '.', ','); };
    for (Axis* axis : {&chart.plot.x, &chart.plot.y})
        for (Tick& t : axis->ticks) comma(t.text);
    for (Isoline& line : chart.lines) comma(line.label);
    for (Label& label : chart.labels) comma(label.text);
}

} // namespace

// Gives the quantity on x first, then the one on y. Range checks, conversions and the solver call
// in state_at all rely on this order.
std::pair<short, short> axis_quantities(ChartKind kind)
{
    switch (kind) {
    case ChartKind::hs: return {H2O_S, H2O_H};
    case ChartKind::Ts: return {H2O_S, H2O_T};
    case ChartKind::ph: return {H2O_H, H2O_P};
    case ChartKind::pT: return {H2O_T, H2O_P};
    }
    return {H2O_S, H2O_H};
}

// A pressure is returned as a pressure, not as its logarithm; the logarithmic scale is a property
// of the plot's axis.
Point chart_point(ChartKind kind, short units, const SteamState& st)
{
    const auto [qx, qy] = axis_quantities(kind);
    return {to_units(units, qx, si_value(st, qx)), to_units(units, qy, si_value(st, qy))};
}

FontSizes font_sizes(double base)
{
    return {base * 1.4, base * 1.0, base * 1.08, base * 0.92, base * 0.85, base * 0.92};
}

Chart build_chart(const ChartRequest& r, const TextMeasure& measure)
{
    if (r.units < UNITS_SI || r.units > UNITS_BRIT || r.language < LANG_ENGLISH || r.language > LANG_FRENCH)
        throw std::invalid_argument("unit system or language out of range");
    if (r.width < 200 || r.height < 150 || r.width > 10000 || r.height > 10000)
        throw ChartError(ChartMessage::picture_size);
    check_ranges(r);

    Chart chart;
    chart.kind = r.kind;
    chart.units = r.units;
    chart.language = r.language;
    chart.title = chart_title(r.kind, r.language);
    chart.subtitle = chart_subtitle(r.language);
    // Texts shrink more slowly than the picture, so that small charts stay readable.
    const double scale = std::min(r.width / kReferenceWidth, r.height / kReferenceHeight);
    chart.font_size = kBaseFont * std::clamp(std::sqrt(scale), 0.7, 3.0);

    // The extent: the zoomed ranges, else the whole domain rounded to nice values.
    const auto [qx, qy] = axis_quantities(r.kind);
    // Pressure appears only on y, so y alone can be logarithmic. Each axis is settled by itself: a
    // requested range is used exactly, while an axis without one shows the full domain, widened to
    // round values.
    const bool y_log = qy == H2O_P;
    auto [lo, hi] = domain_extent(r.kind, r.units);
    if (const auto& rx = range_of(r, qx)) {
        lo.x = to_units(r.units, qx, rx->lo);
        hi.x = to_units(r.units, qx, rx->hi);
    } else {
        nice_extent(lo.x, hi.x, 20);
    }
    if (const auto& ry = range_of(r, qy)) {
        lo.y = to_units(r.units, qy, ry->lo);
        hi.y = to_units(r.units, qy, ry->hi);
    } else if (y_log) {
        nice_log_extent(lo.y, hi.y);
    } else {
        nice_extent(lo.y, hi.y, 20);
    }

    // Frame: title above, tick texts and axis titles left and below, legend at the foot.
    Plot& plot = chart.plot;
    plot.width = r.width;
    plot.height = r.height;
    const double f = chart.font_size;
    // Edges on pixel centres, so that the frame's thin lines stay sharp.
    auto centre = [](double v) { return std::floor(v) + 0.5; };
    plot.area = {centre(f * layout_em::plot_left), centre(f * layout_em::plot_top),
                 centre(r.width - f * layout_em::plot_right), centre(r.height - f * layout_em::plot_bottom)};
    const double plot_w = plot.area.x1 - plot.area.x0, plot_h = plot.area.y1 - plot.area.y0;
    plot.x = make_axis(r, qx, false, lo.x, hi.x, std::max(3, static_cast<int>(plot_w / kPxPerXTick)));
    plot.y = make_axis(r, qy, y_log, lo.y, hi.y, std::max(3, static_cast<int>(plot_h / kPxPerYTick)));

    Tracing tr;
    // The tracers judge lines by their place on the picture, through a reference to this chart.
    // The axes and the area must therefore be final before the first trace.
    tr.to_px = [&chart](const SteamState& st) {
        return chart.plot.to_px(chart_point(chart.kind, chart.units, st));
    };
    tr.view = plot.area;

    // The frame of the formulation and the saturation line.
    for (auto family : {LineFamily::domain_edge, LineFamily::dome}) {
        // These two lines skip the test for being in view, so they are in the chart at any zoom,
        // as are their legend entries.
        Isoline line;
        line.family = family;
        for (const Piece& piece : family == LineFamily::dome ? trace_dome(tr) : trace_domain_edges(tr))
            line.pieces.push_back(to_chart(r.kind, r.units, piece));
        chart.lines.push_back(std::move(line));
    }
    // Liquid and vapour coincide at the critical temperature, so the dryness passed here makes no
    // difference.
    chart.critical = chart_point(r.kind, r.units, wet_at_temperature(saturation_ends().T_crit, 0.0));

    const Spans sp = spans_in_view(chart);
    const std::string p_unit = chart_unit_text(r.units, H2O_P);
    const std::string T_unit = chart_unit_text(r.units, H2O_T);
    const std::string v_unit = chart_unit_text(r.units, H2O_V);
    // Pressure or temperature gets a family of lines only where it is not an axis, as its lines
    // would merely repeat the grid. Dryness is left out on the p,T chart, where all wet states of
    // one temperature share one point. Isochores follow the request and, without a wish, appear on
    // the p,T chart only.
    const bool isobars = r.kind == ChartKind::hs || r.kind == ChartKind::Ts;
    const bool isotherms = r.kind == ChartKind::hs || r.kind == ChartKind::ph;
    const bool dryness = r.kind != ChartKind::pT;
    const bool isochores = r.isochores.value_or(r.kind == ChartKind::pT);
    if (isobars)
        add_family(chart, LineFamily::isobar,
                   family_values(to_units(r.units, H2O_P, sp.p_lo), to_units(r.units, H2O_P, sp.p_hi), kMostIsobars),
                   tr, H2O_P, p_unit);
    if (isotherms)
        add_family(chart, LineFamily::isotherm,
                   nice_linear_values(to_units(r.units, H2O_T, sp.T_lo), to_units(r.units, H2O_T, sp.T_hi), kIsothermTarget),
                   tr, H2O_T, T_unit);
    if (dryness)
        add_family(chart, LineFamily::dryness, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}, tr, H2O_X, "");
    if (isochores)
        add_family(chart, LineFamily::isochore,
                   family_values(to_units(r.units, H2O_V, sp.v_lo), to_units(r.units, H2O_V, sp.v_hi), kMostIsochores),
                   tr, H2O_V, v_unit);

    // The critical point and the saturation line stay uncovered.
    const Point crit = plot.to_px(chart.critical);
    const double marker = kMarkerRadius * chart.font_size / kBaseFont;
    // The order of the next steps sets who gives way: critical point, saturation line, state
    // markers, state names, path, and last the labels of the lines. State names are placed before
    // the path is added, so they do not avoid it.
    std::vector<Box> taken{{crit.x - marker, crit.y - marker, crit.x + marker, crit.y + marker}};
    for (const Isoline& line : chart.lines)
        if (line.family == LineFamily::dome) add_line_boxes(plot, line, taken);
    add_states(chart, r, measure, taken);
    // The path is built here only to reserve its space and is not added to the chart's lines; the
    // chart carries the two flags and the states in their order. A closed path returns to the
    // first state.
    if (r.path && chart.states.size() > 1) {
        // Labels keep clear of the path as of the saturation line.
        Isoline path;
        path.pieces.emplace_back();
        for (const StateMark& m : chart.states) path.pieces.back().push_back(m.at);
        if (r.closed_path) path.pieces.back().push_back(chart.states.front().at);
        add_line_boxes(plot, path, taken);
    }
    place_line_labels(chart, measure, taken);
    chart.path = r.path;
    chart.closed_path = r.closed_path;
    if (r.decimal_comma) use_decimal_comma(chart);

    chart.legend.push_back({LineFamily::dome, legend_text(LineFamily::dome, r.language)});
    // Only families with at least one line left in the chart are listed, so the legend follows the
    // zoom.
    for (LineFamily family : {LineFamily::isobar, LineFamily::isotherm, LineFamily::dryness, LineFamily::isochore})
        if (std::any_of(chart.lines.begin(), chart.lines.end(), [family](const Isoline& l) { return l.family == family; }))
            chart.legend.push_back({family, legend_text(family, r.language)});
    chart.legend.push_back({LineFamily::domain_edge, legend_text(LineFamily::domain_edge, r.language)});
    if (chart.path && chart.states.size() > 1)
        chart.legend.push_back({LineFamily::path, legend_text(LineFamily::path, r.language)});
    return chart;
}

} // namespace vaplox::charts
