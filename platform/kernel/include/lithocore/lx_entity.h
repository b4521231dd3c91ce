/* Entities and classes: liveness, class, identifiers, copy and delete. */
#ifndef LITHOCORE_LX_ENTITY_H
#define LITHOCORE_LX_ENTITY_H

#include <lithocore/lx_base.h>

#ifdef __cplusplus
extern "C" {
#endif

/* True for a live entity of any class; false (code 0) for 0, negative, dead and
   never-issued tags. */
LX_ERROR_t LX_ENTITY_is(LX_TAG_t tag, LX_LOGICAL_t* is_entity);
/* The most specific class; LX_ERROR_not_entity for a tag that is not live. */
LX_ERROR_t LX_ENTITY_ask_class(LX_TAG_t tag, int* cls);
LX_ERROR_t LX_ENTITY_is_topol(LX_TAG_t tag, LX_LOGICAL_t* is_topol);
/* Points, curves, surfaces and transforms. */
LX_ERROR_t LX_ENTITY_is_geom(LX_TAG_t tag, LX_LOGICAL_t* is_geom);
LX_ERROR_t LX_ENTITY_is_curve(LX_TAG_t tag, LX_LOGICAL_t* is_curve);
LX_ERROR_t LX_ENTITY_is_surf(LX_TAG_t tag, LX_LOGICAL_t* is_surf);
/* A class is a subclass of itself; unknown codes answer false. */
LX_ERROR_t LX_CLASS_is_subclass(int cls, int super_class, LX_LOGICAL_t* is_subclass);
/* The persistent identifier within the entity's part; entities outside a part
   answer their tag. */
LX_ERROR_t LX_ENTITY_ask_identifier(LX_TAG_t tag, int* identifier);
/* A body: deep copy keeping identifiers; geometry or a transform: a free copy.
   Copies are made in the current partition. Topology below a body: wrong class. */
LX_ERROR_t LX_ENTITY_copy(LX_TAG_t tag, LX_TAG_t* copy);
/* All or nothing: bodies with everything they own, free and construction
   geometry, transforms. Topology below a body: wrong class; geometry with users
   or dependants: in use; tag 0 or dead: not an entity. */
LX_ERROR_t LX_ENTITY_delete(int n_entities, const LX_TAG_t* entities);

#ifdef __cplusplus
}
#endif

#endif
