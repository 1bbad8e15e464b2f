// Library initialisation: the global record, the evaluation context of each
// thread with the accessors of its flags and stores, the machine constants and
// the handler that absorbs errors of the mathematical library.
#include <cmath>

#include "units/units.h"

namespace ifc67 {

constinit thread_local EvaluationContext thread_context;

} // namespace ifc67

extern "C" {

h2ostruct h2o;

signed char* h2o_thread_ifc_return(void) { return &ifc_return; }
signed char* h2o_thread_ifc_region(void) { return &ifc_region; }
signed char* h2o_thread_ifc_print_ascii(void) { return &ifc_print_ascii; }
signed char* h2o_thread_ifc_use_computed(void) { return &ifc_use_computed; }
signed char* h2o_thread_ifc_fast_iterate(void) { return &ifc_fast_iterate; }
h2o_canon_store_t* h2o_thread_canon_store(void) { return &h2o_canon_store; }
h2o_cander_store_t* h2o_thread_cander_store(void) { return &h2o_cander_store; }

short num_basis = 0;
double num_maxexpon = 0.0, num_minexpon = 0.0, num_mach_eps = 0.0, num_epsquad = 0.0,
       num_epsroot = 0.0, num_posmax = 0.0, num_posmin = 0.0, num_maxroot = 0.0,
       num_pi = 0.0, num_exp_1 = 0.0, num_negmax = 0.0, num_negmin = 0.0;

int numbas(void) { return 2; }

double nummach(void)
{
    // volatile keeps b rounded to double before each comparison.
    volatile double a = 1.0;
    volatile double b = 2.0;
    while (1.0 < b) {
        a = a * 0.5;
        b = 1.0 + a;
    }
    return 2.0 * a;
}

void numini(void)
{
    num_basis = static_cast<short>(numbas());
    num_maxexpon = 1024.0;
    num_minexpon = -1021.0;
    num_mach_eps = nummach();
    num_epsquad = num_mach_eps * num_mach_eps;
    num_epsroot = std::sqrt(num_mach_eps);
    num_posmax = std::pow(static_cast<double>(num_basis), num_maxexpon); // overflows; the default result stands
    num_posmin = std::pow(static_cast<double>(num_basis), num_minexpon);
    num_maxroot = std::sqrt(num_posmax);
    num_pi = 2.0 * std::asin(1.0);
    num_exp_1 = std::exp(1.0);
    num_negmax = -num_posmin;
    num_negmin = -num_posmax;
}

void h2o_init(void) { numini(); }

// Every error of the mathematical library counts as handled: no message, the
// function's default result stands.
int matherr(struct exception *) { return 1; }

} // extern "C"
