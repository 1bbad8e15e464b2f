// The files the renderer writes: PNG pixels where the chart puts them, SVG
// that parses as XML, PDF with its frame.
#include <cairo.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "chart_support.h"

namespace vaplox::charts {
namespace {

namespace fs = std::filesystem;

// Writes charts in the three image formats and judges the files by reading them back: pixels for
// PNG, an XML parse for SVG, the first and last bytes for PDF. Expected pixel positions come from
// the geometry of the chart in memory, so the tests check that the drawing agrees with the layout.
// One test skips the files and compares two drawings in memory. The remaining tests cover what
// happens around a write: failure halfway, permissions, links, missing folders and the choice of
// format from a name. They list the test's own folder to show that nothing else is left in it.
class Files : public ChartFileTest {};

struct Pixel {
    int r, g, b;
};

// Valid for surfaces with four bytes per pixel, and only for points inside the image, as the
// position is not checked. Coordinates are cut down to whole pixels: x = 10.9 reads column 10.
Pixel pixel_at(cairo_surface_t* s, double x, double y)
{
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const auto word = *reinterpret_cast<const uint32_t*>(data + static_cast<int>(y) * stride + static_cast<int>(x) * 4);
    return {static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF), static_cast<int>(word & 0xFF)};
}

// Colour components run from 0 to 1 and are scaled to 255. The default tolerance suits solid
// areas; thin anti-aliased lines, which blend with the background, need a wider one.
void expect_colour(Pixel p, Colour c, const char* what, int tolerance = 3)
{
    EXPECT_NEAR(p.r, c.r * 255, tolerance) << what;
    EXPECT_NEAR(p.g, c.g * 255, tolerance) << what;
    EXPECT_NEAR(p.b, c.b * 255, tolerance) << what;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// the checks on its contents fail.
std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(Files, PngHasTheStatedSizeAndItsColoursWhereTheChartPutsThem)
{
    ChartRequest r = request(ChartKind::hs);
    r.width = 900;
    r.height = 640;
    r.states = {{"", GIVEN_PT, 1e6, 473.15}, {"", GIVEN_PT, 1e5, 393.15}};
    // Without this there would be no line between the two states to sample below.
    r.path = true;
    const Chart chart = build(r);
    const fs::path png = dir_ / "hs.png";
    write_chart(chart, ImageFormat::png, png.string());

    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 900);
    EXPECT_EQ(cairo_image_surface_get_height(s), 640);
    cairo_surface_flush(s);
    // The state markers, in the colour of states.
    for (const StateMark& m : chart.states) {
        const Point c = chart.plot.to_px(m.at);
        expect_colour(pixel_at(s, c.x, c.y), family_colour(LineFamily::path), "state marker");
    }
    // The path between them, halfway (anti-aliased, so near its colour).
    const Point p0 = chart.plot.to_px(chart.states[0].at), p1 = chart.plot.to_px(chart.states[1].at);
    expect_colour(pixel_at(s, (p0.x + p1.x) / 2, (p0.y + p1.y) / 2), family_colour(LineFamily::path), "path", 60);
    // The background outside the plot, and the left edge of the plot frame (black).
    expect_colour(pixel_at(s, chart.plot.width - 3, 3), {1, 1, 1}, "corner");
    // The floor picks the pixel column in which the left edge begins, and half the height keeps
    // the sample away from the corners.
    const Box& a = chart.plot.area;
    expect_colour(pixel_at(s, std::floor(a.x0), std::floor((a.y0 + a.y1) / 2)), {0, 0, 0}, "frame");
    // The saturation line at saturated steam of 1.5 bar, between isobars and
    // isotherms (anti-aliased, so near its colour).
    const Point dome = chart.plot.to_px(chart_point(ChartKind::hs, r.units, wet_at_pressure(1.5e5, 1.0)));
    expect_colour(pixel_at(s, dome.x, dome.y), family_colour(LineFamily::dome), "saturation line", 60);
    cairo_surface_destroy(s);
}

// A state marker changes the picture only at its dot and its name: drawn
// after the labels, it must not pick up a stroke from the last text drawn.
TEST_F(Files, StateMarkersChangeOnlyThePixelsAroundThem)
{
    ChartRequest r = request(ChartKind::hs);
    r.width = 800;
    r.height = 560;
    r.states = {{"", GIVEN_PT, 1e7, 773.15}, {"", GIVEN_PT, 1e5, 393.15}, {"", GIVEN_PH, 1e4, 2.09e6}};
    const Chart with = build(r);
    // A copy keeps lines and labels exactly where they were, so any pixel that differs comes from
    // the markers. A second chart built without states might be laid out differently.
    Chart without = with;
    for (StateMark& m : without.states) m.visible = false;
    // The context is destroyed and the surface flushed before the pixels are read; the caller must
    // destroy the returned surface.
    auto draw = [](const Chart& chart) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(chart.plot.width),
                                                        static_cast<int>(chart.plot.height));
        cairo_t* cr = cairo_create(s);
        draw_chart(cr, chart);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        return s;
    };
    cairo_surface_t* a = draw(with);
    cairo_surface_t* b = draw(without);
    // The marker radius grows with the font size; the 2 extra pixels cover the soft edge of the
    // dot.
    const double reach = kMarkerRadius * with.font_size / kBaseFont + 2;
    int changed_elsewhere = 0;
    for (int y = 0; y < static_cast<int>(with.plot.height); ++y)
        for (int x = 0; x < static_cast<int>(with.plot.width); ++x) {
            const Pixel pa = pixel_at(a, x, y), pb = pixel_at(b, x, y);
            if (pa.r == pb.r && pa.g == pb.g && pa.b == pb.b) continue;
            bool near_a_state = false;
            for (const StateMark& m : with.states) {
                const Point c = with.plot.to_px(m.at);
                const Box& l = m.label_box;
                // Distance is taken from the pixel's centre, hence the 0.5. Pixel x covers x to x
                // + 1, so a pixel that only touches the label box still counts as part of it.
                near_a_state = near_a_state || std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) <= reach ||
                               (x + 1 >= l.x0 && x <= l.x1 && y + 1 >= l.y0 && y <= l.y1);
            }
            changed_elsewhere += !near_a_state;
        }
    EXPECT_EQ(changed_elsewhere, 0);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
}

TEST_F(Files, SvgParsesAsXmlAndPdfIsComplete)
{
    for (ChartKind kind : {ChartKind::hs, ChartKind::Ts, ChartKind::ph, ChartKind::pT}) {
        ChartRequest r = request(kind, UNITS_SI_ENG, LANG_FRENCH);
        r.states = {{"", GIVEN_PT, 1e6, 473.15}, {"B", GIVEN_PT, 1e5, 393.15}};
        r.path = true;
        const Chart chart = build(r);
        const fs::path svg = dir_ / "chart.svg", pdf = dir_ / "chart.pdf";
        write_chart(chart, ImageFormat::svg, svg.string());
        write_chart(chart, ImageFormat::pdf, pdf.string());
        // Python's parser runs as a separate process and exits with 0 only for a well-formed file
        // with an svg root of 1200 by 850 px, the size a request has when none is set.
        const std::string check = std::string(VAPLOX_PYTHON) +
                                  " -c \"import sys, xml.etree.ElementTree as E; "
                                  "r = E.parse(sys.argv[1]).getroot(); "
                                  "sys.exit(0 if r.tag.endswith('svg') and r.get('width') == '1200px' and r.get('height') == '850px' else 1)\" " +
                                  svg.string();
        EXPECT_EQ(std::system(check.c_str()), 0) << chart.title;
        const std::string text = read_all(pdf);
        EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
        // The search starts 16 bytes before the end, so a file cut short fails. For a text under
        // 16 bytes the unsigned start wraps to a huge value and nothing is found, which fails too.
        EXPECT_NE(text.find("%%EOF", text.size() - 16), std::string::npos);
    }
}

// A file size limit makes every write beyond it fail (EFBIG) as a full disk would.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object should live only around the writes it is
    // meant to break. Going past the limit raises SIGXFSZ, which by default ends the process;
    // ignoring it lets the write return an error instead. Only the soft limit is lowered, since an
    // unprivileged process could not raise a lowered hard limit again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, so that at no moment a low limit meets the default handler.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

// Directory order is unspecified, so the names are sorted to compare with a fixed list.
std::vector<std::string> names_in(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Files, AFailedWriteLeavesNoPartialFileAndTheOldFileWhole)
{
    const Chart chart = build(request(ChartKind::hs));
    const std::string old_text = "the chart of yesterday";
    for (ImageFormat f : {ImageFormat::png, ImageFormat::svg, ImageFormat::pdf}) {
        const fs::path fresh = dir_ / "fresh", kept = dir_ / "kept";
        std::ofstream(kept) << old_text;
        {
            // The test needs a chart to exceed 2048 bytes in each format, or the writes would
            // succeed. The block lifts the limit before the folder is examined.
            const FileSizeLimit limit(2048);
            EXPECT_THROW(write_chart(chart, f, fresh.string()), ChartError);
            EXPECT_THROW(write_chart(chart, f, kept.string()), ChartError);
        }
        // kept as the only name shows that neither the fresh file nor a temporary one remains
        // after the two failures.
        EXPECT_EQ(names_in(dir_), std::vector<std::string>{"kept"});
        EXPECT_TRUE(read_all(kept) == old_text) << "the older file was changed";
        fs::remove(kept);
    }
}

TEST_F(Files, AFileWrittenAgainKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    const Chart chart = build(request(ChartKind::pT));
    const fs::path target = dir_ / "c.svg", link = dir_ / "link.svg";
    // With this mask a new file gets 0666 & ~027 = 0640. The previous mask is kept, because it
    // belongs to the whole process and has to be put back.
    const mode_t mask = umask(027);
    write_chart(chart, ImageFormat::svg, target.string());
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // 0604 is a mode that the mask could not produce, so finding it after the second write proves
    // it was taken over from the old file.
    chmod(target.c_str(), 0604);
    write_chart(chart, ImageFormat::svg, target.string());
    umask(mask);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // Through a link the file it names is replaced; the link stays.
    fs::create_symlink(target.filename(), link);
    write_chart(chart, ImageFormat::png, link.string());
    EXPECT_TRUE(fs::is_symlink(link));
    // The target held SVG before, so the letters PNG at bytes 1 to 3 show that the write went
    // through the link. The format comes from the argument, not from the ending .svg.
    EXPECT_EQ(read_all(target).substr(1, 3), "PNG");
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"c.svg", "link.svg"}));
}

TEST_F(Files, AFileThatCannotBeWrittenIsAnError)
{
    const Chart chart = build(request(ChartKind::pT));
    for (ImageFormat f : {ImageFormat::png, ImageFormat::svg, ImageFormat::pdf})
        EXPECT_THROW(write_chart(chart, f, (dir_ / "no" / "such" / "folder" / "x").string()), ChartError);
    // The ending is matched without regard to case. A name that is nothing but .svg has no ending,
    // as std::filesystem also sees it, and yields no format.
    EXPECT_EQ(format_of_file("a/b.SVG"), ImageFormat::svg);
    EXPECT_EQ(format_of_file("c.png"), ImageFormat::png);
    EXPECT_EQ(format_of_file("d.pdf"), ImageFormat::pdf);
    EXPECT_FALSE(format_of_file("e.jpg").has_value());
    EXPECT_FALSE(format_of_file(".svg").has_value());
}

} // namespace
} // namespace vaplox::charts
