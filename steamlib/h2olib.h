/*
 * h2olib.h - properties of water and steam.
 *
 * Single-phase and wet states by the 1967 IFC Formulation for Industrial Use
 * (0.01 to 800 C, up to 1000 bar), the saturation line by the IAPS 1986
 * saturation equations, transport and electrical properties, partial
 * derivatives, four unit systems and texts in four languages.
 *
 * Plain C interface: usable from C99, C++, Fortran (ISO_C_BINDING) and any
 * language with a C foreign-function interface. Call h2o_init() once before
 * the first computation.
 *
 * Threads: every thread that computes has one evaluation context of its own,
 * which holds the flags ifc_return, ifc_region, ifc_print_ascii,
 * ifc_use_computed and ifc_fast_iterate, both computed-value stores, the power
 * tables pow_beta to pow_chi, the state saved by prprty and derive, and every
 * memo and cache the library keeps, each keyed by its arguments. Any
 * number of threads may compute at once; each gets the answers it would get
 * alone. The flag and store names below read and write the calling thread's
 * own context (like errno): after a call, ifc_return says what that call left
 * in it, whatever other threads do meanwhile. They are macros over accessor
 * functions, h2o_thread_ifc_return() and so on, which return the address of the
 * calling thread's variable; a caller that cannot use the macros (Fortran,
 * other foreign-function interfaces) calls the accessor itself. A new thread
 * starts with every flag 0 and both stores empty, so the reuse mode of prprty
 * and derive reuses only a state solved on the same thread. Shared by all
 * threads are the record h2o, which only the application writes, and the
 * machine constants, which h2o_init() sets: call it once before threads start.
 */
#ifndef H2OLIB_H
#define H2OLIB_H

/* The application interface: records, codes, h2o_func, prprty, derive, texts. */
#include "h2o.h"

#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------ */
/* Globals and records                                                      */
/* ------------------------------------------------------------------------ */

/* The library's global record (values in the caller's unit system). */
extern h2ostruct h2o;

/* One-byte flags, one set per thread (see the head of this file). */
signed char *h2o_thread_ifc_return(void);
signed char *h2o_thread_ifc_region(void);
signed char *h2o_thread_ifc_print_ascii(void);
signed char *h2o_thread_ifc_use_computed(void);
signed char *h2o_thread_ifc_fast_iterate(void);
#define ifc_return (*h2o_thread_ifc_return())             /* 0 last root search converged, -1 not */
#define ifc_region (*h2o_thread_ifc_region())             /* region of the last two-value state */
#define ifc_print_ascii (*h2o_thread_ifc_print_ascii())   /* reserved */
#define ifc_use_computed (*h2o_thread_ifc_use_computed()) /* 1: serve values from the store */
#define ifc_fast_iterate (*h2o_thread_ifc_fast_iterate()) /* 1 while a root search runs */

/* Machine constants, set by h2o_init(). */
extern short num_basis;
extern double num_maxexpon, num_minexpon, num_mach_eps, num_epsquad,
    num_epsroot, num_posmax, num_posmin, num_maxroot, num_pi, num_exp_1,
    num_negmax, num_negmin;

void numini(void);
int numbas(void);
double nummach(void);

struct exception;
int matherr(struct exception *error);

void init_h2ostruct(h2ostruct *rec);
void h2o_struct_copy(const h2ostruct *src, h2ostruct *dst);
void copy_h2ostruct(const h2ostruct *src, h2ostruct *dst);
void init_computestruct(computestruct *cs);
void init_computeprop(computestruct *cs);
void askcomputed(char *answer, const computestruct *cs, short idx);

/* ------------------------------------------------------------------------ */
/* Computed-value store                                                     */
/* ------------------------------------------------------------------------ */

#define H2O_CANON_SLOTS 34
#define H2O_CANDER_SLOTS 6

typedef struct h2o_canon_store_t {
    char filled[H2O_CANON_SLOTS];
    double value[H2O_CANON_SLOTS];
} h2o_canon_store_t;

typedef struct h2o_cander_store_t {
    char filled[H2O_CANDER_SLOTS];
    double value[H2O_CANDER_SLOTS];
} h2o_cander_store_t;

/* The calling thread's stores. */
h2o_canon_store_t *h2o_thread_canon_store(void);
h2o_cander_store_t *h2o_thread_cander_store(void);
#define h2o_canon_store (*h2o_thread_canon_store())   /* store 0 */
#define h2o_cander_store (*h2o_thread_cander_store()) /* store 1 */

short check_computed(short store, short slot);
double get_computed(short store, short slot);
short store_computed(short store, short slot, double value);
short delete_computed(short store, short slot);
short delete_all_computed(short store);

/* ------------------------------------------------------------------------ */
/* Texts                                                                    */
/* ------------------------------------------------------------------------ */

/* String descriptor of the "_fort" text functions. */
typedef struct h2o_string_descriptor {
    short length;
    char *buffer;
} h2o_string_descriptor;

extern const char *const h2o_short_text[H2O_NPROP];
extern const char *const h2o_long_text[H2O_NPROP][4];
extern const char *const h2o_unit_text[H2O_NPROP][4];

short prop_short_txt_fort(h2o_string_descriptor *descriptor, short idx, short *status);
short prop_long_txt_fort(h2o_string_descriptor *descriptor, short language, short idx,
                         short *status);
short unit_txt_fort(h2o_string_descriptor *descriptor, short unitsys, short idx, short *status);
short h2o_outcome_txt_fort(h2o_string_descriptor *descriptor, short language, short outcome,
                           short *status);

/* ------------------------------------------------------------------------ */
/* Unit systems and conversion                                              */
/* ------------------------------------------------------------------------ */

/* Base kinds of unit; a dimension record lists up to five per side. */
enum {
    UNIT_END = 0, UNIT_LENGTH = 1, UNIT_MASS = 2, UNIT_TEMP = 3, UNIT_TEMP_DIFF = 4,
    UNIT_ENERGY = 5, UNIT_SPEC_ENERGY = 6, UNIT_SPEC_ENTROPY = 7, UNIT_SPEC_VOLUME = 8,
    UNIT_FORCE = 9, UNIT_PRESSURE = 10, UNIT_POWER = 11, UNIT_VOLUME = 12,
    UNIT_AREA = 13, UNIT_SPEED = 14, UNIT_DYN_VISCOSITY = 15, UNIT_TIME = 18
};

/* Dimension record of a property: numerator codes, then denominator codes. */
typedef struct h2o_unit_dims {
    unsigned char num[5];
    unsigned char den[5];
} h2o_unit_dims;

extern const h2o_unit_dims units[H2O_NPROP];

extern const double mat_length[4][4], mat_mass[4][4], mat_temp[4][4],
    mat_energy[4][4], mat_spec_energy[4][4], mat_spec_entropy[4][4],
    mat_spec_volume[4][4], mat_force[4][4], mat_pressure[4][4], mat_power[4][4],
    mat_volume[4][4], mat_area[4][4], mat_speed[4][4], mat_dyn_viscosity[4][4],
    mat_time[4][4];
extern const double mat_temp_off[4][4];
extern const double mat_r_length[2][2], mat_r_mass[2][2], mat_r_temp[2][2],
    mat_r_energy[2][2], mat_r_spec_energy[2][2], mat_r_spec_entropy[2][2],
    mat_r_spec_volume[2][2], mat_r_force[2][2], mat_r_pressure[2][2],
    mat_r_power[2][2], mat_r_volume[2][2], mat_r_area[2][2], mat_r_speed2[2][2],
    mat_r_dyn_viscosity[2][2], mat_r_time[2][2];

double unit_conv(short from, short to, short idx, double value);
double unit_conv_red(short from, short to, short idx, double value);
double unit_convert(short from, short to, short idx, double value, short *status);
void unit_convert_all(short from, short to, const h2ostruct *src, h2ostruct *dst,
                      const computestruct *cs, short *status);
void h2o_red_to_si(h2ostruct *dst, const h2ostruct *src, const computestruct *cs);

/* ------------------------------------------------------------------------ */
/* Numerical methods                                                        */
/* ------------------------------------------------------------------------ */

typedef struct brentstruct {
    double target; /* value the function is to reach */
    double x1;     /* first end of the bracket */
    double x2;     /* second end of the bracket */
    double x;      /* argument of the residual; the root on success */
    double par[4]; /* fixed parameters of the residual */
    short error;   /* 0 converged, -1 failed */
} brentstruct;

typedef double (*brent_function)(const brentstruct *rec);

void numdtablehunt(const double table[][2], double x, int n, int *jlo, short *err);
double numdlinpol(const double table[][2], double x, int n, int *jlo, short *err);
double brents(brent_function f, brentstruct *rec);

/* ------------------------------------------------------------------------ */
/* IFC-67: reduced variables and boundary lines                             */
/* ------------------------------------------------------------------------ */

extern const double __k[10];

double beta_k(double theta);
double dbeta_k_dtheta(double theta);
double theta_k(double beta);
double f_theta_k(const brentstruct *rec);
double beta_l(double theta);
double theta_l(double beta);
double dbeta_l_dtheta(double theta);
double d2beta_l_dtheta2(void);

/* ------------------------------------------------------------------------ */
/* IFC-67: sub-regions 1 and 2 (canonical Gibbs functions and power tables) */
/* ------------------------------------------------------------------------ */

extern const double __aa[23];
extern const double __a[13];
extern const double __bb[10][7];
extern const double __b_[1];
extern const double __b[9][3];
extern const short n_exp[9];
extern const short z_exp[9][4];
extern const short l_exp[9];
extern const short x_exp[9][3];

/* The calling thread's power tables, as get_computed_powers last filled them. */
double *h2o_thread_pow_beta(void);    /* 9 entries */
double *h2o_thread_pow_theta(void);   /* 26 */
double *h2o_thread_pow_thetam1(void); /* 9 */
double *h2o_thread_pow_y(void);       /* 5 */
double *h2o_thread_pow_x(void);       /* 55 */
double *h2o_thread_pow_psiy(void);    /* 33 */
double *h2o_thread_pow_chi(void);     /* 13 */
#define pow_beta (h2o_thread_pow_beta())
#define pow_theta (h2o_thread_pow_theta())
#define pow_thetam1 (h2o_thread_pow_thetam1())
#define pow_y (h2o_thread_pow_y())
#define pow_x (h2o_thread_pow_x())
#define pow_psiy (h2o_thread_pow_psiy())
#define pow_chi (h2o_thread_pow_chi())

void get_computed_powers(double a, double theta, short type);
void compute_power(double *table, double x, short first, short last);

double zeta_a(double beta, double theta);
double dzeta_a_dbeta(double beta, double theta);
double dzeta_a_dtheta(double beta, double theta);
double d2zeta_a_dbeta2(double beta, double theta);
double d2zeta_a_dtheta2(double beta, double theta);
double d2zeta_a_dbetatheta(double beta, double theta);
double zeta_b(double beta, double theta);
double dzeta_b_dbeta(double beta, double theta);
double dzeta_b_dtheta(double beta, double theta);
double d2zeta_b_dbeta2(double beta, double theta);
double d2zeta_b_dtheta2(double beta, double theta);
double d2zeta_b_dbetatheta(double beta, double theta);
double zeta_y(double theta);
double dzeta_y_dtheta(double theta);
double d2zeta_y_dtheta2(double theta);
double zeta_z(double beta, double theta);
double dzeta_z_dbeta(double beta, double theta);
double dzeta_z_dtheta(double beta, double theta);
double zeta_x(double theta);
double dzeta_x_dtheta(double theta);

/* ------------------------------------------------------------------------ */
/* IFC-67: sub-regions 3 and 4 (canonical Helmholtz functions) */
/* ------------------------------------------------------------------------ */

extern const double __cc[8][13];
extern const double __dd[6][5];

double psi_c(double chi, double theta);
double dpsi_c_dchi(double chi, double theta);
double dpsi_c_dtheta(double chi, double theta);
double d2psi_c_dchi2(double chi, double theta);
double d2psi_c_dtheta2(double chi, double theta);
double d2psi_c_dchitheta(double chi, double theta);
double psi3_c(double chi, double theta);
double dpsi3_c_dchi(double chi, double theta);
double dpsi3_c_dtheta(double chi, double theta);
double d2psi3_c_dchi2(double chi, double theta);
double d2psi3_c_dtheta2(double chi, double theta);
double d2psi3_c_dchitheta(double chi, double theta);
double psi4_c(double chi, double theta);
double dpsi4_c_dchi(double chi, double theta);
double dpsi4_c_dtheta(double chi, double theta);
double d2psi4_c_dchi2(double chi, double theta);
double d2psi4_c_dtheta2(double chi, double theta);
double d2psi4_c_dchitheta(double chi, double theta);
double psi_d(double chi, double theta);
double dpsi_d_dchi(double chi, double theta);
double dpsi_d_dtheta(double chi, double theta);
double d2psi_d_dchi2(double chi, double theta);
double d2psi_d_dtheta2(double chi, double theta);
double d2psi_d_dchitheta(double chi, double theta);
double psi_y(double theta);
double dpsi_y_dtheta(void);

/* ------------------------------------------------------------------------ */
/* IFC-67: region determination */
/* ------------------------------------------------------------------------ */

short reg_pt_r(double beta, double theta);
short reg_pt(double p, double T);

/* ------------------------------------------------------------------------ */
/* IFC-67: properties of each sub-region */
/* ------------------------------------------------------------------------ */

double gibbs_1(double beta, double theta);
double dgibbs_dbeta_1(double beta, double theta);
double dgibbs_dtheta_1(double beta, double theta);
double d2gibbs_dbeta2_1(double beta, double theta);
double d2gibbs_dtheta2_1(double beta, double theta);
double d2gibbs_dbetatheta_1(double beta, double theta);
double helm_1(double beta, double theta);
double dhelm_dbeta_1(double beta, double theta);
double dhelm_dtheta_1(double beta, double theta);
double chi_1(double beta, double theta);
double sigma_1(double beta, double theta);
double epsilon_1(double beta, double theta);
double gamma_1(double beta, double theta);
double gibbs_2(double beta, double theta);
double dgibbs_dbeta_2(double beta, double theta);
double dgibbs_dtheta_2(double beta, double theta);
double d2gibbs_dbeta2_2(double beta, double theta);
double d2gibbs_dtheta2_2(double beta, double theta);
double d2gibbs_dbetatheta_2(double beta, double theta);
double helm_2(double beta, double theta);
double dhelm_dbeta_2(double beta, double theta);
double dhelm_dtheta_2(double beta, double theta);
double chi_2(double beta, double theta);
double sigma_2(double beta, double theta);
double epsilon_2(double beta, double theta);
double gamma_2(double beta, double theta);
double helm_3(double chi, double theta);
double dhelm_dchi_3(double chi, double theta);
double dhelm_dtheta_3(double chi, double theta);
double d2helm_dchi2_3(double chi, double theta);
double d2helm_dtheta2_3(double chi, double theta);
double d2helm_dchitheta_3(double chi, double theta);
double gibbs_3(double chi, double theta);
double dgibbs_dchi_3(double chi, double theta);
double dgibbs_dtheta_3(double chi, double theta);
double beta_3(double chi, double theta);
double sigma_3(double chi, double theta);
double epsilon_3(double chi, double theta);
double gamma_3(double chi, double theta);
double helm_4(double chi, double theta);
double dhelm_dchi_4(double chi, double theta);
double dhelm_dtheta_4(double chi, double theta);
double d2helm_dchi2_4(double chi, double theta);
double d2helm_dtheta2_4(double chi, double theta);
double d2helm_dchitheta_4(double chi, double theta);
double gibbs_4(double chi, double theta);
double dgibbs_dchi_4(double chi, double theta);
double dgibbs_dtheta_4(double chi, double theta);
double beta_4(double chi, double theta);
double sigma_4(double chi, double theta);
double epsilon_4(double chi, double theta);
double gamma_4(double chi, double theta);
double chi_3(double beta, double theta);
double chi_4(double beta, double theta);
double f_chi_3(const brentstruct *rec);
double f_chi_4(const brentstruct *rec);
double chi_3_sat(double theta);
double chi_4_sat(double theta);

/* ------------------------------------------------------------------------ */
/* IFC-67: property evaluation by index */
/* ------------------------------------------------------------------------ */

double _property(short index, double a, double b, short kind, short *status);

/* ------------------------------------------------------------------------ */
/* Transport and electrical properties */
/* ------------------------------------------------------------------------ */

/* Arguments are IFC-67 reduced: theta = T / 647.3 K, chi = v / 0.00317 m^3/kg,
   rhor = 1 / chi. Results are SI. The chi forms equal their rhor twins at 1/chi. */

/* IAPS 1985 viscosity: dilute-gas H0..H3; residual H_ij, row i the power of
   (1/T - 1), column j the power of (rho - 1). */
extern const double vh[4];
extern const double vhh[6][7];
/* IAPS 1985 thermal conductivity (equation for industrial use): a0..a3. */
extern const double la[4];

double tension_theta(double theta);                      /* N/m, 0 outside 273.16..647.15 K */
double laplace_theta(double theta);                      /* m, 0 outside 273.16..647.15 K */
double dielec_rhortheta(double rhor, double theta);      /* static dielectric constant */
double dielec_chitheta(double chi, double theta);
double ion_rhortheta(double rhor, double theta);         /* -log10 of the ion product */
double ion_chitheta(double chi, double theta);
double viscosity_rhortheta(double rhor, double theta);   /* dynamic viscosity, Pa s */
double viscosity_chitheta(double chi, double theta);
double viscosity0_t(double t);                           /* dilute-gas factor, t = T / 647.27 K */
double conduct_rhortheta(double rhor, double theta);     /* thermal conductivity, W/(m K) */
double conduct_chitheta(double chi, double theta);
double conduct0_t(double t);                             /* dilute-gas term, t = T / 647.3 K */
double conduct1_r(double r);                             /* density term, r = rho / 317.7 kg/m^3 */
double conduct2_rt(double r, double t);                  /* critical-region term */

/* ------------------------------------------------------------------------ */
/* Derivative engine */
/* ------------------------------------------------------------------------ */

double _ableit(short x, short y, short z, double c1, double theta, short form, short *status);
double _ableit_1234(short x, short y, short z, double c1, double theta, short form, short *status);
double _ableit_56(short x, short y, short z, double dryness, double beta_sat, double theta,
                  short *status);
double _ableit_sat(short x, short along, short phase, double theta, short *status);
short iswap(short *a, short *b);
void init_matrix_a(short region, double c1, double theta, double matrix[4][4]);

/* ------------------------------------------------------------------------ */
/* State solvers */
/* ------------------------------------------------------------------------ */

void ifc_pt(h2ostruct *rec, computestruct *cs);
void ifc_ph(h2ostruct *rec, computestruct *cs);
void ifc_pv(h2ostruct *rec, computestruct *cs);
void ifc_prho(h2ostruct *rec, computestruct *cs);
void ifc_ps(h2ostruct *rec, computestruct *cs);
void ifc_vt(h2ostruct *rec, computestruct *cs);
void ifc_rhot(h2ostruct *rec, computestruct *cs);
void ifc_st(h2ostruct *rec, computestruct *cs);
void ifc_hs(h2ostruct *rec, computestruct *cs);
void ifc_xt(h2ostruct *rec, computestruct *cs);
void ifc_xp(h2ostruct *rec, computestruct *cs);

void ifc_pt_r(h2ostruct *rec, computestruct *cs);
void ifc_ph_r(h2ostruct *rec, computestruct *cs);
void ifc_pv_r(h2ostruct *rec, computestruct *cs);
void ifc_ps_r(h2ostruct *rec, computestruct *cs);
void ifc_vt_r(h2ostruct *rec, computestruct *cs);
void ifc_st_r(h2ostruct *rec, computestruct *cs);
void ifc_hs_r(h2ostruct *rec, computestruct *cs);
void ifc_xt_r(h2ostruct *rec, computestruct *cs);
void ifc_xp_r(h2ostruct *rec, computestruct *cs);

double f_ifc_ph_r(const brentstruct *rec);
double f_ifc_pv_r(const brentstruct *rec);
double f_ifc_ps_r(const brentstruct *rec);
double f_ifc_vt_r(const brentstruct *rec);
double f_ifc_st_r(const brentstruct *rec);
double f_ifc_hs_r(const brentstruct *rec);

double beta_1(double chi, double theta);
double beta_2(double chi, double theta);

/* ------------------------------------------------------------------------ */
/* Saturation line equations and inversions */
/* ------------------------------------------------------------------------ */

/* The IAPS 1986 saturation equations work in SI with their own critical
   constants; they hold from the triple point to the critical temperature. */
#define H2O_SAT_T_MIN 273.16 /* K, triple point */
#define H2O_SAT_T_MAX 647.14 /* K, critical temperature of the equations */

/* Equations in tau = 1 - T/Tc or theta = T/Tc (dimensionless). */
double psat_tau(double tau);
double rhosatw_tau(double tau);
double rhosats_tau(double tau);
double alphasat_theta(double theta);
double phisat_theta(double theta);
double dpdtausat_tau(double tau);
double d2pdtausat_tau(double tau);
double drhodtausatw_tau(double tau);
double drhodtausats_tau(double tau);

/* Properties of the saturation line at the temperature T in K (SI results). */
double psat_t(double T);
double rhosatw_t(double T);
double rhosats_t(double T);
double vsatw_t(double T);
double vsats_t(double T);
double alphasat_t(double T);
double phisat_t(double T);
double dpdtsat_t(double T);
double hsatw_t(double T);
double hsats_t(double T);
double ssatw_t(double T);
double ssats_t(double T);
double usatw_t(double T);
double usats_t(double T);
double hvapsat_t(double T);
double svapsat_t(double T);

/* Saturation temperature in K from one saturation property (SI); the outcome
   of the search is in ifc_return (0 found, -1 no or more than one solution). */
double tsat_p(double p);
double tsat_rhow(double rho);
double tsat_rhos(double rho);
double tsat_hw(double h);
double tsat_hs(double h);
double tsat_uw(double u);
double tsat_us(double u);
double tsat_sw(double s);
double tsat_ss(double s);
double tsat_vw(double v);
double tsat_vs(double v);
double tsat_dpdt(double dpdt);
double tsat_hvap(double hvap);
double tsat_svap(double svap);

double f_tsat_p(const brentstruct *rec);
double f_tsat_rhow(const brentstruct *rec);
double f_tsat_rhos(const brentstruct *rec);
double f_tsat_hw(const brentstruct *rec);
double f_tsat_hs(const brentstruct *rec);
double f_tsat_uw(const brentstruct *rec);
double f_tsat_us(const brentstruct *rec);
double f_tsat_sw(const brentstruct *rec);
double f_tsat_ss(const brentstruct *rec);
double f_tsat_vw(const brentstruct *rec);
double f_tsat_vs(const brentstruct *rec);
double f_tsat_dpdt(const brentstruct *rec);
double f_tsat_hvap(const brentstruct *rec);
double f_tsat_svap(const brentstruct *rec);

/* Saturation pressure in Pa from one saturation property; check ifc_return. */
double psat_rhow(double rho);
double psat_rhos(double rho);
double psat_hw(double h);
double psat_hs(double h);
double psat_uw(double u);
double psat_us(double u);
double psat_sw(double s);
double psat_ss(double s);
double psat_vw(double v);
double psat_vs(double v);
double psat_dpdt(double dpdt);
double psat_hvap(double hvap);
double psat_svap(double svap);

/* Saturated water and steam properties from the pressure in Pa; check ifc_return. */
double rhosatw_p(double p);
double rhosats_p(double p);
double hsatw_p(double p);
double hsats_p(double p);
double ssatw_p(double p);
double ssats_p(double p);
double usatw_p(double p);
double usats_p(double p);
double dpdtsat_p(double p);
double vsatw_p(double p);
double vsats_p(double p);

/* ------------------------------------------------------------------------ */
/* Saturation calculations */
/* ------------------------------------------------------------------------ */

void ifcs_t(h2ostruct *rec, computestruct *cs);
void ifcs_psat(h2ostruct *rec, computestruct *cs);
void ifcs_tsat(h2ostruct *rec, computestruct *cs);
void ifcs_hsatw(h2ostruct *rec, computestruct *cs);
void ifcs_hsats(h2ostruct *rec, computestruct *cs);
void ifcs_vsatw(h2ostruct *rec, computestruct *cs);
void ifcs_vsats(h2ostruct *rec, computestruct *cs);
void ifcs_ssatw(h2ostruct *rec, computestruct *cs);
void ifcs_ssats(h2ostruct *rec, computestruct *cs);
void ifcs_usatw(h2ostruct *rec, computestruct *cs);
void ifcs_usats(h2ostruct *rec, computestruct *cs);
void ifcs_rhosatw(h2ostruct *rec, computestruct *cs);
void ifcs_rhosats(h2ostruct *rec, computestruct *cs);
void ifcs_dpdtsat(h2ostruct *rec, computestruct *cs);
void ifcs_hvapsat(h2ostruct *rec, computestruct *cs);
void ifcs_svapsat(h2ostruct *rec, computestruct *cs);

/* ------------------------------------------------------------------------ */
/* Library entry */
/* ------------------------------------------------------------------------ */

/* The entry points behind h2o_func, one per given-pair code. A unit system
   outside 0 to 3 or a null record is refused as h2o_func refuses it: nothing
   is computed and h2o_outcome() says H2O_OUTCOME_NONE. */

void _h2o_pt(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_ph(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_pv(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_prho(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_ps(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_vt(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_rhot(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_st(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_hs(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_xt(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_xp(short unitsys, double given1, double given2, h2ostruct *rec, computestruct *cs);
void _h2o_psat(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_tsat(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_hsatw(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_hsats(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_vsatw(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_vsats(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_ssatw(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_ssats(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_usatw(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_usats(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_rhosatw(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_rhosats(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_dpdtsat(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_hvapsat(short unitsys, double given1, h2ostruct *rec, computestruct *cs);
void _h2o_svapsat(short unitsys, double given1, h2ostruct *rec, computestruct *cs);

/* ------------------------------------------------------------------------ */
/* Property and derivative by given pair */
/* ------------------------------------------------------------------------ */

short prprty_fort(double *result, short idx, double given1, double given2, short type,
                  short unitsys, short use_saved, short *status);
short derive_fort(double *result, short x, short y, short z, double given1, double given2,
                  short type, short unitsys, short use_saved, short *status);
short derive_txt_fort(h2o_string_descriptor *descriptor, short x, short y, short z, short *status);
short derive_unit_txt_fort(h2o_string_descriptor *descriptor, short x, short y, short unitsys,
                           short *status);
double _prprty(short idx, double first, double second, short type, short *status);
double _derive(short x, short y, short z, double given1, double given2, short type,
               short *status);
void _get_saved(double *given1, double *given2, short *type, short *status);

#ifdef __cplusplus
}
#endif
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#endif /* H2OLIB_H */
