/*
 * Draws a finished chart with cairo and writes it to a file. draw_chart paints from back to front:
 * white ground, grid and frame, isolines clipped to the plot, labels and state marks, titles, then
 * the legend. Positions come from the plot's map to pixels and from layout_em, while strokes and
 * dots grow with one factor, the chart's font size over kBaseFont. The helpers share the context's
 * current path, dash, font and colour, so each path must be stroked or filled before the next
 * begins. write_chart chooses the surface for the format, runs draw_chart on it and commits the
 * file once cairo reports success.
 */
#include "chart_render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "chart_builder.h"
#include "chart_texts.h"
#include "file_replacement.h"

namespace vaplox::charts {

namespace {

// Measuring and drawing both select this family through use_font, so a change here reaches the
// label layout as well as the picture.
constexpr const char* kFontFamily = "DejaVu Sans";
// A line under a label still shows through at 15 percent, so the eye can follow it behind the
// text.
constexpr double kLabelBackgroundAlpha = 0.85;

// The width is in pixels and already multiplied by the chart's scale.
struct Stroke {
    double width;
    bool dashed;
};

// Isobars and isotherms take the default. At a font size of 18 the scale is 1.5, so the dome is
// 1.9 * 1.5 = 2.85 pixels wide.
Stroke family_stroke(LineFamily family, double scale)
{
    switch (family) {
    case LineFamily::domain_edge: return {0.8 * scale, true};
    case LineFamily::dome: return {1.9 * scale, false};
    case LineFamily::isochore: return {0.8 * scale, true};
    case LineFamily::dryness: return {0.7 * scale, false};
    case LineFamily::path: return {1.8 * scale, false};
    default: return {0.9 * scale, false};
    }
}

void set_colour(cairo_t* cr, Colour c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void use_font(cairo_t* cr, double size, bool bold = false)
{
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// The width is the advance, not the inked part, and the height is that of the font, so texts of
// one size are equally high whatever letters they hold. The font stays selected on the context
// afterwards.
TextSize measure_on(cairo_t* cr, const std::string& text, double size)
{
    use_font(cr, size);
    cairo_text_extents_t te;
    cairo_font_extents_t fe;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_font_extents(cr, &fe);
    return {te.x_advance, fe.ascent + fe.descent};
}

// Text placed with its box's left, centre or right (align -1, 0, 1) at x and
// its vertical middle at y.
void show_text(cairo_t* cr, const std::string& text, double x, double y, double size, int align,
               bool bold = false)
{
    use_font(cr, size, bold);
    cairo_text_extents_t te;
    cairo_font_extents_t fe;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_font_extents(cr, &fe);
    // With an advance of 40, align -1 starts the text at x, 0 at x - 20 and 1 at x - 40.
    const double left = x - (align + 1) * te.x_advance / 2;
    // Cairo places text by its baseline, which lies below the middle of the font's height. With an
    // ascent of 11 and a descent of 3 the baseline goes to y + 4, and the text spans y - 7 to y +
    // 7.
    cairo_move_to(cr, left, y + (fe.ascent - fe.descent) / 2);
    cairo_show_text(cr, text.c_str());
}

// Strokes the path already traced on the context and uses it up, so callers trace first and then
// call this.
void stroke_family(cairo_t* cr, LineFamily family, double scale)
{
    const Stroke s = family_stroke(family, scale);
    set_colour(cr, family_colour(family));
    cairo_set_line_width(cr, s.width);
    if (s.dashed) {
        const double dash[] = {4 * scale, 3 * scale};
        cairo_set_dash(cr, dash, 2, 0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_stroke(cr);
    // The dash belongs to the context; left set, it would also break up later strokes that set no
    // dash of their own, such as the rings around the states.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Cairo strokes and dashes a path over its whole length, also where the clip
// hides it, so in a plot zoomed far in a line may run over millions of pixels.
// Segments are cut to the plot with a margin of its own size on every side:
// what lies inside that is traced as it is, the rest is never seen.
void trace_piece(cairo_t* cr, const Plot& plot, const std::vector<Point>& piece)
{
    const Box& a = plot.area;
    const double w = a.x1 - a.x0, h = a.y1 - a.y0;
    // Three times the plot's width and height, with the plot in the middle: an area from x 100 to
    // 500 gives a reach from -300 to 900. The cut ends thus lie well outside the clip and their
    // round caps are not seen.
    const Box reach{a.x0 - w, a.y0 - h, a.x1 + w, a.y1 + h};
    // have_previous says that there is a point to draw from; joined says that cairo's current
    // point is exactly that point, so the next segment can go on without a move.
    bool have_previous = false, joined = false;
    Point previous{};
    for (Point c : piece) {
        const Point p = plot.to_px(c);
        // A point without a finite place in the picture breaks the line: no segment runs to it or
        // from it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            have_previous = joined = false;
            continue;
        }
        // The fractions of the segment at which it enters and leaves the reach; 0 and 1 mean that
        // it is kept whole.
        double t0 = 0, t1 = 1;
        if (have_previous && inside_stretch(reach, previous, p, t0, t1)) {
            const Point start = point_at(previous, p, t0), end = point_at(previous, p, t1);
            // A move starts a new sub-path, so it is made only at the first segment, after a gap,
            // or where the segment enters the reach partway. Elsewhere the line goes on, which
            // keeps the round joins and an unbroken dash pattern.
            if (!joined || t0 > 0) cairo_move_to(cr, start.x, start.y);
            cairo_line_to(cr, end.x, end.y);
            // A segment cut at t1 = 0.4 stops at the edge of the reach, short of its end point, so
            // the following one has to begin with its own move.
            joined = t1 >= 1;
        } else {
            joined = false;
        }
        // The uncut point is kept, so the next segment has its true direction even when this one
        // was shortened.
        previous = p;
        have_previous = true;
    }
}

// The grid comes before the frame, so that the frame covers the ends of the grid lines; the tick
// marks follow in the frame's colour and width.
void draw_grid_and_frame(cairo_t* cr, const Chart& chart, const FontSizes& fonts, double scale)
{
    const Plot& plot = chart.plot;
    const Box& a = plot.area;
    cairo_set_line_width(cr, 0.6 * scale);
    for (const Tick& t : plot.x.ticks) {
        // Only the x of the result is used. The other coordinate is taken from the y-axis rather
        // than set to 0, which has no place on a logarithmic axis.
        const double x = plot.to_px({t.value, plot.y.lo}).x;
        // A tick without text is a minor one and gets the paler grey.
        cairo_set_source_rgb(cr, t.text.empty() ? 0.95 : 0.88, t.text.empty() ? 0.95 : 0.88,
                             t.text.empty() ? 0.95 : 0.88);
        cairo_move_to(cr, x, a.y0);
        cairo_line_to(cr, x, a.y1);
        cairo_stroke(cr);
    }
    for (const Tick& t : plot.y.ticks) {
        const double y = plot.to_px({plot.x.lo, t.value}).y;
        cairo_set_source_rgb(cr, t.text.empty() ? 0.95 : 0.88, t.text.empty() ? 0.95 : 0.88,
                             t.text.empty() ? 0.95 : 0.88);
        cairo_move_to(cr, a.x0, y);
        cairo_line_to(cr, a.x1, y);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, std::max(1.0, scale)); // whole pixels keep the frame sharp
    cairo_rectangle(cr, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    cairo_stroke(cr);
    const double major = 5 * scale, minor = 3 * scale;
    for (const Tick& t : plot.x.ticks) {
        const double x = plot.to_px({t.value, plot.y.lo}).x;
        cairo_move_to(cr, x, a.y1);
        // Pixel y grows downwards, so adding the length turns the mark outwards, below the plot.
        cairo_line_to(cr, x, a.y1 + (t.text.empty() ? minor : major));
        cairo_stroke(cr);
        if (!t.text.empty()) show_text(cr, t.text, x, a.y1 + major + fonts.tick * 0.8, fonts.tick, 0);
    }
    for (const Tick& t : plot.y.ticks) {
        const double y = plot.to_px({plot.x.lo, t.value}).y;
        cairo_move_to(cr, a.x0, y);
        cairo_line_to(cr, a.x0 - (t.text.empty() ? minor : major), y);
        cairo_stroke(cr);
        // Right-aligned, so numbers of different length end at the same distance from the tick
        // marks.
        if (!t.text.empty()) show_text(cr, t.text, a.x0 - major - 2 * scale, y, fonts.tick, 1);
    }
    show_text(cr, plot.x.title, (a.x0 + a.x1) / 2, a.y1 + major + fonts.tick * 2.4, fonts.axis_title, 0);
    cairo_save(cr);
    // The origin moves to the middle of the title's place before the quarter turn, so the text can
    // be centred on 0, 0 and reads from bottom to top. The restore below undoes both.
    cairo_translate(cr, a.x0 - chart.font_size * layout_em::y_title_left_of_plot, (a.y0 + a.y1) / 2);
    cairo_rotate(cr, -std::numbers::pi / 2);
    show_text(cr, plot.y.title, 0, 0, fonts.axis_title, 0);
    cairo_restore(cr);
}

void draw_lines(cairo_t* cr, const Chart& chart, double scale)
{
    const Box& a = chart.plot.area;
    // The clip, the joins and the caps last until the restore at the end; labels, titles and
    // legend are drawn without them.
    cairo_save(cr);
    cairo_rectangle(cr, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Fine families first, the saturation line on top of them.
    for (LineFamily family : {LineFamily::domain_edge, LineFamily::isochore, LineFamily::dryness,
                              LineFamily::isotherm, LineFamily::isobar, LineFamily::dome}) {
        // One pass over all lines for each family gives the drawing order regardless of the order
        // in chart.lines. The path family is not in the list, because its line is made from the
        // states further down.
        for (const Isoline& line : chart.lines) {
            if (line.family != family) continue;
            for (const auto& piece : line.pieces) trace_piece(cr, chart.plot, piece);
            // The pieces of one isoline are separate sub-paths of a single stroke. If none of them
            // comes within reach the path is empty and nothing is drawn.
            stroke_family(cr, family, scale);
        }
    }
    const Point crit = chart.plot.to_px(chart.critical);
    // Needs no test of its own: the clip hides the dot when a zoom leaves the critical point
    // outside the plot.
    cairo_arc(cr, crit.x, crit.y, kMarkerRadius * scale, 0, 2 * std::numbers::pi);
    set_colour(cr, family_colour(LineFamily::dome));
    cairo_fill(cr);
    if (chart.path && chart.states.size() > 1) {
        std::vector<Point> path;
        // States outside the plot are included, so the path still heads towards them and is cut at
        // the frame.
        for (const StateMark& m : chart.states) path.push_back(m.at);
        // The first state is added again at the end: 1, 2, 3 becomes 1, 2, 3, 1.
        if (chart.closed_path) path.push_back(chart.states.front().at);
        trace_piece(cr, chart.plot, path);
        stroke_family(cr, LineFamily::path, scale);
    }
    cairo_restore(cr);
}

// Comes after draw_lines has restored the context, so labels and marks are not clipped. The marks
// follow the labels of the isolines and lie on top of them.
void draw_labels(cairo_t* cr, const Chart& chart, const FontSizes& fonts, double scale)
{
    for (const Label& l : chart.labels) {
        // Turned along its line about its centre, on a box of its own size.
        const Point c = chart.plot.to_px(l.anchor);
        const TextSize size = measure_on(cr, l.text, fonts.label);
        // Measured afresh rather than taken from the label's box, which is upright and encloses
        // the turned text, and would be too large as a background that turns with it.
        const double w = size.width + 2 * kLabelPaddingPx, h = size.height + 2 * kLabelPaddingPx;
        cairo_save(cr);
        // With the origin at the anchor, the background and the text are both centred on 0, 0 and
        // turn together.
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, l.angle);
        cairo_set_source_rgba(cr, 1, 1, 1, kLabelBackgroundAlpha);
        cairo_rectangle(cr, -w / 2, -h / 2, w, h);
        cairo_fill(cr);
        set_colour(cr, family_colour(l.family));
        show_text(cr, l.text, 0, 0, fonts.label, 0);
        cairo_restore(cr);
    }
    const Colour state = family_colour(LineFamily::path);
    for (const StateMark& m : chart.states) {
        if (!m.visible) continue;
        const Point c = chart.plot.to_px(m.at);
        // A text leaves its end as the current point, which an arc would join with a line.
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, kMarkerRadius * scale, 0, 2 * std::numbers::pi);
        set_colour(cr, state);
        // The circle is kept after filling, so that the same path gets the white ring that sets
        // the dot off from the lines beneath.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1.0 * scale);
        cairo_stroke(cr);
        // A box without width, as in a default StateMark, means that the dot is drawn without its
        // name.
        if (m.label_box.x1 > m.label_box.x0) {
            const Box& b = m.label_box;
            cairo_set_source_rgba(cr, 1, 1, 1, kLabelBackgroundAlpha);
            cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
            cairo_fill(cr);
            set_colour(cr, state);
            show_text(cr, m.name, (m.label_box.x0 + m.label_box.x1) / 2,
                      (m.label_box.y0 + m.label_box.y1) / 2, fonts.label, 0, true);
        }
    }
}

// Lays the entries out from left to right along the plot's width, each with a line sample or a dot
// followed by its text.
void draw_legend(cairo_t* cr, const Chart& chart, const FontSizes& fonts, double scale)
{
    struct Entry {
        LineFamily family;
        std::string text;
        bool dot;
    };
    std::vector<Entry> entries;
    for (const LegendEntry& e : chart.legend) entries.push_back({e.family, e.text, false});
    entries.push_back({LineFamily::dome, critical_point_text(chart.language), true});
    if (!chart.states.empty()) entries.push_back({LineFamily::path, states_text(chart.language), true});

    const double sample = 26 * scale, gap = 8 * scale;
    // The space an entry takes up, including the distance to the next: at scale 1 a text of 60
    // needs 26 + 8 + 60 + 16 = 110 pixels.
    auto width_of = [&](const Entry& e) { return sample + gap + measure_on(cr, e.text, fonts.legend).width + 2 * gap; };
    // One row where the entries fit beside the plot's width, else two.
    double total = 0;
    for (const Entry& e : entries) total += width_of(e);
    const double row_width = chart.plot.area.x1 - chart.plot.area.x0;
    const double row_height = fonts.legend * 1.5;
    // y is the middle of the first row. When the entries need more than the plot's width, it
    // starts one row higher, so that the second row falls on the line a single row would have had.
    double y = chart.plot.height - chart.font_size * layout_em::legend_above_bottom - (total > row_width ? row_height : 0);
    double x = chart.plot.area.x0;
    for (const Entry& e : entries) {
        const double w = width_of(e);
        // The second condition keeps an entry that is wider than the whole row at the row's start,
        // where moving down would only leave an empty row.
        if (x + w > chart.plot.area.x0 + row_width && x > chart.plot.area.x0) {
            x = chart.plot.area.x0;
            y += row_height;
        }
        if (e.dot) {
            cairo_new_path(cr);
            cairo_arc(cr, x + sample / 2, y, 3.5 * scale, 0, 2 * std::numbers::pi);
            set_colour(cr, family_colour(e.family));
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + sample, y);
            // Uses the same stroke as the chart, so the sample shows the family's true width, dash
            // and colour.
            stroke_family(cr, e.family, scale);
        }
        set_colour(cr, {0.1, 0.1, 0.1});
        show_text(cr, e.text, x + sample + gap / 2, y, fonts.legend, -1);
        x += w;
    }
}

// Drops one reference. A context holds its own reference to its surface, so the surface lives on
// until both owners have let go.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo keeps the first error of a context or surface and ignores later calls on it, so one check
// after a run of drawing is enough. Callers pass the name the user gave, not the temporary one,
// for the message.
void check(cairo_status_t status, const std::string& path)
{
    if (status != CAIRO_STATUS_SUCCESS)
        throw ChartError(ChartMessage::cannot_write, path + ": " + cairo_status_to_string(status));
}

} // namespace

Colour family_colour(LineFamily family)
{
    switch (family) {
    case LineFamily::domain_edge: return {0.55, 0.55, 0.55};
    case LineFamily::dome: return {0.0, 0.0, 0.0};
    case LineFamily::isobar: return {0.08, 0.33, 0.78};
    case LineFamily::isotherm: return {0.82, 0.12, 0.12};
    case LineFamily::dryness: return {0.10, 0.55, 0.22};
    case LineFamily::isochore: return {0.80, 0.47, 0.0};
    case LineFamily::path: return {0.50, 0.0, 0.60};
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new family lacks a colour.
    return {0, 0, 0};
}

std::optional<ImageFormat> format_of_file(const std::string& path)
{
    auto ends_with = [&](const char* ext) {
        const std::string e = ext;
        // The name needs something before the ending: "a.svg" has a format, ".svg" alone has none.
        if (path.size() <= e.size()) return false;
        std::string tail = path.substr(path.size() - e.size());
        // Case does not matter, so "A.SVG" counts as SVG. The unsigned char keeps bytes above 127
        // from reaching tolower as negative numbers, which is undefined.
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
        return tail == e;
    };
    if (ends_with(".svg")) return ImageFormat::svg;
    if (ends_with(".png")) return ImageFormat::png;
    if (ends_with(".pdf")) return ImageFormat::pdf;
    return std::nullopt;
}

TextMeasure font_measure()
{
    // Each call makes its own surface of one pixel, since metrics need a context but no room to
    // draw. The returned function therefore holds no state and depends on no other surface.
    return [](const std::string& text, double size) {
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
        ContextPtr cr(cairo_create(surface.get()));
        return measure_on(cr.get(), text, size);
    };
}

void draw_chart(cairo_t* cr, const Chart& chart)
{
    const FontSizes fonts = font_sizes(chart.font_size);
    // A font size of 12 gives 1; 18 gives 1.5, so lines and dots keep their proportion to the
    // text.
    const double scale = chart.font_size / kBaseFont;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Fills the whole surface, not just the plot; without it an SVG or PDF would have no
    // background.
    cairo_paint(cr);
    draw_grid_and_frame(cr, chart, fonts, scale);
    draw_lines(cr, chart, scale);
    draw_labels(cr, chart, fonts, scale);
    cairo_set_source_rgb(cr, 0, 0, 0);
    show_text(cr, chart.title, chart.plot.area.x0, chart.font_size * layout_em::title_line, fonts.title, -1, true);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    show_text(cr, chart.subtitle, chart.plot.area.x0, chart.font_size * layout_em::subtitle_line, fonts.subtitle, -1);
    draw_legend(cr, chart, fonts, scale);
    cairo_restore(cr);
}

void write_chart(const Chart& chart, ImageFormat format, const std::string& path)
{
    const double w = chart.plot.width, h = chart.plot.height;
    FileReplacement file(path);
    const char* written = file.temporary().c_str();
    // Declared after file and therefore destroyed before it, also when a check throws: cairo lets
    // go of the output before the replacement object ends.
    SurfacePtr surface;
    switch (format) {
    case ImageFormat::svg:
        surface.reset(cairo_svg_surface_create(written, w, h));
        // Sizes in pixels, as given, rather than points.
        if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS)
            cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
        break;
    // The same numbers count as points here, so a width of 1200 pixels becomes 1200 points.
    case ImageFormat::pdf: surface.reset(cairo_pdf_surface_create(written, w, h)); break;
    case ImageFormat::png:
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h)));
        break;
    }
    check(cairo_surface_status(surface.get()), path);
    {
        // The context lives in its own block so that it is gone before the surface is finished.
        ContextPtr cr(cairo_create(surface.get()));
        draw_chart(cr.get(), chart);
        check(cairo_status(cr.get()), path);
    }
    // An image surface exists only in memory, so PNG needs this explicit write; SVG and PDF
    // surfaces were tied to the file when they were created.
    if (format == ImageFormat::png) check(cairo_surface_write_to_png(surface.get(), written), path);
    // Finishing writes out what an SVG or PDF surface still holds, so a write error may show only
    // now. That is why the status is checked again before the commit.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()), path);
    file.commit();
}

} // namespace vaplox::charts
