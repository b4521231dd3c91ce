// Classification of faces and features: chamfers, offsets, sheet-metal layer, thickness and
// corner faces, rigid-feature owners, surface classes; and the walk down stacks of blends and
// chamfers to their terminal unders.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <set>

#include "configure/base/OffsetDataArray.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/patterns/NotchBlendFinder.h"
#include "finders/patterns/Slotdog.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Predicates.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Puts the front's corner filter back however the test ends.
class CornerFilterGuard {
 public:
  // Saves the filter in the initialiser, before the body may set it to 0. With switchOff false the
  // filter is left alone and the destructor writes the same value back.
  explicit CornerFilterGuard(bool switchOff)
      : m_saved(ZEM::StaticData::GetCornerCPFAttDefForFiltering()) {
    if (switchOff) ZEM::StaticData::SetCornerCPFAttDefForFiltering(0);
  }
  ~CornerFilterGuard() { ZEM::StaticData::SetCornerCPFAttDefForFiltering(m_saved); }
  // A copy would restore the filter a second time, at the end of its own lifetime, and could undo
  // a change made in between.
  CornerFilterGuard(const CornerFilterGuard&) = delete;
  CornerFilterGuard& operator=(const CornerFilterGuard&) = delete;

 private:
  int m_saved;
};

}  // namespace

// Common path of the two chamfer questions below; query selects the cache method. An entity that
// is not a face is answered here with ResultTypeFailure, so a caller can tell "not a face" from "a
// face but no chamfer".
bool Interaction::FaceChamferQuery(int32_t face, ZEM::ResultType* result,
                                   bool (ModelDataCache::*query)(int32_t,
                                                                 EntityIdentifyChamfersOptions&,
                                                                 ZEM::ResultType*)) {
  if (!m_lxUtils.EntityIsFace(face)) {
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return false;
  }
  // A local copy for each question, because the cache methods take the options by non-const
  // reference and could alter them.
  EntityIdentifyChamfersOptions options = GetDefaultEntityIdentifyChamfersOptions();
  return AskModelDataCache(
      [&](ModelDataCache* cache) { return (cache->*query)(face, options, result); });
}

bool Interaction::FaceIsChamfer(int32_t face, ZEM::ResultType* result) {
  return FaceChamferQuery(face, result, &ModelDataCache::EntityIsChamfer);
}

bool Interaction::FaceIsChamferUnder(int32_t face, ZEM::ResultType* result) {
  return FaceChamferQuery(face, result, &ModelDataCache::EntityIsChamferUnder);
}

// An existing model data cache answers by itself. Without one the toolkit is asked directly, and
// then the face test must come first, as the toolkit call expects a face.
bool Interaction::FaceIsInOffset(int32_t face) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->FaceIsInOffset(face);
  if (!m_lxUtils.EntityIsFace(face)) return false;
  return KWMUtils::FaceFindOffsetFaces(m_interfaceVersion, face, nullptr, nullptr, nullptr);
}

bool Interaction::FaceIsLayerFace(int32_t face) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->FaceIsLayerFace(face);
  if (!m_lxUtils.EntityIsFace(face)) return false;
  return KWMUtils::FaceIsLayerFace(m_interfaceVersion, face, nullptr);
}

// Follows the same two routes as FaceIsInOffset; the toolkit poses this question as
// FaceIsBorderFace.
bool Interaction::FaceIsThicknessFace(int32_t face) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->FaceIsThicknessFace(face);
  if (!m_lxUtils.EntityIsFace(face)) return false;
  return KWMUtils::FaceIsBorderFace(m_interfaceVersion, face, nullptr);
}

bool Interaction::IsCornerThicknessFace(int32_t face) {
  const bool corners = !m_corners.empty();
  // The corner filter has to be off while the feature is looked up and its attributes are tested.
  // The guard puts it back on each return below.
  CornerFilterGuard guard(corners);
  if (!corners) return false;
  const int32_t feature = TopolGetComplexFeature(face);
  // A tag of 0 means that the face has no complex feature, and the attribute test is then skipped.
  return feature != 0 && KWMUtils::EntityHasAttribs(feature, GetCornerAttDefTag());
}

// Answers true when the rigid feature's unders all coincide and have an accepted surface class.
// under is reset to 0 at the start, while count and siblings are written only on success, so
// callers must not read those two after false.
bool Interaction::HasOwningRigidFeature(int32_t entity, int32_t* under, int32_t* count,
                                        std::vector<int32_t>* siblings) {
  int32_t found = 0;
  if (under != nullptr) *under = 0;
  FeatureMultipleBodyParameters& params = *GetFeatureMultipleBodyParameters(entity);
  if (KWMUtils::FeatAskType(m_interfaceVersion, entity) != KWM_feat_rigid_c) return false;
  std::vector<int32_t> unders;
  if (!KWMUtils::FeatAskUnders(entity, params, unders, nullptr) || unders.empty()) return false;
  std::vector<int32_t> coincident;
  // A single under has nothing to coincide with, so the search is skipped and coincident stays
  // empty.
  if (unders.size() > 1 &&
      !KWMUtils::FeatFindCoincidentUnders(entity, unders.front(), params, coincident))
    return false;
  // The list of coincident unders leaves out the first under itself, hence the + 1. Three unders
  // need two coincident ones, and a single under passes with none (1 == 0 + 1); three unders with
  // only one coincident fail.
  if (unders.size() == coincident.size() + 1 &&
      IsValidSurfaceClass(m_lxUtils.GetAnalyticData(unders.front(), nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr))) {
    found = unders.front();
    if (under != nullptr) *under = found;
    if (count != nullptr) *count = KWMUtils::FeatAskRepresentative(params, entity);
    if (siblings != nullptr) KWMUtils::FindRPFSiblingFeatures(params, entity, *siblings);
  }
  return found != 0;
}

bool Interaction::IsValidSurfaceClass(int32_t surfaceClass) {
  // Depends on the kernel numbering the classes from plane to spun without a gap that matters
  // here; LX_CLASS_surf lies outside that range and is tested separately.
  return (surfaceClass >= LX_CLASS_plane && surfaceClass <= LX_CLASS_spun) ||
         surfaceClass == LX_CLASS_surf;
}

bool Interaction::IsFaceBeingOffset(int32_t face) {
  // Only a thickness change works on offset pairs; a plain face offset holds none.
  const int type = static_cast<int>(GetOperationType());
  if (type != ZEM::OperationTypeOffsetFacesShellThickness &&
      type != ZEM::OperationTypeOffsetFacesPlateThickness)
    return false;
  if (m_operationsManager == nullptr) return false;
  // Only the first operation is looked at. The cast gives null if it is of another kind, and the
  // answer is then false.
  auto* offset = dynamic_cast<OffsetFacesOp*>(m_operationsManager->GetFirstOperation());
  return offset != nullptr && offset->GetOffsetData().GetOffsetDataConst(face, nullptr);
}

bool Interaction::GetUseGeometricSlotdogs() const {
  return m_geometricFindOptions != nullptr &&
         m_geometricFindOptions->GetFindGeometricSlotdogsMode() ==
             ZEM::FindGeometricSlotdogsTypeAuto;
}

bool Interaction::IsEntityBeingReplaced(int32_t entity) const {
  // The solver is consulted only once the update manager is configured; before that nothing counts
  // as being replaced.
  if (m_updateManager == nullptr || !m_updateManager->IsConfigured()) return false;
  const Solver* solver = m_updateManager->GetSolver();
  ReplacementLookup* lookup = solver != nullptr ? solver->GetReplacementLookup() : nullptr;
  return lookup != nullptr && lookup->IsBeingReplaced(entity, nullptr, nullptr);
}

bool Interaction::IsSupportingOffsetChamferConstructions() const {
  if (m_profiles.empty() || m_geometricFindOptions == nullptr ||
      !m_geometricFindOptions->GetFindGeometricChamfers())
    return false;
  const ZEM::GeometricFindLevel level =
      m_geometricFindOptions->GetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(13),
                                           static_cast<ZEM::GeometricFindGeometryType>(5));
  // Levels 0 and 3 are the two that rule support out. Any other value counts as supporting,
  // including one added to the enumeration later.
  return level != static_cast<ZEM::GeometricFindLevel>(0) &&
         level != static_cast<ZEM::GeometricFindLevel>(3);
}

// Finds the axis of a rolling ball between two planar unders by shifting each plane by the radius
// and intersecting the two. For a floor z = 0 and a wall x = 0 with radius 2, the shifted planes
// are z = 2 and x = 2, and the axis is the line x = 2, z = 2.
bool Interaction::IsBsplineBlendCylindrical(int32_t face, Vec* point, Dir* direction,
                                            double* radius) {
  auto surfaceClass = [&](int32_t tag, Vec* position, Dir* normal) {
    return m_lxUtils.GetAnalyticData(tag, nullptr, nullptr, position, normal, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  };
  // Limited to faces on a b-surface.
  if (!m_lxUtils.EntityIsFace(face) || surfaceClass(face, nullptr, nullptr) != LX_CLASS_bsurf)
    return false;
  std::vector<int32_t> unders;
  if (!EntityGetBlendUnders(face, unders) || unders.size() != 2) return false;
  Vec position[2];
  Dir normal[2];
  Vec corner[2];
  for (int i = 0; i < 2; ++i) {
    if (surfaceClass(unders[i], &position[i], &normal[i]) != LX_CLASS_plane) return false;
    std::vector<int32_t> vertices;
    // The edge shared by the blend face and the under supplies a point on that under's plane, at
    // the border of the blend. Without such an edge, or without a vertex on it, the axis cannot be
    // placed.
    const int32_t edge = m_lxUtils.FaceFindFirstCommonEdge(face, unders[i]);
    if (edge == 0 || m_lxUtils.EdgeAskVertices(edge, vertices) == 0 || vertices.empty())
      return false;
    corner[i] = m_lxUtils.VertexAskPosition(vertices.front());
  }
  // Each normal points to the side of the other under's edge.
  if (Vec::Dot(corner[0] - position[1], normal[1]) < 0) normal[1] = -normal[1];
  // The dot product is negative when the other under's edge lies behind this plane. Flipping the
  // normal makes the shift by r below go towards the ball's centre instead of away from it.
  if (Vec::Dot(corner[1] - position[0], normal[0]) < 0) normal[0] = -normal[0];
  double r = 0.0;
  EntityGetBlendRadius(face, r);
  const Vec p1 = corner[0] + normal[0] * r;
  const Vec p2 = corner[1] + normal[1] * r;
  Vec linePoint;
  Dir lineDirection;
  // Fails for parallel planes, which have no common line.
  if (!IntersectPlanes(p1, normal[0], p2, normal[1], &linePoint, &lineDirection)) return false;
  // The three results are written together or not at all: leaving out any one pointer leaves the
  // others untouched, though the return value is still true.
  if (point != nullptr && direction != nullptr && radius != nullptr) {
    *point = linePoint;
    *direction = lineDirection;
    *radius = r;
  }
  return true;
}

void Interaction::IdentifyNotchBlends(const std::vector<int32_t>& faces,
                                      std::vector<int32_t>& notchFaces,
                                      std::vector<BlendDataUnit>& records) {
  // notchFaces is cleared but records is appended to, so the two lists match index by index only
  // if records was empty on entry.
  notchFaces.clear();
  NotchBlendFinder finder(*this);
  for (int32_t face : faces) {
    // Made anew for each face, so nothing from a rejected face carries over into the next record.
    BlendDataUnit record;
    if (!finder.FaceIsNotchBlend(face, &record)) continue;
    notchFaces.push_back(face);
    records.push_back(record);
  }
}

// Adds to faces in two rounds: first the filtered faces of the patterns being edited together with
// offset partners, then the blends and chamfers that depend on them. Faces the caller already had
// take part in the second round as well.
void Interaction::GetFacePatternSpacingEditedFaces(std::set<int32_t>& faces) {
  // Walks a copy, so the loop does not depend on m_patterns staying unchanged during the calls it
  // makes.
  const std::vector<Pattern*> patterns = m_patterns;
  bool edited = false;
  for (Pattern* pattern : patterns) {
    if (m_operationsManager == nullptr ||
        !m_operationsManager->IsFacePatternSpacingBeingEdited(pattern))
      continue;
    edited = true;
    std::vector<int32_t> filtered;
    pattern->GetFilteredFaces(filtered);
    for (int32_t face : filtered) {
      faces.insert(face);
      std::vector<int32_t> first, second;
      // Of the two offset lists only the second is added; the first is asked for because the call
      // returns both.
      if (FaceGetOffsetFaces(face, first, second)) faces.insert(second.begin(), second.end());
    }
  }
  // Without an edited pattern the set is returned exactly as it came in, and the dependent
  // searches are skipped.
  if (!edited) return;
  // Both searches below start from this same snapshot, so the blends found first do not widen the
  // search for chamfers.
  const std::vector<int32_t> collected(faces.begin(), faces.end());
  std::vector<int32_t> blends;
  if (EntityGetDependentBlends(collected, blends)) faces.insert(blends.begin(), blends.end());
  EntityIdentifyChamfersOptions options = GetDefaultEntityIdentifyChamfersOptions();
  std::vector<int32_t> chamfers;
  if (EntityIdentifyChamfers(collected, ZEM::ChamferIdentifyTypeDependants, options, &chamfers,
                             nullptr, nullptr) != 0)
    faces.insert(chamfers.begin(), chamfers.end());
}

// True when the face is the axial end of a slotdog and has a smaller radius than the slotdog's
// other face. pair gains two entries, the face and its partner, for each slotdog where this holds.
bool Interaction::IsSlotdogFace(int32_t face, std::vector<std::vector<int32_t>>* connectors,
                                std::vector<int32_t>* pair) {
  std::vector<Slotdog> slotdogs;
  if (FaceFindSlotdogs(face, slotdogs) == 0) return false;
  bool answer = false;
  auto radiusOf = [&](int32_t tag) {
    double r = 0.0;
    // Gives -1 for a surface of any other class. For the face itself this skips the slotdog; for
    // the partner it makes the comparison below false, since a measured radius is not below -1.
    return m_lxUtils.GetAnalyticData(tag, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr,
                                     nullptr, nullptr) == 4002
               ? r
               : -1.0;
  };
  for (const Slotdog& slotdog : slotdogs) {
    if (!slotdog.TestIsFaceAxialEnd(face)) continue;
    const double own = radiusOf(face);
    if (own < 0) continue;
    std::vector<int32_t> faces;
    slotdog.GetAllFaces(faces);
    if (faces.empty()) continue;
    // Picks the first listed face that is not the one asked about. For face 7, the lists {9, 7}
    // and {7, 9} both give 9, and {7} gives 0, which means no partner.
    const int32_t other = faces.front() != face ? faces.front() : faces.size() > 1 ? faces[1] : 0;
    // Strictly smaller: radii 3 and 5 qualify, two equal radii do not.
    if (other != 0 && own < radiusOf(other)) {
      answer = true;
      if (pair != nullptr) {
        pair->push_back(face);
        pair->push_back(other);
      }
    }
  }
  // Taken from the first slotdog whatever the answer is, so connectors can be filled even when the
  // method returns false.
  if (connectors != nullptr) {
    connectors->emplace_back();
    connectors->emplace_back();
    slotdogs.front().GetPlaneConnectors((*connectors)[0], (*connectors)[1]);
  }
  return answer;
}

// ---- Terminal unders ----

bool Interaction::FindChamfersInOffsets(int32_t face, std::vector<int32_t>* first,
                                        std::vector<int32_t>* second, ZEM::ResultType* result) {
  // Starts as success, so a face without offset partners yields false with a success code, not an
  // error.
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  if (result != nullptr) *result = code;
  if (first != nullptr) first->clear();
  if (second != nullptr) second->clear();
  std::vector<int32_t> partners[2];
  // The same two routes as in FaceIsInOffset. An entity that is not a face leaves both partner
  // lists empty when there is no cache.
  if (m_modelDataCache != nullptr) {
    m_modelDataCache->FaceGetOffsetFaces(face, partners[0], partners[1]);
  } else if (m_lxUtils.EntityIsFace(face)) {
    KWMUtils::FaceFindOffsetFaces(m_interfaceVersion, face, &partners[0], &partners[1], nullptr);
  }
  std::vector<int32_t> chamfers[2];
  for (int side = 0; side < 2 && code == ZEM::ResultTypeSuccess; ++side)
    for (int32_t partner : partners[side]) {
      // The code is checked before the answer is used. One partner that cannot be judged ends both
      // loops.
      const bool chamfer = FaceIsChamfer(partner, &code);
      if (code != ZEM::ResultTypeSuccess) break;
      if (chamfer) chamfers[side].push_back(partner);
    }
  if (result != nullptr) *result = code;
  // After a failure nothing is handed over, not even chamfers already found, and the caller's
  // lists remain empty from the clearing above.
  if (code != ZEM::ResultTypeSuccess) return false;
  if (first != nullptr) *first = chamfers[0];
  if (second != nullptr) *second = chamfers[1];
  return !chamfers[0].empty() || !chamfers[1].empty();
}

// Walks level by level from the entity to its unders. Take blend 10 on face 20 and blend 30, where
// 30 stands on 20 and 40. Level 0 is {10}, level 1 is {20} and {30}, level 2 is {40}, since 20 was
// already visited. terminal becomes {20}, {40} and the result is true.
bool Interaction::FindTerminalUndersOfBlendOrChamfer(int32_t entity, int maximumDepth,
                                                     std::vector<std::vector<int32_t>>& terminal) {
  terminal.clear();
  std::vector<std::vector<int32_t>> level{{entity}};
  // Keeps the walk from circling when blends or chamfers refer back to one another. Faces enter
  // when they are processed, not when they are queued.
  std::set<int32_t> visited;
  bool allTerminal = true;
  EntityIdentifyChamfersOptions options = GetDefaultEntityIdentifyChamfersOptions();
  auto chamferUnders = [&](int32_t chamfer, std::vector<std::vector<int32_t>>& out) {
    AskModelDataCache([&](ModelDataCache* cache) {
      return cache->EntityGetChamferUnders(chamfer, options, out, nullptr);
    });
  };
  // A maximum depth of 0 or less means no limit. A limit of 2 examines levels 0, 1 and 2; groups
  // found below the last level are dropped, so terminal may then be incomplete.
  for (int depth = 0; !level.empty() && (maximumDepth <= 0 || depth <= maximumDepth); ++depth) {
    std::vector<std::vector<int32_t>> next;
    for (const std::vector<int32_t>& group : level) {
      // One member with something beneath it makes the whole group non-terminal, and its plain
      // members are then not reported through this group.
      bool groupTerminal = true;
      for (int32_t member : group) {
        std::vector<std::vector<int32_t>> unders;
        if (EntityGetBlendUnders(member, unders)) groupTerminal = false;
        std::vector<int32_t> first, second;
        if (EntityIsChamfer(member, nullptr)) {
          groupTerminal = false;
          // Chamfer unders take precedence: any blend unders found above for the same member are
          // discarded.
          unders.clear();
          if (m_lxUtils.EntityIs(member)) chamferUnders(member, unders);
        } else if (m_lxUtils.EntityIsFace(member) &&
                   FindChamfersInOffsets(member, &first, &second, nullptr)) {
          groupTerminal = false;
          // The member is itself no chamfer but has one among its offset partners. The first side
          // is preferred, and the second is used only if the first holds no chamfers.
          if (first.empty()) {
            for (int32_t chamfer : second) {
              if (!m_lxUtils.EntityIs(chamfer)) continue;
              std::vector<std::vector<int32_t>> groups;
              chamferUnders(chamfer, groups);
              // These unders belong to the chamfer on the other side of the offset, so each is
              // carried across to its own offset partners, and the second list is taken as the
              // under group.
              for (const std::vector<int32_t>& underGroup : groups)
                for (int32_t face : underGroup) {
                  std::vector<int32_t> a, b;
                  if (m_modelDataCache != nullptr)
                    m_modelDataCache->FaceGetOffsetFaces(face, a, b);
                  else if (m_lxUtils.EntityIsFace(face))
                    KWMUtils::FaceFindOffsetFaces(m_interfaceVersion, face, &a, &b, nullptr);
                  if (!b.empty()) unders.push_back(b);
                }
            }
          } else {
            for (int32_t chamfer : first) {
              if (!m_lxUtils.EntityIs(chamfer)) continue;
              std::vector<std::vector<int32_t>> groups;
              chamferUnders(chamfer, groups);
              unders.insert(unders.end(), groups.begin(), groups.end());
            }
          }
        }
        // Recorded before the filter below runs, so a member can never become its own under.
        visited.insert(member);
        for (std::vector<int32_t>& underGroup : unders) {
          // Removes faces already walked and those tied to a non-variational complex feature. A
          // group left empty is not queued, so it is neither walked nor reported.
          std::erase_if(underGroup, [&](int32_t face) {
            return visited.count(face) != 0 || TopolHasAssociatedNonVariationalComplexFeature(face);
          });
          if (!underGroup.empty()) next.push_back(underGroup);
        }
      }
      // The starting entity at depth 0 is not listed as its own terminal under. A plain face
      // therefore gives an empty list and the result false.
      if (depth > 0 && groupTerminal) terminal.push_back(group);
      if (!groupTerminal) allTerminal = false;
    }
    level = std::move(next);
  }
  return !allTerminal;
}

}  // namespace ZEMUNIT015
