// Axes, labels, states and zoom of the chart geometry.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "chart_support.h"
#include "chart_texts.h"
#include "nice_scale.h"

namespace vaplox::charts {
namespace {

constexpr ChartKind kKinds[] = {ChartKind::hs, ChartKind::Ts, ChartKind::ph, ChartKind::pT};

class Builder : public ChartTest {};

// Checks one axis. Ticks without a text must lie in the range as well, but only the labelled ones
// are held to the rules for round numbers and even spacing.
void expect_nice_ticks(const Axis& a)
{
    std::vector<double> labelled;
    for (const Tick& t : a.ticks) {
        EXPECT_GE(t.value, a.lo - 1e-9 * std::fabs(a.hi - a.lo));
        EXPECT_LE(t.value, a.hi + 1e-9 * std::fabs(a.hi - a.lo));
        if (!t.text.empty()) labelled.push_back(t.value);
    }
    // Must be fatal, because the code below reads labelled[1] and both ends of the list. It leaves
    // only this helper, and the calling test goes on with the next axis.
    ASSERT_GE(labelled.size(), 3u) << a.title;
    // Labels on a logarithmic axis are not evenly spaced, so they are checked one by one. A
    // logarithmic axis spanning less than a factor of ten falls through to the rules for even
    // steps.
    if (a.log && a.hi / a.lo >= 10) {
        // Decades (and 2 and 5 between them where there is room), to the last bit of their text.
        for (double v : labelled) EXPECT_TRUE(is_nice_number(v)) << v;
        EXPECT_LE(labelled.front() / a.lo, 10.0);
        EXPECT_LE(a.hi / labelled.back(), 10.0);
        return;
    }
    const double step = labelled[1] - labelled[0];
    EXPECT_TRUE(is_nice_number(step)) << a.title << " step " << step;
    // remainder() measures the distance to the nearest multiple, which can be slightly negative.
    // For 0.3 and a step of 0.1 it gives almost 0, while fmod() would give nearly 0.1 because of
    // rounding.
    for (double v : labelled) EXPECT_NEAR(std::remainder(v, step), 0.0, 1e-9 * step) << v;
    // A gap of a full step or more at either end would mean that a further label had room and is
    // missing.
    EXPECT_LT(labelled.front() - a.lo, step * (1 + 1e-9));
    EXPECT_LT(a.hi - labelled.back(), step * (1 + 1e-9));
}

TEST_F(Builder, TicksAreNiceNumbersCoveringTheRangeInEveryUnitSystem)
{
    for (ChartKind kind : kKinds)
        for (short units : {UNITS_SI, UNITS_SI_ENG, UNITS_TECH, UNITS_BRIT}) {
            const Chart chart = build(request(kind, units));
            SCOPED_TRACE(chart.title + " units " + std::to_string(units));
            expect_nice_ticks(chart.plot.x);
            expect_nice_ticks(chart.plot.y);
            // The tick texts read back as their values.
            for (const Tick& t : chart.plot.x.ticks) {
                if (!t.text.empty()) {
                    // The 1 added to the magnitude keeps the tolerance above zero for a tick at 0.
                    EXPECT_NEAR(std::stod(t.text), t.value, 1e-9 * (1 + std::fabs(t.value)));
                }
            }
        }
}

TEST_F(Builder, LabelBoxesNeitherOverlapNorLeaveThePlot)
{
    for (ChartKind kind : kKinds) {
        ChartRequest r = request(kind);
        r.isochores = true;
        // The first two states are identical, so their marks fall on the same point and their
        // labels compete for the same space. This forces the placement to move or drop one of
        // them.
        r.states = {{"", GIVEN_PT, 10e6, 873.15}, {"", GIVEN_PT, 10e6, 873.15}, {"", GIVEN_XP, 0.9, 1e4}};
        const Chart chart = build(r);
        std::vector<Box> boxes;
        for (const Label& l : chart.labels) boxes.push_back(l.box);
        // A label box without width counts as no label and is left out, so a state may go
        // unlabelled but may not have its label drawn over another one.
        for (const StateMark& m : chart.states)
            if (m.label_box.x1 > m.label_box.x0) boxes.push_back(m.label_box);
        // Makes sure there is something to compare; with hardly any boxes the pair loop below
        // would pass without proving anything.
        EXPECT_GE(boxes.size(), 10u) << chart.title;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(chart.plot.area.contains(boxes[i])) << chart.title << " label " << i;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << chart.title << " labels " << i << ", " << j;
        }
        // No label covers the saturation line or the critical point.
        for (const Isoline& line : chart.lines) {
            if (line.family != LineFamily::dome) continue;
            for (const auto& piece : line.pieces)
                for (Point c : piece) {
                    // Compared in pixels, because the label boxes are laid out there. The strict
                    // comparisons allow a point exactly on the edge of a box.
                    const Point px = chart.plot.to_px(c);
                    for (const Label& l : chart.labels)
                        EXPECT_FALSE(px.x > l.box.x0 && px.x < l.box.x1 && px.y > l.box.y0 && px.y < l.box.y1)
                            << l.text << " covers the saturation line";
                }
        }
        // Every label sits on the line it names, turned along it.
        for (const Label& l : chart.labels) {
            const Point c = chart.plot.to_px(l.anchor);
            // Starts larger than any distance in the plot. If no line has the label's family and
            // text it stays that large, and the check for half a pixel fails.
            double nearest = 1e300, angle = 0;
            for (const Isoline& line : chart.lines) {
                if (line.family != l.family || line.label != l.text) continue;
                for (const auto& piece : line.pieces)
                    for (size_t i = 1; i < piece.size(); ++i) {
                        const Point a = chart.plot.to_px(piece[i - 1]), b = chart.plot.to_px(piece[i]);
                        const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
                        // Position of the foot of the perpendicular along the segment, held
                        // between its two ends. For a = (0, 0), b = (10, 0) and c = (4, 3) it is
                        // 40 / 100 = 0.4, so the nearest point is (4, 0) and the distance 3. Two
                        // equal points give length 0; then t is 0 and the distance to a counts.
                        const double t = len2 > 0 ? std::clamp(((c.x - a.x) * (b.x - a.x) + (c.y - a.y) * (b.y - a.y)) / len2, 0.0, 1.0) : 0.0;
                        const double d = std::hypot(a.x + t * (b.x - a.x) - c.x, a.y + t * (b.y - a.y) - c.y);
                        if (d < nearest) {
                            nearest = d;
                            // The direction of the nearest segment follows the order in which its
                            // points are stored, so it can be half a turn away from the direction
                            // of the text.
                            angle = std::atan2(b.y - a.y, b.x - a.x);
                        }
                    }
            }
            EXPECT_LT(nearest, 0.5) << l.text;
            // Within a quarter turn either way the text never stands upside down.
            EXPECT_LE(std::fabs(l.angle), std::numbers::pi / 2 + 1e-12) << l.text;
            // The same direction, either way along the line.
            EXPECT_NEAR(std::sin(2 * l.angle), std::sin(2 * angle), 1e-6) << l.text;
            // Doubling the angle makes opposite directions equal: 30 and 210 degrees become 60 and
            // 420. The cosine is needed beside the sine, since 30 and 60 degrees double to 60 and
            // 120, which have the same sine.
            EXPECT_NEAR(std::cos(2 * l.angle), std::cos(2 * angle), 1e-6) << l.text;
        }
    }
}

TEST_F(Builder, AStateLandsAtItsCoordinates)
{
    struct Case {
        ChartKind kind;
        short units;
    };
    // Each kind of chart is paired with a different unit system, so four builds cover all the
    // kinds and all the systems.
    for (const Case& c : {Case{ChartKind::hs, UNITS_SI_ENG}, Case{ChartKind::Ts, UNITS_BRIT},
                          Case{ChartKind::ph, UNITS_TECH}, Case{ChartKind::pT, UNITS_SI}}) {
        ChartRequest r = request(c.kind, c.units);
        r.states = {{"", GIVEN_PT, 1e6, 473.15}}; // 10 bar, 200 C
        const Chart chart = build(r);
        ASSERT_EQ(chart.states.size(), 1u);
        const StateMark& m = chart.states[0];
        // h, s of 10 bar and 200 C from the library, in the chart's units.
        short status = 0;
        // Evaluated in SI and converted afterwards, independently of the chart, so a wrong unit or
        // a swapped axis in the builder shows as a difference.
        const double h = unit_conv(UNITS_SI, c.units, H2O_H, prprty(H2O_H, 1e6, 473.15, GIVEN_PT, UNITS_SI, 0, &status));
        const double s = unit_conv(UNITS_SI, c.units, H2O_S, prprty(H2O_S, 1e6, 473.15, GIVEN_PT, UNITS_SI, 0, &status));
        const double p = unit_conv(UNITS_SI, c.units, H2O_P, 1e6);
        const double T = unit_conv(UNITS_SI, c.units, H2O_T, 473.15);
        // Horizontal quantity first: the h-s chart has entropy along x and enthalpy along y, and
        // the p-T chart has temperature along x.
        const Point want = c.kind == ChartKind::hs   ? Point{s, h}
                           : c.kind == ChartKind::Ts ? Point{s, T}
                           : c.kind == ChartKind::ph ? Point{h, p}
                                                     : Point{T, p};
        EXPECT_NEAR(m.at.x, want.x, 1e-9 * std::fabs(want.x));
        EXPECT_NEAR(m.at.y, want.y, 1e-9 * std::fabs(want.y));
        EXPECT_TRUE(m.visible);
        // A state given without a name is named by its number, starting from 1.
        EXPECT_EQ(m.name, "1");
        // And the pixel maps back to the same point.
        const Point back = chart.plot.from_px(chart.plot.to_px(m.at));
        EXPECT_NEAR(back.x, m.at.x, 1e-9 * std::fabs(m.at.x));
        EXPECT_NEAR(back.y, m.at.y, 1e-9 * std::fabs(m.at.y));
    }
}

TEST_F(Builder, ZoomRangesBecomeTheAxesAndOtherQuantitiesAreRefused)
{
    ChartRequest r = request(ChartKind::hs);
    // Ranges are requested in SI whatever units the chart uses: 2000e3 J/kg must come out as 2000
    // kJ/kg on the axis. The limits are taken as given and not widened to rounder numbers.
    r.h = Range{2000e3, 3600e3};
    r.s = Range{5e3, 8e3};
    const Chart chart = build(r);
    EXPECT_DOUBLE_EQ(chart.plot.x.lo, 5.0);
    EXPECT_DOUBLE_EQ(chart.plot.x.hi, 8.0);
    EXPECT_DOUBLE_EQ(chart.plot.y.lo, 2000.0);
    EXPECT_DOUBLE_EQ(chart.plot.y.hi, 3600.0);
    // The isobars picked for the view are the ones that cross it.
    for (const Isoline& line : chart.lines) {
        if (line.family != LineFamily::isobar) continue;
        EXPECT_GE(line.value, 0.01);
        EXPECT_LE(line.value, 1000);
    }

    ChartRequest bad = request(ChartKind::hs);
    // Temperature is neither axis of the h-s chart, so a range for it has nothing to apply to and
    // is refused rather than ignored.
    bad.T = Range{300, 400};
    EXPECT_THROW(build(bad), ChartError);
    ChartRequest empty = request(ChartKind::ph);
    // The lower limit lies above the upper one, which must be an error and not a mirrored axis.
    empty.h = Range{3000e3, 2000e3};
    EXPECT_THROW(build(empty), ChartError);
    ChartRequest zero = request(ChartKind::pT);
    // Zero is no valid lower limit for the pressure, although the range itself is in order.
    zero.p = Range{0, 1e5};
    EXPECT_THROW(build(zero), ChartError);
    ChartRequest outside = request(ChartKind::hs);
    // 1200 K is 926.85 C. One state that cannot be computed refuses the whole chart.
    outside.states = {{"", GIVEN_PT, 1e6, 1200}}; // above 800 C
    EXPECT_THROW(build(outside), ChartError);
}

TEST_F(Builder, TitlesAndAxisTextsFollowTheLanguageAndUnits)
{
    const Chart en = build(request(ChartKind::hs, UNITS_SI_ENG, LANG_ENGLISH));
    const Chart de = build(request(ChartKind::hs, UNITS_BRIT, LANG_GERMAN));
    const Chart es = build(request(ChartKind::Ts, UNITS_TECH, LANG_SPANISH));
    const Chart fr = build(request(ChartKind::ph, UNITS_SI, LANG_FRENCH));
    EXPECT_EQ(en.plot.y.title, "Specific Enthalpy h [kJ/kg]");
    EXPECT_EQ(en.plot.x.title, "Specific Entropy s [kJ/kg/\u00B0C]");
    EXPECT_EQ(de.plot.y.title, "Spezifische Enthalpie h [Btu/lb]");
    EXPECT_EQ(es.plot.x.title, "Entrop\u00EDa Espec\u00EDfica s [kcal/kg/\u00B0C]");
    EXPECT_EQ(fr.plot.y.title, "Pression p [Pa]");
    EXPECT_NE(en.title, de.title);
    EXPECT_NE(chart_title(ChartKind::Ts, LANG_SPANISH), chart_title(ChartKind::Ts, LANG_FRENCH));
    // Isobar labels carry the unit of the chart's unit system.
    bool psi = false;
    // Once a label has matched, the flag stays true. The space belongs to the ending looked for,
    // so number and unit must be set apart.
    for (const Isoline& line : de.lines) psi |= line.family == LineFamily::isobar && line.label.ends_with(" psi");
    EXPECT_TRUE(psi);
}

TEST_F(Builder, DecimalCommaInEveryNumberOfTheChart)
{
    ChartRequest r = request(ChartKind::hs, UNITS_SI_ENG, LANG_GERMAN);
    // The limits lie on halves so that some tick texts need a decimal sign; an axis with whole
    // numbers alone would never show a comma.
    r.s = Range{5.5e3, 7.5e3};
    r.h = Range{2000e3, 3000e3};
    // Set explicitly beside the German language; the two are separate fields of the request.
    r.decimal_comma = true;
    const Chart chart = build(r);
    bool comma = false;
    for (const Tick& t : chart.plot.x.ticks) {
        EXPECT_EQ(t.text.find('.'), std::string::npos) << t.text;
        comma |= t.text.find(',') != std::string::npos;
    }
    EXPECT_TRUE(comma); // 5,5 6,5 7,5
    for (const Label& l : chart.labels) EXPECT_EQ(l.text.find('.'), std::string::npos) << l.text;
}

TEST_F(Builder, LibraryTextsTurnIntoUtf8)
{
    // The escape ends after 84 because the next letter, t, is no hexadecimal digit. One that was,
    // such as a or e, would be read as part of the number.
    EXPECT_EQ(cp437_to_utf8("Ges\x84ttigt"), "Ges\u00E4ttigt");
    // This byte is a sharp s in code page 437 but an accented a in Latin-1, so a mix-up of the two
    // tables fails here.
    EXPECT_EQ(cp437_to_utf8("\xE1"), "\u00DF");
    // A null pointer is accepted and gives an empty text, so callers need not check for it first.
    EXPECT_EQ(cp437_to_utf8(nullptr), "");
    EXPECT_EQ(chart_unit_text(UNITS_SI_ENG, H2O_V), "m\u00B3/kg");
    EXPECT_EQ(chart_unit_text(UNITS_BRIT, H2O_T), "\u00B0F");
    EXPECT_EQ(chart_unit_text(UNITS_SI, H2O_T), "K");
}

} // namespace
} // namespace vaplox::charts
