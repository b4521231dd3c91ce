/* The host and test interface of the kernel (LXT_ calls), kept apart from the
   LX_ calls the engine uses: fixture bodies, BREP and STEP files, validation of
   the model's invariants, text descriptions and the memory count.
   <lithocore/lx_testing_occt.h> adds the calls that take Open CASCADE shapes. */
#ifndef LITHOCORE_LX_TESTING_H
#define LITHOCORE_LX_TESTING_H

#include <lithocore/lx.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Blocks handed out by the kernel and not yet released. */
long LXT_memory_outstanding(void);
/* Dead entities whose objects the session's table still holds (0 without a session). */
long LXT_dead_entities_held(void);

/* ---- Fixture bodies (made in the current partition) ---------------------------- */

/* A box from the corner (origin) along +x, +y, +z. */
LX_ERROR_t LXT_block(double dx, double dy, double dz, const LX_VECTOR_t* origin, LX_TAG_t* body);
/* A block at the origin with a hole of the radius through its middle along z. */
LX_ERROR_t LXT_block_with_through_hole(double dx, double dy, double dz, double radius,
                                       LX_TAG_t* body);
/* A block with a cylindrical boss on the middle of its top face. */
LX_ERROR_t LXT_block_with_boss(double dx, double dy, double dz, double radius, double height,
                               LX_TAG_t* body);
/* A cone standing on the xy plane with its apex on +z at the height. */
LX_ERROR_t LXT_cone_solid(double radius, double height, LX_TAG_t* body);
LX_ERROR_t LXT_sphere_solid(double radius, LX_TAG_t* body);
LX_ERROR_t LXT_torus_solid(double major_radius, double minor_radius, LX_TAG_t* body);
/* A rectangle [0, dx] x [0, dy] in the xy plane, normal +z (or -z when reversed). */
LX_ERROR_t LXT_sheet_rectangle(double dx, double dy, LX_LOGICAL_t reversed, LX_TAG_t* body);
/* A wire of straight edges through the points (closing back when closed). */
LX_ERROR_t LXT_wire_polyline(int n_points, const LX_VECTOR_t* points, LX_LOGICAL_t closed,
                             LX_TAG_t* body);
/* A block with its edge along x at y = 0, z = dz rounded by the radius. */
LX_ERROR_t LXT_filleted_block(double dx, double dy, double dz, double radius, LX_TAG_t* body);
/* A block with the same edge cut back by the distance on both faces (45 degrees). */
LX_ERROR_t LXT_chamfered_block(double dx, double dy, double dz, double distance, LX_TAG_t* body);

/* Gives a face of a body a blend surface (class 4007) of the same shape: a
   b-surface copy of its surface carrying the blend record (kind, the two radii,
   and as supports the surfaces of the first two faces met across smooth edges,
   else across any edges). The old surface dies when nothing else uses it. */
LX_ERROR_t LXT_face_set_blend(LX_TAG_t face, int kind, double radius1, double radius2);

/* ---- Files ---------------------------------------------------------------------------- */

/* Each solid of the file, each shell outside a solid, and the rest (free faces,
   edges, vertices) together, as a body apiece; on failure no body stays. 14: the
   file cannot be read, 15: it holds nothing. */
LX_ERROR_t LXT_import_brep(const char* path, int* n_bodies, LX_TAG_t** bodies);
LX_ERROR_t LXT_export_brep(LX_TAG_t body, const char* path);
/* As LXT_import_brep; free-form planes, cylinders, lines and circles come in as such. */
LX_ERROR_t LXT_import_step(const char* path, int* n_bodies, LX_TAG_t** bodies);
/* LX_ERROR_occt for a body whose Open CASCADE copy is not valid. */
LX_ERROR_t LXT_export_step(int n_bodies, const LX_TAG_t* bodies, const char* path);

/* ---- Checks and descriptions ------------------------------------------------------ */

/* The invariants of the model for the body. Answers 0 when they all hold; else
   LX_ERROR_general with the first fault described in *message (null allowed; the
   text is the caller's, LX_MEMORY_free). */
LX_ERROR_t LXT_validate(LX_TAG_t body, char** message);
/* Whether the body's Open CASCADE mirror passes Open CASCADE's validity check. */
LX_ERROR_t LXT_mirror_is_valid(LX_TAG_t body, LX_LOGICAL_t* valid);
/* A deterministic text of a body or a partition: every live entity with its
   class, tag, identifier, senses, references and rounded geometry record. With
   by_identifier 1 entities are named and ordered by identifier instead of tag
   (so a copy describes like its original). The text is the caller's. */
LX_ERROR_t LXT_describe(LX_TAG_t body_or_partition, LX_LOGICAL_t by_identifier, char** text);

#ifdef __cplusplus
}
#endif

#endif
