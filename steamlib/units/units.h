// Internal header of the lowest layer of the property library: the evaluation
// context of a thread, the slots of the computed-value store and the store
// protocol that every cached function uses, and the helpers that walk the
// request flags of a compute record.
#ifndef VAPLOX_UNITS_H
#define VAPLOX_UNITS_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "h2olib.h"

namespace ifc67 {

// Reference values of the IFC-67 reduction (the critical point as IFC-67
// states it): the units of the reduced unit system.
inline constexpr double T_c = 647.3;               // K
inline constexpr double p_c = 22120000.0;          // Pa
inline constexpr double v_c = 0.00317;             // m^3/kg
inline constexpr double pv_c = 70120.40000000001;  // J/kg, unit of reduced energies
inline constexpr double pvT_c = 108.32751429012824; // J/(kg K), unit of reduced entropies
inline constexpr double R_gas = 461.51;            // J/(kg K)
inline constexpr double I1 = 4.260321147626082;    // R T_c / (p_c v_c)
inline constexpr double inv_T_c = 0.001544878727019929;
inline constexpr double inv_p_c = 4.520795660036166e-08;
inline constexpr double inv_v_c = 315.45741324921136;
inline constexpr double inv_pv_c = 1.42611850474327e-05;
inline constexpr double T_c_over_pv_c = 0.009231265081203187;

// Temperatures and pressures are reduced exactly as the solvers reduce their
// inputs, so that a limit typed by the user lands on the limit itself.
constexpr double reduce_T(double kelvin) { return kelvin * inv_T_c; }
constexpr double reduce_p(double pascal) { return pascal * inv_p_c; }

inline constexpr double celsius_offset = 273.15; // K at 0 C
inline constexpr double T_triple = 273.16;       // K, triple point of water

// A value converted from another unit system may miss a limit by a few units
// in the last place; the domain tests accept such a value as the limit itself.
inline constexpr double limit_tolerance = 1e-12;
constexpr bool at_or_below(double x, double limit) { return x <= limit * (1.0 + limit_tolerance); }
constexpr bool at_or_above(double x, double limit) { return x >= limit * (1.0 - limit_tolerance); }

// Writes a failure code through the status pointer; a failed call answers 0.
inline double fail(short* status, short code)
{
    *status = code;
    return 0.0;
}

// The processor time of the calling thread in seconds: what one computation
// costs, whatever other threads do meanwhile.
inline double thread_cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    constexpr double seconds_per_nanosecond = 1e-9;
    return static_cast<double>(now.tv_sec) + seconds_per_nanosecond * static_cast<double>(now.tv_nsec);
}

// Measures the processor time from its construction, when it is wanted.
class ComputingTime {
public:
    explicit ComputingTime(bool wanted) : start_(wanted ? thread_cpu_seconds() : 0.0) {}
    double seconds() const { return thread_cpu_seconds() - start_; }

private:
    double start_;
};

// Equality of the bit patterns: the key test of the caches that keep a value
// with the arguments it was computed at, so that -0.0 and 0.0 are told apart
// and a NaN argument finds its own value again.
inline bool same_bits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A value of two arguments kept for the arguments it was computed at (compared
// bit for bit) and computed again when either changes, so that the value
// served is always the value of the arguments asked.
template <class Value>
struct ArgumentPairMemo {
    double first = 0.0, second = 0.0;
    bool valid = false;
    Value value{};

    template <class Compute>
    const Value& at(double a, double b, Compute&& compute)
    {
        if (!valid || !same_bits(first, a) || !same_bits(second, b)) {
            value = compute();
            first = a;
            second = b;
            valid = true;
        }
        return value;
    }
};

// The outcome of the last volume search of one of the sub-regions 3 and 4 with
// the inputs that determine it (target, bracket, temperature).
struct VolumeSearchRecord {
    double target = 0.0, x1 = 0.0, x2 = 0.0, theta = 0.0;
    bool valid = false;
    double root = 0.0, x = 0.0, last_chi = 0.0;
    short error = 0;
    bool evaluated = false;

    bool answers(const brentstruct* rec) const
    {
        return valid && same_bits(rec->target, target) && same_bits(rec->x1, x1) &&
               same_bits(rec->x2, x2) && same_bits(rec->par[0], theta);
    }
};

// The records of the formulation layer's power tables and memos. They are plain
// data here, so that the context below can hold them; the formulation layer
// fills and reads them.

// The argument of the last fill of a power table (get_computed_powers). -2.0 is
// no state's value, and a table that was never filled is filled on its first
// use whatever the argument.
struct PowerKey {
    double argument = -2.0;
    bool filled = false;

    bool current(double a) const { return filled && a == argument; }
    void set(double a)
    {
        argument = a;
        filled = true;
    }
};
// The power tables of the canonical functions with the key of each: a table
// serves every function at its argument and is filled again when the argument
// changes, so no value depends on what ran before.
struct PowerTables {
    double beta[9] = {};
    double theta[26] = {};
    double thetam1[9] = {}; // theta - 1
    double y[5] = {};       // Y(theta) of sub-region 1
    double x[55] = {};      // X(theta) of sub-region 2
    double psiy[33] = {};   // y(theta) of sub-region 4
    double chi[13] = {};
    PowerKey beta_key, chi_key, theta_key; // theta_key keys theta and thetam1
    PowerKey y_key, x_key, psiy_key;
    // Sub-region 1 reads no table: its fill waits here until a reader comes.
    struct {
        double beta = 0.0, theta = 0.0;
        bool set = false;
    } water_pending;
};

// Values that the canonical functions of one state share: the function and all
// its derivatives need the same auxiliaries, logarithms and powers of their
// arguments. Each value is kept for the arguments it was computed at and
// computed again, by the same expression, when an argument changes.
template <int N>
class ArgumentMemo {
public:
    // Brings the memo to the arguments (x, y); a change drops every value.
    ArgumentMemo& at(double x, double y = 0.0)
    {
        if (!valid_ || !same_bits(x, x_) || !same_bits(y, y_)) {
            x_ = x;
            y_ = y;
            valid_ = true;
            known_ = 0;
        }
        return *this;
    }

    template <class Compute>
    double get(int i, Compute&& compute)
    {
        if (!(known_ & (1u << i))) {
            value_[i] = compute();
            known_ |= 1u << i;
        }
        return value_[i];
    }

private:
    double x_ = 0.0, y_ = 0.0;
    bool valid_ = false;
    unsigned known_ = 0;
    double value_[N] = {};
};

// Sub-region 1: the canonical function and its derivatives at one state.
struct WaterValues {
    double zeta, dbeta, dtheta, dbeta2, dtheta2, dbetatheta;
};

// Sub-region 1: the auxiliary Y, its derivative and theta^-7, from which the
// second derivative takes theta^-8.
struct WaterY {
    double y, dy, inv7;
};

// Sub-region 1: the terms at (beta, theta) that the function and its
// derivatives share: the powers of beta and theta, the logarithm, the
// auxiliaries Y and Z and the one fractional power of Z.
struct WaterTerms {
    double beta, theta; // the powers of theta each stage makes again from theta
    double b2, b3, b4;
    double ln_theta;
    WaterY yv;
    double root_w, z, z_m5; // sqrt(W), Z, Z^(-5/17)
    double d8, d9, d10;     // (a6 - theta)^8, ^9, ^10
    double q, q4;           // (a10 + beta)^-1, ^-4
    double a7_term, a8_term, b_poly, a20_beta;
    double db_poly, da20_beta; // made with the pressure derivative
    double f_bracket; // the A11 entropy bracket F = ((5/12) Z - (a3 - 1) Y) Y' + a4
};

// Sub-region 1: the last pass, its terms with the function and its
// temperature derivative, and whether its pressure derivative and its second
// derivatives have been made.
struct WaterMemo {
    bool valid = false;
    bool volume = false;
    bool second = false;
    WaterTerms terms{};
    WaterValues values{};
};

// Sub-region 2: the pieces of the (beta / beta_L)^10 term, the factor
// (beta / beta_L)^10 and the logarithmic derivatives of beta_L.
struct BoundaryFactor {
    double ratio10;  // (beta / beta_L)^10
    double r1;       // beta_L' / beta_L
    double r2;       // beta_L'' / beta_L
};

// Sub-regions 3 and 4: psi3 has four chi rows, and its functions are taken to
// the second derivative in either variable (three orders).
inline constexpr int psi3_chi_rows = 4;
inline constexpr int psi_orders = 3;

// The terms of psi3 that depend on theta alone, for each order of the theta
// derivative. A chi search runs at one temperature, so they are kept for the
// temperature of the last evaluation, each order filled when first asked for.
struct ThetaTerms {
    double c4 = 0.0; // theta-derivative of (theta-1) theta^-23
    double c6 = 0.0; // theta-derivative of sum C6nu theta^-(nu+2)
    double c5 = 0.0; // C50 times the theta-derivative of theta ln theta
    double c7 = 0.0; // theta-derivative of sum C7nu (theta-1)^(nu+1)
};

struct ThetaCache {
    double theta = 0.0;
    bool valid = false;
    bool filled[psi_orders] = {};
    ThetaTerms terms[psi_orders] = {};
    bool has_log = false;
    double ln_theta = 0.0;
};

// The parts of psi3 and psi_d that depend on chi alone, kept for the chi of the
// last evaluation: the derivatives of one state share them (psi and its theta
// derivative need the same chi rows, and so do dpsi/dchi and the mixed one).
// The rows of one order are kept in two groups, row 0 (with ln chi at order 0)
// and rows 1 to 3, since the theta derivatives need only the second.
struct ChiCache {
    double chi = 0.0;
    bool valid = false;
    double inv_chi = 0.0;
    unsigned known = 0; // the groups of rows and parts that hold their value at chi
    double rows[psi_orders][psi3_chi_rows] = {};
    double d_parts[psi_orders][3] = {};
};

inline constexpr int derive_text_size = 32; // the texts of derive_txt and derive_unit_txt

// Everything a computation changes lives in the context of the thread that
// runs it, so that threads computing at once never see each other's
// intermediates. It is constant-initialised: a new thread's context is ready
// (flags 0, stores empty) without any call, and reaching it costs one
// thread-local address.
struct EvaluationContext {
    // The flags of the interface, named ifc_... there.
    signed char return_flag = 0;
    signed char region = 0;
    signed char print_ascii = 0;
    signed char use_computed = 0;
    signed char fast_iterate = 0;
    h2o_canon_store_t canon_store = {};
    h2o_cander_store_t cander_store = {};

    // Formulation: the last volume search of sub-region 3 ([0]) and of 4 ([1]).
    VolumeSearchRecord volume_search[2] = {};
    // The last Newton steps on the volume of each (root 0 where none settled).
    VolumeSearchRecord volume_steps[2] = {};
    // Transport: viscosity and conductivity of the (rhor, theta) asked for last;
    // the property evaluation asks for each several times at one state.
    ArgumentPairMemo<double> viscosity = {};
    ArgumentPairMemo<double> conductivity = {};
    // Entry: the outcome of the last calculation (h2o_outcome, and the status
    // of h2o_func); the state prprty and derive solved last (reduced p, T, v,
    // X, region), and the texts derive_txt and derive_unit_txt hand out.
    signed char last_outcome = H2O_OUTCOME_NONE;
    double saved_state[5] = {};
    char derive_name[derive_text_size] = {};
    char derive_unit[derive_text_size] = {};

    // Formulation: the power tables of the canonical functions and the memos
    // of their shared values, each keyed by its arguments.
    PowerTables power_tables = {};
    WaterMemo water_memo = {};
    ArgumentMemo<1> steam_ln_beta = {};
    ArgumentMemo<1> steam_ln_theta = {};
    ArgumentPairMemo<BoundaryFactor> boundary_memo = {};
    ThetaCache theta_cache = {};
    ChiCache chi_cache = {};
};

extern constinit thread_local EvaluationContext thread_context;

// Where a caller passes no status word, the status of the call goes to a word
// of the call's own, so that a caller who reads none may pass none.
inline short* status_word(short* status, short& own) { return status ? status : &own; }

// The thread's context. Under the dynamic model (H2O_DYNAMIC_TLS: the objects of
// the shared library and h2o_pic) a look-up is a call into the loader, which the
// compiler would repeat at every use rather than keep its result; the empty asm
// makes the address an ordinary value, so that a function that holds the
// reference looks the context up once. Under the initial-exec model every use
// is an offset in the thread's block and needs no such help.
inline EvaluationContext& context()
{
    EvaluationContext* c = &thread_context;
#ifdef H2O_DYNAMIC_TLS
    asm("" : "+r"(c));
#endif
    return *c;
}

} // namespace ifc67

// Inside the library the public names reach the context directly instead of
// through the exported accessors.
#undef ifc_return
#undef ifc_region
#undef ifc_print_ascii
#undef ifc_use_computed
#undef ifc_fast_iterate
#undef h2o_canon_store
#undef h2o_cander_store
#define ifc_return (::ifc67::context().return_flag)
#define ifc_region (::ifc67::context().region)
#define ifc_print_ascii (::ifc67::context().print_ascii)
#define ifc_use_computed (::ifc67::context().use_computed)
#define ifc_fast_iterate (::ifc67::context().fast_iterate)
#define h2o_canon_store (::ifc67::context().canon_store)
#define h2o_cander_store (::ifc67::context().cander_store)

namespace ifc67 {

// Slots of store 0 (canonical functions) and store 1 (their inverses).
enum CanonSlot : short {
    SLOT_ZETA_A = 0, SLOT_ZETA_B = 1, SLOT_PSI_D = 2,
    SLOT_DZETA_A_DBETA = 3, SLOT_DZETA_A_DTHETA = 4,
    SLOT_DZETA_B_DBETA = 5, SLOT_DZETA_B_DTHETA = 6,
    SLOT_DPSI_D_DCHI = 7, SLOT_DPSI_D_DTHETA = 8,
    SLOT_D2ZETA_A_DBETA2 = 9, SLOT_D2ZETA_A_DTHETA2 = 10, SLOT_D2ZETA_A_DBETATHETA = 11,
    SLOT_D2ZETA_B_DBETA2 = 12, SLOT_D2ZETA_B_DTHETA2 = 13, SLOT_D2ZETA_B_DBETATHETA = 14,
    SLOT_D2PSI_D_DCHI2 = 15, SLOT_D2PSI_D_DTHETA2 = 16, SLOT_D2PSI_D_DCHITHETA = 17,
    SLOT_BETA_K = 18, SLOT_DBETA_K_DTHETA = 19, SLOT_THETA_K = 21,
    SLOT_PSI3_C = 22, SLOT_DPSI3_C_DCHI = 23, SLOT_DPSI3_C_DTHETA = 24,
    SLOT_D2PSI3_C_DCHI2 = 25, SLOT_D2PSI3_C_DTHETA2 = 26, SLOT_D2PSI3_C_DCHITHETA = 27,
    SLOT_PSI4_C = 28, SLOT_DPSI4_C_DCHI = 29, SLOT_DPSI4_C_DTHETA = 30,
    SLOT_D2PSI4_C_DCHI2 = 31, SLOT_D2PSI4_C_DTHETA2 = 32, SLOT_D2PSI4_C_DCHITHETA = 33
};
enum CanderSlot : short { SLOT_BETA_1 = 0, SLOT_BETA_2 = 1, SLOT_CHI_3 = 2, SLOT_CHI_4 = 3 };

// A value of property idx in reduced units, in SI: what h2o_red_to_si writes
// for a computed value.
double reduced_to_si(int idx, double value);
// A value of property idx in SI, in reduced units, as unit_conv_red(0, 1, ...)
// gives it, for an index already known to be one of the record's.
double si_to_reduced(int idx, double value);

// The eight flags from k on, as one word (flag k in its lowest byte on a
// little-endian machine).
inline std::uint64_t flag_word(const char* flags, int k)
{
    std::uint64_t word;
    std::memcpy(&word, flags + k, sizeof word);
    return word;
}

// Calls f(i) for every i from first to last whose flag is set, in ascending
// order. Requests set few flags, so eight of them are tested at a time, and a
// block of four such words without a flag is passed over by one test; f must
// not change the flags of the range.
template <class F>
inline void for_each_flag(const char* flags, int first, int last, F&& f)
{
    constexpr int word_flags = sizeof(std::uint64_t);
    constexpr int block_flags = 4 * word_flags;
    int i = first;
    if constexpr (std::endian::native == std::endian::little) {
        auto visit = [&](std::uint64_t word, int base) {
            while (word != 0) {
                const int byte = std::countr_zero(word) / 8;
                f(base + byte);
                word &= ~(std::uint64_t{0xFF} << (8 * byte));
            }
        };
        auto word_at = [&](int k) { return flag_word(flags, k); };
        for (; last - i >= block_flags - 1; i += block_flags) {
            const std::uint64_t w0 = word_at(i), w1 = word_at(i + word_flags),
                                w2 = word_at(i + 2 * word_flags), w3 = word_at(i + 3 * word_flags);
            if ((w0 | w1 | w2 | w3) == 0) continue;
            visit(w0, i);
            visit(w1, i + word_flags);
            visit(w2, i + 2 * word_flags);
            visit(w3, i + 3 * word_flags);
        }
        for (; last - i >= word_flags - 1; i += word_flags) visit(word_at(i), i);
        // The last few flags of a range of a word or more: the word that ends
        // at last, without the flags already visited.
        const int rest = last - i + 1;
        if (rest > 0 && last - first >= word_flags - 1) {
            visit(word_at(last - (word_flags - 1)) >> (8 * (word_flags - rest)), i);
            return;
        }
    }
    for (; i <= last; ++i)
        if (flags[i]) f(i);
}

// Whether any flag of a record's flags is set: every word of them or'ed.
inline bool any_flag(const char (&flags)[H2O_NPROP])
{
    constexpr int word_flags = sizeof(std::uint64_t);
    static_assert(H2O_NPROP >= word_flags);
    auto word_at = [&](int k) { return flag_word(flags, k); };
    std::uint64_t any = word_at(H2O_NPROP - word_flags);
    for (int k = 0; k + word_flags <= H2O_NPROP; k += word_flags) any |= word_at(k);
    return any != 0;
}

// Sets every entry of a short array to zero. The entries are stored a vector
// at a time: the string instruction a compiler may pick for clearing a block
// this short costs more to start than the stores themselves.
template <class T, std::size_t N>
inline void clear_entries(T (&entries)[N])
{
#pragma GCC unroll 128
    for (T& e : entries) e = T{};
}

// A property record with every entry 0.0, as h2ostruct{} gives it.
inline h2ostruct empty_record()
{
    h2ostruct rec;
    clear_entries(rec.prop);
    return rec;
}

// Empties both computed-value stores, as delete_all_computed(0) and (1) do.
inline void clear_computed_stores()
{
    EvaluationContext& c = context();
    clear_entries(c.canon_store.filled);
    clear_entries(c.canon_store.value);
    clear_entries(c.cander_store.filled);
    clear_entries(c.cander_store.value);
}

// The store protocol: serve the slot while reading is enabled and the slot is
// filled; otherwise compute, store (whatever the flag) and return.
// A caller that holds the thread's context hands it over, so that the function
// and the protocol share one look-up of it.
template <class Compute>
inline double memo_canon(EvaluationContext& c, short slot, Compute&& compute)
{
    if (c.use_computed == 1 && c.canon_store.filled[slot]) return c.canon_store.value[slot];
    const double value = compute();
    c.canon_store.filled[slot] = 1;
    c.canon_store.value[slot] = value;
    return value;
}

template <class Compute>
inline double memo_canon(short slot, Compute&& compute)
{
    return memo_canon(context(), slot, compute);
}

// Inverse functions also report a converged search when they answer from the store.
template <class Compute>
inline double memo_cander(short slot, Compute&& compute)
{
    EvaluationContext& c = context();
    if (c.use_computed == 1 && c.cander_store.filled[slot]) {
        c.return_flag = 0;
        return c.cander_store.value[slot];
    }
    const double value = compute();
    c.cander_store.filled[slot] = 1;
    c.cander_store.value[slot] = value;
    return value;
}

} // namespace ifc67

#endif
