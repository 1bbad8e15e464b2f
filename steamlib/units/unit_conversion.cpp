// Unit systems: the dimension of every property, the conversion factors of each
// kind of unit between the four systems and to the reduced units of IFC-67, and
// the functions that convert single values and whole records.
#include <array>
#include <cmath>
#include <initializer_list>

#include "units/units.h"

namespace {

// One dimension shared by several properties. num and den hold unit kinds; a kind listed twice
// counts as its square, so TD, TD in den divides by the temperature factor twice.
struct DimGroup {
    std::initializer_list<int> indices;
    std::initializer_list<unsigned char> num;
    std::initializer_list<unsigned char> den;
};

// TA and TD convert by the same factor, but unit_conv adds an offset only for TA. A property that
// is a difference or a slope must use TD, or its converted value is shifted by the zero point of
// the scale.
constexpr unsigned char L = UNIT_LENGTH, M = UNIT_MASS, TA = UNIT_TEMP, TD = UNIT_TEMP_DIFF,
                        SE = UNIT_SPEC_ENERGY, SV = UNIT_SPEC_VOLUME, P = UNIT_PRESSURE,
                        W = UNIT_POWER, SP = UNIT_SPEED, DV = UNIT_DYN_VISCOSITY, TI = UNIT_TIME;

// The dimension of each property index: numerator kinds over denominator kinds.
constexpr std::array<h2o_unit_dims, H2O_NPROP> build_units()
{
    // The order of kinds within a group is the order in which the factors are applied. Swapping
    // TD, P for P, TD gives the same product in exact arithmetic but may change the last bits of a
    // result.
    const DimGroup groups[] = {
        {{0, 15}, {P}, {}},
        {{1, 16}, {TA}, {}},
        {{2, 3, 21}, {}, {SV}},
        {{4, 5, 8, 9, 12, 17, 18, 19, 23}, {SE}, {}},
        {{6, 7, 13, 22, 79, 80, 81, 85, 86}, {SE}, {TD}},
        {{10, 11, 20}, {SV}, {}},
        {{14, 28, 29, 30}, {P}, {TD}},
        {{24}, {M}, {M}},
        {{25, 26, 27}, {P}, {SV}},
        {{31, 33}, {TD, P}, {SE}},
        {{32}, {P, TD}, {SE}},
        {{34, 35, 36}, {P}, {SE}},
        {{37, 38, 39}, {SV}, {P}},
        {{40, 41, 42}, {SV}, {TD}},
        {{43, 44, 45}, {TD, SV}, {SE}},
        {{46, 47, 48}, {SV}, {SE}},
        {{49, 50, 51, 93, 94}, {TD}, {P}},
        {{52, 53, 54}, {TD}, {SV}},
        {{55, 56, 57}, {TD, TD}, {SE}},
        {{58, 59, 60}, {TD}, {SE}},
        {{61, 62, 63}, {SE}, {TD, P}},
        {{64, 65, 66}, {SE}, {TD, SV}},
        {{67, 68, 69}, {SE}, {TD, TD}},
        {{70, 71, 72, 89, 90}, {}, {TD}},
        {{73, 74, 75, 92}, {SE}, {P}},
        {{76, 77, 78}, {SE}, {SV}},
        {{82, 83, 84}, {TD}, {}},
        {{87, 95, 98, 99, 103, 105, 106}, {}, {}},
        {{88}, {}, {P}},
        {{91}, {SP}, {}},
        {{96}, {P, L}, {}},
        {{97}, {L}, {}},
        {{100}, {DV}, {}},
        {{101}, {DV, SV}, {}},
        {{102}, {W}, {TD, L}},
        {{104}, {TI}, {}},
    };
    // Every entry starts as all zeros, so a property index that appears in no group ends up the
    // same as one in the group with empty num and den; nothing reports the omission.
    std::array<h2o_unit_dims, H2O_NPROP> table{};
    for (const DimGroup& g : groups) {
        for (int idx : g.indices) {
            int k = 0;
            for (unsigned char code : g.num) table[idx].num[k++] = code;
            k = 0;
            for (unsigned char code : g.den) table[idx].den[k++] = code;
        }
    }
    return table;
}

// Evaluated during compilation, so an index or a list of codes that runs past its array stops the
// build instead of corrupting memory.
constexpr std::array<h2o_unit_dims, H2O_NPROP> unit_table = build_units();

} // namespace

extern "C" {

// The list is written out by hand. If H2O_NPROP grows, the new indices must be added here as well
// as in build_units, because array entries without an initialiser become zero without an error.
const h2o_unit_dims units[H2O_NPROP] = {
#define U(i) unit_table[i]
    U(0), U(1), U(2), U(3), U(4), U(5), U(6), U(7), U(8), U(9), U(10), U(11), U(12), U(13),
    U(14), U(15), U(16), U(17), U(18), U(19), U(20), U(21), U(22), U(23), U(24), U(25),
    U(26), U(27), U(28), U(29), U(30), U(31), U(32), U(33), U(34), U(35), U(36), U(37),
    U(38), U(39), U(40), U(41), U(42), U(43), U(44), U(45), U(46), U(47), U(48), U(49),
    U(50), U(51), U(52), U(53), U(54), U(55), U(56), U(57), U(58), U(59), U(60), U(61),
    U(62), U(63), U(64), U(65), U(66), U(67), U(68), U(69), U(70), U(71), U(72), U(73),
    U(74), U(75), U(76), U(77), U(78), U(79), U(80), U(81), U(82), U(83), U(84), U(85),
    U(86), U(87), U(88), U(89), U(90), U(91), U(92), U(93), U(94), U(95), U(96), U(97),
    U(98), U(99), U(100), U(101), U(102), U(103), U(104), U(105), U(106),
#undef U
};

// Conversion matrices [from][to] between SI, SI engineering, technical and
// British units. Kinds that differ only in the British system share the SI unit
// in the first three systems.
#define BRITISH_ONLY(to_brit, from_brit)                                                 \
    {                                                                                    \
        {1.0, 1.0, 1.0, to_brit}, {1.0, 1.0, 1.0, to_brit}, {1.0, 1.0, 1.0, to_brit},    \
        {from_brit, from_brit, from_brit, 1.0}                                           \
    }

// A value in system from, multiplied by [from][to], gives the value in system to. The two factors
// of a pair are reciprocals: 3.280845599895564 * 0.30479947 is 1 within rounding.
const double mat_length[4][4] = BRITISH_ONLY(3.280845599895564, 0.30479947);
const double mat_speed[4][4] = BRITISH_ONLY(3.280845599895564, 0.30479947);
const double mat_mass[4][4] = BRITISH_ONLY(2.2046227773803357, 0.453592338);
// The scale factor alone, which is the whole conversion for a temperature difference: 10 K becomes
// 10 * 1.8 = 18 British degrees.
const double mat_temp[4][4] = BRITISH_ONLY(1.8, 0.5555555555555556);
const double mat_volume[4][4] = BRITISH_ONLY(35.314850942339504, 0.028316698876423258);
const double mat_area[4][4] = BRITISH_ONLY(10.763947850354082, 0.09290271691228091);
// Follows from the volume and mass factors: 35.314850942339504 / 2.2046227773803357 =
// 16.018545805.
const double mat_spec_volume[4][4] = BRITISH_ONLY(16.01854580505728, 0.06242763932318288);
const double mat_dyn_viscosity[4][4] = BRITISH_ONLY(0.6719678540954543, 1.4881664262736414);
#undef BRITISH_ONLY

// Time has the same unit in all four systems. The table of ones still makes it a kind that
// system_table knows.
const double mat_time[4][4] = {
    {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}};

const double mat_energy[4][4] = {
    {1.0, 0.001, 0.00023888886101852176, 0.0009478169879134378},
    {1000.0, 1.0, 0.23888886101852175, 0.9478169879134377},
    {4186.0470000000005, 4.186047, 1.0, 3.9676064588040827},
    {1055.056, 1.055056, 0.2520411261507575, 1.0},
};

// Equal to mat_energy number for number, because the unit of time is common to the four systems.
const double mat_power[4][4] = {
    {1.0, 0.001, 0.00023888886101852176, 0.0009478169879134378},
    {1000.0, 1.0, 0.23888886101852175, 0.9478169879134377},
    {4186.0470000000005, 4.186047, 1.0, 3.9676064588040827},
    {1055.056, 1.055056, 0.2520411261507575, 1.0},
};

// The British row is the energy factor divided by the mass factor: 1055.056 / 0.453592338 =
// 2326.000489 from British to SI.
const double mat_spec_energy[4][4] = {
    {1.0, 0.001, 0.00023888886101852176, 0.00042992252354377393},
    {1000.0, 1.0, 0.23888886101852175, 0.42992252354377397},
    {4186.0470000000005, 4.186047, 1.0, 1.7996758899128444},
    {2326.0004890117875, 2.3260004890117876, 0.5556556075485506, 1.0},
};

// Agrees with dividing a specific energy by a temperature difference, which is how build_units
// describes such properties: 2326.0004890117875 / 0.5555555555555556 = 4186.80088 from British to
// SI.
const double mat_spec_entropy[4][4] = {
    {1.0, 0.001, 0.00023888886101852176, 0.00023884584641320776},
    {1000.0, 1.0, 0.23888886101852175, 0.23884584641320775},
    {4186.0470000000005, 4.186047, 1.0, 0.9998199388404692},
    {4186.800880221218, 4.1868008802212175, 1.000180093587391, 1.0},
};

const double mat_force[4][4] = {
    {1.0, 1.0, 0.10197162129779283, 0.22480897419440266},
    {1.0, 1.0, 0.10197162129779283, 0.22480897419440266},
    {9.80665, 9.80665, 1.0, 2.2046229267835384},
    {4.448221, 4.448221, 0.45359230726088934, 1.0},
};

const double mat_pressure[4][4] = {
    {1.0, 1e-05, 1.0197162129779282e-05, 0.0001450376807894691},
    {100000.0, 1.0, 1.0197162129779282, 14.50376807894691},
    {98066.5, 0.980665, 1.0, 14.223337723140471},
    {6894.76, 0.0689476, 0.07030698556591701, 1.0},
};

// Added after the factor of mat_temp when an absolute temperature is converted.
const double mat_temp_off[4][4] = {
    {0.0, -273.15, -273.15, -459.66999999999996},
    {273.15, 0.0, 0.0, 32.0},
    {273.15, 0.0, 0.0, 32.0},
    {255.3722222222222, -17.77777777777778, -17.77777777777778, 0.0},
};

// Reduction tables [from][to], 0 = SI, 1 = reduced: [1][0] is the IFC-67
// reference value of the kind, [0][1] its reciprocal.
#define REDUCTION(reference) {{1.0, 1.0 / (reference)}, {(reference), 1.0}}
// A reference of 1.0 leaves the kind unchanged by reduction; reduction_steps then drops the factor
// altogether.
const double mat_r_length[2][2] = REDUCTION(1.0);
const double mat_r_mass[2][2] = REDUCTION(1.0);
// Reduction needs no offset, even for an absolute temperature, since the reduced value is simply
// the kelvin value divided by T_c.
const double mat_r_temp[2][2] = REDUCTION(ifc67::T_c);
const double mat_r_energy[2][2] = REDUCTION(1.0);
const double mat_r_spec_energy[2][2] = REDUCTION(ifc67::pv_c);
const double mat_r_spec_entropy[2][2] = REDUCTION(ifc67::pvT_c);
const double mat_r_spec_volume[2][2] = REDUCTION(ifc67::v_c);
const double mat_r_force[2][2] = REDUCTION(1.0);
const double mat_r_pressure[2][2] = REDUCTION(ifc67::p_c);
const double mat_r_power[2][2] = REDUCTION(1.0);
const double mat_r_volume[2][2] = REDUCTION(1.0);
const double mat_r_area[2][2] = REDUCTION(1.0);
// Holds a square, so it must not be used directly as a factor; reduction_factor takes the root,
// about 264.8 m/s from reduced to SI.
const double mat_r_speed2[2][2] = REDUCTION(ifc67::pv_c); // the square of the reference speed
const double mat_r_dyn_viscosity[2][2] = REDUCTION(1.0);
const double mat_r_time[2][2] = REDUCTION(1.0);
#undef REDUCTION

} // extern "C"

namespace {

// Guards the 4 by 4 tables, which are indexed without any further check.
bool valid_system(short s) { return s >= 0 && s <= 3; }

// Returns the first row of the table, to be indexed as [from][to]. A null result tells unit_conv
// to skip the kind and leave the value as it is.
const double (*system_table(unsigned char code))[4]
{
    switch (code) {
    case UNIT_LENGTH: return mat_length;
    case UNIT_MASS: return mat_mass;
    // Both kinds share the factor; the caller has to add mat_temp_off for UNIT_TEMP.
    case UNIT_TEMP:
    case UNIT_TEMP_DIFF: return mat_temp;
    case UNIT_ENERGY: return mat_energy;
    case UNIT_SPEC_ENERGY: return mat_spec_energy;
    case UNIT_SPEC_ENTROPY: return mat_spec_entropy;
    case UNIT_SPEC_VOLUME: return mat_spec_volume;
    case UNIT_FORCE: return mat_force;
    case UNIT_PRESSURE: return mat_pressure;
    case UNIT_POWER: return mat_power;
    case UNIT_VOLUME: return mat_volume;
    case UNIT_AREA: return mat_area;
    case UNIT_SPEED: return mat_speed;
    case UNIT_DYN_VISCOSITY: return mat_dyn_viscosity;
    case UNIT_TIME: return mat_time;
    default: return nullptr; // unassigned codes convert nothing
    }
}

// Speed is not listed here because reduction_factor deals with it before it asks for a table.
const double (*reduction_table(unsigned char code))[2]
{
    switch (code) {
    case UNIT_LENGTH: return mat_r_length;
    case UNIT_MASS: return mat_r_mass;
    case UNIT_TEMP:
    case UNIT_TEMP_DIFF: return mat_r_temp;
    case UNIT_ENERGY: return mat_r_energy;
    case UNIT_SPEC_ENERGY: return mat_r_spec_energy;
    case UNIT_SPEC_ENTROPY: return mat_r_spec_entropy;
    case UNIT_SPEC_VOLUME: return mat_r_spec_volume;
    case UNIT_FORCE: return mat_r_force;
    case UNIT_PRESSURE: return mat_r_pressure;
    case UNIT_POWER: return mat_r_power;
    case UNIT_VOLUME: return mat_r_volume;
    case UNIT_AREA: return mat_r_area;
    case UNIT_DYN_VISCOSITY: return mat_r_dyn_viscosity;
    case UNIT_TIME: return mat_r_time;
    default: return nullptr;
    }
}

// Factor of one kind for a reduction direction; the speed's reference value is
// the square root of the stored square.
double reduction_factor(unsigned char code, short from, short to)
{
    // The root works in both directions, since the root of the reciprocal square is the reciprocal
    // of the reference speed.
    if (code == UNIT_SPEED) return std::sqrt(mat_r_speed2[from][to]);
    const double(*table)[2] = reduction_table(code);
    return table ? table[from][to] : 1.0;
}

// The factors of one reduction, in the order of the property's dimension: the
// numerator kinds multiply, the denominator kinds divide. A factor of exactly 1
// changes no value and is left out.
struct ReductionSteps {
    // The counts say how much of each array is in use. With both at zero, as for a dimensionless
    // property, apply returns the value unchanged.
    int multiplications = 0;
    int divisions = 0;
    double factor[5] = {};
    double divisor[5] = {};

    double apply(double value) const
    {
        // Most kinds reduce by one reference value.
        if (multiplications == 1 && divisions == 0) return value * factor[0];
        // Multiplications come first and divisions follow one by one. Merging them into a single
        // precomputed factor could change the rounding of the results.
        for (int k = 0; k < multiplications; ++k) value *= factor[k];
        for (int k = 0; k < divisions; ++k) value /= divisor[k];
        return value;
    }
};

using ReductionTable = std::array<std::array<ReductionSteps, H2O_NPROP>, 2>;

// [from][index], from 0 = SI to reduced, 1 = reduced to SI; built on first use.
const ReductionTable& reduction_steps()
{
    // The language runs this initialiser once, even if several threads arrive together; afterwards
    // the table is only read and can be shared between threads.
    static const ReductionTable table = [] {
        ReductionTable t{};
        for (short from = 0; from <= 1; ++from) {
            const short to = static_cast<short>(1 - from);
            for (int idx = 0; idx < H2O_NPROP; ++idx) {
                ReductionSteps& steps = t[from][idx];
                // The codes end at UNIT_END or, when the array is full, at its last place.
                for (unsigned char code : units[idx].num) {
                    if (code == UNIT_END) break;
                    const double f = reduction_factor(code, from, to);
                    // For index 6, specific energy over temperature difference, the direction to
                    // SI stores factor 70120.4 and divisor 647.3, so a reduced 1.0 becomes about
                    // 108.3275 J/(kg K).
                    if (f != 1.0) steps.factor[steps.multiplications++] = f;
                }
                for (unsigned char code : units[idx].den) {
                    if (code == UNIT_END) break;
                    const double f = reduction_factor(code, from, to);
                    // In the direction from SI the divisor is itself a reciprocal, so dividing by
                    // it multiplies by the reference value.
                    if (f != 1.0) steps.divisor[steps.divisions++] = f;
                }
            }
        }
        return t;
    }();
    return table;
}

} // namespace

namespace ifc67 {

// Neither this function nor si_to_reduced checks idx; the caller must pass a value from 0 to
// H2O_NPROP - 1.
double reduced_to_si(int idx, double value) { return reduction_steps()[1][idx].apply(value); }
double si_to_reduced(int idx, double value) { return reduction_steps()[0][idx].apply(value); }

} // namespace ifc67

extern "C" {

double unit_conv(short from, short to, short idx, double value)
{
    // Comes before the checks, so equal systems return the value even when the system or the index
    // is invalid. Other invalid arguments give 0.0, which cannot be told from a converted zero;
    // unit_convert reports them through its status.
    if (from == to) return value;
    if (!valid_system(from) || !valid_system(to)) return 0.0;
    // The negated index asks for a temperature difference: factor without offset. It has to be
    // tested before the range check, which refuses negative indices.
    if (idx == -H2O_T) return value * mat_temp[from][to];
    if (idx < 0 || idx >= H2O_NPROP) return 0.0;

    const h2o_unit_dims& dims = units[idx];
    for (unsigned char code : dims.num) {
        if (code == UNIT_END) break;
        const double(*table)[4] = system_table(code);
        if (!table) continue;
        value *= table[from][to];
        // The offset is in units of the target system, so it must follow the factor. From SI to
        // British, 300 K gives 300 * 1.8 - 459.67 = 80.33.
        if (code == UNIT_TEMP) value += mat_temp_off[from][to];
    }
    for (unsigned char code : dims.den) {
        if (code == UNIT_END) break;
        const double(*table)[4] = system_table(code);
        if (!table) continue;
        // A kind in the denominator divides by its own factor. A density of 1000 kg/m^3 has only
        // specific volume there, and becomes 1000 / 16.01854580505728 = 62.43 in British units.
        value /= table[from][to];
        if (code == UNIT_TEMP) value += mat_temp_off[from][to];
    }
    return value;
}

double unit_conv_red(short from, short to, short idx, double value)
{
    // Here 0 means SI and 1 means reduced, unlike unit_conv, where 1 is the SI engineering system.
    // Equal codes give 0.0 rather than the value itself.
    if (!((from == 0 && to == 1) || (from == 1 && to == 0))) return 0.0;
    if (idx < 0 || idx >= H2O_NPROP) return 0.0;
    return reduction_steps()[from][idx].apply(value);
}

double unit_convert(short from, short to, short idx, double value, short* status)
{
    short own_status;
    status = ifc67::status_word(status, own_status);
    // The index is tested first, so a call with a bad index and a bad system reports
    // H2O_ERR_INDEX. A negative index is refused too, so the temperature-difference form of
    // unit_conv is not available here.
    if (idx < 0 || idx >= H2O_NPROP) {
        *status = H2O_ERR_INDEX;
        return 0.0;
    }
    if (!valid_system(from) || !valid_system(to)) {
        *status = H2O_ERR_UNITS;
        return 0.0;
    }
    *status = H2O_OK;
    return unit_conv(from, to, idx, value);
}

// Converts only the entries flagged in cs->computed; the rest of dst keeps what it held. Each
// entry is read before the same entry is written, so src and dst may be the same record. On
// failure dst is not touched.
void unit_convert_all(short from, short to, const h2ostruct* src, h2ostruct* dst,
                      const computestruct* cs, short* status)
{
    short own_status;
    status = ifc67::status_word(status, own_status);
    if (!valid_system(from) || !valid_system(to)) {
        *status = H2O_ERR_UNITS;
        return;
    }
    if (src == nullptr || dst == nullptr || cs == nullptr) {
        *status = H2O_ERR_INDEX;
        return;
    }
    if (from == to) // unit_conv hands every value back as it is
        ifc67::for_each_flag(cs->computed, 0, H2O_NPROP - 1, [&](int k) { dst->prop[k] = src->prop[k]; });
    else
        ifc67::for_each_flag(cs->computed, 0, H2O_NPROP - 1, [&](int k) {
            // Systems and index are already known to be valid here, so none of unit_conv's 0.0
            // answers for bad arguments can reach dst.
            dst->prop[k] = unit_conv(from, to, static_cast<short>(k), src->prop[k]);
        });
    *status = H2O_OK;
}

// The three pointers are used without a null check, so all must point to records.
void h2o_red_to_si(h2ostruct* dst, const h2ostruct* src, const computestruct* cs)
{
    // A -1.0 in either entry marks the whole source as unusable. Only the region and a convergence
    // mark of -1.0 are then passed on, and the other entries of dst keep their old contents, so a
    // caller must look at H2O_CONV before using them.
    if (src->prop[H2O_CONV] == -1.0 || src->prop[H2O_REG] == -1.0) {
        dst->prop[H2O_REG] = src->prop[H2O_REG];
        dst->prop[H2O_CONV] = -1.0;
        return;
    }
    ifc67::for_each_flag(cs->computed, 0, H2O_NPROP - 1,
                         [&](int k) { dst->prop[k] = ifc67::reduced_to_si(k, src->prop[k]); });
}

} // extern "C"
