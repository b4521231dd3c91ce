// Sections of bodies and faces with surfaces: new wire bodies of the section
// curves, each section edge tracked to the one body face it lies on and to the
// surface.
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <lithocore/lx_ops.h>

#include <map>
#include <vector>

#include "BodyStore.h"
#include "GeomStore.h"
#include "OpSupport.h"
#include "ShapeBridge.h"
#include "ShapeImporter.h"
#include "StateCall.h"

using namespace lxk;

namespace {

// A surface that could not be sectioned with a body: the status and the tags of both, held here
// until HandOutResult copies them into the caller's arrays.
struct SectionFault {
  int status;
  std::vector<Tag> entities;
};

using Origins = NCollection_DataMap<TopoDS_Shape, std::vector<Tag>, TopTools_ShapeMapHasher>;

// Keeps tags in the order added and without repeats. A tag of 0 binds the shape but adds nothing
// to its list.
void AddOrigin(Origins& origins, const TopoDS_Shape& s, Tag t) {
  if (!origins.IsBound(s)) origins.Bind(s, {});
  std::vector<Tag>& v = origins.ChangeFind(s);
  if (t && std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
}

// Sections the part of the body's mirror given (the whole shape or a compound of
// its faces) with every surface and makes one wire body of all the curves.
void SectionOne(Body& body, const Mirror& mirror, const TopoDS_Shape& target,
                const std::vector<Tag>& surfs, lxstate::StateCommit& commit,
                std::vector<Tag>& bodies, std::vector<SectionFault>& faults) {
  // The box covers only the part to be sectioned, and each surface is cut to a bounded face by it.
  Bnd_Box box;
  BRepBndLib::Add(target, box);
  BRep_Builder builder;
  TopoDS_Compound all;
  builder.MakeCompound(all);
  Origins origins;
  bool any = false;
  for (Tag st : surfs) {
    TopoDS_Face tool = OpSupport::BoundedFace(GeomStore::GetSurface(st), box);
    BRepAlgoAPI_Section sec(target, tool, false);
    sec.SetNonDestructive(true);
    sec.Approximation(true);
    sec.ComputePCurveOn1(false);
    sec.Build();
    if (!sec.IsDone() || sec.HasErrors()) {
      // A failed surface is recorded and skipped; the remaining surfaces still add their curves to
      // the same wire body.
      faults.push_back({LX_section_fault_incomplete_c, {body.tag, st}});
      continue;
    }
    const TopoDS_Shape& cut = sec.Shape();
    TopTools_IndexedMapOfShape found;
    // Vertices are gathered too, so a surface that touches the target in a single point still
    // counts as a hit and gives a body.
    TopExp::MapShapes(cut, TopAbs_EDGE, found);
    TopExp::MapShapes(cut, TopAbs_VERTEX, found);
    if (found.IsEmpty()) continue;
    for (TopoDS_Iterator it(cut); it.More(); it.Next()) builder.Add(all, it.Value());
    any = true;
    // Sources: the body face each section edge lies on (the face named by the
    // section itself first, else one that generated it); an edge lying along a
    // body edge without such a face falls back to that edge.
    for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE}) {
      TopTools_IndexedMapOfShape subs;
      TopExp::MapShapes(target, k, subs);
      for (int i = 1; i <= subs.Extent(); ++i) {
        Tag t = mirror.TagOf(subs(i));
        if (!t) continue;
        // Generated is asked for sub-shapes of the target, faces before edges, and only section
        // edges still present in the result are noted.
        for (const TopoDS_Shape& g : sec.Generated(subs(i)))
          if (found.Contains(g) && g.ShapeType() == TopAbs_EDGE) AddOrigin(origins, g, t);
      }
    }
    for (int i = 1; i <= found.Extent(); ++i) {
      const TopoDS_Shape& piece = found(i);
      if (piece.ShapeType() != TopAbs_EDGE) continue;
      TopoDS_Shape f;
      // The tag stays 0 if the section names no face, or if the face it names has no tag; the
      // noted origins are tried next.
      Tag face = sec.HasAncestorFaceOn1(piece, f) ? mirror.TagOf(f) : 0;
      std::vector<Tag> from;
      if (origins.IsBound(piece)) from = origins.Find(piece);
      if (!face)
        for (Tag o : from)
          if (BodyStore::Find<Face>(o)) { face = o; break; }
      if (!face && !from.empty()) face = from.front();
      // The gathered candidates are dropped and the list is rebuilt as source, then surface.
      // Candidates {E7, F3} with no face named by the section become {F3, S1}; {E7} alone becomes
      // {E7, S1}; with no candidate only S1 is left.
      origins.UnBind(piece);
      AddOrigin(origins, piece, face);
      AddOrigin(origins, piece, st);
    }
  }
  // Returning before the body is made means that a target no surface meets leaves no empty body
  // behind.
  if (!any) return;
  Body& made = BodyStore::MakeBody(LX_BODY_type_general_c);
  ShapeImporter importer(made);
  importer.Run(all, 0);
  // One creation record per section edge: its face and the surface. Vertices
  // are not tracked, so that sources and products pair one to one.
  for (const auto& [shape, tag] : importer.Imported()) {
    // The map compares shapes by geometry and location without regard to orientation, so an edge
    // is found even if the importer met it reversed.
    const std::vector<Tag>* from = origins.Seek(shape);
    if (shape.ShapeType() != TopAbs_EDGE || from == nullptr) continue;
    for (Tag o : *from) commit.Created(tag, o);
  }
  bodies.push_back(made.tag);
}

void HandOutResult(const std::vector<Tag>& bodies, const std::vector<SectionFault>& faults,
                   LX_BODY_make_section_r_s& out) {
  LX_BODY_make_section_r_s r{};
  try {
    r.bodies = lxstate::CopyArray(bodies);
    r.n_bodies = int(bodies.size());
    r.faults = lxstate::AllocArray<LX_section_fault_t>(faults.size());
    // Every entry gets a null list before n_faults is set. The cleanup walks n_faults entries and
    // frees their lists, so a failure halfway through the copies below must not leave it unset
    // pointers.
    for (size_t i = 0; i < faults.size(); ++i) r.faults[i] = {faults[i].status, 0, nullptr};
    r.n_faults = int(faults.size());
    for (size_t i = 0; i < faults.size(); ++i) {
      r.faults[i].entities = lxstate::CopyArray(faults[i].entities);
      r.faults[i].n_entities = int(faults[i].entities.size());
    }
  } catch (...) {
    LX_BODY_make_section_r_f(&r);
    throw;
  }
  out = r;
}

std::vector<Tag> Listed(int n, const LX_TAG_t* tags) {
  // A count of 0 may come with a null array and gives an empty list; a negative count, or a null
  // array with a positive count, is refused.
  Require(n >= 0 && (n == 0 || tags), LX_ERROR_bad_argument);
  return std::vector<Tag>(tags, tags + n);
}

}  // namespace

extern "C" {

LX_ERROR_t LX_BODY_make_section_with_surfs(int n_bodies, const LX_TAG_t* bodies, int n_surfs,
                                           const LX_TAG_t* surfs,
                                           const LX_BODY_make_section_o_t* options,
                                           LX_TOPOL_track_r_s* tracking,
                                           LX_BODY_make_section_r_s* result) {
  return lxstate::Call("LX_BODY_make_section_with_surfs", [&] {
    LX_BODY_make_section_o_t o = options ? *options : LX_BODY_make_section_o_t{};
    OpSupport::Accept(o.o_t_version, {2});
    OpSupport::Accept(o.result_type, {LX_BODY_type_wire_c});
    OpSupport::Accept(o.option, {LX_section_option_c});
    Require(o.tolerance >= 0, LX_ERROR_bad_option);
    Require(result != nullptr, LX_ERROR_bad_argument);
    OpSupport::RequireNotInCallback();
    std::vector<Tag> bs = Listed(n_bodies, bodies), ss = Listed(n_surfs, surfs);
    // The result is not used: the call is there to reject a bad surface tag before the commit is
    // opened and any body is made.
    for (Tag s : ss) GeomStore::GetSurface(s);
    std::vector<Body*> targets;
    for (Tag b : bs) targets.push_back(&BodyStore::Get<Body>(b));
    // One commit spans all targets, so the creation records of every new body end up in the same
    // tracking result. It is finished only after the last section.
    lxstate::StateCommit commit;
    std::vector<Tag> made;
    std::vector<SectionFault> faults;
    for (Body* b : targets) {
      auto mirror = ShapeBridge::ToOcct(*b);
      SectionOne(*b, *mirror, mirror->shape, ss, commit, made, faults);
    }
    commit.Finish(o.want_tracking && tracking ? tracking : nullptr);
    HandOutResult(made, faults, *result);
    return 0;
  });
}

LX_ERROR_t LX_FACE_make_sect_with_sfs(int n_faces, const LX_TAG_t* faces, int n_surfs,
                                      const LX_TAG_t* surfs, const LX_FACE_make_sect_o_t* options,
                                      LX_TOPOL_track_r_s* tracking,
                                      LX_BODY_make_section_r_s* result) {
  return lxstate::Call("LX_FACE_make_sect_with_sfs", [&] {
    LX_FACE_make_sect_o_t o = options ? *options : LX_FACE_make_sect_o_t{};
    OpSupport::Accept(o.o_t_version, {1});
    Require(result != nullptr, LX_ERROR_bad_argument);
    OpSupport::RequireNotInCallback();
    std::vector<Tag> fs = Listed(n_faces, faces), ss = Listed(n_surfs, surfs);
    for (Tag s : ss) GeomStore::GetSurface(s);
    // The faces by body, bodies in the order first met.
    std::vector<std::pair<Body*, std::vector<Tag>>> byBody;
    // Grouping gives one wire body at most per body, not per face. Faces f1 of A, f2 of B, f3 of A
    // and f1 again become A: {f1, f3} and B: {f2}.
    for (Tag f : fs) {
      Body& b = BodyStore::BodyOf(BodyStore::Get<Face>(f));
      auto it = std::find_if(byBody.begin(), byBody.end(),
                             [&](const auto& p) { return p.first == &b; });
      if (it == byBody.end()) byBody.push_back({&b, {f}});
      else if (std::find(it->second.begin(), it->second.end(), f) == it->second.end())
        it->second.push_back(f);
    }
    lxstate::StateCommit commit;
    std::vector<Tag> made;
    std::vector<SectionFault> faults;
    for (auto& [b, tags] : byBody) {
      auto mirror = ShapeBridge::ToOcct(*b);
      BRep_Builder builder;
      // Only the chosen faces go into the compound, so the surfaces are not sectioned with the
      // rest of the body.
      TopoDS_Compound part;
      builder.MakeCompound(part);
      for (Tag f : tags)
        if (const TopoDS_Shape* s = mirror->ShapeOf(f)) builder.Add(part, *s);
      SectionOne(*b, *mirror, part, ss, commit, made, faults);
    }
    commit.Finish(o.want_tracking && tracking ? tracking : nullptr);
    HandOutResult(made, faults, *result);
    return 0;
  });
}

LX_ERROR_t LX_BODY_make_section_r_f(LX_BODY_make_section_r_s* result) {
  return lxk::CallAlways([&] {
    if (!result) return 0;
    // The entity lists are reached through the faults array and so have to be freed before it.
    // HandOutResult also calls this on a half-filled result, hence the test for a null array.
    for (int i = 0; i < result->n_faults && result->faults; ++i)
      lxk::MemoryRegistry::Get().Free(result->faults[i].entities);
    lxk::MemoryRegistry::Get().Free(result->faults);
    lxk::MemoryRegistry::Get().Free(result->bodies);
    *result = LX_BODY_make_section_r_s{};
    return 0;
  });
}

}  // extern "C"
