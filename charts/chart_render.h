// Drawing a chart with cairo: one routine for every kind of surface, and the
// files it writes (SVG, PNG, PDF).
#ifndef VAPLOX_CHARTS_CHART_RENDER_H
#define VAPLOX_CHARTS_CHART_RENDER_H

#include <optional>
#include <string>

#include "chart_model.h"
#include "label_layout.h"

typedef struct _cairo cairo_t;

namespace vaplox::charts {

enum class ImageFormat { svg, png, pdf };

// The format named by a file's extension (.svg, .png, .pdf), if any.
std::optional<ImageFormat> format_of_file(const std::string& path);

// Text sizes measured with the font the renderer draws with.
TextMeasure font_measure();

// Draws the whole chart onto a cairo context whose user space is the picture in pixels.
void draw_chart(cairo_t* cr, const Chart& chart);

// Writes the chart to a file; throws ChartError when the file cannot be written.
void write_chart(const Chart& chart, ImageFormat format, const std::string& path);

// RGB colour of a family, 0..1 each (the tests look for them in the pixels).
struct Colour {
    double r, g, b;
};
Colour family_colour(LineFamily family);

} // namespace vaplox::charts

#endif
