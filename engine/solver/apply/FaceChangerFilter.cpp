// The filter that turns a set-up packet into one change entry per face: the operations gathered
// per face, the faces classified, shell sides and groups decided, the solver's faces first,
// identical transforms of one body merged and replacement surfaces that lost their entry
// deleted.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "edits/ShellSides.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Reduces a packet in which a face may appear many times to lists that replace it. Operations are
// gathered by mapped face and sorted by type, then the faces are classed as driving, single or
// shell seeds. These classes set the order in which FilterOperationsOfFaceGroup gets them, with
// one set of handled faces carried through the passes. The result is built in filteredOperations
// and swapped into operationPacket, on which the merging of transforms and the deletion of
// surfaces then work.
std::vector<int32_t> Sorted(std::vector<int32_t> faces) {
  std::sort(faces.begin(), faces.end());
  return faces;
}

// Set operations on sorted copies, as the filter's lists need them.
template <class Operation>
std::vector<int32_t> Combine(const std::vector<int32_t>& a, const std::vector<int32_t>& b,
                             Operation operation) {
  // The standard set algorithms need sorted input. The result is therefore ascending whatever the
  // order of the arguments, and the caller's lists stay as they were.
  const std::vector<int32_t> x = Sorted(a);
  const std::vector<int32_t> y = Sorted(b);
  std::vector<int32_t> out;
  operation(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out));
  return out;
}

std::vector<int32_t> Intersection(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  return Combine(a, b, [](auto... args) { return std::set_intersection(args...); });
}

// Duplicates are counted, not collapsed: {4, 4, 7} less {4} leaves {4, 7}.
std::vector<int32_t> Difference(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  return Combine(a, b, [](auto... args) { return std::set_difference(args...); });
}

// The set answers membership while the list keeps the order of first arrival, so the two have to
// be filled together.
void AppendOnce(std::vector<int32_t>& list, std::set<int32_t>& listed, int32_t face) {
  if (listed.insert(face).second) list.push_back(face);
}

// For blend operations only, since the options are cast without a test of the kind. Without
// options the radius is 0.0.
double BlendRadius(const KWMFaceChangeData* operation) {
  const auto* options =
      static_cast<const KWM_FACE_change_blend_o_s*>(operation->GetFaceChange().options);
  return options != nullptr ? options->radius : 0.0;
}

}  // namespace

void FaceChanger::FilterOperations() {
  // After an earlier run these lists hold the packet that was swapped out, so they are emptied
  // before use.
  filteredOperations.faces.clear();
  filteredOperations.entryIndices.clear();
  filteredOperations.operations.clear();
  filteredOperations.parentBodies.clear();
  filteredOperationSet.clear();

  FaceOperations perFace;
  std::vector<int32_t> order;
  CollectOperationsPerFace(perFace, order);

  std::vector<int32_t> all, driving, single, shellSeeds;
  ClassifyFacesForFiltering(perFace, order, all, driving, single, shellSeeds);

  std::set<int32_t> handled;
  // The passes go from shared decisions to separate ones: pairs of shell sides, the remaining
  // driving faces as one group, the single faces one by one, and last all collected faces, so that
  // a face in no class is still passed on.
  const std::vector<int32_t> left = FilterShellSideGroups(shellSeeds, driving, perFace, handled);
  FilterOperationsOfFaceGroup(left, perFace, handled);
  for (int32_t face : single) FilterOperationsOfFaceGroup({face}, perFace, handled);
  for (int32_t face : all) FilterOperationsOfFaceGroup({face}, perFace, handled);

  // Profile edges cannot be mapped to their swept faces without an update manager, so if none can
  // be had the order stays as the passes made it.
  if (interaction->GetUpdateManager() != nullptr || interaction->CreateUpdateManager()) {
    UpdateManager* manager = interaction->GetUpdateManager();
    std::vector<int32_t> solverFaces;
    // By value, because the mapping rewrites the list while operationFaceLists keeps the entities
    // it was given.
    for (std::vector<int32_t> list : operationFaceLists) {
      manager->MapToSweptFacesIfEntitiesAreProfileEdges(list);
      solverFaces.insert(solverFaces.end(), list.begin(), list.end());
    }
    if (!solverFaces.empty()) ReorderOperationPacket(filteredOperations, solverFaces);
  }

  // Just these four lists change places; kindFaces, patchFaces and laminarEdgeControlIndices stay
  // as the set-up left them.
  operationPacket.faces.swap(filteredOperations.faces);
  operationPacket.entryIndices.swap(filteredOperations.entryIndices);
  operationPacket.operations.swap(filteredOperations.operations);
  operationPacket.parentBodies.swap(filteredOperations.parentBodies);

  // Has to follow the reordering, which reads an entry index as a face position. Once merged,
  // several faces can point at one entry and that reading no longer holds.
  MergeIdenticalTransformOperations();
  DeleteUnusedReplacementSurfaces();
}

void FaceChanger::CollectOperationsPerFace(FaceOperations& perFace, std::vector<int32_t>& order) {
  const std::map<int, int> representatives = connections->GetRepresentativeFaces();
  LXUtils& lx = interaction->GetLXUtils();
  const OperationPacket& packet = operationPacket;
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    int32_t face = packet.faces[i];
    if (updateManager != nullptr) {
      // Mapping comes before the tests below, so two packet faces that map to one entity pool
      // their operations. A face that cannot be mapped is dropped.
      int32_t mapped = 0;
      if (!updateManager->GetEntityForFaceChange(face, mapped)) continue;
      face = mapped;
    }
    if (representatives.count(face) != 0) continue;
    if (lx.EntityIsGeom(face)) continue;
    // A face without an index gets the size of operations, which the range test then rejects
    // together with negative indices.
    const size_t entry = i < packet.entryIndices.size()
                             ? static_cast<size_t>(packet.entryIndices[i])
                             : packet.operations.size();
    if (entry >= packet.operations.size() || packet.operations[entry] == nullptr) continue;
    auto found = perFace.find(face);
    if (found == perFace.end()) {
      // The map is ordered by tag, so the order of first appearance has to be kept separately.
      order.push_back(face);
      found = perFace.emplace(face, std::vector<KWMFaceChangeData*>{}).first;
    }
    found->second.push_back(packet.operations[entry]);
  }
  // Stable, so that equal change types keep their packet order from run to run.
  for (auto& entry : perFace)
    std::stable_sort(entry.second.begin(), entry.second.end(),
                     KWMFaceChangeData::OperationTypeLessThan);
}

void FaceChanger::ClassifyFacesForFiltering(
    const FaceOperations& perFace, const std::vector<int32_t>& order, std::vector<int32_t>& all,
    std::vector<int32_t>& driving, std::vector<int32_t>& single, std::vector<int32_t>& shellSeeds) {
  all = order;
  std::vector<int32_t> unreferencedOffsets;
  std::vector<int32_t> referencedOffsets;
  // Seeded from the list handed in, so a face already in driving is not added again.
  std::set<int32_t> inDriving(driving.begin(), driving.end());
  for (int32_t face : all) {
    auto found = perFace.find(face);
    if (found == perFace.end()) continue;
    bool patch = false;
    bool referenced = false;
    for (const KWMFaceChangeData* operation : found->second) {
      const int type = operation->GetType();
      // A patch puts its face in no class by itself. Together with a referenced dependent offset
      // it makes the face a driving one further down, so that it can take part in a shell group.
      if (type == KWMFaceChangeTypePatch) {
        patch = true;
        continue;
      }
      // Types up to the limit make a face driving; only types above it are looked at for the
      // single list.
      if (type <= KWMFaceChangeTypeFromOperationLimit) {
        AppendOnce(driving, inDriving, face);
        if (operation->GetKind() == KWMFaceChangeKindOffset &&
            operation->GetOffsetReferenceFace() == 0)
          unreferencedOffsets.push_back(face);
      } else if (type == KWMFaceChangeTypeChamferEdit || type == KWMFaceChangeTypeTransform ||
                 type == KWMFaceChangeTypeTaper || type == KWMFaceChangeTypeReplace ||
                 (type == KWMFaceChangeTypeBlend && std::fabs(BlendRadius(operation)) > 1e-11)) {
        // A blend has to exceed 1e-11 in magnitude, so one with a zero radius or no options does
        // not make its face single. A face with both a transform and a taper is listed twice.
        single.push_back(face);
      }
      if (type == KWMFaceChangeTypeDependentOffset && operation->GetOffsetReferenceFace() != 0) {
        referenced = true;
        referencedOffsets.push_back(face);
      }
    }
    if (patch && referenced) AppendOnce(driving, inDriving, face);
  }
  // A face that also has an offset without a reference is no seed: referenced {5, 8} less
  // unreferenced {8} leaves {5}.
  shellSeeds = Difference(referencedOffsets, unreferencedOffsets);
}

std::vector<int32_t> FaceChanger::FilterShellSideGroups(const std::vector<int32_t>& shellSeeds,
                                                        const std::vector<int32_t>& driving,
                                                        FaceOperations& perFace,
                                                        std::set<int32_t>& handled) {
  std::vector<int32_t> remaining = driving;
  std::vector<int32_t> left;
  // Each successful pass writes left, which becomes the next remaining. A failing pass writes
  // nothing, so the result is the driving faces that no pass took out.
  while (FilterNextShellSideGroup(shellSeeds, remaining, perFace, handled, left))
    remaining.swap(left);
  return remaining;
}

bool FaceChanger::FilterNextShellSideGroup(const std::vector<int32_t>& shellSeeds,
                                           const std::vector<int32_t>& remaining,
                                           FaceOperations& perFace, std::set<int32_t>& handled,
                                           std::vector<int32_t>& left) {
  // Intersection sorts, so the seed is the lowest tag left and the choice does not depend on
  // packet order.
  const std::vector<int32_t> candidates = Intersection(remaining, shellSeeds);
  if (candidates.empty()) return false;
  const int32_t seed = candidates.front();
  std::vector<int32_t> side1, side2;
  double thickness = -1.0;
  // A failure ends the passes for all seeds, not just this one; the faces still remaining then go
  // through FilterOperations as one group.
  if (FindShellSides(interaction, seed, side1, side2, &thickness) != 0) return false;
  // A side can hold faces without a driving change or faces an earlier pass took, and the
  // intersection drops both.
  const std::vector<int32_t> first = Intersection(remaining, side1);
  const std::vector<int32_t> second = Intersection(remaining, side2);
  FilterOperationsOfFaceGroup(first, perFace, handled);
  FilterOperationsOfFaceGroup(second, perFace, handled);
  std::vector<int32_t> done = first;
  done.insert(done.end(), second.begin(), second.end());
  // The seed leaves too, so the passes end even when the toolkit lists it on neither side.
  done.push_back(seed);
  // With {3, 5, 8, 9} remaining, seed 5 and the sides {3, 5} and {8}, this leaves {9}. A seed on
  // neither side drops out of the groups but is still reached by the last loop of
  // FilterOperations.
  left = Difference(remaining, done);
  return true;
}

// An entry index is also read as a position in faces, so entry k has to belong to face k. Moving
// 13 to the front of faces {11, 12, 13} with operations A, B, C gives {13, 11, 12} with C, A, B,
// and the indices are 0, 1, 2 again.
bool FaceChanger::ReorderOperationPacket(OperationPacket& packet,
                                         const std::vector<int32_t>& faces) {
  // Positions by face and by entry index, so that every move is a lookup.
  std::map<int32_t, std::vector<int>> positionsOfFace;
  std::map<int32_t, std::vector<int>> positionsOfEntry;
  for (size_t p = 0; p < packet.faces.size(); ++p)
    positionsOfFace[packet.faces[p]].push_back(static_cast<int>(p));
  for (size_t j = 0; j < packet.entryIndices.size(); ++j)
    positionsOfEntry[packet.entryIndices[j]].push_back(static_cast<int>(j));
  OperationPacket reordered;
  std::set<int> moved;
  const auto move = [&](int position) {
    auto found = positionsOfEntry.find(position);
    // An empty list rather than null, since null would make MoveOperationEntry scan the packet
    // again.
    static const std::vector<int> none;
    const std::vector<int>& positions = found == positionsOfEntry.end() ? none : found->second;
    for (int j : MoveOperationEntry(position, packet, reordered, &positions)) moved.insert(j);
  };
  for (int32_t face : faces) {
    auto found = positionsOfFace.find(face);
    if (found == positionsOfFace.end()) continue;
    // The list may name a face twice, and the test against moved keeps the second mention from
    // copying its entries again.
    for (int p : found->second)
      if (moved.count(p) == 0) move(p);
  }
  // None of the faces had an entry to move, so the packet stays as it is and reordered is dropped.
  if (moved.empty()) return false;
  // The entries not yet moved follow in their old order; without this loop the swap below would
  // lose them.
  for (size_t k = 0; k < packet.faces.size() && k < packet.entryIndices.size(); ++k)
    if (moved.count(static_cast<int>(k)) == 0) move(packet.entryIndices[k]);
  packet.faces.swap(reordered.faces);
  packet.entryIndices.swap(reordered.entryIndices);
  packet.operations.swap(reordered.operations);
  return true;
}

std::vector<int> FaceChanger::MoveOperationEntry(int position, const OperationPacket& source,
                                                 OperationPacket& target,
                                                 const std::vector<int>* known) {
  std::vector<int> positions;
  if (known != nullptr) {
    positions = *known;
  } else {
    for (size_t j = 0; j < source.entryIndices.size(); ++j)
      if (source.entryIndices[j] == position) positions.push_back(static_cast<int>(j));
  }
  // A position outside the faces copies nothing, yet its entries are still returned and so count
  // as moved for the caller.
  if (position < 0 || static_cast<size_t>(position) >= source.faces.size()) return positions;
  target.faces.push_back(source.faces[position]);
  // Entries are renumbered to the place of their face in target, as the position in source means
  // nothing there.
  const int32_t newPosition = static_cast<int32_t>(target.faces.size()) - 1;
  for (int j : positions) {
    const size_t entry = static_cast<size_t>(source.entryIndices[j]);
    if (entry >= source.operations.size()) continue;
    target.operations.push_back(source.operations[entry]);
    target.entryIndices.push_back(newPosition);
  }
  return positions;
}

int FaceChanger::MergeIdenticalTransformOperations() {
  OperationPacket& packet = operationPacket;
  std::vector<KWMFaceChangeData*> merged;
  std::map<std::pair<int32_t, int32_t>, int32_t> positions;
  int count = 0;
  for (size_t i = 0; i < packet.faces.size() && i < packet.entryIndices.size(); ++i) {
    const size_t entry = static_cast<size_t>(packet.entryIndices[i]);
    if (entry >= packet.operations.size()) continue;
    KWMFaceChangeData* operation = packet.operations[entry];
    if (operation == nullptr || operation->GetKind() != KWMFaceChangeKindTransform) {
      packet.entryIndices[i] = static_cast<int32_t>(merged.size());
      merged.push_back(operation);
      continue;
    }
    // The body is part of the key, so the same transform on two bodies keeps two entries.
    const std::pair<int32_t, int32_t> key(operation->GetFaceChange().data.transform.transform,
                                          GetOwningBodyTag(packet.faces[i]));
    auto known = positions.find(key);
    if (known != positions.end()) {
      // If faces 0 and 2 of one body share a transform and face 1 has an offset, the indices
      // become 0, 1, 0, merged holds two operations and the count is 1.
      packet.entryIndices[i] = known->second;
      ++count;
      continue;
    }
    packet.entryIndices[i] = static_cast<int32_t>(merged.size());
    positions.emplace(key, packet.entryIndices[i]);
    merged.push_back(operation);
  }
  // With nothing merged, a packet that has one entry per face in face order gets its old indices
  // back, so its operations can stay in place.
  if (count > 0) packet.operations.swap(merged);
  return count;
}

void FaceChanger::DeleteUnusedReplacementSurfaces() {
  const std::set<KWMFaceChangeData*> kept(operationPacket.operations.begin(),
                                          operationPacket.operations.end());
  // One side counts the operations the packet still uses, the other those held by the face
  // changer; equal counts are taken to mean that none was dropped.
  if (kept.size() == operations.size()) return;
  std::map<int32_t, bool> surfaceKept;
  for (const KWMFaceChangeData* operation : operations) {
    const int32_t surface = operation->GetReplacementSurface();
    if (surface == 0) continue;
    // A new key starts as false. One operation still in the packet is enough to keep a surface
    // that dropped operations share with it.
    bool& any = surfaceKept[surface];
    any = any || kept.count(const_cast<KWMFaceChangeData*>(operation)) != 0;
  }
  LXUtils lx;
  for (const auto& [surface, used] : surfaceKept) {
    // Only surfaces made for this face change: a caller's surface stays the caller's.
    if (used || createdSurfaces.count(surface) == 0 || !lx.EntityIs(surface)) continue;
    lx.EntityDelete(surface);
  }
}

}  // namespace ZEMUNIT015
