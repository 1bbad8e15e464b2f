/* A program with objects of its own under names the library uses inside
   (units, la, vh): h2o.h leaves the names free, and the shared library keeps
   to its own tables, so the state still comes out right. */
#include <stdio.h>
#include <string.h>
#include <h2o.h>

int units = 7;
double la[4] = {1.0, 2.0, 3.0, 4.0};
double vh[4] = {9.0, 9.0, 9.0, 9.0};

int main(void) {
    short status_h = -1, status_eta = -1, status_lambda = -1, status_text = -1;
    double h, eta, lambda;
    const char *name;
    h2o_init();
    h = prprty(H2O_H, 10.0, 200.0, GIVEN_PT, UNITS_SI_ENG, 0, &status_h);
    eta = prprty(H2O_VDYN, 10.0, 200.0, GIVEN_PT, UNITS_SI_ENG, 0, &status_eta);
    lambda = prprty(H2O_LAMBDA, 10.0, 200.0, GIVEN_PT, UNITS_SI_ENG, 0, &status_lambda);
    name = prop_short_txt(H2O_H, &status_text);
    printf("h = %.2f kJ/kg, viscosity %.4g Pa s, conductivity %.4g kW/(m K), %s\n", h, eta, lambda,
           name ? name : "(none)");
    /* h within 0.1 % of the later IAPWS formulations (2828 kJ/kg); viscosity and conductivity of steam
       at 200 C are about 16 uPa s and 0.036 W/(m K), far from what the program's
       tables would give. */
    if (status_h != H2O_OK || h < 2825.2 || h > 2830.8)
        return 1;
    if (status_eta != H2O_OK || eta < 1.4e-5 || eta > 1.8e-5)
        return 1;
    if (status_lambda != H2O_OK || lambda < 3.0e-5 || lambda > 4.2e-5)
        return 1;
    if (status_text != H2O_OK || name == NULL || strcmp(name, "h") != 0)
        return 1;
    return units == 7 && la[0] == 1.0 && vh[3] == 9.0 ? 0 : 1;
}
