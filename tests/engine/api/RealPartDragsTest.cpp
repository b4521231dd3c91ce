// Linear drags of real parts through the front, as a host would make them: every planar face
// (along its normal) and every cylindrical face (across its axis) of each corpus model of 20
// faces or more, and a sample of the synthetic machined part's, by 0.5% of the model's size in
// two steps, without a find and with the class find of identical, same-plane and same-axis
// planes and cylinders, and every fourth face with the relation-based find of coplanar planes
// and concentric cylinders. A completed row leaves a valid body, the face moved with its tag and the
// volume the moved faces sweep, and its abort gives the partition back; a refused row answers
// its code, with the toolkit's cause when the toolkit refused, and the body as before. Each
// model's rows run in a child process, so that a row that ends its process is that row's failure
// and the rows after it still run.
#include <lithocore/lx_testing.h>
#include <zem/EnumTraits.h>
#include <zem/StaticData.h>
#include <zem/UpdateInformation.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FrontTestSupport.h"
#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Faces dragged on the synthetic part, and at most on each corpus model under the sanitizers
// (where every call costs ten times as much); 0: every face.
constexpr int kMachinedSample = kSanitized ? 2 : 60;
constexpr int kCorpusSample = kSanitized ? 2 : 0;
// The drag's length as a share of the model's size (its box's diagonal).
constexpr double kShare = 0.005;
// Volumes agree within this share of the body's volume; the relative accuracy asked of the
// kernel's volumes and areas.
constexpr double kVolumeShare = 1e-9;
constexpr double kVolumeAccuracy = 1e-9;
constexpr double kCurvedShare = 1e-5;
// Where a curved face moved, its volume on either side comes from integration over fitted
// edges: the two volumes then agree within this share of the body's volume.
constexpr double kCurvedVolumeShare = 1e-8;
// Positions and directions agree within this share of the model's size.
constexpr double kLengthShare = 1e-9;

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 From(const LX_VECTOR_t& v) { return {v.coord[0], v.coord[1], v.coord[2]}; }
double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Minus(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Scaled(const V3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

int SurfaceClass(LX_TAG_t face) {
  LX_TAG_t surface = 0;
  int cls = 0;
  return LX_FACE_ask_surf(face, &surface) == 0 && LX_ENTITY_ask_class(surface, &cls) == 0 ? cls : 0;
}

// A plane's outward normal and a point of it; a cylinder's axis, a point of it and its radius;
// a cone's, sphere's or torus's location, axis and a sum of its sizes that changes when any
// does; for every class the surface's tag.
struct Surface {
  int cls = 0;
  LX_TAG_t tag = 0;
  V3 point, direction;
  double radius = 0;
  bool sense = true;  // the face's normal is the surface's
};

Surface SurfaceOf(LX_TAG_t face) {
  Surface s;
  LX_TAG_t surface = 0;
  LX_LOGICAL_t same = 1;
  if (LX_FACE_ask_oriented_surf(face, &surface, &same) != 0 ||
      LX_ENTITY_ask_class(surface, &s.cls) != 0)
    return {};
  s.tag = surface;
  s.sense = same != 0;
  if (s.cls == LX_CLASS_plane) {
    LX_PLANE_sf_t sf{};
    if (LX_PLANE_ask(surface, &sf) != 0) return {};
    s.point = From(sf.basis_set.location);
    s.direction = Scaled(From(sf.basis_set.axis), same ? 1 : -1);
  } else if (s.cls == LX_CLASS_cyl) {
    LX_CYL_sf_t sf{};
    if (LX_CYL_ask(surface, &sf) != 0) return {};
    s.point = From(sf.basis_set.location);
    s.direction = From(sf.basis_set.axis);
    s.radius = sf.radius;
  } else if (s.cls == LX_CLASS_cone) {
    LX_CONE_sf_t sf{};
    if (LX_CONE_ask(surface, &sf) != 0) return {};
    s.point = From(sf.basis_set.location);
    s.direction = From(sf.basis_set.axis);
    s.radius = sf.radius + sf.semi_angle;
  } else if (s.cls == LX_CLASS_sphere) {
    LX_SPHERE_sf_t sf{};
    if (LX_SPHERE_ask(surface, &sf) != 0) return {};
    s.point = From(sf.basis_set.location);
    s.direction = From(sf.basis_set.axis);
    s.radius = sf.radius;
  } else if (s.cls == LX_CLASS_torus) {
    LX_TORUS_sf_t sf{};
    if (LX_TORUS_ask(surface, &sf) != 0) return {};
    s.point = From(sf.basis_set.location);
    s.direction = From(sf.basis_set.axis);
    s.radius = sf.major_radius + 1e3 * sf.minor_radius;
  }
  return s;
}

double Area(LX_TAG_t face) {
  double area = 0;
  return LX_TOPOL_eval_mass_props(1, &face, kVolumeAccuracy, nullptr, &area, nullptr, nullptr,
                                  nullptr, nullptr) == 0
             ? area
             : -1;
}

// The body's volume, to a relative accuracy well inside the checks'.
double Volume(LX_TAG_t body) {
  double volume = 0;
  return LX_TOPOL_eval_mass_props(1, &body, kVolumeAccuracy, nullptr, &volume, nullptr, nullptr,
                                  nullptr, nullptr) == 0
             ? volume
             : -1;
}

// The partition's text without its next free identifier, which a roll leaves moved, and
// without the groups that anchor the engine's references with their attributes: references
// the find made in configure are the session's, kept for its later operations.
std::string Text(LX_TAG_t body) {
  LX_TAG_t partition = 0;
  if (LX_ENTITY_ask_partition(body, &partition) != 0) return "no partition";
  std::vector<std::string> lines;
  std::istringstream in(fx::Describe(partition));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto tagOf = [](const std::string& line) {
    const size_t at = line.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : line.substr(at, line.find(' ', at) - at);
  };
  std::set<std::string> anchors;  // the anchoring attributes, then their groups
  for (const std::string& line : lines)
    if (line.find(" attdef=OBN/ZEM_REF") != std::string::npos) anchors.insert(tagOf(line));
  for (const std::string& line : lines) {
    const size_t at = line.find(" attribs=[");
    if (line.find(" class=6005 ") == std::string::npos || at == std::string::npos) continue;
    std::istringstream list(line.substr(at + 10, line.find(']', at) - at - 10));
    for (std::string tag; list >> tag;)
      if (anchors.count(tag)) anchors.insert(tagOf(line));
  }
  std::string text;
  for (std::string line : lines) {
    if (anchors.count(tagOf(line))) continue;
    if (const size_t at = line.find(" next_id="); at != std::string::npos) line.erase(at);
    for (const char* field : {" groups=[", " in_groups=["}) {
      const size_t at = line.find(field);
      if (at == std::string::npos) continue;
      const size_t open = at + std::strlen(field), close = line.find(']', open);
      std::istringstream list(line.substr(open, close - open));
      std::string kept;
      for (std::string tag; list >> tag;)
        if (!anchors.count(tag)) kept += (kept.empty() ? "" : " ") + tag;
      if (kept.empty() && field[1] == 'i')
        line.erase(at, close + 1 - at);  // a face outside every group shows no list
      else
        line.replace(open, close - open, kept);
    }
    text += line + '\n';
  }
  return text;
}

// "" when the kernel's checks and Open CASCADE's check of the mirror pass.
std::string Invalidity(LX_TAG_t body) {
  char* message = nullptr;
  const int code = LXT_validate(body, &message);
  std::string out = code != 0 ? "invalid body: " + std::string(message ? message : "") : "";
  if (message) LX_MEMORY_free(message);
  LX_LOGICAL_t valid = 0;
  if (out.empty() && (LXT_mirror_is_valid(body, &valid) != 0 || !valid))
    out = "the mirror fails Open CASCADE's check";
  return out;
}

struct Row {
  LX_TAG_t body = 0, face = 0;
  int cls = 0;  // plane or cylinder
  // No find, the class find, or the relation-based find (a sample of the faces).
  enum class Find { None, Class, Relation } find = Find::None;
  int ordinal = 0;  // the face's place among the rows' faces
  bool validAtStart = true;  // a model's body may come in failing a check
  V3 point, direction;       // the drag's start on the face, its unit direction
  double distance = 0;       // along the direction
  std::string Name() const {
    std::ostringstream o;
    o << (cls == LX_CLASS_plane ? "plane " : "cylinder ") << face << " of body " << body
      << (find == Find::Class      ? ", class find"
          : find == Find::Relation ? ", relation find"
                                   : ", no find")
      << ", by " << distance;
    return o.str();
  }
};

// What a row came to: completed (code 0), refused with a code at a call, or its process ended.
struct Outcome {
  bool ended = false;
  int code = 0;
  std::string call, cause, where;
  std::vector<std::string> faults;
  std::vector<double> steps;  // each update's seconds
};

const char* const kBracketed = "volume bracketed";

// The refusal's cause as the host reads it from the update information: the first face change
// whose result is not success, by its result's name without the enumeration's prefix and with
// the entities it names; "" when the update information tells of no refused face change.
std::string RefusalCause(ZEM::Interface* session) {
  ZEM::UpdateInformation information;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationGetUpdateInformation(information, result);
  if (result != ZEM::ResultTypeSuccess) return "";
  const ZEM::Array<ZEM::LumpUpdateInformation>& lumps = information.GetLumpUpdateInformationArray();
  for (int i = 0; i < lumps.GetSize(); ++i) {
    const ZEM::LumpUpdateInformation& lump = lumps.GetAt(i);
    const ZEM::Array<ZEM::AppliedUpdateMethod>& methods = lump.GetAppliedUpdateMethodArray();
    const ZEM::Array<ZEM::AppliedUpdateMethodResult>& results =
        lump.GetAppliedUpdateMethodResultArray();
    for (int k = 0; k < methods.GetSize() && k < results.GetSize(); ++k) {
      if (methods.GetAt(k) != ZEM::AppliedUpdateMethodFaceChange ||
          results.GetAt(k) == ZEM::AppliedUpdateMethodResultSucceeded)
        continue;
      const std::string name = ZEM::EnumText(results.GetAt(k));
      const std::string prefix = "AppliedUpdateMethodResult";
      std::string cause = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
      for (int e = 0; e < lump.GetNewFaces().GetSize(); ++e)
        cause += (e == 0 ? " at " : " ") + std::to_string(lump.GetNewFaces().GetAt(e));
      return cause;
    }
  }
  return "";
}

// The codes of a refused face change, which must say why.
bool FaceChangeRefusal(int code) {
  for (ZEM::ResultType c :
       {ZEM::ResultTypeTopologyChangeNeeded, ZEM::ResultTypeNotSupported, ZEM::ResultTypeClash,
        ZEM::ResultTypeBodyCheckFailed, ZEM::ResultTypeNonPositiveSize,
        ZEM::ResultTypeGeometryNotComputed})
    if (code == c) return true;
  return false;
}

// The cause without the entities, for the counts.
std::string CauseName(const std::string& cause) { return cause.substr(0, cause.find(" at ")); }

// The body at a state of a drag: each face's surface, and for the faces a translation moved
// since the start, its rate (the translation over the share of the drag done) and the flux of
// the rate through the face.
struct Snapshot {
  std::map<LX_TAG_t, Surface> surfaces;
  std::map<LX_TAG_t, V3> rates;
  std::map<LX_TAG_t, double> fluxes;
};

Snapshot Record(LX_TAG_t body) {
  Snapshot s;
  for (LX_TAG_t f : fx::Faces(body)) s.surfaces[f] = SurfaceOf(f);
  return s;
}

V3 Cross(const V3& a, const V3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The flux of the constant vector t through the face: by Stokes, the circulation of (t x p) / 2
// round its loops, each run with the face on its left seen from the face's normal; five-point
// Gauss on sixteen pieces of each edge.
double Flux(LX_TAG_t face, const V3& t) {
  static const double kNode[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                  0.9061798459386640};
  static const double kWeight[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                    0.4786286704993665, 0.2369268850561891};
  double circulation = 0;
  for (LX_TAG_t loop : fx::Loops(face))
    for (LX_TAG_t fin : fx::Fins(loop)) {
      LX_TAG_t edge = 0, curve = 0;
      LX_LOGICAL_t forward = 1, positive = 1;
      LX_INTERVAL_t range{};
      if (LX_FIN_ask_edge(fin, &edge) != 0 || LX_FIN_is_positive(fin, &positive) != 0 ||
          LX_EDGE_ask_geometry(edge, 1, &curve, &forward, &range) != 0 || curve == 0)
        return std::nan("");
      const int pieces = 16;
      const double length = (range.value[1] - range.value[0]) / pieces;
      double along = 0;
      for (int k = 0; k < pieces; ++k)
        for (int g = 0; g < 5; ++g) {
          LX_VECTOR_t p[2];
          const double at = range.value[0] + length * (k + 0.5 + kNode[g] / 2);
          if (LX_CURVE_eval(curve, at, 1, p) != 0) return std::nan("");
          along += kWeight[g] / 2 * length * Dot(Cross(t, From(p[0])), From(p[1]));
        }
      circulation += (forward == positive) ? along : -along;
    }
  return circulation / 2;
}

bool Placed(int cls) {
  return cls == LX_CLASS_plane || cls == LX_CLASS_cyl || cls == LX_CLASS_cone ||
         cls == LX_CLASS_sphere || cls == LX_CLASS_torus;
}

// Whether a translation takes the surface that was to the one now, and which: a plane's along
// its normal, a cylinder's across its axis (a slide within a plane or along an axis changes
// nothing), zero for a surface that stayed; false for a surface changed otherwise.
bool Translation(const Surface& was, const Surface& now, double tolerance, V3& t) {
  t = {};
  if (now.cls != was.cls) return false;
  if (!Placed(was.cls)) return now.tag == was.tag;
  if (std::fabs(now.radius - was.radius) > tolerance ||
      std::fabs(Dot(now.direction, was.direction)) < 1 - 1e-12)
    return false;
  const V3 shift = Minus(now.point, was.point);
  if (was.cls == LX_CLASS_plane)
    t = Scaled(was.direction, Dot(shift, was.direction));
  else if (was.cls == LX_CLASS_cyl)
    t = Minus(shift, Scaled(was.direction, Dot(shift, was.direction)));
  else
    t = shift;
  if (std::sqrt(Dot(t, t)) <= tolerance) t = {};
  return true;
}

// The flux of t through the face: a plane's area times its normal's share of t, else Stokes.
double FluxOf(LX_TAG_t face, const Surface& s, const V3& t) {
  return s.cls == LX_CLASS_plane ? Dot(s.direction, t) * Area(face) : Flux(face, t);
}

// At a state `share` of the drag along, the faces moved since the start with their rates and
// fluxes; the faces changed otherwise go into `changed`.
void AddMoved(Snapshot& now, const Snapshot& start, double share, double size,
              std::set<LX_TAG_t>& changed) {
  for (const auto& [f, s] : now.surfaces) {
    const auto was = start.surfaces.find(f);
    if (was == start.surfaces.end()) continue;
    V3 t;
    if (!Translation(was->second, s, kLengthShare * size, t)) {
      changed.insert(f);
      continue;
    }
    if (Dot(t, t) == 0) continue;
    now.rates[f] = Scaled(t, 1 / share);
    now.fluxes[f] = FluxOf(f, s, now.rates[f]);
  }
}

// The faces across the face's edges.
std::set<LX_TAG_t> Neighbours(LX_TAG_t face) {
  std::set<LX_TAG_t> out;
  for (LX_TAG_t e : fx::FaceEdges(face)) {
    int n = 0;
    LX_TAG_t* faces = nullptr;
    if (LX_EDGE_ask_faces(e, &n, &faces) != 0) continue;
    for (LX_TAG_t g : fx::Take(n, faces))
      if (g != face) out.insert(g);
  }
  return out;
}

bool Parallel(const V3& a, const V3& b) { return std::fabs(Dot(a, b)) > 1 - 1e-12; }

// Whether the moved plane's area is a polynomial of degree 2 at most in the distance moved, so
// that Simpson's rule over the two steps gives the volume it sweeps exactly: each neighbour moved
// too, is a plane, or is a cylinder or cone about an axis along the plane's normal (the edge with
// it slides along a line, or along a circle whose radius changes linearly).
bool SweepsExactly(LX_TAG_t face, const Snapshot& start, const Snapshot& end) {
  const V3& normal = start.surfaces.at(face).direction;
  for (LX_TAG_t g : Neighbours(face)) {
    const auto at = start.surfaces.find(g);
    if (end.rates.count(g) || at == start.surfaces.end()) continue;
    const Surface& s = at->second;
    if (s.cls == LX_CLASS_plane) continue;
    if ((s.cls == LX_CLASS_cyl || s.cls == LX_CLASS_cone) && Parallel(s.direction, normal))
      continue;
    return false;
  }
  return true;
}

// The checks of a completed row between the start and the end of its drag (the middle after
// its first step): the dragged face moved by the drag with its tag, and the volume changed by
// what the moved faces sweep, when every face that changed was moved by a translation going
// evenly with the drag: the flux of its rate through it integrated over the drag by Simpson's
// rule on the start, the middle and the end, exact where the flux is a polynomial of degree 2 at
// most in the distance moved; else within the faces' spreads between the midpoint and the
// trapezoid rules.
void CheckCompleted(const Row& row, double size, const Snapshot& start, const Snapshot& middle,
                    const Snapshot& end, const std::set<LX_TAG_t>& changed, double before,
                    double after, Outcome& out) {
  auto fault = [&](const std::string& f) { out.faults.push_back(f); };
  const double tolerance = kLengthShare * size;
  const auto dragged = end.rates.find(row.face);
  const V3 drag = Scaled(row.direction, row.distance);
  if (!end.surfaces.count(row.face)) {
    fault("the dragged face lost its tag");
  } else if (dragged == end.rates.end() || changed.count(row.face) ||
             std::sqrt(Dot(Minus(dragged->second, drag), Minus(dragged->second, drag))) >
                 tolerance) {
    std::ostringstream o;
    o << "the dragged face did not move by " << row.distance << " along the drag";
    if (dragged != end.rates.end()) o << " (by " << Dot(dragged->second, row.direction) << ")";
    fault(o.str());
  }
  std::vector<std::string> others;
  for (LX_TAG_t f : changed) others.push_back("face " + std::to_string(f));
  double simpson = 0, spread = 0;  // the sum of each face's midpoint-trapezoid spread
  double curved = 0;               // the sum of the curved faces' sweeps, as large
  bool anyCurved = false;          // a curved face moved
  bool exact = true;
  for (const auto& [f, rate] : end.rates) {
    const auto r1 = middle.rates.find(f);
    const auto f0 = start.fluxes.find(f), f1 = middle.fluxes.find(f), f2 = end.fluxes.find(f);
    if (r1 == middle.rates.end() ||
        Dot(Minus(r1->second, rate), Minus(r1->second, rate)) > 4 * tolerance * tolerance) {
      others.push_back("face " + std::to_string(f) + " (moved unevenly)");
      continue;
    }
    if (f0 == start.fluxes.end() || f1 == middle.fluxes.end() || f2 == end.fluxes.end() ||
        std::isnan(f0->second + f1->second + f2->second)) {
      others.push_back("face " + std::to_string(f) + " (no flux)");
      continue;
    }
    const double a[3] = {f0->second, f1->second, f2->second};
    simpson += (a[0] + 4 * a[1] + a[2]) / 6;
    spread += std::fabs(a[1] - (a[0] + a[2]) / 2);
    if (start.surfaces.at(f).cls != LX_CLASS_plane) {
      curved += std::fabs(a[0] + 4 * a[1] + a[2]) / 6;
      anyCurved = true;
    }
    // A hole or boss between planes, or a round sliding along walls it stays tangent to, keeps
    // its flux.
    const double scale = std::fabs(a[0]) + std::fabs(a[1]) + std::fabs(a[2]);
    const bool steady =
        std::fabs(a[0] - a[1]) <= 1e-9 * scale && std::fabs(a[1] - a[2]) <= 1e-9 * scale;
    exact = exact && (steady ||
                      (start.surfaces.at(f).cls == LX_CLASS_plane && SweepsExactly(f, start, end)));
  }
  // A curved face's flux comes from quadrature along its edges, which on a model read from a
  // file are fitted curves: its share of the volume is trusted to kCurvedShare.
  const double change = after - before,
               slack = (anyCurved ? kCurvedVolumeShare : kVolumeShare) * before +
                       kCurvedShare * curved;
  std::ostringstream o;
  o.precision(12);
  if (!row.validAtStart) {
    // The volume of a body that fails a check measures nothing exact.
    out.where = "volume not derived, the body fails a check as read";
  } else if (!others.empty()) {
    std::string list;
    for (const std::string& other : others) list += " " + other;
    out.where = "volume not derived, also changed:" + list;
  } else if (exact) {
    if (std::fabs(change - simpson) > slack) {
      o << "volume changed by " << change << ", the moved faces sweep " << simpson << " (volume "
        << before << ")";
      fault(o.str());
    }
  } else {
    out.where = kBracketed;
    if (std::fabs(change - simpson) > spread + slack) {
      o << "volume changed by " << change << ", the moved faces sweep " << simpson << " within "
        << spread;
      fault(o.str());
    }
  }
}

// Whether the check of a completed row can derive its volume from what the moved faces sweep:
// nothing but translations changed the body, each moved face moved evenly and has its fluxes
// (those at the start are taken after the abort, and checked there). Where it cannot, neither
// volume is read, and neither body's integration is paid for.
bool VolumeDerivable(const Row& row, double size, const Snapshot& middle, const Snapshot& end,
                     const std::set<LX_TAG_t>& changed) {
  if (!row.validAtStart || !changed.empty()) return false;
  const double tolerance = kLengthShare * size;
  for (const auto& [f, rate] : end.rates) {
    const auto r1 = middle.rates.find(f);
    const auto f1 = middle.fluxes.find(f), f2 = end.fluxes.find(f);
    if (r1 == middle.rates.end() ||
        Dot(Minus(r1->second, rate), Minus(r1->second, rate)) > 4 * tolerance * tolerance ||
        f1 == middle.fluxes.end() || f2 == end.fluxes.end() || std::isnan(f1->second + f2->second))
      return false;
  }
  return true;
}

// The body's volume at the start, taken once a process (the body is back at its start after
// each row's abort, which every row checks).
double StartVolume(LX_TAG_t body) {
  static std::map<LX_TAG_t, double> volumes;
  const auto at = volumes.find(body);
  return at != volumes.end() ? at->second : (volumes[body] = Volume(body));
}

// Runs one row in a fresh session, the host's calls in their order, each answer tested. A
// refused call leaves the body as it was before that call; a completed drag's abort gives back
// the partition's text as it was before configure.
Outcome Run(const Row& row, double size) {
  Outcome out;
  auto fault = [&](const std::string& f) { out.faults.push_back(f); };
  Snapshot start = Record(row.body), middle, end;
  std::set<LX_TAG_t> changed;  // faces changed by more than a translation
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* session = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
  if (session == nullptr || result != 0) {
    out.code = session == nullptr && result == 0 ? -1 : result, out.call = "CreateInteraction";
    return out;
  }
  std::string last;  // the partition's text before the call under way
  // Whether the call refused; then its code, and the body as before the call.
  auto refused = [&](const char* call) {
    if (result == ZEM::ResultTypeSuccess) return false;
    out.code = result, out.call = call, out.cause = RefusalCause(session);
    if (std::strncmp(call, "OperationUpdate", 15) == 0 && FaceChangeRefusal(result) &&
        out.cause.empty())
      fault(std::string("the refused ") + call + " tells no cause");
    if (!last.empty() && Text(row.body) != last)
      fault(std::string("the refused ") + call + " left the partition changed");
    return true;
  };
  if (row.find == Row::Find::Relation) {
    // Coplanar planes and concentric full cylinders at level one of the relation table.
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmRelationBased, result);
    if (result == 0)
      session->OptionSetFindRelationGeometryOption(ZEM::FindRelationTypeCoPlanar,
                                                   ZEM::FindGeometryTypePlane,
                                                   ZEM::FindGeometryTypePlane, 1, result);
    if (result == 0)
      session->OptionSetFindRelationGeometryOption(
          ZEM::FindRelationTypeConcentric, ZEM::FindGeometryTypeCylinderFull,
          ZEM::FindGeometryTypeCylinderFull, 1, result);
  } else if (row.find == Row::Find::Class) {
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased,
                                             result);
    ZEM::GeometricFindData levels;
    for (ZEM::GeometricFindRelationshipType r :
         {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSamePlane,
          ZEM::GeometricFindRelationshipTypeSameAxis})
      for (ZEM::GeometricFindGeometryType g :
           {ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypeCylinder})
        levels.SetFindLevel(r, g, ZEM::GeometricFindLevelOne);
    if (result == 0) session->OptionSetGeometricFindData(levels, result);
  } else {
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  }
  const double point[3] = {row.point.x, row.point.y, row.point.z};
  const double direction[3] = {row.direction.x, row.direction.y, row.direction.z};
  if (!refused("the find options")) {
    const int reference = session->CreateReference(row.face, 0, result);
    if (!refused("CreateReference")) session->AddSelectedReference(reference, result);
  }
  if (!refused("AddSelectedReference"))
    session->OperationSetDragLinear(point, direction, point, result);
  const std::string beforeConfigure = out.call.empty() ? Text(row.body) : "";
  if (!refused("OperationSetDragLinear")) {
    last = beforeConfigure;
    const bool configured = session->OperationConfigure(result);
    if (!refused("OperationConfigure") && !configured)
      out.code = -1, out.call = "OperationConfigure (false with no code)";
  }
  // Configured: from here on the host aborts what it does not end.
  const bool configured = out.call.empty();
  if (configured) {
    last = Text(row.body);
    session->OperationStart(result);
    for (int k = 1; k <= 2 && !refused("OperationStart"); ++k) {
      const double to[3] = {point[0] + k * row.distance / 2 * direction[0],
                            point[1] + k * row.distance / 2 * direction[1],
                            point[2] + k * row.distance / 2 * direction[2]};
      last = Text(row.body);
      session->OperationStepDragLinear(to, result);
      if (refused(k == 1 ? "OperationStepDragLinear 1" : "OperationStepDragLinear 2")) break;
      const auto began = std::chrono::steady_clock::now();
      const ZEM::UpdateStatus status = session->OperationUpdate(result);
      out.steps.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
      if (refused(k == 1 ? "OperationUpdate 1" : "OperationUpdate 2")) break;
      if (status != ZEM::UpdateStatusModelChanged) fault("an update answered no change");
      Snapshot& now = k == 1 ? middle : end;
      now = Record(row.body);
      AddMoved(now, start, k / 2.0, size, changed);
    }
  }
  if (configured) {
    const bool completed = out.call.empty();
    double after = 0;
    const bool derivable = completed && VolumeDerivable(row, size, middle, end, changed);
    if (completed) {
      if (const std::string why = Invalidity(row.body); !why.empty() && row.validAtStart)
        fault(why);
      if (derivable) after = Volume(row.body);
    }
    session->OperationAbort(result);
    if (result != 0) fault("the abort answered " + std::to_string(result));
    if (Text(row.body) != beforeConfigure)
      fault("the abort did not give back the partition as before configure");
    else if (completed) {
      // Back at the start: the moved cylinders' fluxes there.
      for (const auto& [f, rate] : end.rates)
        start.fluxes[f] = FluxOf(f, start.surfaces.at(f), rate);
      CheckCompleted(row, size, start, middle, end, changed, derivable ? StartVolume(row.body) : 0,
                     after, out);
    }
  }
  ZEM::ResultType ended = ZEM::ResultTypeSuccess;
  session->OperationEnd(ended);
  session->DestroyInteraction();
  return out;
}

// ---- The child process and what it tells ----------------------------------------------------

std::string Clean(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\t') c = ' ';
  return s;
}

// One line a row: index, code, call, cause, where, step seconds, faults; tab separated.
std::string Encode(int index, const Outcome& o) {
  std::string steps;
  for (double t : o.steps) steps += (steps.empty() ? "" : " ") + std::to_string(t);
  std::string line = std::to_string(index) + '\t' + std::to_string(o.code) + '\t' + Clean(o.call) +
                     '\t' + Clean(o.cause) + '\t' + Clean(o.where) + '\t' + steps;
  for (const std::string& f : o.faults) line += '\t' + Clean(f);
  return line + '\n';
}

bool Decode(const std::string& line, int& index, Outcome& o) {
  std::vector<std::string> fields(1);
  for (char c : line)
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  if (fields.size() < 6) return false;
  index = std::stoi(fields[0]);
  o.code = std::stoi(fields[1]);
  o.call = fields[2], o.cause = fields[3], o.where = fields[4];
  std::istringstream steps(fields[5]);
  for (double t; steps >> t;) o.steps.push_back(t);
  o.faults.assign(fields.begin() + 6, fields.end());
  return true;
}

// Runs the rows from `first` in a child; answers the outcomes it told, and when it ended early
// the index of the row it was in with the end of its error stream.
void RunInChild(const std::vector<Row>& rows, double size, size_t first,
                std::vector<Outcome>& outcomes, std::vector<bool>& told) {
  int channel[2];
  if (pipe(channel) != 0) return;
  const std::string errors =
      ::testing::TempDir() + "real_part_drags_" + std::to_string(::getpid()) + ".err";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // A child outliving a killed test (a timeout) would go on loading models and drag.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(channel[0]);
    if (std::freopen(errors.c_str(), "w", stderr) == nullptr) _exit(3);
    for (size_t i = first; i < rows.size(); ++i) {
      const std::string begin = "begin " + std::to_string(i) + '\n';
      if (write(channel[1], begin.data(), begin.size()) < 0) _exit(4);
      LX_TAG_t partition = 0, mark = 0;
      LX_ENTITY_ask_partition(rows[i].body, &partition);
      const bool marked = LX_PARTITION_make_pmark(partition, &mark) == 0;
      const std::string line = Encode(static_cast<int>(i), Run(rows[i], size));
      if (marked) {
        LX_PMARK_goto_2(mark, nullptr, nullptr);
        int n = 0;
        LX_TAG_t* left = nullptr;
        LX_PMARK_delete(1, &mark, &n, &left);
        LX_MEMORY_free(left);
      }
      if (write(channel[1], line.data(), line.size()) < 0) _exit(4);
    }
    std::fflush(nullptr);
    _exit(0);
  }
  close(channel[1]);
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) all.append(buffer, n);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  long inRow = -1;
  std::istringstream lines(all);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("begin ", 0) == 0) {
      inRow = std::stol(line.substr(6));
      continue;
    }
    int index = 0;
    Outcome o;
    if (Decode(line, index, o) && index >= 0 && static_cast<size_t>(index) < rows.size()) {
      outcomes[index] = o, told[index] = true;
      inRow = -1;
    }
  }
  if (inRow >= 0) {
    std::ifstream in(errors);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > 600) text = "..." + text.substr(text.size() - 600);
    Outcome& o = outcomes[inRow];
    o.ended = true;
    o.where = (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                   : "exit " + std::to_string(WEXITSTATUS(status))) +
              ": " + Clean(text);
    told[inRow] = true;
  }
  std::remove(errors.c_str());
}

// ---- The models ------------------------------------------------------------------------------

// The corpus models of 20 faces or more but hammer and shell1, which have no planar or
// cylindrical face, and the synthetic part.
const char* const kMachined = "MachinedPart";
// Each model's rows run in shards of their own (every shards'th pair of rows), so that the
// larger models spread over the test jobs; one shard under the sanitizers, which sample.
struct Model {
  const char* name;
  int shards;
};
const Model kModelList[] = {{"Axis_of_bearing", 1},
                            {"Bottom", 12},
                            {"CrankArm", 1},
                            {"MODERN_Chair_1", 4},
                            {"MODERN_Cooker_1", 1},
                            {"MODERN_Exhaust_1", 2},
                            {"MODERN_Refrigerator_1", 1},
                            {"MODERN_Refrigerator_1_opened", 2},
                            {"MODERN_Sink_1", 4},
                            {"MODERN_Sink_1_opened", 1},
                            {"MODERN_Table_1", 1},
                            {"Motor-c", 4},
                            {"Pump_Nut", 1},
                            {"Top", 16},
                            {"bottle", 2},
                            {"linkrods", 2},
                            {kMachined, 8}};

struct Shard {
  const char* model;
  int shard = 0, shards = 1;
};
std::vector<Shard> Shards() {
  std::vector<Shard> all;
  for (const Model& m : kModelList) {
    const int n = kSanitized ? 1 : m.shards;
    for (int k = 0; k < n; ++k) all.push_back({m.name, k, n});
  }
  return all;
}

class RealPartDrags : public fronttest::KernelFront,
                      public ::testing::WithParamInterface<Shard> {
 protected:
  // The relation-based find reads kernel geometry through the host's load-library callback.
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    ZEM::StaticData::SetLoadLibraryCallback(&ZEM::StaticData::LoadLibrarySymbol);
  }
  void TearDown() override {
    ZEM::StaticData::SetLoadLibraryCallback(nullptr);
    fronttest::KernelFront::TearDown();
  }
};

// Every planar and cylindrical face of the bodies, each sample'th of them when sampling.
std::vector<Row> RowsOf(const std::vector<LX_TAG_t>& bodies, int sample, double distance) {
  std::vector<std::pair<LX_TAG_t, LX_TAG_t>> faces;
  for (LX_TAG_t b : bodies)
    for (LX_TAG_t f : fx::Faces(b)) {
      const int cls = SurfaceClass(f);
      if (cls == LX_CLASS_plane || cls == LX_CLASS_cyl) faces.push_back({b, f});
    }
  const size_t stride =
      sample > 0 && faces.size() > static_cast<size_t>(sample) ? faces.size() / sample : 1;
  std::vector<Row> rows;
  int ordinal = 0;
  for (size_t i = 0; i < faces.size() && (sample == 0 || ordinal < sample); i += stride) {
    Row row;
    row.body = faces[i].first, row.face = faces[i].second;
    const Surface s = SurfaceOf(row.face);
    row.cls = s.cls;
    LX_VECTOR_t inside{};
    if (LX_FACE_find_interior_vec(row.face, nullptr, &inside) != 0) continue;
    row.point = From(inside);
    if (s.cls == LX_CLASS_plane) {
      row.direction = s.direction;
    } else {
      // Across the axis: towards the drag point from the axis.
      const V3 off = Minus(row.point, s.point);
      const V3 radial = Minus(off, Scaled(s.direction, Dot(off, s.direction)));
      row.direction = Scaled(radial, 1 / std::sqrt(Dot(radial, radial)));
    }
    // Outwards and inwards by turns; every fourth face with the relation-based find too.
    row.ordinal = ordinal;
    row.distance = ordinal % 2 == 0 ? distance : -distance;
    rows.push_back(row);
    row.find = Row::Find::Class;
    rows.push_back(row);
    if (ordinal % 4 == 0) {
      row.find = Row::Find::Relation;
      rows.push_back(row);
    }
    ++ordinal;
  }
  return rows;
}

TEST_P(RealPartDrags, EveryRowKeepsItsInvariants) {
  const Shard shard = GetParam();
  const std::string name = shard.model;
  std::vector<LX_TAG_t> bodies;
  if (name == kMachined) {
    bodies.push_back(fx::MachinedPart(1000));
    ASSERT_NE(bodies[0], 0);
  } else {
    const fx::CorpusModel model = fx::CorpusModelNamed(name);
    ASSERT_TRUE(fx::CorpusModelPresent(model))
        << model.path << " is missing: install occt-misc (scripts/deps.txt)";
    int n = 0;
    LX_TAG_t* read = nullptr;
    ASSERT_EQ(model.step ? LXT_import_step(model.path.c_str(), &n, &read)
                         : LXT_import_brep(model.path.c_str(), &n, &read),
              0);
    bodies = fx::Take(n, read);
  }
  LX_BOX_t box{{1e300, 1e300, 1e300, -1e300, -1e300, -1e300}};
  for (LX_TAG_t b : bodies) {
    LX_BOX_t one{};
    ASSERT_EQ(LX_TOPOL_find_box(b, &one), 0);
    for (int i = 0; i < 3; ++i) {
      box.coord[i] = std::min(box.coord[i], one.coord[i]);
      box.coord[i + 3] = std::max(box.coord[i + 3], one.coord[i + 3]);
    }
  }
  const V3 diagonal{box.coord[3] - box.coord[0], box.coord[4] - box.coord[1],
                    box.coord[5] - box.coord[2]};
  const double size = std::sqrt(Dot(diagonal, diagonal));
  std::vector<Row> all =
      RowsOf(bodies, name == kMachined ? kMachinedSample : kCorpusSample, kShare * size);
  // A shard takes every row of its faces.
  std::vector<Row> rows;
  for (const Row& row : all)
    if (row.ordinal % shard.shards == shard.shard) rows.push_back(row);
  // Where ZEM_RPD_ROW is set, only the rows whose name holds it (to look into one row).
  if (const char* only = std::getenv("ZEM_RPD_ROW"); only && *only)
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const Row& r) { return r.Name().find(only) == std::string::npos; }),
               rows.end());
  std::set<LX_TAG_t> invalid;
  for (LX_TAG_t b : bodies)
    if (!Invalidity(b).empty()) invalid.insert(b);
  for (Row& row : rows) row.validAtStart = !invalid.count(row.body);
  if (name == kMachined) {
    EXPECT_TRUE(invalid.empty());
  }

  std::vector<Outcome> outcomes(rows.size());
  std::vector<bool> told(rows.size(), false);
  for (size_t first = 0; first < rows.size();) {
    RunInChild(rows, size, first, outcomes, told);
    size_t next = first;
    while (next < rows.size() && told[next]) ++next;
    if (next == first) {
      ADD_FAILURE() << "row " << first << " (" << rows[first].Name()
                    << ") told nothing and did not end its process";
      ++next;
    }
    first = next;
  }

  // What the rows came to; the volume of a completed row checked exactly, bracketed, or not
  // derived (faces other than the moved planes and cylinders changed).
  int completed = 0, ended = 0, bracketed = 0, underived = 0;
  std::map<int, int> refusedBy;
  std::map<std::string, int> refusedFor;  // by cause
  std::vector<double> steps;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(rows[i].Name());
    if (o.ended) {
      ++ended;
      ADD_FAILURE() << "the row ended its process, " << o.where;
      continue;
    }
    if (o.code == 0) {
      ++completed;
      bracketed += o.where == kBracketed;
      underived += !o.where.empty() && o.where != kBracketed;
    } else {
      ++refusedBy[o.code];
      ++refusedFor[o.cause.empty() ? "none" : CauseName(o.cause)];
    }
    steps.insert(steps.end(), o.steps.begin(), o.steps.end());
    for (const std::string& f : o.faults) ADD_FAILURE() << f;
  }
  std::printf(
      "%s (shard %d of %d): %zu rows on %zu bodies (%zu failing a check as read), %d completed (volume "
      "bracketed %d, not derived %d), %d ended the process; refused by code:",
      name.c_str(), shard.shard + 1, shard.shards, rows.size(), bodies.size(), invalid.size(), completed, bracketed, underived,
      ended);
  for (const auto& [code, n] : refusedBy) std::printf(" %d x%d", code, n);
  std::printf("; by cause:");
  for (const auto& [cause, n] : refusedFor) std::printf(" %s x%d", cause.c_str(), n);
  std::sort(steps.begin(), steps.end());
  std::printf("; %zu steps, median %.3f s, longest %.3f s\n", steps.size(),
              steps.empty() ? 0.0 : steps[steps.size() / 2], steps.empty() ? 0.0 : steps.back());
  // The row that took longest, to find a slow refusal by.
  size_t slowest = rows.size();
  double longest = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    double took = 0;
    for (double t : outcomes[i].steps) took += t;
    if (took > longest) longest = took, slowest = i;
  }
  if (slowest < rows.size())
    std::printf("  slowest: %s, %.3f s in its updates\n", rows[slowest].Name().c_str(), longest);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Outcome& o = outcomes[i];
    if (o.code == 0 && o.where.empty() && !o.ended) continue;
    std::printf("  %s: ", rows[i].Name().c_str());
    if (o.ended)
      std::printf("ended its process, %s\n", o.where.c_str());
    else if (o.code != 0)
      std::printf("refused %d at %s%s\n", o.code, o.call.c_str(),
                  o.cause.empty() ? "" : (", " + o.cause).c_str());
    else
      std::printf("completed, %s\n", o.where.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Models, RealPartDrags, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<Shard>& i) {
                           std::string n = i.param.model;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           if (i.param.shards > 1) n += "_" + std::to_string(i.param.shard);
                           return n;
                         });

}  // namespace
