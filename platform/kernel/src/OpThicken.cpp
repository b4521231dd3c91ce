// Thickening a sheet into a solid and sweeping a wire into a sheet, both on the
// mirror and back through the commit with the algorithm's history.
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Precision.hxx>

#include <lithocore/lx_ops.h>

#include <algorithm>
#include <vector>

#include "BodyStore.h"
#include "Convert.h"
#include "Navigation.h"
#include "OpSupport.h"
#include "PrismAlongPath.h"
#include "ShapeBridge.h"
#include "StateCall.h"

using namespace lxk;

namespace {

// The sheet offset by the distance along its face normals; with thicken the
// solid between the sheet and the offset.
Handle(BRepTools_History) Offset(const TopoDS_Shape& shape, double distance, double tolerance,
                                 bool thicken, TopoDS_Shape& out) {
  BRepOffset_MakeOffset mo;
  mo.Initialize(shape, distance, std::max(tolerance, Precision::Confusion()), BRepOffset_Skin,
                false, false, GeomAbs_Arc, thicken);
  mo.MakeOffsetShape();
  Require(mo.IsDone(), LX_ERROR_occt);
  out = mo.Shape();
  TopTools_ListOfShape args;
  args.Append(shape);
  return new BRepTools_History(args, mo);
}

// Commits a result whose body type follows from its content; the type comes
// back when the commit fails.
std::vector<lxs::EntityEvent> CommitAs(Body& b, const Mirror& mirror, const TopoDS_Shape& result,
                                       const Handle(BRepTools_History) & history,
                                       LX_TOPOL_track_r_s* tracking, bool recognise) {
  int type = b.bodyType;
  Journal::SetField(b, b.bodyType, int(LX_BODY_type_general_c));
  try {
    // The offset's curves are approximated: they are conics within their edges' tolerance.
    return OpSupport::Commit(b, mirror, result, history, tracking, recognise, recognise);
  } catch (...) {
    Journal::SetField(b, b.bodyType, type);
    throw;
  }
}

void FillLocal(const TopoDS_Shape& result, LX_TOPOL_local_r_s* local) {
  if (!local) return;
  BRepCheck_Analyzer check(result);
  *local = LX_TOPOL_local_r_s{check.IsValid() ? LX_TOPOL_local_valid_c : LX_TOPOL_local_invalid_c,
                              0, nullptr};
}

}  // namespace

extern "C" {

LX_ERROR_t LX_BODY_thicken_3(LX_TAG_t body, double front, double back, double tolerance,
                             const LX_BODY_thicken_o_t* options, LX_TOPOL_track_r_s* tracking,
                             LX_TOPOL_local_r_s* local) {
  return lxstate::Call("LX_BODY_thicken_3", [&] {
    LX_BODY_thicken_o_t o = options ? *options : LX_BODY_thicken_o_t{};
    OpSupport::Accept(o.o_t_version, {10});
    OpSupport::Accept(o.check, {0, LX_thicken_check_c});
    OpSupport::Accept(o.option_2, {0, LX_thicken_option_2_c});
    OpSupport::Accept(o.option_3, {0, LX_thicken_option_3_c});
    OpSupport::Accept(o.option_4, {0, LX_thicken_option_4_c});
    OpSupport::Accept(o.option_5, {0, LX_thicken_option_5_c});
    OpSupport::Accept(o.option_6, {0, LX_thicken_option_6_c});
    OpSupport::Accept(o.option_7, {0, LX_thicken_option_7_c});
    OpSupport::Accept(o.option_8, {0, LX_thicken_option_8_c});
    Require(std::isfinite(front) && std::isfinite(back) && front >= 0 && back >= 0 &&
                front + back > 0 && tolerance >= 0,
            LX_ERROR_bad_argument);
    OpSupport::RequireNotInCallback();
    Body& b = BodyStore::Get<Body>(body);
    Require(b.bodyType == LX_BODY_type_sheet_c, LX_ERROR_bad_argument);
    auto mirror = ShapeBridge::ToOcct(*&b);
    TopoDS_Shape result;
    Handle(BRepTools_History) history;
    if (front > 0 && back > 0) {
      // Move the sheet back first, then thicken across both distances.
      TopoDS_Shape moved;
      history = Offset(mirror->shape, -back, tolerance, false, moved);
      history->Merge(Offset(moved, front + back, tolerance, true, result));
    } else {
      history = Offset(mirror->shape, front > 0 ? front : -back, tolerance, true, result);
    }
    history = OpSupport::CompleteHistory(mirror->shape, result, history);
    // The type follows the new content (a solid); the offset's side faces come as
    // b-surfaces even where they are planes.
    CommitAs(b, *mirror, result, history, tracking, true);
    FillLocal(result, local);
    return 0;
  });
}

LX_ERROR_t LX_BODY_sweep(LX_TAG_t body, const LX_VECTOR_t* path, int* n_faces, LX_TAG_t** faces,
                         LX_TAG_t** edges) {
  return lxstate::Call("LX_BODY_sweep", [&] {
    Require(path && n_faces && faces && edges, LX_ERROR_bad_argument);
    gp_Vec v = ToVec(*path);
    Require(v.Magnitude() > Precision::Confusion(), LX_ERROR_bad_argument);
    OpSupport::RequireNotInCallback();
    Body& b = BodyStore::Get<Body>(body);
    Require(b.bodyType == LX_BODY_type_wire_c && !b.edges.empty(), LX_ERROR_bad_argument);
    std::vector<Tag> wireEdges = b.edges;
    auto mirror = ShapeBridge::ToOcct(b);
    BRepPrimAPI_MakePrism prism(mirror->shape, v, false, true);
    Require(prism.IsDone(), LX_ERROR_occt);
    TopTools_ListOfShape args;
    args.Append(mirror->shape);
    Handle(BRepTools_History) history = new BRepTools_History(args, prism);
    // Each swept face on the edge's curve swept along the path.
    PrismAlongPath along(prism.Shape(), v);
    Require(along.IsDone(), LX_ERROR_occt);
    TopTools_ListOfShape made;
    made.Append(prism.Shape());
    history->Merge(new BRepTools_History(made, along));
    std::vector<lxs::EntityEvent> events = CommitAs(b, *mirror, along.Shape(), history, nullptr, false);
    // Each wire edge with the face it swept (the face it bounds), in the wire's
    // edge order.
    std::vector<Tag> fs, es;
    for (Tag e : wireEdges)
      for (const lxs::EntityEvent& ev : events) {
        const Face* made = ev.kind == lxs::EventKind::Created ? Session::Get().Find<Face>(ev.entity) : nullptr;
        if (!made) continue;
        std::vector<Tag> around = Navigation::FaceEdges(*made);
        if (std::find(around.begin(), around.end(), e) != around.end()) {
          fs.push_back(ev.entity);
          es.push_back(e);
          break;
        }
      }
    LX_TAG_t* fa = lxstate::CopyArray(fs);
    LX_TAG_t* ea = nullptr;
    try {
      ea = lxstate::CopyArray(es);
    } catch (...) {
      LX_MEMORY_free(fa);
      throw;
    }
    *n_faces = int(fs.size());
    *faces = fa;
    *edges = ea;
    return 0;
  });
}

}  // extern "C"
