/*
 * Turns the faces picked as a sample into the checked description that clone matching uses. The
 * long constructor drives everything: it groups faces by body instance, drops blends and chamfers
 * that lead out of the sample, splits the rest into connected regions, classifies them as axial or
 * swept, then builds the feature graph and finds rotational symmetry. One result value is threaded
 * through the steps, and each step runs only while it is still ok. The filtered faces, regions and
 * boundary match type are shared members, so the order of the steps matters. The neighbour queries
 * at the end read the finished graph to list faces around the sample or around a clone.
 */
#include "finders/clones/CloneSampleFeature.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureFinderDebugData.h"
#include "finders/clones/CloneFeatureFinderUtils.h"
#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/CloneInternalSymmetryManager.h"
#include "finders/clones/CloneNormalisationData.h"
#include "finders/clones/CloneSampleFeatureCsysManager.h"
#include "finders/clones/FaceElement.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "foundation/Predicates.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Keys under which SampleStage reports to the info collector. The constructor opens the three
// stages one after another, never nested.
constexpr int kStageInitProperties = 320;
constexpr int kStageMakeFeatureGraph = 321;
constexpr int kStageIdentifyRotationalSymmetry = 322;
// A sample face may have at most this many loops.
constexpr int kMaxSampleFaceLoops = 5;

// One stage timer of the session's info collector, opened on construction.
class SampleStage {
 public:
  // The nested call is counted on entry and the time is added by the destructor, so the enclosing
  // braces decide what is measured and leaving the block early still records it.
  SampleStage(Interaction& session, int stage) : m_session(session), m_stage(stage) {
    m_session.GetInfoCollector().IncrementNestedCallCount(m_stage);
    Timer::Start(m_start);
  }
  ~SampleStage() {
    m_session.GetInfoCollector().AddOrUpdateGenericTimer(m_stage, Timer::ElapsedSeconds(m_start),
                                                         1);
  }
  // A copy would report the same stage a second time when it is destroyed.
  SampleStage(const SampleStage&) = delete;
  SampleStage& operator=(const SampleStage&) = delete;

 private:
  Interaction& m_session;
  int m_stage;
  double m_start = 0.0;
};

// The chamfer options of the sample filter: labelled chamfers with their chains, nothing
// geometric or unlabelled.
EntityIdentifyChamfersOptions FilterChamferOptions(Interaction& interaction) {
  // Starts from the session defaults and overrides four switches. The sample filter and the
  // neighbour search both use these options, so a chamfer recognised by one is recognised by the
  // other.
  EntityIdentifyChamfersOptions options = interaction.GetDefaultEntityIdentifyChamfersOptions();
  options.m_findGeometricChamfers = false;
  options.m_identifyUnlabelledChamfers = false;
  options.m_identifyLabelledChamfers = true;
  options.m_keepChamferChains = true;
  return options;
}

// Some under in the set and some not.
bool StraddlesSet(const std::vector<int32_t>& unders, const std::set<int>& set) {
  // With set {10, 11}, unders {10, 20} give true because 20 lies outside, while {10, 11} gives
  // false. An empty list gives false, so a face without unders is never treated as straddling.
  bool in = false, out = false;
  for (int32_t under : unders) (set.count(under) != 0 ? in : out) = true;
  return in && out;
}

}  // namespace

// The regions are filled by appending, so a second pass over the sample would duplicate them
// unless all five containers are emptied first.
void CloneSampleRegions::Clear() {
  regionFaces.clear();
  regionEdges.clear();
  interiorEdges.clear();
  boundaryEdgeFaces.clear();
  boundaryEdges.clear();
}

// ---- Construction ----

CloneSampleFeature::CloneSampleFeature() { m_sweepDir.x = m_sweepDir.y = m_sweepDir.z = 0.0; }

// Callers must check result before using the object, because a refused sample is still constructed
// with part of its state unset. Null options keep the default match type, null debugData skips the
// test overrides, and null bodyInstances leaves the geometry in its body's own space.
CloneSampleFeature::CloneSampleFeature(Interaction& interaction,
                                       CloneFeatureFinderDebugData* debugData,
                                       BodyInstanceManager* bodyInstances,
                                       std::vector<EntityReference>& sampleEntities,
                                       int groupIdentifier,
                                       FindGeometricCloneFeaturesOptions* options,
                                       CloneInternalSymmetryType symmetryType,
                                       ZEM::ResultType& result)
    : m_groupIdentifier(groupIdentifier), m_bodyInstances(bodyInstances) {
  // CalculateIsSwept writes the direction only when it succeeds, so the zero vector stands until a
  // sweep is found.
  m_sweepDir.x = m_sweepDir.y = m_sweepDir.z = 0.0;
  if (options != nullptr) m_boundaryMatchType = options->GetBoundaryMatchType();
  {
    SampleStage stage(interaction, kStageInitProperties);
    std::map<int, std::vector<int>> byInstance;
    // In an EntityReference the first number is the face and the second its body instance. The
    // same face may therefore occur under several instances and is filtered separately in each.
    for (const EntityReference& entity : sampleEntities)
      byInstance[entity.second].push_back(entity.first);
    std::map<int, std::vector<int>> filtered;
    FilterSampleEntities(interaction, byInstance, filtered, result);
    if (CloneFeatureFinderUtils::ResultOk(result)) m_filteredSampleEntities = filtered;
    // The retry happens only when filtering succeeded and the properties were refused. In exact
    // mode a lone face is no longer held to the single face rules and one-face regions are
    // accepted, so a sample with a single plane fails the first attempt but can pass the support
    // check on the second.
    if (CloneFeatureFinderUtils::ResultOk(result) && !InitialiseSampleProperties(result) &&
        m_boundaryMatchType != ZEM::BoundaryMatchTypeExact) {
      // Auto refused the sample: try once more, matching the cut exactly.
      m_boundaryMatchType = ZEM::BoundaryMatchTypeExact;
      result = ZEM::ResultTypeSuccess;
      InitialiseSampleProperties(result);
    }
    // A test may choose the root face, zero edge and frame entities itself.
    if (debugData != nullptr && debugData->GetMatchingMode()) {
      // Must come before the regions are reordered and the graph is built, since both depend on
      // the root face. Entry 0 is the root face and entry 1 the zero edge; the coordinate system
      // manager receives the whole list, even when it is shorter than two.
      const std::vector<EntityReference> entities = debugData->GetDebugEntities();
      if (entities.size() >= 2) m_graphChain.SetRootFaceAndZeroEdge(entities[0], entities[1]);
      GetOrCreateCsysManager()->SetReferenceEntitiesFromDebugData(entities);
    }
    // The graph is built from the regions in their stored order, so the root face's region has to
    // be in front before Build is called.
    if (CloneFeatureFinderUtils::ResultOk(result)) MoveStartRegionFirst(m_graphChain.GetRootFace());
  }
  if (CloneFeatureFinderUtils::ResultOk(result))
    m_tooFewFaces = SampleFacesSatisfyTooFewFacesCriteria(m_filteredSampleEntities);
  if (CloneFeatureFinderUtils::ResultOk(result)) {
    SampleStage stage(interaction, kStageMakeFeatureGraph);
    m_graphChain.Build(&interaction, m_regions.regionFaces,
                       static_cast<ZEM::BoundaryMatchType>(m_boundaryMatchType), m_tooFewFaces);
  }
  if (CloneFeatureFinderUtils::ResultOk(result)) {
    SampleStage stage(interaction, kStageIdentifyRotationalSymmetry);
    CloneInternalSymmetryManager manager(symmetryType);
    IdentifyRotationalSymmetry(interaction, manager, result);
    if (CloneFeatureFinderUtils::ResultOk(result))
      SetFeatureDataFromSymmetry(GetFlattenedFilteredSampleEntities(), manager, result);
  }
  // Checked after symmetry identification, so a construction method settled during that step still
  // counts. A sample left without one is refused.
  if (CloneFeatureFinderUtils::ResultOk(result) &&
      GetOrCreateCsysManager()->GetCSysConstructionMethod() == CSysConstructionMethodNone)
    result = ZEM::ResultTypeNotApplicable;
  // Extra limits for samples in several pieces. No retry in exact mode follows a refusal here.
  // Reading m_csysManager directly is possible because the preceding check has created it whenever
  // result is still ok.
  if (CloneFeatureFinderUtils::ResultOk(result) && m_regions.regionFaces.size() >= 2) {
    if (m_isCloneAxial && m_boundaryMatchType == ZEM::BoundaryMatchTypeAuto)
      result = ZEM::ResultTypeNotApplicable;
    else if (m_csysManager->GetCSysConstructionMethod() == EllipseEdgeOnly)
      result = ZEM::ResultTypeNotApplicable;
  }
}

// The sample owns these three objects. The body instances are borrowed: they are not deleted here
// and have to outlive the sample, because later geometry queries go through them.
CloneSampleFeature::~CloneSampleFeature() {
  delete m_csysManager;
  delete m_featureData;
  delete m_normalisationData;
}

void CloneSampleFeature::FilterSampleEntities(Interaction& interaction,
                                              const std::map<int, std::vector<int>>& entities,
                                              std::map<int, std::vector<int>>& filtered,
                                              ZEM::ResultType& result) {
  // One instance that loses all its faces fails the whole sample, and the instances after it are
  // not filtered.
  for (const auto& [instance, faces] : entities) {
    std::vector<int>& out = filtered[instance];
    FilterInstanceSampleEntities(interaction, faces, out, result);
    if (!CloneFeatureFinderUtils::ResultOk(result)) return;
  }
}

void CloneSampleFeature::FilterInstanceSampleEntities(Interaction& interaction,
                                                      const std::vector<int>& faces,
                                                      std::vector<int>& out,
                                                      ZEM::ResultType& result) {
  // A lone face is kept even if it is a blend or chamfer; filtering it could leave nothing to
  // search for.
  if (faces.size() == 1) {
    out = faces;
    return;
  }
  // Straddling is tested against the faces as given, not against what remains after removals, so
  // the outcome does not depend on the order in which faces are visited.
  const std::set<int> set(faces.begin(), faces.end());
  std::set<int> removed;
  // Blends and chamfers that stand between a sample face and a face outside.
  for (int face : faces) {
    std::vector<int32_t> unders;
    interaction.EntityGetBlendUndersWithMutuallyDependent(face, unders);
    if (StraddlesSet(unders, set)) removed.insert(face);
  }
  EntityIdentifyChamfersOptions options = FilterChamferOptions(interaction);
  std::vector<int32_t> chamfers;
  ZEM::ResultType chamferResult = ZEM::ResultTypeSuccess;
  interaction.EntityIdentifyChamfers(faces, ZEM::ChamferIdentifyTypeWithinEntities, options,
                                     &chamfers, nullptr, &chamferResult);
  for (int32_t chamfer : chamfers) {
    std::vector<int32_t> unders;
    ZEM::ResultType undersResult = ZEM::ResultTypeSuccess;
    // A chamfer whose unders cannot be determined stays in the sample.
    if (interaction.EntityGetChamferUnders(chamfer, unders, &options, &undersResult) != 0 &&
        CloneFeatureFinderUtils::ResultOk(undersResult) && StraddlesSet(unders, set))
      removed.insert(chamfer);
  }
  out.clear();
  // Rebuilding from the input keeps the caller's face order.
  for (int face : faces)
    if (removed.count(face) == 0) out.push_back(face);
  if (out.empty()) result = ZEM::ResultTypeUnrepresentedGeometry;
}

// Recomputes everything derived from the filtered faces for the current boundary match type, and
// returns whether result is still ok. It can run twice during construction, so each step has to
// replace the values of the previous attempt.
bool CloneSampleFeature::InitialiseSampleProperties(ZEM::ResultType& result) {
  // The flattened list is a cache refilled only when empty; without this clear it could still
  // describe an earlier set of faces.
  m_flattenedFilteredSampleEntities.clear();
  const std::vector<EntityReference>& entities = GetFlattenedFilteredSampleEntities();
  // Set before the support check and the axial test, which both branch on it. In exact mode it is
  // false even for one face.
  m_isCloneSingleFace =
      entities.size() == 1 && m_boundaryMatchType != ZEM::BoundaryMatchTypeExact;
  CheckSampleEntitiesAreSupported(entities, result);
  if (CloneFeatureFinderUtils::ResultOk(result)) {
    MakeSampleRegions();
    // Outside exact mode, a sample in several pieces may not contain a piece of just one face. Two
    // regions of 3 and 1 faces are refused, while a single region of 1 face is not affected.
    if (m_regions.regionFaces.size() >= 2 && m_boundaryMatchType != ZEM::BoundaryMatchTypeExact)
      for (const std::set<EntityReference>& region : m_regions.regionFaces)
        if (region.size() == 1) result = ZEM::ResultTypeNotApplicable;
  }
  if (CloneFeatureFinderUtils::ResultOk(result)) m_isCloneAxial = CalculateIsCloneAxial();
  if (CloneFeatureFinderUtils::ResultOk(result))
    m_isSwept = CalculateIsSwept(m_filteredSampleEntities, m_sweepDir);
  if (CloneFeatureFinderUtils::ResultOk(result)) ChooseCoordSystemConstructionMethod(result);
  return CloneFeatureFinderUtils::ResultOk(result);
}

// Reports through result only and leaves it untouched when the faces are acceptable. Entities are
// examined in order, stopping at the first one that is refused.
void CloneSampleFeature::CheckSampleEntitiesAreSupported(
    const std::vector<EntityReference>& entities, ZEM::ResultType& result) {
  if (entities.empty()) {
    result = ZEM::ResultTypeUnrepresentedGeometry;
    return;
  }
  LXUtils lx;
  // A lone face outside exact mode is judged by its surface type alone, and the loop limit does
  // not apply. Cylinders, cones and tori pass, planes and other surfaces do not.
  if (entities.size() == 1 && m_isCloneSingleFace) {
    const int face = entities[0].first;
    switch (lx.EntityAskGeometryClass(face)) {
      case LX_CLASS_cyl:
      case LX_CLASS_cone:
      case LX_CLASS_torus:
        return;
      case LX_CLASS_sphere: {
        // A complete sphere has no edges and is refused; a sphere trimmed by at least one edge is
        // accepted.
        std::vector<int32_t> edges;
        lx.FaceAskEdges(face, edges);
        if (edges.empty()) result = ZEM::ResultTypeUnrepresentedGeometry;
        return;
      }
      default:
        result = ZEM::ResultTypeUnrepresentedGeometry;
        return;
    }
  }
  for (const EntityReference& entity : entities) {
    if (!CloneFeatureFinderUtils::ResultOk(result)) return;
    if (!lx.EntityIsFace(entity.first))
      result = ZEM::ResultTypeObjectNotFound;
    else if (lx.FaceAskLoops(entity.first, nullptr) > kMaxSampleFaceLoops)
      result = ZEM::ResultTypeUnrepresentedGeometry;
  }
}

// ---- Regions ----

void CloneSampleFeature::MakeSampleRegions() {
  m_regions.Clear();
  for (const auto& [instance, faces] : m_filteredSampleEntities)
    SplitInstanceFacesIntoRegions(instance, faces);
}

// Flood fill over shared edges within one instance. Each pass starts from the lowest remaining
// face and gathers all faces reachable from it. With faces 1, 2 and 5, where 1 and 2 share edge 7,
// the regions are {1, 2} with 7 as interior edge, and then {5}.
void CloneSampleFeature::SplitInstanceFacesIntoRegions(int instance,
                                                       const std::vector<int>& faces) {
  LXUtils lx;
  std::set<int> remaining(faces.begin(), faces.end());
  std::set<int> queued;
  while (!remaining.empty()) {
    std::set<EntityReference> regionFaces, regionEdges;
    std::set<int> visitedEdges;
    std::set<int> work{*remaining.begin()};
    while (!work.empty()) {
      const int face = *work.begin();
      work.erase(work.begin());
      regionFaces.insert({face, instance});
      std::vector<int32_t> edges;
      lx.FaceAskEdges(face, edges);
      for (int32_t edge : edges) {
        // Each edge is classified once per region, from whichever of its faces is reached first.
        if (!visitedEdges.insert(edge).second) continue;
        std::vector<int32_t> edgeFaces;
        lx.EdgeAskFaces(edge, edgeFaces);
        for (int32_t other : edgeFaces) {
          // An edge that borders no face but this one, such as a seam, is recorded neither as
          // interior nor as boundary.
          if (other == face) continue;
          const EntityReference ref{edge, instance};
          regionEdges.insert(ref);
          // Faces of the current region stay in remaining until the region is complete, so an edge
          // leading back to a face already handled still counts as interior. A blend dropped by
          // the filter is not in remaining, so the edge towards it becomes a boundary edge.
          if (remaining.count(other) == 0) {
            m_regions.boundaryEdgeFaces[ref] = {face, instance};
            m_regions.boundaryEdges.push_back(ref);
          } else {
            m_regions.interiorEdges.insert(ref);
            if (queued.insert(other).second) work.insert(other);
          }
        }
      }
    }
    m_regions.regionFaces.push_back(regionFaces);
    m_regions.regionEdges.push_back(regionEdges);
    for (const EntityReference& face : regionFaces) remaining.erase(face.first);
  }
}

void CloneSampleFeature::MoveStartRegionFirst(const EntityReference& rootFace) {
  std::vector<std::set<EntityReference>>& faces = m_regions.regionFaces;
  if (faces.size() < 2) return;
  for (size_t i = 0; i < faces.size(); ++i) {
    if (faces[i].count(rootFace) == 0) continue;
    // Moves region i to the front and keeps the others in order: A, B, C with i = 2 becomes C, A,
    // B. The edge sets get the same rotation because regionFaces[k] and regionEdges[k] describe
    // the same region. If no region holds the root face, nothing moves.
    std::rotate(faces.begin(), faces.begin() + i, faces.begin() + i + 1);
    std::rotate(m_regions.regionEdges.begin(), m_regions.regionEdges.begin() + i,
                m_regions.regionEdges.begin() + i + 1);
    return;
  }
}

// ---- Properties ----

bool CloneSampleFeature::CalculateIsCloneAxial() {
  // A lone face outside exact mode counts as axial without a look at its geometry, since the
  // support check has limited it to cylinder, cone, torus or sphere.
  if (m_isCloneSingleFace) return true;
  const std::set<EntityReference> edges = GetCoordSystemEdges();
  if (edges.empty()) return false;
  Vec linePoint;
  Dir lineDir;
  bool first = true;
  // The first circle fixes the common axis, and the others must have their centre on that line and
  // a parallel axis. Circles about z centred at (0,0,0) and (0,0,5) agree; one centred at (1,0,5)
  // ends the test. An edge that is not a circle does so too.
  for (const EntityReference& edge : edges) {
    Vec centre;
    Dir axis;
    if (EntityGetGlobalAnalyticData(edge, nullptr, &centre, &axis) != LX_CLASS_circle)
      return false;
    if (first) {
      linePoint = centre;
      lineDir = axis;
      first = false;
    } else if (!IsPointOnLine(centre, linePoint, lineDir) || !Dir::IsParallel(axis, lineDir)) {
      return false;
    }
  }
  // Circular edges alone are not enough, so each face must also be symmetric about that axis.
  // Planes need their normal along it, turned surfaces must share it, and a sphere only needs its
  // centre on it.
  for (const EntityReference& face : GetFlattenedFilteredSampleEntities()) {
    Vec point;
    Dir direction;
    switch (EntityGetGlobalAnalyticData(face, nullptr, &point, &direction)) {
      case LX_CLASS_plane:
        if (!Dir::IsParallel(direction, lineDir)) return false;
        break;
      case LX_CLASS_cyl:
      case LX_CLASS_cone:
      case LX_CLASS_torus:
      case LX_CLASS_spun:
        if (!Dir::IsParallel(direction, lineDir) || !IsPointOnLine(point, linePoint, lineDir))
          return false;
        break;
      case LX_CLASS_sphere:
        if (!IsPointOnLine(point, linePoint, lineDir)) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

// Works in two passes: the first finds a candidate direction and stops, the second tests each face
// against it. The second pass is needed because faces after the stopping point have not been
// looked at yet. sweepDir is written only when true is returned.
bool CloneSampleFeature::CalculateIsSwept(const std::map<int, std::vector<int>>& facesByInstance,
                                          Dir& sweepDir) {
  LXUtils lx;
  // A lone face can give a direction here only if it is a cylinder.
  if (facesByInstance.size() == 1 && facesByInstance.begin()->second.size() == 1 &&
      lx.EntityAskGeometryClass(facesByInstance.begin()->second[0]) != LX_CLASS_cyl)
    return false;
  // The sweep direction: a cylinder's axis, a swept surface's direction, or the cross product
  // of the first two planes that are not parallel.
  bool found = false, havePlane = false;
  Dir sweep, firstNormal;
  for (const auto& [instance, faces] : facesByInstance) {
    for (int face : faces) {
      Dir d;
      const int type = EntityGetGlobalAnalyticData({face, instance}, nullptr, nullptr, &d);
      if (type == LX_CLASS_cyl || type == LX_CLASS_swept) {
        sweep = d;
        found = true;
      } else if (type == LX_CLASS_plane) {
        // Normals (1,0,0) and (0,1,0) give the sweep (0,0,1). Further planes parallel to the first
        // are passed over, so a sample made only of parallel planes ends without a direction and
        // is not swept.
        if (!havePlane) {
          firstNormal = d;
          havePlane = true;
        } else if (!Dir::IsParallel(firstNormal, d)) {
          sweep = Dir::FromVec(Vec::Cross(firstNormal, d));
          found = true;
        }
      } else {
        return false;
      }
      if (found) break;
    }
    if (found) break;
  }
  if (!found) return false;
  for (const auto& [instance, faces] : facesByInstance) {
    for (int face : faces) {
      Dir d;
      const int type = EntityGetGlobalAnalyticData({face, instance}, nullptr, nullptr, &d);
      // A plane lies along the sweep when its normal is perpendicular to it, whereas cylinders and
      // swept surfaces carry the direction itself and must be parallel to it.
      if (type == LX_CLASS_plane) {
        if (!Dir::IsPerpendicular(sweep, d)) return false;
      } else if (type == LX_CLASS_cyl || type == LX_CLASS_swept) {
        if (!Dir::IsParallel(d, sweep)) return false;
      } else {
        return false;
      }
    }
  }
  sweepDir = sweep;
  return true;
}

// True for more than two faces, all planar, whose distinct planes fall into at most two
// perpendicular normal directions, with no more than one plane in at least one of them. Planes
// z=0, z=5 and x=0 count as 2 and 1 and give true; adding x=3 makes it 2 and 2, which gives false.
// Samples of one or two faces give false.
bool CloneSampleFeature::SampleFacesSatisfyTooFewFacesCriteria(
    const std::map<int, std::vector<int>>& facesByInstance) {
  size_t count = 0;
  for (const auto& [instance, faces] : facesByInstance) count += faces.size();
  if (count <= 2) return false;
  LXUtils lx;
  std::vector<std::pair<Vec, Dir>> planes;
  Dir classes[2];
  int counts[2] = {0, 0};
  int classCount = 0;
  bool ok = true;
  for (const auto& [instance, faces] : facesByInstance) {
    // Without body instances the faces stay in their body's own space.
    const Xform* transform =
        m_bodyInstances != nullptr ? m_bodyInstances->GetInstanceTransform(instance) : nullptr;
    for (int face : faces) {
      Vec point;
      Dir normal;
      if (lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                             nullptr, nullptr) != LX_CLASS_plane)
        return false;
      if (transform != nullptr) {
        point = Xform::TransformedPoint(*transform, point);
        normal = Xform::RotateDir(*transform, normal);
      }
      // Faces lying in the same plane count once, so a plane split into several faces does not
      // raise the counts.
      const bool known = std::any_of(planes.begin(), planes.end(), [&](const auto& plane) {
        return ArePlanesCoincident(point, normal, plane.first, plane.second);
      });
      if (!known) {
        planes.emplace_back(point, normal);
        int match = -1;
        for (int c = 0; c < classCount && match < 0; ++c)
          if (Dir::IsParallel(classes[c], normal)) match = c;
        if (match >= 0) {
          ++counts[match];
        } else if (classCount == 0) {
          classes[classCount++] = normal;
          counts[0] = 1;
        } else if (classCount == 1) {
          // A second direction has to be perpendicular to the first. A third direction always
          // fails, even if it is perpendicular to both.
          classes[classCount++] = normal;
          counts[1] = 1;
          ok = Dir::IsPerpendicular(normal, classes[0]);
        } else {
          ok = false;
        }
      }
      // Only the case where both directions hold two or more planes is excluded, because such
      // planes can close a rectangular outline. Once ok is false nothing sets it back to true.
      if (ok && counts[0] >= 2) ok = counts[1] < 2;
    }
    if (!ok) return false;
  }
  return ok;
}

// ---- Queries ----

const std::vector<EntityReference>& CloneSampleFeature::GetFlattenedFilteredSampleEntities()
    const {
  // Filled on first use, ordered by instance and then by the filtered face order. The returned
  // reference refers to the cache itself, so its contents change when InitialiseSampleProperties
  // runs again.
  if (m_flattenedFilteredSampleEntities.empty())
    for (const auto& [instance, faces] : m_filteredSampleEntities)
      for (int face : faces) m_flattenedFilteredSampleEntities.push_back({face, instance});
  return m_flattenedFilteredSampleEntities;
}

bool CloneSampleFeature::IsSupportedAnalyticGeometryType(int code) {
  // A range test that depends on the numeric order of the kernel's class codes: any code from
  // plane to torus inclusive passes.
  return code >= LX_CLASS_plane && code <= LX_CLASS_torus;
}

// Position of the vertex in the order the kernel lists them for the edge, or -1 when the vertex
// does not belong to it.
int CloneSampleFeature::EdgeGetVertexIndex(int edge, int vertex) {
  std::vector<int32_t> vertices;
  LXUtils().EdgeAskVertices(edge, vertices);
  const auto it = std::find(vertices.begin(), vertices.end(), vertex);
  return it == vertices.end() ? -1 : static_cast<int>(it - vertices.begin());
}

int CloneSampleFeature::EntityGetGlobalAnalyticData(const EntityReference& entity, int* geometry,
                                                    Vec* position, Dir* direction,
                                                    double* radius, double* halfAngle,
                                                    double* minorRadius,
                                                    Dir* referenceDirection) const {
  // With body instances the answer comes from the instance manager, which takes the instance into
  // account; otherwise it is in the body's own space. Either way the return value is the geometry
  // class code, and callers pass null for outputs they do not need.
  if (m_bodyInstances != nullptr)
    return m_bodyInstances->GetEntityGlobalGeometry(entity, geometry, position, direction, radius,
                                                    halfAngle, minorRadius, referenceDirection);
  int32_t geometryTag = 0;
  const int code = LXUtils().GetAnalyticData(entity.first, &geometryTag, nullptr, position,
                                             direction, radius, halfAngle, minorRadius,
                                             referenceDirection, nullptr);
  if (geometry != nullptr) *geometry = geometryTag;
  return code;
}

const Xform* CloneSampleFeature::GetEntityInstanceTransform(const EntityReference& entity) const {
  // Null when the sample has no body instances, meaning there is no placement to apply.
  return m_bodyInstances == nullptr ? nullptr : m_bodyInstances->GetEntityInstanceTransform(entity);
}

CloneSampleFeatureCsysManager* CloneSampleFeature::GetOrCreateCsysManager() {
  // Created on first request, so code that may run before any other use should call this and not
  // read the member directly.
  if (m_csysManager == nullptr) m_csysManager = new CloneSampleFeatureCsysManager(this);
  return m_csysManager;
}

// ---- Boundary neighbours ----

bool CloneSampleFeature::IsBoundarySampleFace(const EntityReference& face) const {
  // A face without an element in the graph counts as not on the boundary.
  const FaceElement* element = m_graphChain.FindFaceElement(face);
  return element != nullptr && element->IsBoundary();
}

// Appends to out and returns how many entries were added. Before the graph exists it adds nothing,
// since boundary faces are known only from the graph.
int CloneSampleFeature::GetSampleBoundaryNeighbourFaces(Interaction& interaction,
                                                        std::vector<EntityReference>& out) {
  if (m_graphChain.GetFirstGraph() == nullptr) return 0;
  const size_t before = out.size();
  const std::vector<EntityReference>& entities = GetFlattenedFilteredSampleEntities();
  std::set<EntityReference> sample(entities.begin(), entities.end());
  // Collected in a set first, so a face touching two boundary faces of the sample is taken once.
  // Neighbours keep the instance of the face they were reached from.
  std::set<EntityReference> adjacent;
  LXUtils lx;
  for (const EntityReference& entity : entities) {
    if (!IsBoundarySampleFace(entity)) continue;
    std::set<int32_t> faces;
    lx.FaceAskAdjacentFaceSet(entity.first, faces);
    for (int32_t face : faces) adjacent.insert({face, entity.second});
  }
  for (const EntityReference& face : adjacent)
    if (sample.count(face) == 0) out.push_back(face);
  AddBlendAndChamferUnders(interaction, sample, out);
  return static_cast<int>(out.size() - before);
}

// Counterpart of the sample query for one match. The sample face of each pair decides whether it
// lies on the boundary, because the graph holds sample faces only, while adjacency is read from
// the matched candidate face.
int CloneSampleFeature::GetCloneBoundaryNeighbourFaces(Interaction& interaction,
                                                       const EntityMap& faceMap,
                                                       std::vector<EntityReference>& out) {
  const size_t before = out.size();
  std::set<EntityReference> clone;
  for (const auto& [sample, candidate] : faceMap) clone.insert(candidate);
  std::vector<EntityReference> listed;
  LXUtils lx;
  for (const auto& [sample, candidate] : faceMap) {
    if (!IsBoundarySampleFace(sample)) continue;
    std::set<int32_t> faces;
    lx.FaceAskAdjacentFaceSet(candidate.first, faces);
    for (int32_t face : faces) listed.push_back({face, candidate.second});
  }
  for (const EntityReference& face : listed)
    if (clone.count(face) == 0) out.push_back(face);
  AddBlendAndChamferUnders(interaction, clone, out);
  return static_cast<int>(out.size() - before);
}

// Looks past blends and chamfers in out to the faces they stand on. With sample {10} and out {20},
// where blend 20 joins 10 and 30, face 10 is skipped and out becomes {20, 30}. All entries of out
// are examined, including any from before the caller started, and the caller's sample set is
// modified.
void CloneSampleFeature::AddBlendAndChamferUnders(Interaction& interaction,
                                                  std::set<EntityReference>& sample,
                                                  std::vector<EntityReference>& out) {
  EntityIdentifyChamfersOptions options = FilterChamferOptions(interaction);
  std::set<EntityReference> unders;
  const std::vector<EntityReference> listed = out;
  for (const EntityReference& p : listed) {
    std::vector<int32_t> blendUnders;
    if (interaction.EntityGetBlendUndersWithMutuallyDependent(p.first, blendUnders)) {
      // Marking the blend as handled keeps it from being added from here on as an under of another
      // listed blend or chamfer.
      sample.insert(p);
      for (int32_t under : blendUnders)
        if (sample.count({under, p.second}) == 0) unders.insert({under, p.second});
    }
    std::vector<int32_t> chamfers;
    ZEM::ResultType chamferResult = ZEM::ResultTypeSuccess;
    interaction.EntityIdentifyChamfers({p.first}, ZEM::ChamferIdentifyTypeWithinEntities, options,
                                       &chamfers, nullptr, &chamferResult);
    for (int32_t chamfer : chamfers) {
      std::vector<int32_t> chamferUnders;
      ZEM::ResultType undersResult = ZEM::ResultTypeSuccess;
      interaction.EntityGetChamferUnders(chamfer, chamferUnders, &options, &undersResult);
      if (!CloneFeatureFinderUtils::ResultOk(undersResult)) continue;
      for (int32_t under : chamferUnders)
        if (sample.count({under, p.second}) == 0) unders.insert({under, p.second});
    }
  }
  // Appended after the loop, so the search goes one step only: an under that is itself a blend is
  // not expanded further.
  out.insert(out.end(), unders.begin(), unders.end());
}

// ---- Test hooks ----

void CloneSampleFeature::TestCheckSampleEntitiesAreSupported(std::vector<int>& faces,
                                                             ZEM::ResultType& result) {
  CloneSampleFeature sample;
  // Set by hand because this hook bypasses InitialiseSampleProperties, which normally does it. The
  // match type plays no part here, so one face always takes the single face path.
  sample.m_isCloneSingleFace = faces.size() == 1;
  std::vector<EntityReference> entities;
  for (int face : faces) entities.push_back({face, 0});
  sample.CheckSampleEntitiesAreSupported(entities, result);
}

bool CloneSampleFeature::TestSampleFacesSatisfyTooFewCasesCriteria(const std::vector<int>& faces) {
  CloneSampleFeature sample;
  // A local manager with one instance, number 0, matching the key used for the faces. Pointing the
  // sample at it is fine for this call because the sample's destructor does not touch its body
  // instances.
  BodyInstanceManager identity(std::vector<int>{0}, std::vector<Xform>{Xform()});
  sample.m_bodyInstances = &identity;
  return sample.SampleFacesSatisfyTooFewFacesCriteria({{0, faces}});
}

}  // namespace ZEMUNIT015
