/* The test interface's calls that take Open CASCADE shapes (platform tests only). */
#ifndef LITHOCORE_LX_TESTING_OCCT_H
#define LITHOCORE_LX_TESTING_OCCT_H

#include <lithocore/lx_testing.h>

#include <BRepTools_History.hxx>
#include <TopoDS_Shape.hxx>
#include <utility>
#include <vector>

/* Imports a shape as a new body (type from its content when body_type is 0). */
LX_ERROR_t LXT_body_from_shape(const TopoDS_Shape& shape, int body_type, LX_TAG_t* body);
/* Whether the shape passes the body check's check of shapes: Open CASCADE's validity check,
   answered faster on faces of many loops and shells of big faces. */
LX_ERROR_t LXT_shape_is_valid(const TopoDS_Shape& shape, LX_LOGICAL_t* valid);
/* The body's mirror, or the subshape mirroring one of its faces, edges or vertices. */
LX_ERROR_t LXT_mirror_of(LX_TAG_t body, TopoDS_Shape* shape);
LX_ERROR_t LXT_mirror_subshape(LX_TAG_t body, LX_TAG_t entity, TopoDS_Shape* shape);

/* Events of a rebuild, as tags. */
struct LXT_rebuild_events_t {
  std::vector<std::pair<LX_TAG_t, LX_TAG_t>> created; /* entity, origin */
  std::vector<LX_TAG_t> modified;
  std::vector<std::pair<LX_TAG_t, std::vector<LX_TAG_t>>> split;
  std::vector<std::pair<std::vector<LX_TAG_t>, LX_TAG_t>> merged;
  std::vector<LX_TAG_t> deleted;
};
/* Rewrites the body from a result computed on its current mirror, with the
   algorithm's history, keeping tags. */
LX_ERROR_t LXT_rebuild(LX_TAG_t body, const TopoDS_Shape& result,
                       const Handle(BRepTools_History) & history, LXT_rebuild_events_t* events);

#endif
