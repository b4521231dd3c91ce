/* The kernel interface: every LX_ call. The state side's calls follow from
   <lithocore/lx_state.h> when it is present. */
#ifndef LITHOCORE_LX_H
#define LITHOCORE_LX_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_body.h>
#include <lithocore/lx_entity.h>
#include <lithocore/lx_geometry.h>
#include <lithocore/lx_session.h>
#include <lithocore/lx_tokens.h>
#include <lithocore/lx_topology.h>
#include <lithocore/lx_transf.h>

#if defined(__has_include)
#if __has_include(<lithocore/lx_state.h>)
#include <lithocore/lx_state.h>
#endif
#if __has_include(<lithocore/lx_query.h>)
#include <lithocore/lx_query.h>
#endif
#if __has_include(<lithocore/lx_edit.h>)
#include <lithocore/lx_edit.h>
#endif
#if __has_include(<lithocore/lx_ops.h>)
#include <lithocore/lx_ops.h>
#endif
#endif

#endif
