// Forming the lumps of a cut and paste from the faces the face changer moves: face groups from
// the solver's rigid groups and rigid features, their symmetric partners about planes that
// cannot move, and the connected patches of each group whose boundary is one closed chain of
// one convexity and whose boundary faces are not all on one plane.
#include <algorithm>
#include <cassert>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Pattern.h"
#include "model/structure/Relation.h"
#include "session/FeatureProperties.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/CutAndPaster.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// ---- Preparing the candidate faces ----

void CutAndPaster::PrepareCutAndPasteFaces(ZEMBody& body, std::vector<int32_t>& candidates,
                                           std::map<int32_t, std::vector<int32_t>>& firstUnders,
                                           std::map<int32_t, std::vector<int32_t>>& secondUnders,
                                           std::map<int32_t, CoordinateSystem*>& coordinateSystems) {
  const ZEM::Version version = interaction->GetVersion();
  LXUtils& lx = interaction->GetLXUtils();
  // FormRigidLumps takes its transforms only through the update manager; without one each
  // transform would stay 0 and no group would be formed.
  if (interaction->GetUpdateManager() == nullptr) interaction->CreateUpdateManager();
  std::vector<int32_t> features;
  if (Solver* solver = interaction->GetSolver()) solver->GetRigidFeatures(features);
  FeatureMultipleBodyParameters* params = interaction->GetFeatureMultipleBodyParameters(body);
  std::set<int32_t> excluded;
  for (int32_t feature : features) {
    if (params == nullptr || !KWMUtils::ItemIsFeature(version, feature)) continue;
    const int32_t identifier = KWMUtils::FeatAskIdentifier(feature);
    std::vector<int32_t> found;
    body.FindFeatures(version, *params, found, identifier);
    // A search by identifier may bring up other features, so this one counts only when its own tag
    // is among those found on the body.
    if (std::find(found.begin(), found.end(), feature) == found.end()) continue;
    std::vector<int32_t> unders;
    std::vector<int32_t> second;
    KWMUtils::FeatAskUnders(feature, *params, unders, &second);
    // The maps are keyed by identifier, so a later feature with the same identifier replaces the
    // entry. An entry for the unders is made even when they are empty, but one for a coordinate
    // system only when it was found.
    firstUnders[identifier] = unders;
    secondUnders[identifier] = second;
    if (CoordinateSystem* system = interaction->FindCoordinateSystem(feature, nullptr))
      coordinateSystems[identifier] = system;
    const FeatureProperties properties(interaction->GetFeaturePropertiesAttDefTag(), version,
                                       feature);
    // The maps above are filled for unflagged features too; the flag decides only whether the
    // faces of the feature are barred from cutting.
    if (!properties.GetFirstFlag()) continue;
    std::vector<int32_t> topology;
    KWMUtils::FeatAskTopolList(feature, *params, topology);
    for (int32_t topol : topology)
      if (lx.EntityIsFace(topol)) excluded.insert(topol);
  }
  // Seeds and the filtered faces of patterns are gathered without asking which body they lie on.
  // That does no harm, because the set serves only to remove faces from the candidates.
  if (interaction->GetAdaptiveLiftMode() && interaction->GetOperationsManager() != nullptr) {
    std::vector<RefDefPair> seeds;
    interaction->GetOperationsManager()->GetSeedData(seeds);
    for (const RefDefPair& seed : seeds) excluded.insert(seed.first);
  }
  for (const Pattern* pattern : interaction->GetPatterns()) {
    std::vector<int32_t> filtered;
    pattern->GetFilteredFaces(filtered);
    excluded.insert(filtered.begin(), filtered.end());
  }
  std::erase_if(candidates, [&](int32_t face) { return excluded.count(face) != 0; });
}

// ---- Forming the lumps ----

int CutAndPaster::FormCutAndPasteLumps(std::vector<int32_t>& candidates,
                                       RigidGroupMap& rigidGroups) {
  if (candidates.empty()) return 0;
  // Both are filled by adding, the blends while the groups are formed and the counts while they
  // are split, so leftovers of an earlier call would mix into the new lumps.
  chamfersAndBlends.clear();
  blendNeighbourCounts.clear();
  FaceGroups faceGroups;
  FormRigidLumps(candidates, rigidGroups, faceGroups);
  // SplitLumpsIntoConnectedSets appends to the list, so it has to start empty.
  lumps.clear();
  SplitLumpsIntoConnectedSets(faceGroups);
  return GetNumberOfLumpsToCut();
}

void CutAndPaster::FormRigidLumps(std::vector<int32_t> candidates, RigidGroupMap& rigidGroups,
                                  FaceGroups& faceGroups) {
  // Kept as a member because it is read twice more: here to limit the groups to faces being
  // edited, and in SplitLumpsIntoConnectedSets to reject a patch without any edited face.
  editFaces = std::set<int32_t>(candidates.begin(), candidates.end());
  std::set<int32_t> processed;
  UpdateManager* manager = interaction->GetUpdateManager();
  for (int32_t face : candidates) {
    if (processed.count(face) != 0) continue;
    std::set<int32_t> group;
    int32_t transform = 0;
    // The faces of the rigid groups that share the face's body-level set, moved by its solve.
    const auto entry = rigidGroups.find(RefDefPair(face, nullptr));
    if (entry != rigidGroups.end() && !entry->second.empty()) {
      // The set is taken from the first rigid group listed for the face, and then the faces of
      // every rigid group using that set are gathered, so groups solved together end up in one
      // lump group.
      Set* set = entry->second.front()->GetBodyLevelSetForEnt(face);
      assert(set != nullptr);
      if (set != nullptr)
        for (DimSysGNodeUser* user : set->GetUsers()) {
          auto* rigid = dynamic_cast<RigidGroup*>(user);
          assert(rigid != nullptr);
          if (rigid == nullptr) continue;
          std::vector<RefDefPair> pairs;
          rigid->GetRefDefPairArray(pairs);
          for (const RefDefPair& pair : pairs) group.insert(pair.first);
          // One set has one transform, so the solver is asked until the tag is nonzero and not
          // again for the remaining rigid groups.
          if (transform == 0 && manager != nullptr) {
            ChangedGeomData change;
            manager->GetGeometryTransformFromSolver(set, &change);
            transform = change.GetLXTransformTag(manager);
          }
        }
    }
    // Else the topology of a rigid toolkit feature with a solved transform.
    int32_t feature = 0;
    Xform moved = Xform::Identity();
    // This way is tried only when the rigid groups gave no faces at all. A group that has faces
    // but no transform does not come here and is dropped below.
    if (group.empty() && manager != nullptr &&
        manager->IsFaceInPureConfiguredRPF(face, feature, moved)) {
      std::vector<int32_t> topology;
      if (FeatureMultipleBodyParameters* params = interaction->GetFeatureMultipleBodyParameters(face))
        KWMUtils::FeatAskTopolList(feature, *params, topology);
      group.insert(topology.begin(), topology.end());
      transform = CreateTransform(moved);
    }
    // The faces are not marked as processed here, so the other candidates of a dropped group still
    // get their own attempt.
    if (group.empty() || transform == 0) continue;
    std::vector<int32_t> lumpFaces;
    for (int32_t member : group) {
      // Members that are not being edited are left out. Dependent blends and chamfers of an
      // accepted member are added without that test, and repeated faces merge later when the split
      // puts them in a set.
      if (processed.count(member) != 0 || editFaces.count(member) == 0) continue;
      lumpFaces.push_back(member);
      AddDependentBlendAndChamferFaces(member, lumpFaces);
      processed.insert(member);
    }
    faceGroups.emplace_back(std::move(lumpFaces), transform);
  }
  AddSymmetricPartnerGroups(faceGroups, processed);
}

// Partners about planes that cannot move get groups of their own with the mirrored transform;
// groups made here are visited too.
void CutAndPaster::AddSymmetricPartnerGroups(FaceGroups& faceGroups, std::set<int32_t>& processed) {
  LXUtils& lx = interaction->GetLXUtils();
  // Shared by all groups, so that a relation is expanded once in the whole pass and is not
  // followed back from the partner's group to the group it came from.
  std::set<int32_t> usedRelations;
  std::set<int32_t> usedRelationships;
  // The loop runs by index because groups are appended inside it. It ends because a new group is
  // made only for a partner not yet processed, and that partner is marked at once.
  for (size_t i = 0; i < faceGroups.size(); ++i) {
    // A copy, since appending a group can move the vector's storage and would leave a reference to
    // these faces dangling.
    const std::vector<int32_t> faces = faceGroups[i].first;
    const int32_t transform = faceGroups[i].second;
    const std::set<int32_t> lumpFaces(faces.begin(), faces.end());
    // Holds positions instead of pointers for the same reason. Partners about one plane share a
    // group because they share the mirrored transform; the map starts anew for each source group,
    // whose transform differs.
    std::map<int32_t, size_t> groupOfPlane;
    for (int32_t face : faces) {
      std::vector<int32_t> partners;
      std::vector<int32_t> planes;
      std::set<int32_t> partnersSoFar;
      const RefDefPair pair(face, nullptr);
      const int found =
          GetSymmetricRelationPartners(lumpFaces, pair, usedRelations, partners, planes,
                                       partnersSoFar) +
          GetFoundSymmetryPartners(lumpFaces, pair, usedRelationships, partners, planes,
                                   partnersSoFar);
      const size_t count = std::min({static_cast<size_t>(found), partners.size(), planes.size()});
      for (size_t k = 0; k < count; ++k) {
        const int32_t partner = partners[k];
        const int32_t plane = planes[k];
        // A partner that already belongs to a group keeps the transform it has there and is not
        // given a second one.
        if (processed.count(partner) != 0) continue;
        auto known = groupOfPlane.find(plane);
        if (known == groupOfPlane.end()) {
          Vec position;
          Dir direction;
          lx.GetAnalyticData(plane, nullptr, nullptr, &position, &direction, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
          Xform mirrored;
          // The pair stays symmetric about a fixed plane only if the partner makes the mirrored
          // move: a face that moves 5 along the plane's normal needs a partner that moves 5
          // against it.
          Xform::ReflectInPlane(Xform::FromTransfTag(transform), mirrored, position, direction);
          const int32_t tag = CreateTransform(mirrored);
          // Without a kernel transform the partner would be pasted unmoved.
          if (tag == 0) continue;
          faceGroups.emplace_back(std::vector<int32_t>(), tag);
          known = groupOfPlane.emplace(plane, faceGroups.size() - 1).first;
        }
        // Taken only after a possible append, so it refers to the current storage. Nothing until
        // the end of this step adds another group.
        std::vector<int32_t>& groupFaces = faceGroups[known->second].first;
        groupFaces.push_back(partner);
        AddDependentBlendAndChamferFaces(partner, groupFaces);
        processed.insert(partner);
      }
    }
  }
}

namespace {

// True when the solver answers for the plane and says it cannot move.
bool IsFixedPlane(Solver* solver, const RefDefPair& plane) {
  // Both parts are needed: the solver must return an answer, and the answer must be that the plane
  // cannot move. No solver or no answer counts as not fixed, so no partners are taken from such a
  // plane.
  bool able = true;
  return solver != nullptr && solver->IsAbleToMove(plane, able, nullptr) && !able;
}

// The partner of a pair whose other side lies in the lump; 0 when neither side does.
int32_t PartnerIn(const std::set<int32_t>& lumpFaces, int32_t a, int32_t b) {
  // For a lump of 10 and 11, the pair (12, 10) gives 12 and the pair (12, 13) gives 0. When both
  // sides are in the lump the second one is returned, as 11 for (10, 11).
  if (lumpFaces.count(a) != 0) return b;
  if (lumpFaces.count(b) != 0) return a;
  return 0;
}

}  // namespace

int CutAndPaster::GetSymmetricRelationPartners(const std::set<int32_t>& lumpFaces,
                                               const RefDefPair& face,
                                               std::set<int32_t>& usedRelations,
                                               std::vector<int32_t>& partners,
                                               std::vector<int32_t>& planes,
                                               std::set<int32_t>& partnersSoFar) {
  Reference* reference = interaction->FindInReferenceMap(face.first, face.second);
  if (reference == nullptr) return 0;
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  // A relation may be attached to the head of an identical class instead of to this reference. The
  // same relation can then be listed twice, which the test on usedRelations below removes.
  for (const EquivalenceClass* equivalence : classes)
    if (equivalence->GetType() == ZEM::EquivalenceClassTypeIdentical)
      if (Reference* head = equivalence->GetHeadReference()) head->GetRelations(relations);
  Solver* solver = interaction->GetSolver();
  int count = 0;
  for (Relation* relation : relations) {
    if (relation == nullptr || relation->GetType() != ZEM::RelationTypeSymmetric) continue;
    // A relation is marked before it is examined, so one that is turned down is not examined again
    // either. Once is enough for a lump, as the pairs are matched against all its faces and not
    // only against the face asked for.
    if (!usedRelations.insert(relation->GetTag()).second) continue;
    const std::vector<Reference*>& members = relation->GetReferences();
    assert(members.size() >= 3);
    if (members.size() < 3 || members[2] == nullptr) continue;
    const Reference* plane = members[2];
    if (!IsFixedPlane(solver, plane->GetRefDefPair())) continue;
    std::vector<std::pair<Reference*, Reference*>> pairs;
    // With a class head on either side the relation speaks for the members of the class, so the
    // single pair is replaced by the pairs that satisfy it. Pairs with a side that has no
    // reference are dropped.
    if ((members[0] != nullptr && members[0]->IsEquivalenceClassHeadReference(nullptr)) ||
        (members[1] != nullptr && members[1]->IsEquivalenceClassHeadReference(nullptr))) {
      int n = 0;
      std::vector<RefDefPair> firsts;
      std::vector<RefDefPair> seconds;
      relation->GetPairsThatSatisfyRelation(n, firsts, seconds);
      for (size_t i = 0; i < std::min(firsts.size(), seconds.size()); ++i) {
        Reference* a = interaction->FindInReferenceMap(firsts[i].first, firsts[i].second);
        Reference* b = interaction->FindInReferenceMap(seconds[i].first, seconds[i].second);
        if (a != nullptr && b != nullptr) pairs.emplace_back(a, b);
      }
    } else if (members[0] != nullptr && members[1] != nullptr) {
      pairs.emplace_back(members[0], members[1]);
    }
    for (const auto& [a, b] : pairs) {
      const int32_t partner = PartnerIn(lumpFaces, a->GetEntityTag(), b->GetEntityTag());
      if (partner == 0) continue;
      // Entered before the test for relaxed membership, so the set also holds partners that are
      // not returned. GetFoundSymmetryPartners skips whatever it finds in this set.
      partnersSoFar.insert(partner);
      if (FoundDataMember::IsMembershipRelaxed(a, relation) ||
          FoundDataMember::IsMembershipRelaxed(b, relation))
        continue;
      // Partners and planes are parallel lists: the entries at one position belong together, and
      // both callees append to the same two lists, so they must grow in step.
      partners.push_back(partner);
      planes.push_back(plane->GetEntityTag());
      ++count;
    }
  }
  return count;
}

int CutAndPaster::GetFoundSymmetryPartners(const std::set<int32_t>& lumpFaces,
                                           const RefDefPair& face,
                                           std::set<int32_t>& usedRelationships,
                                           std::vector<int32_t>& partners,
                                           std::vector<int32_t>& planes,
                                           std::set<int32_t>& partnersSoFar) {
  std::vector<FoundRelationship*> found;
  interaction->GetRelationshipFinder().CompleteSeedWithoutFrameworkCreation(face, false, found);
  // Identical relationships bring the symmetries they hold.
  const size_t direct = found.size();
  for (size_t i = 0; i < direct; ++i) {
    if (found[i] == nullptr ||
        found[i]->GetType() != ZEM::GeometricFindRelationshipTypeIdentical)
      continue;
    for (const FoundRelationshipMember& member : found[i]->GetMembers()) {
      FoundRelationship* nested = member.GetMemberRelationship();
      if (nested != nullptr && nested->GetType() == ZEM::GeometricFindRelationshipTypeSymmetric)
        found.push_back(nested);
    }
  }
  Solver* solver = interaction->GetSolver();
  int count = 0;
  for (FoundRelationship* relationship : found) {
    if (relationship == nullptr ||
        relationship->GetType() != ZEM::GeometricFindRelationshipTypeSymmetric ||
        relationship->IsSelfSymmetry())
      continue;
    // Drops a symmetry that was found both directly and inside an identical relationship, and one
    // already handled for another face or group.
    if (!usedRelationships.insert(relationship->GetIdentifier()).second) continue;
    const RefDefPair plane = relationship->GetAuxiliarRefDefPair(0);
    if (!IsFixedPlane(solver, plane)) continue;
    std::vector<RefDefPair> firsts;
    std::vector<RefDefPair> seconds;
    relationship->GetPairsThatSatisfyRelationship(firsts, seconds);
    for (size_t i = 0; i < std::min(firsts.size(), seconds.size()); ++i) {
      const int32_t partner = PartnerIn(lumpFaces, firsts[i].first, seconds[i].first);
      // The set is only read here. A partner reached through two found symmetries is therefore
      // returned twice, and AddSymmetricPartnerGroups drops the repeat through its processed set.
      if (partner == 0 || partnersSoFar.count(partner) != 0) continue;
      partners.push_back(partner);
      planes.push_back(plane.first);
      ++count;
    }
  }
  return count;
}

void CutAndPaster::AddDependentBlendAndChamferFaces(int32_t face, std::vector<int32_t>& lumpFaces) {
  UpdateManager* manager = interaction->GetUpdateManager();
  if (manager == nullptr) return;
  const ConfigureConnectionArray connections = manager->GetConfigureConnections();
  for (ConfigureConnectionType type :
       {ConfigureConnectionTypeDependentBlend, ConfigureConnectionTypeDependentChamfer}) {
    ConfigureConnectionArray::ConnectionList dependents;
    connections.GetDependentObjectsOfType(face, type, &dependents);
    for (const ConfigureConnection* connection : dependents) {
      std::vector<int32_t> faces;
      connection->GetEntities(faces);
      lumpFaces.insert(lumpFaces.end(), faces.begin(), faces.end());
      // AnalyseBoundaryFacesOfLump reads this set to tell blends and chamfers from the other faces
      // of a lump, so faces that join a lump here must be entered here as well.
      chamfersAndBlends.insert(faces.begin(), faces.end());
    }
  }
}

// ---- Connected lumps ----

void CutAndPaster::SplitLumpsIntoConnectedSets(FaceGroups& faceGroups) {
  LXUtils& lx = interaction->GetLXUtils();
  for (const auto& [groupFaces, transform] : faceGroups) {
    // Parts of a group that do not touch become separate lumps with the same transform. For a
    // group of 1, 2 and 5 where only 1 and 2 share an edge, the result is one patch of 1 and 2 and
    // another of 5.
    std::set<int32_t> remaining(groupFaces.begin(), groupFaces.end());
    while (!remaining.empty()) {
      const int32_t seed = *remaining.begin();
      std::set<int32_t> component{seed};
      std::vector<int32_t> order{seed};
      std::set<int32_t> boundaryEdges;
      std::set<int32_t> boundaryFaces;
      // The list grows while it is walked, which makes this a breadth-first search over shared
      // edges; component keeps a face from being queued twice.
      for (size_t i = 0; i < order.size(); ++i) {
        const int32_t face = order[i];
        std::vector<int32_t> edges;
        lx.FaceAskEdges(face, edges);
        for (int32_t edge : edges) {
          std::vector<int32_t> edgeFaces;
          lx.EdgeAskFaces(edge, edgeFaces);
          for (int32_t other : edgeFaces) {
            // The current patch is taken out of remaining only at the end, so its own faces still
            // count as inside. An edge is on the boundary when one of its faces lies outside the
            // group, as a neighbour in the group would have joined the patch.
            if (remaining.count(other) != 0) {
              if (component.insert(other).second) order.push_back(other);
            } else {
              boundaryEdges.insert(edge);
              boundaryFaces.insert(face);
            }
          }
        }
      }
      // A patch can consist solely of partners or dependent blends that nobody edits; such a patch
      // is not cut.
      const bool edited = std::any_of(component.begin(), component.end(),
                                      [&](int32_t f) { return editFaces.count(f) != 0; });
      int convexity = LX_convexity_unknown_c;
      // The face analysis stands last because it changes boundaryFaces and the neighbour counts,
      // which should not happen for a patch already turned down by the feature or edge tests.
      if (edited && !ComponentCutsFeature(component) &&
          AnalyseBoundaryEdgesOfLump(boundaryEdges, &convexity) &&
          AnalyseBoundaryFacesOfLump(component, boundaryFaces)) {
        assert(convexity == LX_convexity_convex_c || convexity == LX_convexity_concave_c);
        const int kind = convexity == LX_convexity_convex_c
                             ? CutAndPasteLump::kKindConvexBoundary
                             : CutAndPasteLump::kKindConcaveBoundary;
        CutAndPasteLump lump(this, order, transform, kind);
        lump.boundaryEdges = boundaryEdges;
        // Taken while the lump is still in its body, so the set holds the faces on both sides of
        // the boundary. It is what a later look at the same edges can be compared with to find a
        // new face.
        for (int32_t edge : boundaryEdges) {
          std::vector<int32_t> edgeFaces;
          lx.EdgeAskFaces(edge, edgeFaces);
          lump.boundaryEdgeFaces.insert(edgeFaces.begin(), edgeFaces.end());
        }
        lumps.push_back(std::move(lump));
      }
      // Rejected patches are removed too; otherwise the outer loop would pick the same seed again
      // and never end.
      for (int32_t face : component) remaining.erase(face);
    }
  }
}

// A rigid feature must be cut whole or not at all. If a feature lists 3, 4 and 5 and the patch
// holds only 3 and 4, the answer is true. Features without parameters for their body are passed
// over.
bool CutAndPaster::ComponentCutsFeature(std::set<int32_t>& faces) {
  std::set<int32_t> features;
  for (int32_t face : faces)
    if (const int32_t feature = interaction->TopolGetRigidFeature(face); feature != 0)
      features.insert(feature);
  for (int32_t feature : features) {
    FeatureMultipleBodyParameters* params = interaction->GetFeatureMultipleBodyParameters(feature);
    if (params == nullptr) continue;
    std::vector<int32_t> topology;
    KWMUtils::FeatAskTopolList(feature, *params, topology);
    for (int32_t topol : topology)
      if (faces.count(topol) == 0) return true;
  }
  return false;
}

namespace {

// The convexity class an edge's kernel answer falls in.
int ConvexityClass(int answer) {
  // Smooth edges are put with the sharp ones of the same sense, so a chain may mix both. Every
  // other answer is unknown, and the caller rejects the lump for it.
  if (answer == LX_convexity_smooth_convex_c || answer == LX_convexity_convex_c)
    return LX_convexity_convex_c;
  if (answer == LX_convexity_smooth_concave_c || answer == LX_convexity_concave_c)
    return LX_convexity_concave_c;
  return LX_convexity_unknown_c;
}

}  // namespace

bool CutAndPaster::AnalyseBoundaryEdgesOfLump(std::set<int32_t>& boundaryEdges,
                                              int* convexityClass) {
  // A patch without boundary edges has nothing outside it to be cut from.
  if (boundaryEdges.empty()) return false;
  LXUtils& lx = interaction->GetLXUtils();
  const int32_t first = *boundaryEdges.begin();
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(first, ends);
  assert(ends.size() == 2);
  if (ends.size() != 2) return false;
  bool closed = false;
  // No vertex at either end means a ring edge, closed in itself, so it is the whole chain only
  // when it is the sole boundary edge.
  if (ends[0] == 0 && ends[1] == 0) {
    closed = boundaryEdges.size() == 1;
  } else {
    // Walk the chain from the first vertex; it cannot take more steps than it has edges.
    std::set<int32_t> visited{first};
    int32_t vertex = ends[0];
    int32_t left = first;
    const int32_t last = ends[1];
    // For a square outline a, b, c, d the walk starts at one end of a, crosses the other three
    // edges and stops at the far end of a. A single edge whose two ends are the same vertex is
    // closed at once and takes no step.
    for (size_t steps = 0; steps <= boundaryEdges.size() && vertex != last; ++steps) {
      std::vector<int32_t> edges;
      lx.VertexAskEdges(vertex, edges, nullptr);
      int onBoundary = 0;
      int32_t next = 0;
      for (int32_t edge : edges) {
        if (boundaryEdges.count(edge) == 0) continue;
        ++onBoundary;
        if (edge != left) next = edge;
      }
      // A vertex inside the chain must join exactly two boundary edges. One means an open end,
      // more mean a branch, and an edge met twice means the walk is circling without reaching its
      // goal.
      if (onBoundary != 2 || next == 0 || !visited.insert(next).second) return false;
      std::vector<int32_t> nextEnds;
      lx.EdgeAskVertices(next, nextEnds);
      if (nextEnds.size() != 2 || nextEnds[0] == nextEnds[1]) return false;
      if (nextEnds[0] == vertex)
        vertex = nextEnds[1];
      else if (nextEnds[1] == vertex)
        vertex = nextEnds[0];
      else
        return false;
      left = next;
    }
    // Reaching the far end is not enough. A patch with two separate outlines of 4 edges closes the
    // first after visiting 4 of 8 edges, and the difference rejects it; the same comparison
    // catches extra edges at the last vertex.
    closed = vertex == last && visited.size() == boundaryEdges.size();
  }
  if (!closed) return false;
  const int kind = ConvexityClass(lx.EdgeAskConvexity(first));
  if (kind != LX_convexity_convex_c && kind != LX_convexity_concave_c) return false;
  // One edge of the other class rejects the lump, since its kind decides when it is cut and pasted
  // and must hold for the entire boundary.
  for (int32_t edge : boundaryEdges)
    if (ConvexityClass(lx.EdgeAskConvexity(edge)) != kind) return false;
  if (convexityClass != nullptr) *convexityClass = kind;
  return true;
}

bool CutAndPaster::AnalyseBoundaryFacesOfLump(std::set<int32_t>& lumpFaces,
                                              std::set<int32_t>& boundaryFaces) {
  LXUtils& lx = interaction->GetLXUtils();
  std::set<int32_t> boundaryBlends;
  std::set<int32_t> innerFaces;
  // Blends and chamfers on the boundary are stood in for by the other lump faces next to them.
  // Each such face counts the boundary blends it touches, 2 for a face between two of them, and
  // CheckBlendStatusOfLump compares this number after the paste.
  for (int32_t face : boundaryFaces) {
    if (chamfersAndBlends.count(face) == 0) continue;
    boundaryBlends.insert(face);
    std::set<int32_t> neighbours;
    lx.FaceAskAdjacentFaceSet(face, neighbours);
    for (int32_t neighbour : neighbours) {
      if (lumpFaces.count(neighbour) == 0 || chamfersAndBlends.count(neighbour) != 0) continue;
      innerFaces.insert(neighbour);
      ++blendNeighbourCounts[neighbour];
    }
  }
  // An inner face that is not itself on the boundary has all its neighbours in the lump, so its
  // count gives way to -1. This has to come before the inner faces are merged into boundaryFaces,
  // after which the test would never succeed.
  for (int32_t face : innerFaces)
    if (boundaryFaces.count(face) == 0) blendNeighbourCounts[face] = -1;
  for (int32_t face : boundaryBlends) boundaryFaces.erase(face);
  boundaryFaces.insert(innerFaces.begin(), innerFaces.end());
  if (boundaryFaces.empty()) return false;
  // Faces all on one plane would leave the toolkit nothing to hold the lump by.
  const int32_t firstSurface = lx.TopolAskGeometry(*boundaryFaces.begin());
  // One face that is not planar, or one plane apart from the first, is enough. Faces all on z = 0
  // give false, while adding one on z = 5 gives true. The class is tested first, so surfaces are
  // compared only for planar faces.
  for (int32_t face : boundaryFaces) {
    if (lx.TopolAskGeometryClass(face) != LX_CLASS_plane) return true;
    if (!lx.GeomIsCoincident(firstSurface, lx.TopolAskGeometry(face))) return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
