/*
 * Maps points between chart coordinates and pixels, linearly along a plain axis and in log10 along
 * a logarithmic one.
 */
#include "chart_model.h"

#include <cmath>

namespace vaplox::charts {

namespace {

double scaled(const Axis& a, double v)
{
    return a.log ? std::log10(v) : v;
}

double unscaled(const Axis& a, double t)
{
    return a.log ? std::pow(10.0, t) : t;
}

// Nothing is clamped: a value outside the axis gives less than 0 or more than 1. The ends must
// differ. On a log axis from 0.01 to 100, 1 gives (0 + 2) / (2 + 2) = 0.5.
double fraction(const Axis& a, double v)
{
    const double lo = scaled(a, a.lo), hi = scaled(a, a.hi);
    return (scaled(a, v) - lo) / (hi - lo);
}

} // namespace

Point Plot::to_px(Point c) const
{
    return {area.x0 + fraction(x, c.x) * (area.x1 - area.x0),
            area.y1 - fraction(y, c.y) * (area.y1 - area.y0)};
}

Point Plot::from_px(Point px) const
{
    const double fx = (px.x - area.x0) / (area.x1 - area.x0);
    const double fy = (area.y1 - px.y) / (area.y1 - area.y0);
    const double tx = scaled(x, x.lo) + fx * (scaled(x, x.hi) - scaled(x, x.lo));
    const double ty = scaled(y, y.lo) + fy * (scaled(y, y.hi) - scaled(y, y.lo));
    return {unscaled(x, tx), unscaled(y, ty)};
}

bool Plot::inside(Point c) const
{
    return c.x >= x.lo && c.x <= x.hi && c.y >= y.lo && c.y <= y.hi;
}

} // namespace vaplox::charts
