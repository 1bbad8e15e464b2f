// Unit systems: matrix consistency, worked conversions, record conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "h2olib.h"

namespace {

// A conversion table whose entry m[a][b] is the factor that takes a value from system a to system
// b. The pointer refers to rows of four, one column per system.
struct Matrix {
    const char* name;
    const double (*m)[4];
};

const Matrix system_matrices[] = {
    {"length", mat_length},   {"mass", mat_mass},
    {"temp", mat_temp},       {"energy", mat_energy},
    {"spec_energy", mat_spec_energy}, {"spec_entropy", mat_spec_entropy},
    {"spec_volume", mat_spec_volume}, {"force", mat_force},
    {"pressure", mat_pressure}, {"power", mat_power},
    {"volume", mat_volume},   {"area", mat_area},
    {"speed", mat_speed},     {"dyn_viscosity", mat_dyn_viscosity},
    {"time", mat_time},
};

TEST(ConvsiMatrices, EveryEntryIsRatioOfOneSizePerSystem)
{
    for (const Matrix& mat : system_matrices) {
        // size(a) = value of one unit of system a in SI = m[a][0].
        for (int a = 0; a < 4; ++a) {
            EXPECT_EQ(mat.m[a][a], 1.0) << mat.name;
            for (int b = 0; b < 4; ++b) {
                // Going through SI gives size(a) / size(b): for pressure from system 2 to 3,
                // 98066.5 / 6894.757 is about 14.223. The tolerance is only a few units in the
                // last place, so a table entry typed with fewer digits fails.
                const double expect = mat.m[a][0] / mat.m[b][0];
                EXPECT_NEAR(mat.m[a][b], expect, 5e-16 * std::fabs(expect))
                    << mat.name << " [" << a << "][" << b << "]";
            }
        }
    }
}

TEST(ConvsiMatrices, KnownUnitSizes)
{
    // The entry holds feet per metre, so it is inverted to get the size of a foot.
    EXPECT_NEAR(1.0 / mat_length[0][3], 0.3048, 1e-6); // foot
    EXPECT_NEAR(mat_pressure[3][0], 6894.757, 0.01);  // psi
    EXPECT_NEAR(mat_spec_energy[3][0], 2326.0, 0.001); // Btu/lb
    EXPECT_DOUBLE_EQ(mat_pressure[2][0], 98066.5);    // at
    EXPECT_NEAR(mat_energy[2][0], 4186.8, 1.0);       // kcal
}

TEST(ConvsiUnitConv, WorkedConversions)
{
    EXPECT_NEAR(unit_conv(0, 1, 16, 273.15), 0.0, 1e-13);
    // Index 16 is an absolute temperature and needs an offset besides the factor: 100 * 1.8 + 32 =
    // 212.
    EXPECT_NEAR(unit_conv(1, 3, 16, 100.0), 212.0, 1e-12);
    EXPECT_NEAR(unit_conv(3, 0, 16, 32.0), 273.15, 1e-12);
    EXPECT_NEAR(unit_conv(1, 0, 16, 0.01), 273.16, 1e-12);
    // The negated index asks for a temperature difference, so the factor 1.8 applies without the
    // offset.
    EXPECT_DOUBLE_EQ(unit_conv(0, 3, -16, 1.0), 1.8);
    EXPECT_DOUBLE_EQ(unit_conv(0, 1, 15, 100000.0), 1.0);
    EXPECT_DOUBLE_EQ(unit_conv(0, 2, 15, 98066.5), 1.0);
    EXPECT_NEAR(unit_conv(0, 3, 21, 1000.0), 62.428, 0.001);
    // dh/dp|T: J/kg/Pa to Btu/lb/psi.
    EXPECT_NEAR(unit_conv(0, 3, 74, 1.0), 2.9642, 1e-4);
    // A compound unit is converted by dividing the numerator's factor by the denominator's, here
    // energy per mass over pressure.
    EXPECT_DOUBLE_EQ(unit_conv(0, 3, 74, 1.0), 0.00042992252354377393 / 0.0001450376807894691);
}

TEST(ConvsiUnitConv, SameSystemReturnsArgumentForAnyIndex)
{
    for (short s = 0; s < 4; ++s) {
        EXPECT_EQ(unit_conv(s, s, 16, 123.456), 123.456);
        EXPECT_EQ(unit_conv(s, s, 500, 7.0), 7.0);
        EXPECT_EQ(unit_conv(s, s, -3, 7.0), 7.0);
    }
    // Equal systems return the argument before any range test, so even system 9, which does not
    // exist, passes.
    EXPECT_EQ(unit_conv(9, 9, 15, 2.5), 2.5);
}

TEST(ConvsiUnitConv, DimensionlessUnchangedAndBadArgumentsGiveZero)
{
    for (short a = 0; a < 4; ++a)
        for (short b = 0; b < 4; ++b) {
            EXPECT_EQ(unit_conv(a, b, 87, 0.97), 0.97);
            EXPECT_EQ(unit_conv(a, b, 105, 2.0), 2.0);
        }
    // Zero is the only sign of failure here and can also be a valid result, as for 273.15 K in
    // Celsius. unit_convert reports a status instead.
    EXPECT_EQ(unit_conv(0, 4, 15, 1.0), 0.0);
    EXPECT_EQ(unit_conv(-1, 0, 15, 1.0), 0.0);
    EXPECT_EQ(unit_conv(0, 1, 107, 1.0), 0.0);
    EXPECT_EQ(unit_conv(0, 1, -1, 1.0), 0.0);
}

TEST(ConvsiUnitConv, RoundTripThroughEverySystem)
{
    for (short idx = 0; idx < H2O_NPROP; ++idx)
        for (short a = 0; a < 4; ++a)
            for (short b = 0; b < 4; ++b) {
                const double x = 1.2345;
                const double back = unit_conv(b, a, idx, unit_conv(a, b, idx, x));
                // The tolerance is absolute because the temperature offsets, up to about 460,
                // leave rounding errors larger than the value 1.2345 alone would.
                EXPECT_NEAR(back, x, 1e-12) << idx << " " << a << "->" << b;
            }
}

// Here 0 means SI and 1 means reduced, so 0 to 1 divides by the critical value and 1 to 0
// multiplies. Unlike unit_conv, equal arguments give 0 and not the argument.
TEST(ConvsiUnitConvRed, ReferenceValues)
{
    EXPECT_DOUBLE_EQ(unit_conv_red(0, 1, 16, 647.3), 1.0);
    EXPECT_EQ(unit_conv_red(1, 0, 15, 1.0), 22120000.0);
    EXPECT_EQ(unit_conv_red(0, 0, 15, 5.0), 0.0);
    EXPECT_EQ(unit_conv_red(1, 1, 15, 5.0), 0.0);
    // The speed scale is the root of p_c * v_c: 22120000 * 0.00317 = 70120.4, whose root is about
    // 264.8.
    EXPECT_DOUBLE_EQ(unit_conv_red(1, 0, 91, 1.0), std::sqrt(70120.40000000001));
    EXPECT_NEAR(unit_conv_red(0, 1, 91, 264.8), 1.0, 1e-3);
    EXPECT_DOUBLE_EQ(unit_conv_red(0, 1, 21, 1000.0), 1000.0 * 0.00317);
    EXPECT_DOUBLE_EQ(unit_conv_red(1, 0, 28, 1.0), 22120000.0 / 647.3);
    EXPECT_DOUBLE_EQ(unit_conv_red(1, 0, 22, 1.0), 108.32751429012824);
    // Not reduced: viscosity, time, dimensionless.
    EXPECT_EQ(unit_conv_red(1, 0, 100, 3.0), 3.0);
    EXPECT_EQ(unit_conv_red(1, 0, 104, 3.0), 3.0);
    EXPECT_EQ(unit_conv_red(1, 0, 87, 3.0), 3.0);
}

TEST(ConvsiUnitConvert, ArgumentTestsInOrder)
{
    short status = -9;
    // Systems and index are both out of range, and the index error is reported, so the index is
    // tested first. Equal systems are no shortcut here.
    EXPECT_EQ(unit_convert(7, 7, 107, 1.0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_EQ(unit_convert(0, 4, 5, 1.0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_UNITS);
    EXPECT_DOUBLE_EQ(unit_convert(0, 1, 5, 2000.0, &status), 2.0);
    EXPECT_EQ(status, H2O_OK);
}

TEST(ConvsiUnitConvertAll, TouchesOnlyFlaggedIndicesInPlace)
{
    h2ostruct rec;
    // Each entry gets its own value, so a conversion applied to the wrong index is noticed. Source
    // and destination are the same record in the first call.
    for (int k = 0; k < H2O_NPROP; ++k) rec.prop[k] = 1000.0 + k;
    computestruct cs{};
    cs.computed[15] = 1;
    cs.computed[19] = 1;
    short status = -1;
    unit_convert_all(0, 1, &rec, &rec, &cs, &status);
    EXPECT_EQ(status, H2O_OK);
    EXPECT_DOUBLE_EQ(rec.prop[15], 1015.0 * 1e-5);
    EXPECT_DOUBLE_EQ(rec.prop[19], 1019.0 * 0.001);
    for (int k = 0; k < H2O_NPROP; ++k)
        if (k != 15 && k != 19) {
            EXPECT_EQ(rec.prop[k], 1000.0 + k);
        }

    h2ostruct dst;
    // The value -5 marks untouched entries: a bad system must set the status and write nothing.
    for (double& v : dst.prop) v = -5.0;
    unit_convert_all(0, 4, &rec, &dst, &cs, &status);
    EXPECT_EQ(status, H2O_ERR_UNITS);
    for (double v : dst.prop) EXPECT_EQ(v, -5.0);
}

TEST(ConvsiRedToSi, MarksStopConversion)
{
    computestruct cs{};
    cs.computed[15] = cs.computed[16] = cs.computed[105] = 1;
    h2ostruct red{}, si;
    // 42 marks entries that the conversion leaves alone.
    for (double& v : si.prop) v = 42.0;
    red.prop[15] = 0.5;
    red.prop[16] = 1.0;
    red.prop[105] = 2.0;
    red.prop[106] = 0.0;
    h2o_red_to_si(&si, &red, &cs);
    EXPECT_EQ(si.prop[15], 11060000.0);
    EXPECT_EQ(si.prop[16], 647.3);
    EXPECT_EQ(si.prop[105], 2.0);
    EXPECT_EQ(si.prop[106], 42.0); // not flagged, not touched

    for (double& v : si.prop) v = 42.0;
    // A -1 in entry 106 ends the conversion early: entries 105 and 106 are passed on, while the
    // flagged pressure in 15 stays at 42.
    red.prop[106] = -1.0;
    h2o_red_to_si(&si, &red, &cs);
    EXPECT_EQ(si.prop[105], 2.0);
    EXPECT_EQ(si.prop[106], -1.0);
    EXPECT_EQ(si.prop[15], 42.0);

    for (double& v : si.prop) v = 42.0;
    red.prop[106] = 0.0;
    // A -1 in entry 105 also stops the conversion and sets both marks to -1, although entry 106 of
    // the source is 0.
    red.prop[105] = -1.0;
    h2o_red_to_si(&si, &red, &cs);
    EXPECT_EQ(si.prop[105], -1.0);
    EXPECT_EQ(si.prop[106], -1.0);
    EXPECT_EQ(si.prop[16], 42.0);
}

// An absolute temperature carries an offset, which has no meaning inside a quotient. UNIT_TEMP may
// therefore stand only in the numerator of entries 1 and 16, and a new property that breaks this
// fails here.
TEST(ConvsiDimensions, TemperaturesAbsoluteOnlyAtOneAndSixteen)
{
    for (int idx = 0; idx < H2O_NPROP; ++idx)
        for (int k = 0; k < 5; ++k) {
            if (units[idx].num[k] == UNIT_TEMP) {
                EXPECT_TRUE(idx == 1 || idx == 16) << idx;
            }
            EXPECT_NE(units[idx].den[k], UNIT_TEMP) << idx;
        }
}

} // namespace
