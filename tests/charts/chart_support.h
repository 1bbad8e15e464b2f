// Shared pieces of the chart tests: the library initialised once, and charts
// built with the renderer's font measure.
#ifndef VAPLOX_TEST_CHART_SUPPORT_H
#define VAPLOX_TEST_CHART_SUPPORT_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart_builder.h"
#include "chart_render.h"
#include "h2olib.h"

namespace vaplox::charts {

class ChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { h2o_init(); }
    static Chart build(const ChartRequest& r) { return build_chart(r, font_measure()); }
    static ChartRequest request(ChartKind kind, short units = UNITS_SI_ENG, short language = LANG_ENGLISH)
    {
        ChartRequest r;
        r.kind = kind;
        r.units = units;
        r.language = language;
        return r;
    }
};

// A chart test with a folder of its own for the files it writes, removed afterwards.
class ChartFileTest : public ChartTest {
protected:
    // A new folder every time: one a killed run left behind is never reused.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaplox-charts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

inline double to_si(short units, short idx, double v)
{
    return unit_conv(units, UNITS_SI, idx, v);
}

// Saturation properties at a pressure through the library's saturation block
// (IAPS 1986), SI.
struct SaturationAt {
    double hw, hs, sw, ss, vw, vs, T;
    bool ok;
};

inline SaturationAt saturation_at_pressure(double p)
{
    h2ostruct rec;
    computestruct cs;
    init_h2ostruct(&rec);
    comp_struct_init(&cs);
    for (short idx : {H2O_TSAT, H2O_HSATW, H2O_HSATS, H2O_SSATW, H2O_SSATS, H2O_VSATW, H2O_VSATS})
        setcompute(&cs, idx);
    short status = 0;
    h2o_func(p, 0.0, GIVEN_PSAT, UNITS_SI, &rec, &cs, &status);
    const auto& v = rec.prop;
    return {v[H2O_HSATW], v[H2O_HSATS], v[H2O_SSATW], v[H2O_SSATS],
            v[H2O_VSATW], v[H2O_VSATS], v[H2O_TSAT], cs.computed[H2O_HSATW] != 0};
}

} // namespace vaplox::charts

#endif
