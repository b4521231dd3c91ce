// Queries over the toolkit and the kernel: construction references and features of a body,
// relation tests, bend-feature analysis, shell-like face pairs and a segment overlap.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMFeatureSiblings.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::Options1;
using kwmdetail::ScopedCallJournal;
using kwmdetail::TakeArray;

namespace {

// Answers questions about faces, features and bodies by calling the toolkit and the kernel and
// reducing their replies to flags, counts and lists. The bend queries build on each other: the
// topols of a feature and its siblings are gathered with their roles, bend faces are separated
// from the rest, and the rest is grouped by adjacency so that each group's border faces can be
// paired. The shell tests compare the axes, radii and senses of two faces. Some out-parameters are
// written before the final verdict, so check the return value before reading them.
constexpr int32_t kUnknownItem = 500;

bool HasRelationOfTypes(ZEM::Version version, int32_t entity, std::vector<int> types) {
  // The class check comes first, so an entity whose class cannot be told is answered with false
  // and its relations are not queried.
  KWM_options_s classOptions = Options1(version);
  int itemClass = kUnknownItem;
  if (KWM_ITEM_ask_class(entity, &classOptions, &itemClass) != 0 || itemClass == kUnknownItem)
    return false;
  // The options hold a bare pointer into types, which is a by-value parameter and so stays alive
  // until the query has returned.
  KWM_ENTITY_ask_relations_o_s options{1, KWMUtils::ToolkitVersion(version),
                                       static_cast<int>(types.size()), types.data()};
  KWM_ENTITY_ask_relations_r_s result{};
  const int32_t code = KWM_ENTITY_ask_relations(entity, &options, &result);
  const bool found = code == 0 && result.n_relations > 0;
  // Tested apart from the status code, so that anything a failed call still reports is released
  // too. The verdict in found is taken beforehand because the result must not be read once it is
  // freed.
  if (result.n_relations > 0 || result.relations) KWM_ENTITY_ask_relations_r_f(&result);
  return found;
}

// A failed call counts as a plain no, so callers cannot tell an error from a face that is not a
// layer face.
bool IsLayerFace(const KWM_options_s& options, int32_t face) {
  KWM_logical_t answer = 0;
  return KWM_FACE_is_layer_face(face, &options, &answer) == 0 && answer == 1;
}

bool IsBorderFace(const KWM_options_s& options, int32_t face) {
  KWM_logical_t answer = 0;
  return KWM_FACE_is_border_face(face, &options, &answer) == 0 && answer == 1;
}

// Whether the cylindrical topol meets layer faces of two different plates outside the feature.
bool IsBendFace(ZEM::Version version, int32_t topol, const std::set<int32_t>& featureTopols) {
  LXUtils lx;
  if (lx.EntityAskGeometryClass(topol) != LX_CLASS_cyl) return false;
  std::vector<int32_t> adjacent;
  lx.FaceAskAdjacentFaces(topol, adjacent);
  KWM_options_s options = Options1(version);
  std::set<int32_t> plates;
  for (int32_t face : adjacent) {
    // Tag 0, the feature's own topols and faces that are not layer faces are passed over; the
    // layer faces left are the ones whose plates are compared.
    if (face == 0 || featureTopols.count(face) || !IsLayerFace(options, face)) continue;
    int plate = 0;
    if (KWM_FACE_ask_plate(face, &options, &plate) != 0) plate = 0;
    plates.insert(plate);
  }
  // The set counts each plate once: neighbours on plates 7, 7 and 9 give a size of 2 and a bend
  // face, while 7 and 7 give 1 and no bend.
  return plates.size() >= 2;
}

// The groups of linked non-bend topols and each group's border faces.
struct BorderGroups {
  std::vector<std::set<int32_t>> members;
  std::vector<std::set<int32_t>> borders;
};

// Joins each non-bend topol with its neighbours inside the feature and merges the groups this
// touches, in a single pass. members and borders have the same length and share their index; a
// group that was merged away stays in both as an empty set, which callers have to pass over.
BorderGroups GroupNonBendTopols(ZEM::Version version, int32_t feature,
                                FeatureMultipleBodyParameters& params) {
  BorderGroups out;
  std::vector<int32_t> topols;
  // A count of 0 covers both a feature that does not qualify as a bend and one with no other
  // topols; both lists are then empty.
  if (KWMUtils::FeatAskNonBendTopols(version, feature, params, topols, nullptr, nullptr) == 0)
    return out;
  const std::set<int32_t> inFeature(topols.begin(), topols.end());
  LXUtils lx;
  KWM_options_s options = Options1(version);
  std::map<int32_t, size_t> groupOf;
  std::map<int32_t, std::set<int32_t>> bordersOf;
  for (int32_t t : topols) {
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(t, adjacent);
    std::vector<int32_t> links{t};
    for (int32_t face : adjacent) {
      if (inFeature.count(face)) {
        links.push_back(face);
      } else if (face != 0 && IsBorderFace(options, face)) {
        // Borders are noted per topol rather than per group, because groups may still merge while
        // this loop runs.
        bordersOf[t].insert(face);
      }
    }
    std::set<size_t> touched;
    for (int32_t link : links)
      if (auto it = groupOf.find(link); it != groupOf.end()) touched.insert(it->second);
    // The new group takes in the neighbours at once, before their own turn, so a later visit to
    // one of them finds this group through groupOf.
    if (touched.empty()) {
      out.members.emplace_back(links.begin(), links.end());
      for (int32_t link : links) groupOf[link] = out.members.size() - 1;
      continue;
    }
    // Take a chain 1-2-3-4 visited in the order 1, 4, 2, 3. Topol 1 opens group 0 as {1,2} and
    // topol 4 opens group 1 as {3,4}; topol 2 links to 1 and 3, touches both groups, and group 1
    // is folded into group 0.
    const size_t target = *touched.begin();
    for (size_t other : touched)
      if (other != target) {
        out.members[target].insert(out.members[other].begin(), out.members[other].end());
        // Emptied and not erased: groupOf stores positions in members, and erasing an entry would
        // shift the groups behind it.
        out.members[other].clear();
      }
    out.members[target].insert(links.begin(), links.end());
    // Points the members taken over from merged groups at the target as well; otherwise groupOf
    // would still lead to an emptied group.
    for (int32_t member : out.members[target]) groupOf[member] = target;
  }
  // Runs once the groups are final and adds one border set for each group, empty ones included,
  // which keeps the two indexes in step.
  for (const std::set<int32_t>& group : out.members) {
    std::set<int32_t> borders;
    for (int32_t member : group)
      if (auto it = bordersOf.find(member); it != bordersOf.end())
        borders.insert(it->second.begin(), it->second.end());
    out.borders.push_back(std::move(borders));
  }
  return out;
}

// Which fields carry meaning depends on the kind: the offset tests read halfAngle for cones only
// and minor for kind 4005 only.
struct Analytic {
  int32_t kind = 0;
  Vec position;
  Dir direction;
  double radius = 0.0;
  double halfAngle = 0.0;
  double minor = 0.0;
};

Analytic AnalyticOf(int32_t face) {
  LXUtils lx;
  Analytic a;
  a.kind = lx.GetAnalyticData(face, nullptr, nullptr, &a.position, &a.direction, &a.radius,
                              &a.halfAngle, &a.minor, nullptr, nullptr);
  return a;
}

// sense starts as true, so a face counts as reversed only if the call sets it to false.
bool Reversed(int32_t face) {
  LXUtils lx;
  bool sense = true;
  lx.TopolAskOrientedGeometry(face, sense);
  return !sense;
}

// Different senses; with different radii the smaller face must be the reversed one.
bool SenseRule(int32_t a, int32_t b, double ra, double rb) {
  const bool reversedA = Reversed(a);
  const bool reversedB = Reversed(b);
  if (reversedA == reversedB) return false;
  // With equal radii there is no smaller face, so it is enough that one of the two is reversed.
  if (DoubleEqual(ra, rb)) return true;
  // For radii 5 and 7 the face of radius 5 has to be the reversed one, like the bore of a tube
  // inside its outer wall. Swapping the two faces gives the same answer.
  return ra < rb ? reversedA : reversedB;
}

bool SamePeriodicity(int32_t a, int32_t b) {
  LXUtils lx;
  return lx.FaceIsPeriodic(a) == lx.FaceIsPeriodic(b);
}

}  // namespace

// The status code is not passed on, so the tag is the caller's only sign of the outcome; it is 0
// unless the call writes one.
void KWMUtils::AttdefCreate(ZEM::Version, const KWM_ATTDEF_sf_s& definition, int32_t& attdef) {
  int created = 0;
  KWM_ATTDEF_create(&definition, &created);
  attdef = created;
}

void KWMUtils::AttdefFind(ZEM::Version, const char* name, int32_t& attdef) {
  int found = 0;
  KWM_ATTDEF_find(name, &found);
  attdef = found;
}

// attrib is overwritten on failure too, so the returned code decides whether it may be used.
int32_t KWMUtils::AttribCreateEmpty(ZEM::Version version, int32_t entity, int32_t attdef,
                                    int32_t& attrib) {
  KWM_options_s options = Options1(version);
  int created = 0;
  const int32_t code = KWM_ATTRIB_create_empty(entity, attdef, &options, &created);
  attrib = created;
  return code;
}

// On failure this returns 0, sets result and leaves out alone; on success result is not touched,
// so the caller has to initialise it to tell an error from an empty find.
int32_t KWMUtils::BodyFindCrefsById(ZEM::Version version, int32_t body, int32_t identifier,
                                    KWM_options_s* options, std::vector<int32_t>* out,
                                    ZEM::ResultType* result) {
  KWM_options_s local = Options1(version);
  KWM_options_s* used = options ? options : &local;
  // Also writes into options supplied by the caller, so the version set there beforehand does not
  // count.
  kwmdetail::WriteVersion(version, used);
  int count = 0;
  int* crefs = nullptr;
  const int32_t code = KWM_BODY_find_crefs_by_id(body, identifier, used, &count, &crefs);
  // Done before the status check, so an array that comes with a failed call is handled the same
  // way.
  std::vector<int32_t> found = TakeArray(count, crefs);
  if (code != 0) {
    if (result) *result = ZEM::ResultTypeFailure;
    return 0;
  }
  if (out) *out = found;
  return static_cast<int32_t>(found.size());
}

// The features are canonicalised in place and only after a successful search; on false, out holds
// whatever the search left in it.
bool KWMUtils::PartFindCanonicalFeats(int32_t body, int32_t identifier, std::vector<int32_t>& out,
                                      FeatureMultipleBodyParameters& params) {
  if (!PartFindFeats(body, identifier, out)) return false;
  CanonicaliseFeatures(params, out);
  return true;
}

bool KWMUtils::PartFindFeatsOfType(ZEM::Version version, int32_t body, int32_t identifier,
                                   int32_t type, FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& out) {
  if (!PartAskFeatsOfType(version, body, identifier, type, out)) return false;
  CanonicaliseFeatures(params, out);
  return true;
}

// The number in the name does not follow the order of the type codes: Class4 asks for 50949 and
// Class5 for 50945. Check the code itself before adding or changing one.
bool KWMUtils::EntityAskRelationOfClass1(ZEM::Version version, int32_t entity) {
  return HasRelationOfTypes(version, entity, {50940});
}
bool KWMUtils::EntityAskRelationOfClass2(ZEM::Version version, int32_t entity) {
  return HasRelationOfTypes(version, entity, {50941});
}
bool KWMUtils::EntityAskRelationOfClass3(ZEM::Version version, int32_t entity) {
  return HasRelationOfTypes(version, entity, {50942});
}
bool KWMUtils::EntityAskRelationOfClass4(ZEM::Version version, int32_t entity) {
  return HasRelationOfTypes(version, entity, {50949});
}
bool KWMUtils::EntityAskRelationOfClass5(ZEM::Version version, int32_t entity) {
  return HasRelationOfTypes(version, entity, {50945});
}
// Passes two type codes in one query, unlike its neighbours.
bool KWMUtils::EntityAskRelationOfClass6(ZEM::Version version, int32_t entity) {
  return HasRelationOfTypes(version, entity, {50943, 50946});
}
bool KWMUtils::EntityAskRelationOfClass7(ZEM::Version version, int32_t entity) {
  return HasRelationOfTypes(version, entity, {50948});
}

// Not a pure query: a report that is identified is also cleared, and true means that both calls
// succeeded.
bool KWMUtils::ReportIdentify() {
  int report = 0;
  if (KWM_REPORT_identify(&report) != 0) return false;
  return LX_REPORT_clear(report) == 0;
}

namespace {

// The topols of the feature and its siblings, each with its role, over the calls that answer.
void FeatureTopolsWithRoles(ZEM::Version version, int32_t feature,
                            FeatureMultipleBodyParameters& params, std::vector<int32_t>& topols,
                            std::vector<int32_t>& roles) {
  std::vector<int32_t> features = kwmdetail::Siblings(params, feature);
  // Without a sibling list the feature stands alone, so its own topols are still collected.
  if (features.empty()) features.push_back(feature);
  KWM_FEAT_ask_topols_2_o_s options{1, KWMUtils::ToolkitVersion(version), 1, 0, 1};
  for (int32_t f : features) {
    int count = 0;
    int* tags = nullptr;
    int* values = nullptr;
    int* theirRoles = nullptr;
    const int32_t code = KWM_FEAT_ask_topols_2(f, &options, &count, &tags, &values, &theirRoles);
    std::vector<int32_t> these = TakeArray(count, tags);
    kwmdetail::FreeArray(values);
    std::vector<int32_t> theseRoles = TakeArray(count, theirRoles);
    // Skips only after the arrays have been dealt with. A feature whose call fails adds nothing to
    // either list, so entry i of roles keeps belonging to entry i of topols.
    if (code != 0) continue;
    topols.insert(topols.end(), these.begin(), these.end());
    roles.insert(roles.end(), theseRoles.begin(), theseRoles.end());
  }
}

}  // namespace

// Accepts the feature as a bend only if its bend faces share one axis and have exactly two
// different radii, the inner and the outer side. Otherwise out is empty, the count is 0 and the
// axis outputs are untouched. A count of 0 can also mean an accepted bend with nothing but bend
// faces, in which case the axis is written.
size_t KWMUtils::FeatAskNonBendTopols(ZEM::Version version, int32_t feature,
                                      FeatureMultipleBodyParameters& params,
                                      std::vector<int32_t>& out, Vec* axisPosition,
                                      Dir* axisDirection) {
  out.clear();
  std::vector<int32_t> topols;
  std::vector<int32_t> roles;
  FeatureTopolsWithRoles(version, feature, params, topols, roles);
  // One topol with another role, on the feature or on a sibling, rules out the whole feature.
  for (int32_t role : roles)
    if (role != KWM_role_fixed_c) return 0;
  const std::set<int32_t> inFeature(topols.begin(), topols.end());
  LXUtils lx;
  std::vector<std::pair<Vec, Dir>> axes;
  std::vector<double> radii;
  for (int32_t topol : topols) {
    if (!IsBendFace(version, topol, inFeature)) {
      out.push_back(topol);
      continue;
    }
    const Analytic a = AnalyticOf(topol);
    // Stays true for the first bend face, which has no earlier axis to be compared with.
    bool coincident = true;
    for (const auto& axis : axes)
      coincident =
          coincident && AreLinesCoincident(a.position, a.direction, axis.first, axis.second);
    if (!coincident) {
      out.clear();
      return 0;
    }
    // A radius seen before adds nothing, so axes and radii grow together and hold two entries at
    // most.
    if (std::any_of(radii.begin(), radii.end(), [&](double r) { return DoubleEqual(r, a.radius); }))
      continue;
    // This is a third radius: bend faces of 3, 5 and 3 pass, while 3, 5 and 7 end here.
    if (radii.size() == 2) {
      out.clear();
      return 0;
    }
    axes.emplace_back(a.position, a.direction);
    radii.push_back(a.radius);
  }
  if (radii.size() != 2) {
    out.clear();
    return 0;
  }
  // Either axis would serve, since the second was found coincident with the first before it was
  // stored.
  if (axisPosition) *axisPosition = axes.front().first;
  if (axisDirection) *axisDirection = axes.front().second;
  return out.size();
}

// Gathers the bend faces that match the first one found in axis and radius. Unlike
// FeatAskNonBendTopols it passes over topols with other roles instead of giving up, and it needs
// no second radius. For radii 3, 5 and 3 on one axis it returns the two faces of radius 3, so the
// order of the topols decides which side is reported.
size_t KWMUtils::FeatFindBendFaces(ZEM::Version version, int32_t feature,
                                   FeatureMultipleBodyParameters& params, std::vector<int32_t>& out,
                                   Vec* axisPosition, Dir* axisDirection) {
  out.clear();
  std::vector<int32_t> topols;
  std::vector<int32_t> roles;
  FeatureTopolsWithRoles(version, feature, params, topols, roles);
  std::vector<int32_t> fixed;
  for (size_t i = 0; i < topols.size() && i < roles.size(); ++i)
    if (roles[i] == KWM_role_fixed_c) fixed.push_back(topols[i]);
  const std::set<int32_t> inFeature(fixed.begin(), fixed.end());
  bool haveAxis = false;
  Analytic first;
  for (int32_t topol : fixed) {
    if (!IsBendFace(version, topol, inFeature)) continue;
    const Analytic a = AnalyticOf(topol);
    if (!haveAxis) {
      // The first bend face is the reference for the rest and the source of the axis outputs,
      // which stay unwritten if no bend face turns up.
      first = a;
      haveAxis = true;
    } else if (!AreLinesCoincident(a.position, a.direction, first.position, first.direction) ||
               !DoubleEqual(a.radius, first.radius)) {
      continue;
    }
    out.push_back(topol);
  }
  if (haveAxis && axisPosition) *axisPosition = first.position;
  if (haveAxis && axisDirection) *axisDirection = first.direction;
  return out.size();
}

void KWMUtils::FeatBorderFaceMappings(ZEM::Version version, int32_t feature,
                                      FeatureMultipleBodyParameters& params,
                                      std::multimap<int32_t, int32_t>& out) {
  out.clear();
  const BorderGroups groups = GroupNonBendTopols(version, feature, params);
  for (const std::set<int32_t>& borders : groups.borders) {
    // A group with a single border face has no partner to map it to; this also passes over
    // merged-away groups.
    if (borders.size() <= 1) continue;
    for (int32_t a : borders)
      for (int32_t b : borders)
        if (a != b) {
          // Entered in both directions, so a lookup from either face leads to the other.
          out.emplace(a, b);
          out.emplace(b, a);
        }
  }
}

// Each list starts with the two border faces in ascending tag order, followed by the group's own
// topols, so readers can rely on the first two entries.
void KWMUtils::FeatBendPartnerFaceMappings(ZEM::Version version, int32_t feature,
                                           FeatureMultipleBodyParameters& params,
                                           std::vector<std::vector<int32_t>>& out) {
  out.clear();
  const BorderGroups groups = GroupNonBendTopols(version, feature, params);
  for (size_t g = 0; g < groups.members.size(); ++g) {
    // Exactly two borders are required; a group with one or three has no clear pair of partners
    // and is left out.
    if (groups.members[g].empty() || groups.borders[g].size() != 2) continue;
    std::vector<int32_t> list(groups.borders[g].begin(), groups.borders[g].end());
    list.insert(list.end(), groups.members[g].begin(), groups.members[g].end());
    out.push_back(std::move(list));
  }
}

// Tells whether two faces of the same geometry class could be the two sides of a wall of constant
// thickness. offset is meaningful only when the result is true, as the plane and cone branches may
// set it and still return false.
bool KWMUtils::FacesAreShellOffset(int32_t first, int32_t second, double& offset) {
  LXUtils lx;
  const int32_t kind = lx.TopolAskGeometryClass(first);
  if (kind != lx.TopolAskGeometryClass(second)) return false;
  const Analytic a = AnalyticOf(first);
  const Analytic b = AnalyticOf(second);
  switch (kind) {
    case 4001: {
      if (!Dir::IsParallel(a.direction, b.direction)) return false;
      const Dir na = lx.PlaneAskOrientedNormal(first);
      const Dir nb = lx.PlaneAskOrientedNormal(second);
      // The oriented normals have to point opposite ways; parallel planes that face the same way
      // are turned down.
      if (!DoubleEqual(Vec::Dot(na, nb), -1.0, 1e-8)) return false;
      offset = DistancePointToPlane(a.position, b.position, b.direction);
      // Stepping from a against its own normal has to land on b, which checks the side as well as
      // the distance. With a at z=5 facing up and b at z=3 facing down, an offset of 2 leads to
      // z=3 and passes.
      return IsPointOnPlane(a.position - na * offset, b.position, b.direction);
    }
    case 4002:
      if (!AreLinesCoincident(a.position, a.direction, b.position, b.direction)) return false;
      if (!SenseRule(first, second, a.radius, b.radius) || !SamePeriodicity(first, second))
        return false;
      offset = std::abs(a.radius - b.radius);
      return true;
    case 4003:
      return ConeFacesAreOffset(first, second, offset);
    case 4004:
      if (!Vec::IsEqual(a.position, b.position)) return false;
      if (!SenseRule(first, second, a.radius, b.radius) || !SamePeriodicity(first, second))
        return false;
      offset = std::abs(a.radius - b.radius);
      return true;
    case 4005:
      // The main radii have to agree; the thickness comes from the minor radii, so minors of 4 and
      // 6 give an offset of 2.
      if (!DoubleEqual(a.radius, b.radius) || !Vec::IsEqual(a.position, b.position) ||
          !AreLinesCoincident(a.position, a.direction, b.position, b.direction))
        return false;
      if (!SenseRule(first, second, a.minor, b.minor) || !SamePeriodicity(first, second))
        return false;
      offset = std::abs(a.minor - b.minor);
      return true;
    default:
      return false;
  }
}

// Cones with equal half angles on one axis lie a constant distance apart, so the offset follows
// from how far one apex is shifted along the axis.
bool KWMUtils::ConeFacesAreOffset(int32_t first, int32_t second, double& offset) {
  const Analytic a = AnalyticOf(first);
  const Analytic b = AnalyticOf(second);
  if (!DoubleEqual(a.halfAngle, b.halfAngle) || !Vec::IsEqual(a.direction, b.direction) ||
      !AreLinesCoincident(a.position, a.direction, b.position, b.direction))
    return false;
  const bool reversedA = Reversed(first);
  const bool reversedB = Reversed(second);
  if (reversedA == reversedB) return false;
  LXUtils lx;
  const Vec apexA = ConeApex(lx.EntityAskGeometry(first));
  const Vec apexB = ConeApex(lx.EntityAskGeometry(second));
  const double length = Vec::DistanceTo(apexA, apexB);
  // Cones with a common apex and equal angles coincide, so there is no thickness to report.
  if (DoubleEqual(length, 0.0, 1e-8)) return false;
  // The distance between the walls is the apex shift times the sine of the half angle: 30 degrees
  // and a shift of 10 give 5.
  offset = std::sin(a.halfAngle) * length;
  // The cone whose apex lies further along the axis direction has to be the reversed one,
  // whichever argument it is.
  if (Vec::IsEqual(apexA + a.direction * length, apexB)) {
    if (!reversedB) return false;
  } else if (Vec::IsEqual(apexB + b.direction * length, apexA)) {
    if (!reversedA) return false;
  }
  return SamePeriodicity(first, second);
}

// Projects a and b onto the line through p and q, clamps both to the segment and measures what is
// left. With p at x=0, q at x=10, a at x=-3 and b at x=4, a moves to 0, b stays, and the result is
// 4. If a and b lie beyond the same end, both land there and the result is 0.
double KWMUtils::SegmentOverlapLength(const Vec& a, const Vec& b, const Vec& p, const Vec& q) {
  const Dir direction(q - p);
  const double lengthSquared = Vec::LengthSquared(q - p);
  auto place = [&](const Vec& point) {
    Vec projected;
    ProjectPointOntoLine(projected, point, p, direction);
    auto near = [&](const Vec& end) {
      return std::abs(projected.x - end.x) < 1e-8 && std::abs(projected.y - end.y) < 1e-8 &&
             std::abs(projected.z - end.z) < 1e-8;
    };
    // Snaps to the exact end point, so rounding in the projection does not leave a tiny false
    // overlap.
    if (near(p)) return p;
    if (near(q)) return q;
    double s = Vec::LengthSquared(projected - p);
    // The squared length has no sign, so the dot product supplies one for points before p.
    // Comparing squares with lengthSquared keeps the order and needs no root.
    if (Vec::Dot(projected - p, direction) < 0.0) s = -s;
    if (s < 0.0) return p;
    if (s > lengthSquared) return q;
    return projected;
  };
  return Vec::DistanceTo(place(a), place(b));
}

}  // namespace ZEMUNIT015
