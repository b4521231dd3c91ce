/* Basic types, error codes and memory of the kernel interface.

   Every call answers an error code, 0 for success. Outputs are written only on
   success. Arrays answered belong to the caller and are released with
   LX_MEMORY_free; a count of 0 comes with a null pointer. Option records carry the
   kernel's defaults in their member initialisers (and in their _m function); the
   first field is the version. */
#ifndef LITHOCORE_LX_BASE_H
#define LITHOCORE_LX_BASE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef int LX_TAG_t;
typedef int LX_ERROR_t;
typedef unsigned char LX_LOGICAL_t;
typedef int LX_TOKEN_t;

/* A position or a direction. */
struct LX_VECTOR_t {
  double coord[3];
};
/* A parameter interval, low <= high. */
struct LX_INTERVAL_t {
  double value[2];
};
/* (u, v) parameters. */
struct LX_UV_t {
  double param[2];
};
/* u low, v low, u high, v high. */
struct LX_UVBOX_t {
  double param[4];
};
/* x, y, z low, then x, y, z high. */
struct LX_BOX_t {
  double coord[6];
};
/* A location and a unit direction. */
struct LX_AXIS1_sf_t {
  LX_VECTOR_t location;
  LX_VECTOR_t axis;
};
/* A location, a unit axis and a unit reference direction normal to it. */
struct LX_AXIS2_sf_t {
  LX_VECTOR_t location;
  LX_VECTOR_t axis;
  LX_VECTOR_t ref_direction;
};

enum {
  LX_ERROR_none = 0,
  LX_ERROR_general = 1,
  LX_ERROR_not_implemented = 2,
  LX_ERROR_not_entity = 3,
  LX_ERROR_wrong_class = 4,
  LX_ERROR_bad_option = 5,
  LX_ERROR_bad_argument = 6,
  LX_ERROR_in_use = 7,
  LX_ERROR_occt = 8,
  LX_ERROR_not_found = 9,
  LX_ERROR_not_on_surf = 915,
  LX_ERROR_not_on_curve = 916,
  /* A curve parameterisation of an entity that is no curve, or of a curve class the kernel
     cannot parameterise. The stand-in never answers them: it answers LX_ERROR_not_entity,
     LX_ERROR_wrong_class or LX_ERROR_not_on_curve. */
  LX_ERROR_not_a_curve = 67,
  LX_ERROR_unsupported_curve = 999
};
/* Codes 10 to 17 (no session, rollback off, ...) are declared with the state calls. */

/* ---- Memory ---------------------------------------------------------------- */

/* A block the caller may hand back with LX_MEMORY_free; 0 bytes gives null. */
LX_ERROR_t LX_MEMORY_alloc(int n_bytes, void** pointer);
/* Releases any block the kernel handed out; null is accepted, an unknown pointer
   answers LX_ERROR_bad_argument. */
LX_ERROR_t LX_MEMORY_free(void* pointer);

#ifdef __cplusplus
}
#endif

/* Declares the defaulting function of an option record: LX_X_o_m(&o) sets the
   kernel's defaults. */
#define LX_OPTIONS_DEFAULTING(NAME) \
  static inline void NAME##_o_m(NAME##_o_t* o) { *o = NAME##_o_t{}; }

#endif
