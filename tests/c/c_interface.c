/* A C99 caller of the library: initialisation, records, conversion and the
   saturation line, through the public header only. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "h2olib.h"

/* Runs the library through its C header from start to end and prints a FAIL line for a check that
   misses. Misses are counted here instead of stopping the run, and main turns the count into the
   exit status at the end. h2o_init comes before the other library calls. The checks then go from
   the records to unit conversion, the boundary lines, the sub-region functions and the transport
   properties, and end with h2o_func and its outcome text. Numeric checks pass through expect_near,
   while the record and message checks add to the count themselves. */
static int failures = 0;

static void expect_near(const char *what, double got, double want, double rel)
{
    /* The negated <= makes a NaN count as a failure, because a comparison with NaN is false; a
       plain > would let it pass. The bound scales with want, so rel 0.0 demands an exact match,
       and a want of 0 would do so whatever rel is. */
    if (!(fabs(got - want) <= rel * fabs(want))) {
        printf("FAIL %s: got %.17g, want %.17g\n", what, got, want);
        ++failures;
    }
}

int main(void)
{
    h2ostruct rec;
    computestruct cs;
    /* Starts at 1 so that an askcomputed that leaves it untouched fails the check for 0. */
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

    /* Unit conversions of the published edge cases. */
    expect_near("Pa to bar", unit_convert(UNITS_SI, UNITS_SI_ENG, H2O_P, 100000.0, &status), 1.0, 1e-15);
    expect_near("Pa to at", unit_conv(0, 2, H2O_P, 98066.5), 1.0, 1e-15);
    /* 273.15 K is 0 C, and a relative bound around 0 allows no rounding at all. Adding 1 to both
       sides turns it into an absolute bound of 1e-13. */
    expect_near("K to C", unit_conv(0, 1, H2O_T, 273.15) + 1.0, 1.0, 1e-13);
    expect_near("C to F", unit_conv(UNITS_SI_ENG, UNITS_BRIT, H2O_T, 100.0), 212.0, 1e-14);
    expect_near("F to K", unit_conv(3, 0, H2O_T, 32.0), 273.15, 1e-14);
    /* The negative index converts a difference, so only the scale applies: 1 K gives 1.8 F. As a
       temperature, 1 K would be 1.8 - 459.67 = -457.87 F. */
    expect_near("K difference to F", unit_conv(0, 3, -16, 1.0), 1.8, 1e-15);
    expect_near("real gas factor unchanged", unit_conv(0, 3, H2O_Z, 0.97), 0.97, 0.0);
    expect_near("density to lb/ft^3", unit_conv(0, 3, H2O_RHO, 1000.0), 62.428, 1e-5);
    expect_near("dh/dp|T to Btu/lb/psi", unit_conv(0, 3, H2O_DHDP_T, 1.0), 2.9642, 1e-4);
    expect_near("reduced T", unit_conv_red(0, 1, H2O_T, 647.3), 1.0, 1e-15);
    expect_near("reduced p", unit_conv_red(1, 0, H2O_P, 1.0), 22120000.0, 1e-15);
    /* The reduction value of a speed follows from those of pressure and volume: sqrt(22120000 *
       0.00317) = 264.80257 m/s. */
    expect_near("reduced speed", unit_conv_red(1, 0, H2O_A, 1.0), 264.80257, 1e-7);
    expect_near("bad reduction pair", unit_conv_red(0, 0, H2O_P, 5.0) + 1.0, 1.0, 0.0);
    /* The result is dropped; only status matters, and it must be checked before the next call
       writes it again. */
    unit_convert(0, 1, 107, 1.0, &status);
    expect_near("status of index 107", status, H2O_ERR_INDEX, 0.0);
    unit_convert(0, 4, 5, 1.0, &status);
    expect_near("status of system 4", status, H2O_ERR_UNITS, 0.0);

    /* beta_k takes T / 647.3 and returns p / 22120000. The argument is 273.16 / 647.3, and the
       factor brings the result back to Pa. */
    expect_near("K function at the triple point", beta_k(0.42199907307276385) * 22120000.0, 611.244, 1e-5);
    expect_near("K function at 100 C", beta_k(373.15 / 647.3) * 22120000.0, 101325.26, 1e-6);
    expect_near("K function at 350 C", beta_k(623.15 / 647.3), 0.74751917, 1e-7);
    expect_near("L line at 590 C", beta_l(863.15 / 647.3), 100e6 / 22120000.0, 1e-14);
    expect_near("K function at the critical point", beta_k(1.0), 1.0, 0.0);
    expect_near("L line meets the saturation line at 350 C", beta_l(623.15 / 647.3),
                beta_k(623.15 / 647.3), 1e-10);
    expect_near("L line inverse at 1000 bar", theta_l(100e6 / 22120000.0), 863.15 / 647.3, 1e-14);
    expect_near("saturation temperature of 1 atm", theta_k(101325.26 / 22120000.0) * 647.3, 373.15, 1e-8);

    /* Per-sub-region functions at published points (reduced arguments). */
    {
        /* pvc is pc * vc = 22120000 * 0.00317 = 70120.4 J/kg, which scales enthalpy; entropy is
           scaled by pvc / tc. */
        const double pc = 22120000.0, vc = 0.00317, tc = 647.3, pvc = 70120.40000000001;
        double beta = 1e5 / pc, theta = 293.15 / tc;
        expect_near("v, 1 bar 20 C", chi_1(beta, theta) * vc, 0.0010017, 1e-4);
        expect_near("h, 1 bar 20 C", epsilon_1(beta, theta) * pvc, 83.95e3, 1e-3);
        expect_near("s, 1 bar 20 C", sigma_1(beta, theta) * pvc / tc, 296.28, 1e-3);
        theta = 473.15 / tc;
        expect_near("v, 1 bar 200 C", chi_2(beta, theta) * vc, 2.17233, 1e-5);
        expect_near("h, 1 bar 200 C", epsilon_2(beta, theta) * pvc, 2875.36e3, 1e-5);
        beta = 100e5 / pc;
        theta = 573.15 / tc;
        expect_near("v, 100 bar 300 C", chi_1(beta, theta) * vc, 0.00139785, 1e-5);
        expect_near("h, 100 bar 300 C", epsilon_1(beta, theta) * pvc, 1343.36e3, 1e-5);
        expect_near("p at the critical point", beta_3(1.0, 1.0), 1.0, 1e-9);
        /* A round trip across two sub-regions: chi_1 gives the volume at 200 bar and 350 C, and
           beta_4 must return the same pressure from it within 0.1 %. */
        expect_near("p, 200 bar 350 C in sub-region 4",
                    beta_4(chi_1(200e5 / pc, 623.15 / tc), 623.15 / tc), 200e5 / pc, 1e-3);
        expect_near("region of 100 bar 300 C", reg_pt(100e5, 573.15), 1.0, 0.0);
        expect_near("region of 250 bar 400 C", reg_pt(250e5, 673.15), 3.0, 0.0);
    }
    /* Transport and electrical properties at published points. */
    {
        const double vc = 0.00317, tc = 647.3;
        const double theta25 = 298.15 / tc, chi25 = 0.0010029 / vc;
        expect_near("viscosity, 25 C 0.1 MPa", viscosity_chitheta(chi25, theta25), 890.4e-6, 2e-3);
        expect_near("ion product, 25 C 1 bar", ion_chitheta(chi25, theta25), 13.99, 2e-3);
        expect_near("Laplace coefficient, 0.01 C", laplace_theta(273.16 / tc), 2.775e-3, 1e-3);
    }

    /* The outcome of a state beyond 800 C and its message. */
    {
        const char *text;
        h2o_struct_init(&rec);
        comp_struct_init(&cs);
        h2o_func(10.0, 2000.0, GIVEN_PT, UNITS_SI_ENG, &rec, &cs, &status);
        expect_near("status beyond 800 C", status, H2O_ERR_REGION, 0.0);
        expect_near("outcome beyond 800 C", h2o_outcome(), H2O_OUTCOME_OUT_OF_DOMAIN, 0.0);
        text = h2o_outcome_txt(LANG_ENGLISH, h2o_outcome(), &status);
        if (text == NULL || strcmp(text, "Out of domain of steam table") != 0 || status != H2O_OK) {
            printf("FAIL message of the outcome\n");
            ++failures;
        }
        /* A valid state right after the refused one shows that the outcome is set anew and does
           not stick. */
        h2o_func(10.0, 200.0, GIVEN_PT, UNITS_SI_ENG, &rec, &cs, &status);
        expect_near("outcome at 200 C", h2o_outcome(), H2O_OUTCOME_FOUND, 0.0);
    }

    if (failures == 0) printf("C interface: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
