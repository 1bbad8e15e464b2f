/* A C99 caller of the library: initialisation, records, conversion and the
   saturation line, through the public header only. */
#include <math.h>
#include <stdio.h>

#include "h2olib.h"

static int failures = 0;

static void expect_near(const char *what, double got, double want, double rel)
{
    if (!(fabs(got - want) <= rel * fabs(want))) {
        printf("FAIL %s: got %.17g, want %.17g\n", what, got, want);
        ++failures;
    }
}

int main(void)
{
    h2ostruct rec;
    computestruct cs;
    char answer = 1;
    short status = -1;

    h2o_init();
    expect_near("machine epsilon", num_mach_eps, 2.220446049250313e-16, 1e-15);

    h2o_struct_init(&rec);
    init_computeprop(&cs);
    comp_struct_init(&cs);
    setcompute(&cs, H2O_P);
    askcomputed(&answer, &cs, H2O_P);
    if (answer != 0 || cs.compute[H2O_P] != 1) {
        printf("FAIL record utilities\n");
        ++failures;
    }

    expect_near("Pa to bar", unit_convert(UNITS_SI, UNITS_SI_ENG, H2O_P, 100000.0, &status), 1.0, 1e-15);
    expect_near("C to F", unit_conv(UNITS_SI_ENG, UNITS_BRIT, H2O_T, 100.0), 212.0, 1e-14);
    expect_near("reduced p", unit_conv_red(1, 0, H2O_P, 1.0), 22120000.0, 1e-15);

    expect_near("K function at the triple point", beta_k(0.42199907307276385) * 22120000.0, 611.244, 1e-5);
    expect_near("K function at 100 C", beta_k(373.15 / 647.3) * 22120000.0, 101325.26, 1e-6);
    expect_near("K function at 350 C", beta_k(623.15 / 647.3), 0.74751917, 1e-7);
    expect_near("L line at 590 C", beta_l(863.15 / 647.3), 100e6 / 22120000.0, 1e-14);

    if (failures == 0) printf("C interface: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
