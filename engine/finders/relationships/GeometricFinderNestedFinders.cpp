// The set-up and clearing of the finders nested in every geometric finder.
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// ---- Coplaxis finder ----

void GeometricFinder::CoplaxisFinder::Initialise(GeometricFinder* owner,
                                                 GeometricFindOptions* options) {
  m_owner = owner;
  // The candidate planes come from the options, not from a search, so Clear leaves them alone and
  // they have to be emptied here. Without an owner, a session or options the list stays empty.
  m_candidatePlanes.clear();
  if (owner != nullptr && owner->GetInteraction() != nullptr && options != nullptr)
    for (const Reference* reference : options->GetCoplaxisReferences())
      if (reference != nullptr) m_candidatePlanes.emplace_back(reference->GetRefDefPair());
  Clear();
}

// Drops what a search has gathered but keeps the owner and the candidate planes, so the finder
// stays set up for the next search.
void GeometricFinder::CoplaxisFinder::Clear() {
  m_coplaxisPlanes.clear();
  m_candidateMap.clear();
  m_matchingPlanes.clear();
  m_fromGeometry = GeometryData();
  m_toGeometry = GeometryData();
}

// ---- Symmetry planes and the symmetry finder ----

GeometricFinder::SymmetryPlaneData::SymmetryPlaneData(const RefDefPair& planeRefDef, bool isGlobal,
                                                      ZEMPart& part)
    : m_isGlobal(isGlobal), m_part(part) {
  // The reference direction is worked out from the plane's geometry, so the geometry has to be set
  // first.
  m_plane.SetGeometryData(planeRefDef, GeometrySubtypeNone);
  m_plane.CalculateReferenceDirection(false);
}

// The part is written for local and global planes alike; a caller that needs just the flag passes
// null.
bool GeometricFinder::SymmetryPlaneData::IsGlobal(ZEMPart* partOut) const {
  if (partOut != nullptr) *partOut = m_part;
  return m_isGlobal;
}

// The transforms are kernel entities, which destroying the map would not remove. The session is
// reached through m_finder, so that finder must still be able to supply it at this point.
GeometricFinder::SymmetryFinder::~SymmetryFinder() { DeleteInstanceTransforms(); }

// The transforms live in the kernel's current partition; left there they would pile up with
// every find.
void GeometricFinder::SymmetryFinder::DeleteInstanceTransforms() {
  Interaction* session = m_finder != nullptr ? m_finder->GetInteraction() : nullptr;
  // A zero tag stands for no transform and is skipped. Without a session nothing can be deleted in
  // the kernel, but the map is emptied all the same.
  if (session != nullptr)
    for (const auto& [instance, transform] : m_instanceTransforms)
      if (transform != 0) session->GetLXUtils().EntityDelete(transform);
  m_instanceTransforms.clear();
}

void GeometricFinder::SymmetryFinder::Initialise(GeometricFinder* finder,
                                                 GeometricFindOptions* options) {
  // Forget the previous finder's planes and instances.
  DeleteInstanceTransforms();
  // Replaced after the transforms are deleted, because DeleteInstanceTransforms finds their
  // session through the old m_finder. With the order reversed, they would be looked for in the new
  // finder's session.
  m_finder = finder;
  m_planes.clear();
  m_globalPlanes.clear();
  m_instancesByBody.clear();
  m_planeSenses.clear();
  Interaction* session = finder != nullptr ? finder->GetInteraction() : nullptr;
  // An empty list stands in for missing options, so the loops and tests below need no null check
  // of their own.
  const std::vector<Reference*> none;
  const std::vector<Reference*>& references =
      options != nullptr ? options->GetSymmetryPlanes() : none;

  // The given planes, global or local to their part.
  if (session != nullptr) {
    for (const Reference* reference : references) {
      if (reference == nullptr) continue;
      const RefDefPair pair = reference->GetRefDefPair();
      ZEMPart part;
      const bool global = finder->IsRefDefPairGlobal(pair, &part);
      // emplace would leave an existing entry as it is, so the erase makes the last mention of a
      // repeated pair the one that counts. The plane data is then built in place from the pair,
      // the flag and the part.
      m_planes.erase(pair);
      m_planes.emplace(std::piecewise_construct, std::forward_as_tuple(pair),
                       std::forward_as_tuple(pair, global, part));
      if (global) m_globalPlanes.push_back(pair);
    }
  }

  // The instances that show each body, in the session's order.
  if (session != nullptr && !references.empty())
    for (Instance* instance : session->GetInstances())
      if (instance != nullptr)
        for (const ZEMBody& body : instance->GetZEMPart().GetParentBodies())
          m_instancesByBody[body].push_back(instance);

  // With local planes only, the side of each plane on which the seeds lie.
  if (!m_planes.empty() && m_globalPlanes.empty() && finder != nullptr &&
      finder->GetRelationshipFinder() != nullptr) {
    std::vector<RefDefPair> seeds;
    finder->GetRelationshipFinder()->GetOperationSeedData(seeds);
    // One sense is stored for each plane, that of the first seed, which speaks for them all. A
    // plane for which no sense could be computed gets no entry, so readers of m_planeSenses must
    // allow for a missing plane.
    if (!seeds.empty()) {
      for (const auto& [plane, data] : m_planes) {
        std::vector<int> senses;
        ComputeSenseAboutSymmetryPlane(seeds, plane, senses);
        if (!senses.empty()) m_planeSenses[plane] = senses.front();
      }
    }
  }

  Clear();
}

// Resets the geometry of the current search. The planes, instances, senses and transforms belong
// to the set-up and stay until the next Initialise.
void GeometricFinder::SymmetryFinder::Clear() {
  m_fromPlanes.clear();
  m_toPlanes.clear();
  m_from = GeometryData();
  m_to = GeometryData();
  m_anyFrom = GeometryData();
}

// ---- Tangent-at-edge finder ----

void GeometricFinder::TangentAtEdgeFinder::Initialise(GeometricFinder* owner,
                                                      GeometricFindOptions*) {
  m_owner = owner;
  Clear();
}

void GeometricFinder::TangentAtEdgeFinder::Clear() {
  m_tangentEntities.clear();
  m_fromGeometry = GeometryData();
  m_toGeometry = GeometryData();
}

// ---- Offset finder ----

void GeometricFinder::OffsetFinder::Initialise(GeometricFinder* owner,
                                               GeometricFindOptions* options) {
  // Without options the current ratio is passed back in and so stays as it was.
  Setup(owner,
        options != nullptr ? options->GetMinimumOffsetSizeRatio() : m_minimumOffsetSizeRatio);
  Clear();
}

// Leaves the chains in place. Initialise follows it with Clear, so that chains made with an
// earlier ratio do not outlive the change; a direct caller has to see to that itself.
void GeometricFinder::OffsetFinder::Setup(GeometricFinder* owner, double minimumOffsetSizeRatio) {
  m_owner = owner;
  m_minimumOffsetSizeRatio = minimumOffsetSizeRatio;
}

// Tells from shape alone whether one geometry could be an offset of the other; the distance
// between them is not examined. Two cylinders of radius 5 and 8 on one axis pass, while a cylinder
// and a cone already fail on their types.
bool GeometricFinder::OffsetFinder::CheckGeometricOffset(const GeometryData& a,
                                                        const GeometryData& b) {
  const ZEM::GeometricFindGeometryType kind = a.GetEffectiveGeomType();
  if (kind != b.GetEffectiveGeomType()) return false;
  bool sameAxis = false, sameCentre = false, parallel = false;
  CompareGeometryData(a, b, &sameAxis, nullptr, &sameCentre, &parallel, nullptr);
  // Each kind is tested for what an offset leaves unchanged. Cylinders and circles may differ in
  // radius but must share the axis; spheres must share the centre. Cones must also agree in
  // half-angle and point the same way, so two that open in opposite directions fail. Other kinds
  // are refused.
  switch (kind) {
    case ZEM::GeometricFindGeometryTypePlane:
    case ZEM::GeometricFindGeometryTypeLine:
      return parallel;
    case ZEM::GeometricFindGeometryTypeCylinder:
    case ZEM::GeometricFindGeometryTypeCircle:
      return sameAxis;
    case ZEM::GeometricFindGeometryTypeCone:
      return sameAxis && DoubleEqual(a.halfAngle, b.halfAngle) &&
             Vec::IsCoincident(a.direction, b.direction);
    case ZEM::GeometricFindGeometryTypeTorus:
      return sameAxis && DoubleEqual(a.radius, b.radius);
    case ZEM::GeometricFindGeometryTypeSphere:
      return sameCentre;
    default:
      return false;
  }
}

// m_chains owns the chains, while m_chainOfPair merely points at them, often from several pairs to
// one chain. Deleting through the set frees each chain once, and both containers are emptied
// together so that no pair is left pointing at a deleted chain.
void GeometricFinder::OffsetFinder::Clear() {
  for (OffsetChain* chain : m_chains) delete chain;
  m_chains.clear();
  m_chainOfPair.clear();
}

}  // namespace ZEMUNIT015
