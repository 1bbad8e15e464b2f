/*
 * h2o.h - properties of water and steam, the interface for applications.
 *
 * A state from two given values by the 1967 IFC Formulation for Industrial
 * Use (0.01 to 800 C, up to 1000 bar) or from one saturation property by the
 * IAPS 1986 saturation equations, one property or partial derivative at a
 * time, and the texts that label them, in four unit systems and four
 * languages. Every name is prefixed (h2o_, H2O_, GIVEN_, UNITS_, LANG_) or
 * one of the library's own few functions, so it meets no name of yours.
 * h2olib.h adds the library's whole interface: its globals, tables and the
 * functions of every layer.
 *
 * Call h2o_init() once before the first computation; a program that computes
 * without it is ended with a message and the exit status EXIT_FAILURE.
 * Functions that can fail write a status code (H2O_OK on success) through
 * their last argument; a caller that does not read it may pass a null
 * pointer there.
 */
#ifndef H2O_APPLICATION_INTERFACE_H
#define H2O_APPLICATION_INTERFACE_H

#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
#ifdef __cplusplus
extern "C" {
#endif

#define H2O_NPROP 107

/* Property indices of the property record. */
enum {
    H2O_PSAT = 0, H2O_TSAT, H2O_RHOSATW, H2O_RHOSATS, H2O_HSATW, H2O_HSATS,
    H2O_SSATW, H2O_SSATS, H2O_USATW, H2O_USATS, H2O_VSATW, H2O_VSATS,
    H2O_HVAPSAT, H2O_SVAPSAT, H2O_DPDTSAT,
    H2O_P = 15, H2O_T, H2O_G, H2O_F, H2O_H, H2O_V, H2O_RHO, H2O_S, H2O_U, H2O_X,
    H2O_DPDV_T = 25, H2O_DPDV_S, H2O_DPDV_H, H2O_DPDT_V, H2O_DPDT_S, H2O_DPDT_H,
    H2O_DPDS_V, H2O_DPDS_T, H2O_DPDS_H, H2O_DPDH_V, H2O_DPDH_T, H2O_DPDH_S,
    H2O_DVDP_T = 37, H2O_DVDP_S, H2O_DVDP_H, H2O_DVDT_P, H2O_DVDT_S, H2O_DVDT_H,
    H2O_DVDS_P, H2O_DVDS_T, H2O_DVDS_H, H2O_DVDH_P, H2O_DVDH_T, H2O_DVDH_S,
    H2O_DTDP_V = 49, H2O_DTDP_S, H2O_DTDP_H, H2O_DTDV_P, H2O_DTDV_S, H2O_DTDV_H,
    H2O_DTDS_P, H2O_DTDS_V, H2O_DTDS_H, H2O_DTDH_P, H2O_DTDH_V, H2O_DTDH_S,
    H2O_DSDP_V = 61, H2O_DSDP_T, H2O_DSDP_H, H2O_DSDV_P, H2O_DSDV_T, H2O_DSDV_H,
    H2O_DSDT_P, H2O_DSDT_V, H2O_DSDT_H, H2O_DSDH_P, H2O_DSDH_V, H2O_DSDH_T,
    H2O_DHDP_V = 73, H2O_DHDP_T, H2O_DHDP_S, H2O_DHDV_P, H2O_DHDV_T, H2O_DHDV_S,
    H2O_DHDT_P, H2O_DHDT_V, H2O_DHDT_S, H2O_DHDS_P, H2O_DHDS_V, H2O_DHDS_T,
    H2O_CP = 85, H2O_CV, H2O_Z, H2O_GAMMA, H2O_BETA, H2O_ALPHA, H2O_A,
    H2O_DELTA, H2O_MU, H2O_BETA_S, H2O_K, H2O_SIGMA, H2O_LA, H2O_EPS,
    H2O_IONPROD, H2O_VDYN, H2O_VKIN, H2O_LAMBDA, H2O_PR,
    H2O_CPU = 104, H2O_REG = 105, H2O_CONV = 106
};

/* Status codes written through the status pointer of a function. */
enum {
    H2O_OK = 0,
    H2O_ERR_INDEX = 1,
    H2O_ERR_TYPE = 2,
    H2O_ERR_UNITS = 3,
    H2O_ERR_LANGUAGE = 4,
    H2O_ERR_REGION = 5,
    H2O_ERR_SAMEVAR = 6,
    H2O_ERR_DERIVVAR = 7
};

/* Given-pair codes of h2o_func, prprty and derive. */
enum {
    GIVEN_PT = 0, GIVEN_PH, GIVEN_PV, GIVEN_PRHO, GIVEN_PS, GIVEN_VT,
    GIVEN_RHOT, GIVEN_ST, GIVEN_HS, GIVEN_XT, GIVEN_XP,
    GIVEN_PSAT = 11, GIVEN_TSAT, GIVEN_HSATW, GIVEN_HSATS, GIVEN_VSATW,
    GIVEN_VSATS, GIVEN_SSATW, GIVEN_SSATS, GIVEN_USATW, GIVEN_USATS,
    GIVEN_RHOSATW, GIVEN_RHOSATS, GIVEN_DPDTSAT, GIVEN_HVAPSAT, GIVEN_SVAPSAT
};

/* Unit systems. */
enum { UNITS_SI = 0, UNITS_SI_ENG = 1, UNITS_TECH = 2, UNITS_BRIT = 3 };

/* Languages of the texts. */
enum { LANG_ENGLISH = 0, LANG_GERMAN = 1, LANG_SPANISH = 2, LANG_FRENCH = 3 };

/* The property record: 107 values indexed by property index. */
typedef struct h2ostruct {
    double prop[H2O_NPROP];
} h2ostruct;

/* The compute-request record: request flags, then done flags. */
typedef struct computestruct {
    char compute[H2O_NPROP];
    char computed[H2O_NPROP];
} computestruct;

void h2o_init(void);

/* Clear a property record; clear the done flags of a request record; request one index. */
void h2o_struct_init(h2ostruct *rec);
void comp_struct_init(computestruct *cs);
void setcompute(computestruct *cs, short idx);

/* The state from given1 and given2 (pair code type, in unit system unitsys):
   every index whose compute flag is set is computed into rec and its computed
   flag set. The status is H2O_OK when a state was found, H2O_ERR_REGION when
   none was; h2o_outcome() tells then a state outside the steam table from
   values that no single state fits. Without a record or a request record
   (a null pointer) nothing is computed: H2O_ERR_INDEX.
   rec->prop[H2O_CONV], when requested, is -1 for both; the region entry of
   a state outside the table is not filled. */
void h2o_func(double given1, double given2, short type, short unitsys, h2ostruct *rec,
              computestruct *cs, short *status);

/* Outcome of a state calculation. */
enum {
    H2O_OUTCOME_FOUND = 0,         /* the state or the saturation line was computed */
    H2O_OUTCOME_NO_SOLUTION = 1,   /* no state, or more than one, has the given values */
    H2O_OUTCOME_OUT_OF_DOMAIN = 2, /* the given values lie outside the steam table */
    H2O_OUTCOME_NONE = 3           /* no calculation yet, or the last call was refused */
};

/* The outcome of the calculation the calling thread ran last: h2o_func (or
   one of its entry points), or prprty or derive solving their state afresh.
   A call that these refuse for its arguments leaves H2O_OUTCOME_NONE; reusing
   the saved state leaves the outcome as it was. */
short h2o_outcome(void);

/* One property, or the partial derivative dx/dy at constant z, of the state
   from given1 and given2. With use_saved non-zero the given values are ignored
   and the state solved last by prprty or derive on this thread is used. */
double prprty(short idx, double given1, double given2, short type, short unitsys, short use_saved,
              short *status);
double derive(short x, short y, short z, double given1, double given2, short type, short unitsys,
              short use_saved, short *status);

/* Texts: short name, long name in a language, unit in a unit system; the
   name and unit of a derivative (held per thread, valid until the same
   thread asks for the next one). */
const char *prop_short_txt(short idx, short *status);
const char *prop_long_txt(short language, short idx, short *status);
const char *unit_txt(short unitsys, short idx, short *status);
const char *derive_txt(short x, short y, short z, short *status);
const char *derive_unit_txt(short x, short y, short unitsys, short *status);

/* The message of an outcome in a language, as the calculator shows it (at
   most 50 characters); an empty text for H2O_OUTCOME_FOUND and
   H2O_OUTCOME_NONE. An outcome outside 0 to 3 gives H2O_ERR_INDEX, then a
   language outside 0 to 3 H2O_ERR_LANGUAGE, and a null text. */
const char *h2o_outcome_txt(short language, short outcome, short *status);

#ifdef __cplusplus
}
#endif
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#endif /* H2O_APPLICATION_INTERFACE_H */
