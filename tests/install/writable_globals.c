/* A program that reads the library's writable globals directly (they are
   copied into the program when it is linked): it must see what h2o_init()
   set in the library. */
#include <stdio.h>
#include <h2olib.h>

int main(void) {
    h2o_init();
    printf("pi %.6f, machine epsilon %g, base %d\n", num_pi, num_mach_eps, num_basis);
    if (num_pi < 3.14159 || num_pi > 3.1416 || num_mach_eps <= 0.0 || num_mach_eps > 1e-15 || num_basis != 2)
        return 1;
    return 0;
}
