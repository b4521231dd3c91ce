/* Session start and stop (for hosts and tests; the engine never starts one) and
   the session queries shared by both halves of the kernel. */
#ifndef LITHOCORE_LX_SESSION_H
#define LITHOCORE_LX_SESSION_H

#include <lithocore/lx_base.h>

#ifdef __cplusplus
extern "C" {
#endif

struct LX_SESSION_start_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t rollback_on = 1;
  double precision = 1e-8; /* linear precision, above 0 */
  double angle_precision = 1e-11;
};
LX_OPTIONS_DEFAULTING(LX_SESSION_start)

/* Starts the one session of the process (null options give the defaults); a
   second start while one runs fails. Makes the initial partition current. */
LX_ERROR_t LX_SESSION_start(const LX_SESSION_start_o_t* options);
/* Ends the session and frees every entity. */
LX_ERROR_t LX_SESSION_stop(void);

/* Fails without a session: the engine's test that the kernel runs. */
LX_ERROR_t LX_SESSION_ask_precision(double* precision);
/* The highest tag handed out so far; later entities get greater tags. */
LX_ERROR_t LX_SESSION_ask_tag_highest(LX_TAG_t* tag);

#ifdef __cplusplus
}
#endif

#endif
