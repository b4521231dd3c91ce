// Which operation each face of a group keeps, what its equivalent faces receive, and the walk
// over the faces that depend on the group; with the queries on the relation maps they use.
#include <iterator>

#include "configure/base/ConfigureConnection.h"
#include "kernel/LXUtils.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/apply/SolutionChangeData.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

bool IsPatch(const KWMFaceChangeData* operation) {
  return operation->GetKind() == KWMFaceChangeKindPatch;
}

bool HasAnyChange(const EntityChangeData& change) {
  return change.transformed || change.majorRadiusChanged || change.minorRadiusChanged ||
         change.reblended || change.chamferEdited || change.halfAngleChanged ||
         change.offsetChanged;
}

// Looks a face up without adding it to the map: a face with no entry gets one shared empty list,
// so callers can take the result by reference and test it with empty().
const std::vector<KWMFaceChangeData*>& OperationsOf(const FaceChanger::FaceOperations& perFace,
                                                    int32_t face) {
  static const std::vector<KWMFaceChangeData*> none;
  auto found = perFace.find(face);
  return found == perFace.end() ? none : found->second;
}

}  // namespace

// Filtering settles a face at most once; a face that is already handled, or whose topology is no
// longer live, is passed over.
bool FaceChanger::IsAcceptedForFiltering(int32_t face, const std::set<int32_t>& handled) const {
  return handled.count(face) == 0 && connections->IsLiveTopology(face);
}

// Works in two passes. The first picks operations for the faces of the group and marks those faces
// handled; only the second enters them and passes them on. Since propagation skips handled faces,
// a face's own choice wins over what an equivalent face of the same group would hand it. The faces
// that depend on the group come last, because their choice looks at which reference faces are
// handled by then.
void FaceChanger::FilterOperationsOfFaceGroup(const std::vector<int32_t>& group,
                                              FaceOperations& perFace, std::set<int32_t>& handled) {
  LXUtils& lx = interaction->GetLXUtils();
  std::map<int32_t, std::vector<KWMFaceChangeData*>> kept;

  // Choice.
  for (int32_t face : group) {
    if (!IsAcceptedForFiltering(face, handled)) continue;
    const std::vector<KWMFaceChangeData*>& list = OperationsOf(perFace, face);
    if (list.empty()) continue;
    const KWMFaceChangeData* preferred = nullptr;
    // There is no break, so the last scaled transform in the list wins. Once there is one, the
    // loop below passes over every other operation except patches.
    for (const KWMFaceChangeData* operation : list)
      if (operation->GetType() == KWMFaceChangeTypeTransform &&
          operation->GetKind() == KWMFaceChangeKindTransform &&
          lx.TransfIsScaled(operation->GetFaceChange().data.transform.transform))
        preferred = operation;
    std::vector<KWMFaceChangeData*>& chosen = kept[face];
    // List order decides: patches met on the way are kept, and the first other operation that
    // passes the tests ends the loop.
    for (KWMFaceChangeData* operation : list) {
      if (IsPatch(operation)) {
        chosen.push_back(operation);
        continue;
      }
      if (preferred != nullptr && operation != preferred) continue;
      const int type = operation->GetType();
      const int32_t reference = operation->GetOffsetReferenceFace();
      // An offset from a reference that is not handled yet gives way to the face's other
      // operations, but stays when it is the sole entry. Group order matters here: if face 9 holds
      // a converted offset from face 7 and then an unscaled transform, the order 7, 9 can keep the
      // offset once 7 is handled, while 9, 7 keeps the transform.
      if ((type == KWMFaceChangeTypeConvertedOffset || type == KWMFaceChangeTypeConnection6 ||
           type == KWMFaceChangeTypeDependentOffset) &&
          reference != 0 && handled.count(reference) == 0 && list.size() > 1)
        continue;
      // Refuses an offset whose reference is itself offset, directly or through other faces, from
      // this face; the two would otherwise wait on each other.
      if (operation->GetKind() == KWMFaceChangeKindOffset &&
          GetAllOffsetReferenceEntitiesOfSeedRecursively(reference).count(face) != 0)
        continue;
      chosen.push_back(operation);
      break;
    }
    // A face whose operations were all turned down stays open, so it can still receive one from an
    // equivalent face.
    if (!chosen.empty()) handled.insert(face);
  }

  // Entries and equivalents.
  std::set<int32_t> dependents;
  for (int32_t face : group) {
    auto found = kept.find(face);
    if (found == kept.end()) continue;
    for (KWMFaceChangeData* operation : found->second) {
      AddFilteredOperation(face, operation);
      // A patch belongs to its own face: it is not handed to equivalent faces and brings in no
      // dependents.
      if (IsPatch(operation)) continue;
      std::set<int32_t> equivalent;
      GetEquivalentFaces(face, &equivalent);
      equivalent.erase(face);
      const std::vector<int32_t> faces(equivalent.begin(), equivalent.end());
      PropagateOperationToEquivalentFaces(faces, perFace, face, operation, handled);
      GetDependentFaces(face, &dependents);
      for (int32_t other : faces) GetDependentFaces(other, &dependents);
    }
  }
  if (dependents.empty()) return;

  // Dependents, wave by wave; the seen set ends the walk.
  std::vector<int32_t> order(dependents.begin(), dependents.end());
  std::set<int32_t> seen;
  // The first wave is already in the order and the loop appends it once more, so its faces are
  // visited twice. That gives a second try to a face whose reference is handled later in the same
  // wave: if 5 is offset from 8 and both depend on the group, 5 is turned down first, 8 is taken,
  // and 5 can then pass.
  std::set<int32_t> work = dependents;
  while (!work.empty()) {
    std::set<int32_t> equivalents;
    for (int32_t face : work) {
      std::set<int32_t> of;
      GetEquivalentFaces(face, &of);
      equivalents.insert(of.begin(), of.end());
    }
    std::set<int32_t> next;
    for (int32_t face : work) GetDependentFaces(face, &next);
    for (int32_t face : equivalents) GetDependentFaces(face, &next);
    order.insert(order.end(), work.begin(), work.end());
    seen.insert(work.begin(), work.end());
    // Equivalents count as seen without entering the order: their dependents are already in the
    // next wave, and operations reach them through propagation from their counterparts.
    seen.insert(equivalents.begin(), equivalents.end());
    work.clear();
    for (int32_t face : next)
      if (seen.count(face) == 0) work.insert(face);
  }
  for (int32_t face : order) FilterOperationsOfDependentFace(face, perFace, handled);
}

// Chooses for the listed faces first and enters the choices afterwards. One operation object may
// be chosen for several faces here; AddFilteredOperation makes the copies.
void FaceChanger::PropagateOperationToEquivalentFaces(const std::vector<int32_t>& faces,
                                                      FaceOperations& perFace, int32_t source,
                                                      KWMFaceChangeData* operation,
                                                      std::set<int32_t>& handled) {
  std::map<int32_t, std::vector<KWMFaceChangeData*>> kept;
  for (int32_t face : faces) {
    if (!IsAcceptedForFiltering(face, handled)) continue;
    const std::vector<KWMFaceChangeData*>& list = OperationsOf(perFace, face);
    std::vector<KWMFaceChangeData*>& chosen = kept[face];
    if (!list.empty() && IsPatch(list.front())) chosen.push_back(list.front());
    if (operation->GetKind() == KWMFaceChangeKindBlend) {
      KWMFaceChangeData* firstOther = nullptr;
      bool hasBlend = false;
      for (KWMFaceChangeData* own : list) {
        if (IsPatch(own)) continue;
        if (firstOther == nullptr) firstOther = own;
        hasBlend = hasBlend || own->GetKind() == KWMFaceChangeKindBlend;
      }
      // A face with a blend of its own, or with nothing but patches, takes the source's blend;
      // otherwise its first own operation stands. A list of patch and transform therefore keeps
      // both.
      chosen.push_back(hasBlend || firstOther == nullptr ? operation : firstOther);
    } else if (operation->GetKind() == KWMFaceChangeKindOffset) {
      const int32_t reference = operation->GetOffsetReferenceFace();
      // Without a reference face there is nothing to convert, so the same operation serves. An
      // offset whose reference is this very face matches neither branch and gives it nothing.
      if (reference == 0) {
        chosen.push_back(operation);
      } else if (reference != face) {
        const int32_t side = operation->GetOffsetSide();
        double distance = operation->GetFaceChange().data.offset.distance;
        // The distance goes into the conversion signed: 2.0 on a side other than aligned becomes
        // -2.0. The reference stays the same while the source face is exchanged for the equivalent
        // one.
        if (side != KWM_alignment_aligned_c) distance = -distance;
        const ZEM::AlignmentType alignment = KWMUtils::OffsetTypeFromKWM(side);
        ZEM::AlignmentType newAlignment = alignment;
        double newDistance = distance;
        int32_t newSide = 0;
        // A conversion that fails gives the equivalent face nothing from this offset.
        if (Relation::ConvertOffsetToOtherPairOfCoiFaces(interaction, reference, true, reference,
                                                         true, source, true, face, true, alignment,
                                                         distance, newAlignment, newDistance) &&
            KWMUtils::OffsetTypeToKWMChecked(newAlignment, newSide)) {
          KWMFaceChangeData* converted = KWMFaceChangeData::Create(*this);
          KWMFaceChangeData::GenerateDependentOffsetDataOperation(
              converted, newDistance, newSide, reference, KWMFaceChangeTypeConvertedOffset);
          chosen.push_back(converted);
        }
      }
    } else {
      chosen.push_back(operation);
    }
    if (!chosen.empty()) handled.insert(face);
  }
  for (int32_t face : faces) {
    auto found = kept.find(face);
    if (found == kept.end()) continue;
    for (KWMFaceChangeData* chosen : found->second) AddFilteredOperation(face, chosen);
  }
}

// A dependent face takes an offset whose reference is handled, or a flagged blend or dependent
// chamfer when its list holds no other sort of change. If neither applies, nothing is entered, not
// even a patch, and the face stays unhandled so that a later visit can try again.
void FaceChanger::FilterOperationsOfDependentFace(int32_t face, FaceOperations& perFace,
                                                  std::set<int32_t>& handled) {
  if (!IsAcceptedForFiltering(face, handled)) return;
  const std::vector<KWMFaceChangeData*>& list = OperationsOf(perFace, face);
  if (list.empty()) return;
  size_t quiet = 0;
  for (const KWMFaceChangeData* operation : list) {
    const int type = operation->GetType();
    const ConfigureConnection* connection = operation->GetSourceConnection();
    if (type == KWMFaceChangeTypePatch || type == KWMFaceChangeTypeDependentOffset ||
        type == KWMFaceChangeTypeDependentChamfer || type == KWMFaceChangeTypeBlendFlagged ||
        (type == KWMFaceChangeTypeConnection6 && connection != nullptr &&
         connection->GetPurity() == ConfigureConnectionPurityStatusPure))
      ++quiet;
  }
  // A patch with a flagged blend counts 2 of 2, so both are kept. A flagged blend with a transform
  // counts 1 of 2, and the blend is not taken.
  const bool allQuiet = quiet == list.size();
  KWMFaceChangeData* patch = nullptr;
  KWMFaceChangeData* chosen = nullptr;
  for (KWMFaceChangeData* operation : list) {
    if (IsPatch(operation)) {
      patch = operation;
      continue;
    }
    if (operation->GetKind() == KWMFaceChangeKindOffset &&
        handled.count(operation->GetOffsetReferenceFace()) != 0) {
      if (GetAllOffsetReferenceEntitiesOfSeedRecursively(operation->GetOffsetReferenceFace())
              .count(face) == 0) {
        chosen = operation;
        break;
      }
      continue;
    }
    const int type = operation->GetType();
    if ((type == KWMFaceChangeTypeBlendFlagged || type == KWMFaceChangeTypeDependentChamfer) &&
        allQuiet) {
      chosen = operation;
      break;
    }
  }
  if (chosen == nullptr) return;
  std::vector<KWMFaceChangeData*> keep;
  if (patch != nullptr) keep.push_back(patch);
  keep.push_back(chosen);
  handled.insert(face);
  for (KWMFaceChangeData* operation : keep) {
    AddFilteredOperation(face, operation);
    if (IsPatch(operation)) continue;
    std::set<int32_t> equivalent;
    GetEquivalentFaces(face, &equivalent);
    equivalent.erase(face);
    PropagateOperationToEquivalentFaces({equivalent.begin(), equivalent.end()}, perFace, face,
                                        operation, handled);
  }
}

// The packet's faces, operations and entry indices grow by one element per call, so a position
// names the same entry in each. The entity change is recorded under the profile edge when the face
// was swept from one.
void FaceChanger::AddFilteredOperation(int32_t face, KWMFaceChangeData* operation) {
  if (operation == nullptr) return;
  if (recordSolutionData && solutionChangeData != nullptr &&
      HasAnyChange(operation->GetEntityChange())) {
    int32_t entity = face;
    if (updateManager != nullptr) updateManager->MapToProfileEdgeIfEntityIsSweptFace(entity);
    solutionChangeData->AddEntityChange(entity, operation->GetEntityChange());
  }
  OperationPacket& packet = filteredOperations;
  // Read before the face is pushed, so the number is the entry's own position: 0 for the first
  // entry, 1 for the second.
  packet.entryIndices.push_back(static_cast<int32_t>(packet.faces.size()));
  packet.faces.push_back(face);
  packet.parentBodies.insert(interaction->EntityGetParentBody(face));
  if (operation->GetKind() == KWMFaceChangeKindOffset)
    offsetReferenceFaces[face].insert(operation->GetOffsetReferenceFace());
  // Every entry has an operation object of its own.
  if (!filteredOperationSet.insert(operation).second)
    operation = KWMFaceChangeData::DuplicateOperation(*this, operation);
  // A copy is registered as well, so entering it again would copy it in turn. A null copy stays
  // out of the set but is still pushed, which keeps the lists equally long.
  if (operation != nullptr) filteredOperationSet.insert(operation);
  packet.operations.push_back(operation);
}

// Walks breadth-first over the references recorded by AddFilteredOperation, so it knows only
// offsets already entered. The visited set ends loops, and the seed is in the result only when a
// chain returns to it. With 5 offset from 8 and 8 from 11, seed 5 gives 8 and 11, so an offset of
// 11 from 5 is refused.
std::set<int32_t> FaceChanger::GetAllOffsetReferenceEntitiesOfSeedRecursively(int32_t seed) const {
  std::set<int32_t> result;
  std::set<int32_t> visited;
  std::vector<int32_t> frontier{seed};
  while (!frontier.empty()) {
    std::vector<int32_t> next;
    for (int32_t face : frontier) {
      auto found = offsetReferenceFaces.find(face);
      if (found == offsetReferenceFaces.end()) continue;
      for (int32_t reference : found->second)
        if (visited.insert(reference).second) {
          next.push_back(reference);
          result.insert(reference);
        }
    }
    frontier.swap(next);
  }
  return result;
}

// Replaces the caller's set, so merging several faces needs a set for each call. The face itself
// is neither in the set nor in the count. A face without an entry returns 0 and leaves the set as
// it was; a null pointer asks for the count alone.
int FaceChanger::GetEquivalentFaces(int32_t face, std::set<int32_t>* out) const {
  auto found = equivalentFaces.find(face);
  if (found == equivalentFaces.end()) return 0;
  std::set<int32_t> others = found->second;
  others.erase(face);
  const int count = static_cast<int>(others.size());
  if (out != nullptr) *out = std::move(others);
  return count;
}

// Adds to the caller's set instead of replacing it, so the dependents of many faces can be
// gathered in one. The count covers this face's dependents, including those the set already held.
int FaceChanger::GetDependentFaces(int32_t face, std::set<int32_t>* out) const {
  auto found = dependentFaces.find(face);
  if (found == dependentFaces.end()) return 0;
  if (out != nullptr) out->insert(found->second.begin(), found->second.end());
  return static_cast<int>(found->second.size());
}

}  // namespace ZEMUNIT015
