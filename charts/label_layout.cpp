/*
 * Finds room for text labels, either along a polyline or at a corner beside a point. Both searches
 * try candidates in order of preference and take the first whose padded box lies inside the area
 * and meets no taken box; an empty result means none fitted. The taken list is only read, so later
 * labels avoid a placed one only once the caller has added its box.
 */
#include "label_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vaplox::charts {

namespace {

constexpr double kPaddingPx = kLabelPaddingPx;
constexpr double kFractionStep = 0.05;

// Cuts the segment a-b to the part inside the box; false when none is.
bool clip_to(const Box& box, Point& a, Point& b)
{
    double t0 = 0, t1 = 1;
    if (!inside_stretch(box, a, b, t0, t1)) return false;
    // Both ends are worked out before a is overwritten, since each needs the original a and b.
    const Point start = point_at(a, b, t0), end = point_at(a, b, t1);
    a = start;
    b = end;
    return true;
}

bool free_box(const Box& box, const Box& area, const std::vector<Box>& taken)
{
    return area.contains(box) &&
           std::none_of(taken.begin(), taken.end(), [&](const Box& t) { return t.intersects(box); });
}

} // namespace

// Each box edge narrows the stretch t0..t1 of a-b: a negative p means the line enters across that
// edge, a positive one that it leaves. For x from 0 to 10 and a line from (-5, 5) to (15, 5), t0
// becomes 5/20 = 0.25 and t1 15/20 = 0.75. After a false return t0 and t1 hold no usable stretch.
bool inside_stretch(const Box& box, Point a, Point b, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            // Parallel to this edge: wholly beyond it or not limited by it, and no division by
            // zero.
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

TextSize estimate_text_size(const std::string& text, double font_px)
{
    // Counts characters, not the continuation bytes of UTF-8.
    const auto glyphs = std::count_if(text.begin(), text.end(),
                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // "100 °C" at 10 px has six characters, so it counts as 36 wide and 12 high.
    return {0.6 * font_px * static_cast<double>(glyphs), 1.2 * font_px};
}

std::vector<double> label_fractions(std::vector<double> preferred)
{
    // The preferred places stay first, then steps alternate around the first of them: {0.5} gives
    // 0.5, 0.55, 0.45, 0.6, 0.4 and so on.
    std::vector<double> out = preferred;
    const double start = preferred.empty() ? 0.5 : preferred.front();
    for (int k = 1; k * kFractionStep <= 1.0; ++k)
        for (double f : {start + k * kFractionStep, start - k * kFractionStep})
            if (f > 0.0 && f < 1.0) out.push_back(f);
    return out;
}

std::optional<Placement> place_along(const std::vector<Point>& line_px, TextSize size, const Box& area,
                                     const std::vector<double>& fractions, const std::vector<Box>& taken)
{
    // The visible stretches of the line: its segments clipped to the area.
    std::vector<std::pair<Point, Point>> visible;
    double total = 0;
    for (size_t i = 1; i < line_px.size(); ++i) {
        Point a = line_px[i - 1], b = line_px[i];
        if (!clip_to(area, a, b)) continue;
        visible.emplace_back(a, b);
        total += std::hypot(b.x - a.x, b.y - a.y);
    }
    if (total <= 0) return std::nullopt;
    const double w = size.width + 2 * kPaddingPx, h = size.height + 2 * kPaddingPx;
    for (double f : fractions) {
        // The fraction is of the visible length only. With stretches of 30 and 70, f = 0.5 leaves
        // 50, then 20 after the first, so the label sits at t = 20/70 of the second.
        double left = f * total;
        for (const auto& [a, b] : visible) {
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (left > len) {
                left -= len;
                continue;
            }
            const double t = len > 0 ? left / len : 0;
            const Point c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            double angle = std::atan2(b.y - a.y, b.x - a.x);
            // Turned by half a circle where the text would stand upside down: 135 degrees becomes
            // -45.
            if (angle > std::numbers::pi / 2) angle -= std::numbers::pi;
            if (angle < -std::numbers::pi / 2) angle += std::numbers::pi;
            // The upright box around the turned label; 40 by 10 at 90 degrees needs 10 by 40.
            const double bw = std::fabs(w * std::cos(angle)) + std::fabs(h * std::sin(angle));
            const double bh = std::fabs(w * std::sin(angle)) + std::fabs(h * std::cos(angle));
            const Box box{c.x - bw / 2, c.y - bh / 2, c.x + bw / 2, c.y + bh / 2};
            if (free_box(box, area, taken)) return Placement{c, angle, box};
            break;
        }
    }
    return std::nullopt;
}

std::optional<Box> place_beside(Point at, TextSize size, double gap, const Box& area,
                                const std::vector<Box>& taken)
{
    const double w = size.width + 2 * kPaddingPx, h = size.height + 2 * kPaddingPx;
    const Box corners[] = {
        {at.x + gap, at.y - gap - h, at.x + gap + w, at.y - gap},
        {at.x + gap, at.y + gap, at.x + gap + w, at.y + gap + h},
        {at.x - gap - w, at.y - gap - h, at.x - gap, at.y - gap},
        {at.x - gap - w, at.y + gap, at.x - gap, at.y + gap + h},
    };
    // The order of the corners is the preference: right of the point before left, and smaller y
    // before larger on each side.
    for (const Box& b : corners)
        if (free_box(b, area, taken)) return b;
    return std::nullopt;
}

} // namespace vaplox::charts
