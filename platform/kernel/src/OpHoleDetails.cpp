// Hole details: the recogniser (connected sets of coaxial faces grown from
// concave cylinders) and the classifier (the faces placed along the axis from
// the entry face to the far end, one component each).
#include <lithocore/lx_ops.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "BodyStore.h"
#include "Convert.h"
#include "Geom.h"
#include "Navigation.h"
#include "OpSupport.h"
#include "StateCall.h"

using namespace lxk;

namespace {

// The defaults are also the least values used: FromOptions can widen them but not tighten them.
struct Tolerances {
  double linear = 1e-6, angular = 1e-9;
};

// A line in space; Coaxial ignores the sign of its direction.
struct Axis {
  gp_Pnt location;
  gp_Dir direction;
};

const Geom* SurfaceOf(const Face& f) { return Session::Get().Find<Geom>(f.surface); }

// Only surfaces of revolution of these three classes have an axis here. A plane gives nothing,
// although it has a normal, and is tested by RingPlane.
std::optional<Axis> AxisOf(const Geom& g) {
  switch (g.cls) {
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
    case LX_CLASS_torus: return Axis{g.location, g.axis};
    default: return std::nullopt;
  }
}

bool Coaxial(const Axis& a, const Axis& b, const Tolerances& tol) {
  // For unit vectors the length of the cross product is the sine of the angle between them, so
  // parallel and opposite directions both give 0.
  if (gp_Vec(a.direction).Crossed(gp_Vec(b.direction)).Magnitude() > tol.angular) return false;
  gp_Vec d(a.location, b.location);
  // The distance of b's location from a's line. With a along z through the origin and b at (0,
  // 3e-7, 50) it is 3e-7, within 1e-6; the 50 along the axis does not count.
  return d.Crossed(gp_Vec(a.direction)).Magnitude() <= tol.linear;
}

// Points along a face's boundary: the ends and middle of every edge, and the
// vertex of a vertex loop.
std::vector<gp_Pnt> BoundaryPoints(const Face& f) {
  // Points shared by neighbouring edges are repeated. That does no harm to the nearest and
  // farthest depths taken from them, and only weights the mean in Run.
  Session& s = Session::Get();
  std::vector<gp_Pnt> out;
  for (Tag lt : f.loops) {
    const Loop* l = s.Find<Loop>(lt);
    if (!l) continue;
    if (const Vertex* v = s.Find<Vertex>(l->vertex))
      if (const Geom* p = s.Find<Geom>(v->point)) out.push_back(p->location);
    for (Tag fin : l->fins)
      if (const Fin* fn = s.Find<Fin>(fin))
        if (const Edge* e = s.Find<Edge>(fn->edge))
          if (const Geom* c = s.Find<Geom>(e->curve))
            for (double t : {e->t0, (e->t0 + e->t1) / 2, e->t1}) out.push_back(c->CurvePoint(t));
  }
  return out;
}

// A plane normal to the axis whose boundary is made of circles about the axis.
bool RingPlane(const Face& f, const Geom& g, const Axis& axis, const Tolerances& tol) {
  if (g.cls != LX_CLASS_plane || gp_Vec(g.axis).Crossed(gp_Vec(axis.direction)).Magnitude() > tol.angular) return false;
  Session& s = Session::Get();
  // Stays false for a plane without edges, which is therefore no ring.
  bool any = false;
  for (Tag et : Navigation::FaceEdges(f)) {
    const Edge* e = s.Find<Edge>(et);
    const Geom* c = e ? s.Find<Geom>(e->curve) : nullptr;
    // One boundary edge of another kind rejects the plane. This ends the growth at the mouth of a
    // hole: a block's top face has straight outer edges and stays out, while a step between two
    // bores or a round bottom gets in.
    if (!c || c->cls != LX_CLASS_circle || !Coaxial(Axis{c->location, c->axis}, axis, tol))
      return false;
    any = true;
  }
  return any;
}

// Whether the face belongs to a hole about the axis.
bool HoleFace(const Face& f, const Axis& axis, const Tolerances& tol) {
  // A surface with an axis is judged by that axis alone, and any other must be a ring plane.
  const Geom* g = SurfaceOf(f);
  if (!g) return false;
  if (auto a = AxisOf(*g)) return Coaxial(*a, axis, tol);
  return RingPlane(f, *g, axis, tol);
}

// A concave cylinder: its face normal points towards the axis.
bool Bore(const Face& f) {
  // The surface normal of a cylinder points away from its axis; a false sense turns it inwards, as
  // in a hole rather than on a pin.
  const Geom* g = SurfaceOf(f);
  return g && g->cls == LX_CLASS_cyl && !f.sense;
}

std::vector<Tag> EdgeNeighbours(const Face& f) {
  std::vector<Tag> out;
  for (Tag et : Navigation::FaceEdges(f))
    if (const Edge* e = Session::Get().Find<Edge>(et))
      for (Tag o : Navigation::EdgeFaces(*e))
        if (o != f.tag && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  return out;
}

std::vector<std::vector<Tag>> FindHoles(const Body& b, const Tolerances& tol) {
  Session& s = Session::Get();
  // Shared by all holes, so a face belongs to at most one, and a second bore reached from the
  // first does not start a hole of its own.
  std::set<Tag> used;
  std::vector<std::vector<Tag>> holes;
  for (Tag seed : b.faces) {
    const Face* f = s.Find<Face>(seed);
    if (!f || used.count(seed) || !Bore(*f)) continue;
    // The axis is there for certain, since Bore accepts only cylinders.
    Axis axis = *AxisOf(*SurfaceOf(*f));
    std::vector<Tag> set{seed}, todo{seed};
    used.insert(seed);
    // Grows over shared edges until no neighbour fits. Each face is tested against the axis of the
    // seed, not of the face it was reached from, so small offsets cannot add up along the hole.
    while (!todo.empty()) {
      const Face* cur = s.Find<Face>(todo.back());
      todo.pop_back();
      for (Tag n : EdgeNeighbours(*cur)) {
        const Face* nf = s.Find<Face>(n);
        if (!nf || used.count(n) || !HoleFace(*nf, axis, tol)) continue;
        used.insert(n);
        set.push_back(n);
        todo.push_back(n);
      }
    }
    // Sorted by tag, so the result does not depend on the path of the walk; the holes are then
    // ordered by their lowest tag, as no two share a face.
    std::sort(set.begin(), set.end());
    holes.push_back(set);
  }
  std::sort(holes.begin(), holes.end());
  return holes;
}

// ---- Classification ------------------------------------------------------------

struct Placed {
  Tag face;
  double nearDepth, farDepth;      // along the axis into the body
  double nearRadius, farRadius;    // distance from the axis at those ends
};

// The vector owns the components while the hole is built; the record's own pointer and count are
// filled when the result is copied out.
struct Hole {
  LX_hole_t record{};
  std::vector<LX_hole_component_t> components;
};

// Describes one set of faces as a hole. Run moves m_axis from the bore's own axis to one that
// starts at the entry and points into the body, and Along and Radial measure from whichever is set
// at the time.
class Classifier {
 public:
  Classifier(const std::vector<Tag>& faces) : m_faces(faces) {}

  // The description, or nothing when the faces make no hole.
  std::optional<Hole> Run() {
    Session& s = Session::Get();
    std::optional<Axis> axis;
    for (Tag t : m_faces)
      if (const Face* f = s.Find<Face>(t); f && Bore(*f)) {
        axis = AxisOf(*SurfaceOf(*f));
        break;
      }
    if (!axis) return std::nullopt;
    m_axis = *axis;
    // The faces outside the hole that touch it, with where they touch.
    std::map<Tag, std::vector<gp_Pnt>> outside;
    // An edge between a face of the set and one outside it marks where the hole opens; the middle
    // of that edge stands for the place of contact.
    for (Tag t : m_faces) {
      const Face* f = s.Find<Face>(t);
      if (!f) return std::nullopt;
      for (Tag et : Navigation::FaceEdges(*f))
        if (const Edge* e = s.Find<Edge>(et))
          for (Tag o : Navigation::EdgeFaces(*e))
            if (std::find(m_faces.begin(), m_faces.end(), o) == m_faces.end())
              if (const Geom* c = s.Find<Geom>(e->curve))
                outside[o].push_back(c->CurvePoint((e->t0 + e->t1) / 2));
    }
    // The ends of the hole: the outside faces grouped by where along the axis
    // they touch (an imprint may have split an end face into several).
    struct End {
      double along, radius;
      std::vector<Tag> faces;
    };
    std::vector<End> ends;
    for (const auto& [face, points] : outside) {
      // The first contact gives the position along the axis, the farthest from the axis gives the
      // radius of the opening.
      double a = Along(points.front()), r = 0;
      for (const gp_Pnt& p : points) r = std::max(r, Radial(p));
      auto it = std::find_if(ends.begin(), ends.end(),
                             [&](const End& e) { return std::abs(e.along - a) < 1e-6; });
      if (it == ends.end()) it = ends.insert(ends.end(), End{a, 0, {}});
      it->radius = std::max(it->radius, r);
      it->faces.push_back(face);
    }
    // No outside face means no opening, and more than two positions along the axis are not
    // described, as when another hole breaks into the bore between its ends.
    if (ends.empty() || ends.size() > 2) return std::nullopt;
    // The entry: the wider opening (a through hole's ends alike: the end met first).
    size_t entryEnd = ends.size() == 2 && ends[1].radius > ends[0].radius + 1e-9 ? 1 : 0;
    Tag entry = ends[entryEnd].faces.front();
    // Stays 0 for a blind hole, and the code below tells the two cases apart by it.
    Tag exit = ends.size() == 2 ? ends[1 - entryEnd].faces.front() : 0;
    double s0 = ends[entryEnd].along;
    // Into the body: towards the hole's faces.
    double mean = 0;
    int n = 0;
    for (Tag t : m_faces)
      for (const gp_Pnt& p : BoundaryPoints(*s.Find<Face>(t))) mean += Along(p), ++n;
    mean /= std::max(n, 1);
    // The hole lies on the side of the mean boundary point. With the entry at 10 along the axis
    // and points at 10 and 4, the mean is 7, so the direction is reversed.
    gp_Dir in = mean >= s0 ? m_axis.direction : m_axis.direction.Reversed();
    gp_Pnt location = m_axis.location.Translated(gp_Vec(m_axis.direction) * s0);
    // From here on Along gives the depth below the entry: the point at 4 in that example now has
    // depth 6. Positions taken earlier are on the old axis and must not be mixed with these.
    m_axis = Axis{location, in};

    std::vector<Placed> placed;
    for (Tag t : m_faces) {
      std::vector<gp_Pnt> pts = BoundaryPoints(*s.Find<Face>(t));
      if (pts.empty()) return std::nullopt;
      // The extreme start values make the first point set both ends. The margin of 1e-9 lets later
      // points at the same depth change nothing, so a flat face takes both its radii from its
      // first point.
      Placed p{t, 1e300, -1e300, 0, 0};
      for (const gp_Pnt& q : pts) {
        double d = Along(q);
        if (d < p.nearDepth - 1e-9) p.nearDepth = d, p.nearRadius = Radial(q);
        if (d > p.farDepth + 1e-9) p.farDepth = d, p.farRadius = Radial(q);
      }
      placed.push_back(p);
    }
    // Orders by middle depth, compared as the sum of both ends, which puts a step between its
    // bores: a bore from 0 to 6 has 6, the step at 6 has 12, and a bore from 6 to 10 has 16. Equal
    // sums keep the given order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
      return (a.nearDepth + a.farDepth) < (b.nearDepth + b.farDepth) - 1e-9;
    });

    Hole h;
    h.components.push_back({LX_hole_end_face_c, 0.0, 0.0, entry});
    // The greatest depth so far, which ends as the depth of the hole and the place of the exit.
    double depth = 0;
    const Geom* last = nullptr;
    std::vector<Tag> group;
    for (size_t i = 0; i < placed.size(); ++i) {
      const Placed& p = placed[i];
      const Face& f = *s.Find<Face>(p.face);
      const Geom& g = *SurfaceOf(f);
      depth = std::max(depth, p.farDepth);
      // Faces of one surface next to each other make one component.
      if (last == &g) {
        group.push_back(p.face);
        h.components.back().depth = std::max(h.components.back().depth, p.farDepth);
        continue;
      }
      // Must come before the push below, since Flush writes to the last component. On the first
      // pass the group is empty and nothing happens.
      Flush(h, group, last);
      group = {p.face};
      last = &g;
      h.components.push_back(Component(f, g, p, i + 1 == placed.size() && !exit));
    }
    // Closes the last group before the exit is added, which would otherwise receive its entity.
    Flush(h, group, last);
    if (exit) h.components.push_back({LX_hole_end_face_c, depth, 0.0, exit});

    LX_hole_t& r = h.record;
    r.location = FromPnt(location);
    r.axis = FromDir(in);
    const Geom& first = *SurfaceOf(*s.Find<Face>(placed.front().face));
    // Removes the part of the reference direction along the axis, so that the two are
    // perpendicular: (1, 0, 0.2) about z becomes (1, 0, 0). If nothing is left, gp_Ax2 supplies a
    // perpendicular direction.
    gp_Vec ref(first.refDirection);
    ref -= gp_Vec(in) * ref.Dot(gp_Vec(in));
    r.ref_direction = ref.Magnitude() > 1e-12 ? FromDir(gp_Dir(ref)) : FromDir(gp_Ax2(location, in).XDirection());
    r.depth = depth;
    r.profile = 0;
    return h;
  }

 private:
  // Signed, and negative for points before the axis location.
  double Along(const gp_Pnt& p) const { return gp_Vec(m_axis.location, p).Dot(gp_Vec(m_axis.direction)); }
  double Radial(const gp_Pnt& p) const {
    return gp_Vec(m_axis.location, p).Crossed(gp_Vec(m_axis.direction)).Magnitude();
  }

  LX_hole_component_t Component(const Face& f, const Geom& g, const Placed& p, bool deepest) const {
    // A surface of another class keeps the unplaced token and the value 0.
    LX_hole_component_t c{LX_hole_unplaced_c, p.farDepth, 0.0, 0};
    // Seen from the entry: a radius of 5 at the near end and 3 at the far end is narrowing. Equal
    // radii count as widening.
    bool narrowing = p.farRadius < p.nearRadius;
    switch (g.cls) {
      case LX_CLASS_cyl:
        c.token = LX_hole_cylinder_c;
        c.value = g.radius;
        break;
      case LX_CLASS_cone:
        c.token = narrowing ? LX_hole_cone_narrowing_c : LX_hole_cone_widening_c;
        c.value = g.angle;
        break;
      case LX_CLASS_torus:
        // Convex: the face normal points away from the tube's centre circle.
        c.token = f.sense ? (narrowing ? LX_hole_blend_convex_in_c : LX_hole_blend_convex_out_c)
                          : (narrowing ? LX_hole_blend_concave_in_c : LX_hole_blend_concave_out_c);
        c.value = g.radius2;
        break;
      case LX_CLASS_plane: {
        gp_Dir normal = f.sense ? g.axis : g.axis.Reversed();
        // The axis points into the body, so a normal against it looks back at the entry.
        bool facesEntry = normal.Dot(m_axis.direction) < 0;
        // A full disc has one loop or reaches the axis, while a ring round a deeper bore has an
        // inner and an outer loop.
        bool disc = p.nearRadius < 1e-9 || p.farRadius < 1e-9 || f.loops.size() == 1;
        // A bottom must be the last face of a blind hole, look at the entry and be a full disc.
        // Any other plane is a step, named by the way it faces.
        if (deepest && facesEntry && disc) c.token = LX_hole_flat_bottom_c;
        else c.token = facesEntry ? LX_hole_step_facing_entry_c : LX_hole_step_facing_away_c;
        break;
      }
      default: break;
    }
    return c;
  }

  // The component just closed takes a group of its faces and then its surface.
  static void Flush(Hole& h, const std::vector<Tag>& faces, const Geom* surface) {
    if (faces.empty() || !surface) return;
    // The group holds the faces first and the tag of their shared surface last, and is made in the
    // body that owns the first face.
    std::vector<Tag> members = faces;
    members.push_back(surface->tag);
    const Face* f = Session::Get().Find<Face>(faces.front());
    LX_GROUP_create_o_t o;
    LX_TAG_t group = 0;
    LX_ERROR_t code = LX_GROUP_create_from_entities(f->owner, int(members.size()), members.data(), &o, &group);
    // A failure of the inner call is passed on with its own code.
    Require(code == 0, code);
    h.components.back().entity = group;
  }

  std::vector<Tag> m_faces;
  Axis m_axis;
};

Tolerances FromOptions(const LX_BODY_identify_details_o_t& o) {
  Tolerances t;
  // An option of 1e-4 is used as it is, while 1e-9 is raised to 1e-6.
  t.linear = std::max(o.linear_tolerance, t.linear);
  t.angular = std::max(o.angular_tolerance, t.angular);
  return t;
}

void CheckKinds(int n, const int* kinds) {
  // A null list is accepted only with a count of 0.
  Require(n >= 0 && (n == 0 || kinds), LX_ERROR_bad_argument);
  for (int i = 0; i < n; ++i)
    OpSupport::Accept(kinds[i], {LX_detail_hole_c, LX_detail_hole_2_c, LX_detail_hole_3_c});
}

}  // namespace

extern "C" {

LX_ERROR_t LX_BODY_identify_details(LX_TAG_t body, int n_kinds, const int* kinds,
                                    const LX_BODY_identify_details_o_t* options,
                                    LX_identify_details_r_s* result) {
  return lxstate::Call("LX_BODY_identify_details", [&] {
    LX_BODY_identify_details_o_t o = options ? *options : LX_BODY_identify_details_o_t{};
    OpSupport::Accept(o.o_t_version, {5});
    OpSupport::Accept(o.option_a, {LX_identify_option_a_c});
    OpSupport::Accept(o.option_a2, {LX_identify_option_a_c});
    OpSupport::Accept(o.option_b, {LX_identify_option_b_c});
    OpSupport::Accept(o.option_c, {LX_identify_option_c_c});
    OpSupport::Accept(o.option_d, {LX_identify_option_d_c});
    OpSupport::Accept(o.option_e, {LX_identify_option_e_c});
    OpSupport::Accept(o.option_f, {LX_identify_option_f_c});
    OpSupport::Accept(o.option_g, {LX_identify_option_g_c});
    Require(o.linear_tolerance > 0 && o.angular_tolerance > 0, LX_ERROR_bad_option);
    CheckKinds(n_kinds, kinds);
    Require(result != nullptr, LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(body);
    std::vector<std::vector<Tag>> holes;
    // Only the first hole kind starts a search, and only in a solid body. The other accepted
    // kinds, or a body of another type, give an empty list and no error.
    if (std::find(kinds, kinds + n_kinds, int(LX_detail_hole_c)) != kinds + n_kinds &&
        b.bodyType == LX_BODY_type_solid_c)
      holes = FindHoles(b, FromOptions(o));
    LX_identify_details_r_s r{};
    try {
      r.details = lxstate::AllocArray<LX_detail_t>(holes.size());
      // The count is set before the face lists are copied, so the release in the catch block can
      // reach those already made.
      r.n_details = int(holes.size());
      for (size_t i = 0; i < holes.size(); ++i) {
        r.details[i] = {LX_detail_hole_c, 0, nullptr};
        r.details[i].faces = lxstate::CopyArray(holes[i]);
        r.details[i].n_faces = int(holes[i].size());
      }
    } catch (...) {
      LX_identify_details_r_f(&r);
      throw;
    }
    *result = r;
    return 0;
  });
}

LX_ERROR_t LX_identify_details_r_f(LX_identify_details_r_s* result) {
  // Frees each face list before the array that holds the pointers, and leaves the struct empty.
  return lxk::CallAlways([&] {
    if (!result) return 0;
    for (int i = 0; i < result->n_details && result->details; ++i) LX_MEMORY_free(result->details[i].faces);
    LX_MEMORY_free(result->details);
    *result = LX_identify_details_r_s{};
    return 0;
  });
}

LX_ERROR_t LX_FACE_classify_details(int n_details, const LX_FACE_array_s* details, const int* kinds,
                                    const LX_FACE_classify_details_o_t* options,
                                    LX_FACE_classify_details_r_s* result) {
  return lxstate::Call("LX_FACE_classify_details", [&] {
    LX_FACE_classify_details_o_t o = options ? *options : LX_FACE_classify_details_o_t{};
    OpSupport::Accept(o.o_t_version, {1});
    if (o.hole_options) OpSupport::Accept(o.hole_options->o_t_version, {2});
    Require(n_details >= 0 && (n_details == 0 || details) && result, LX_ERROR_bad_argument);
    CheckKinds(n_details, kinds);
    OpSupport::RequireNotInCallback();
    std::vector<std::vector<Tag>> faces;
    for (int i = 0; i < n_details; ++i) {
      Require(details[i].n > 0 && details[i].faces, LX_ERROR_bad_argument);
      // Every tag is looked up as a face before any set is classified, while nothing has been
      // allocated for the result.
      for (int k = 0; k < details[i].n; ++k) BodyStore::Get<Face>(details[i].faces[k]);
      faces.emplace_back(details[i].faces, details[i].faces + details[i].n);
    }
    LX_FACE_classify_details_r_s r{};
    try {
      r.entries = lxstate::AllocArray<LX_FACE_classify_entry_t>(faces.size());
      r.n_entries = int(faces.size());
      for (size_t i = 0; i < faces.size(); ++i) {
        LX_FACE_classify_entry_t& e = r.entries[i];
        // The entry starts with classification 0 and no hole, and stays so when the faces make
        // none; the faces themselves are returned in either case.
        e = {kinds[i], 0, 0, 0, nullptr, nullptr};
        e.faces = lxstate::CopyArray(faces[i]);
        e.n_faces = int(faces[i].size());
        std::optional<Hole> hole;
        if (kinds[i] == LX_detail_hole_c) hole = Classifier(faces[i]).Run();
        if (!hole) continue;
        e.classification = kinds[i];
        e.hole = lxstate::AllocArray<LX_hole_t>(1);
        *e.hole = hole->record;
        // Must follow the copy of the record, which overwrites the whole struct with its pointer
        // and count.
        e.hole->components = lxstate::CopyArray(hole->components);
        e.hole->n_components = int(hole->components.size());
      }
    } catch (...) {
      LX_FACE_classify_details_r_f(&r);
      throw;
    }
    *result = r;
    return 0;
  });
}

LX_ERROR_t LX_FACE_classify_details_r_f(LX_FACE_classify_details_r_s* result) {
  return lxk::CallAlways([&] {
    if (!result) return 0;
    for (int i = 0; i < result->n_entries && result->entries; ++i) {
      LX_FACE_classify_entry_t& e = result->entries[i];
      // The components hang on the hole, so they go first, and the hole is checked because its
      // member is read here.
      if (e.hole) LX_MEMORY_free(e.hole->components);
      LX_MEMORY_free(e.hole);
      LX_MEMORY_free(e.faces);
    }
    LX_MEMORY_free(result->entries);
    *result = LX_FACE_classify_details_r_s{};
    return 0;
  });
}

}  // extern "C"
