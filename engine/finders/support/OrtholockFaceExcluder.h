// The faces that ortho-locking mode 4 treats as excluded: every pair reachable from the
// operation's seeds through the structure of the model, built by a breadth-first walk on the
// first query after a rebuild request. Each configure manager owns one. Per-object results
// are cached across builds so that later builds repeat few toolkit queries.
#pragma once

#include <zem/Array.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class ContourFlange;
class CoordinateSystem;
class Corner;
class EquivalenceClass;
class Interaction;
class Mirror;
class MirrorManager;
class Object;
class Pattern;
class PlateConstruction;
class Relation;

// One general-corner row that a plate takes part in: the corner, a value the excluder does
// not use, and the row number.
struct GeneralCornerPlateRow {
  Corner* corner = nullptr;
  int32_t unused = 0;
  int32_t row = 0;
};
using GeneralCornerPlateRows = std::map<int32_t, std::vector<GeneralCornerPlateRow>>;
using GeneralCornerRowPlates = std::map<std::pair<Corner*, int32_t>, std::pair<int32_t, int32_t>>;

class OrtholockFaceExcluder {
 public:
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;

  explicit OrtholockFaceExcluder(Interaction* session) : m_interaction(session) {}
  OrtholockFaceExcluder(const OrtholockFaceExcluder&) = delete;
  OrtholockFaceExcluder& operator=(const OrtholockFaceExcluder&) = delete;

  // Builds the list first when it is not up to date.
  bool IsExcluded(const RefDefPair& face, Interaction* session);
  // Empties the list and the per-build state; the caches across builds stay.
  void RequestRebuildAndClearExcludedList();
  // Replaces the seeds; no rebuild is requested.
  void SetInitialSeeds(const std::vector<RefDefPair>& seeds);
  uint64_t GetExcludedCount() const { return m_excluded.size(); }
  void AddConstructionCallbackObjects(const ZEM::Array<int>& tags);
  void SetGeneralCornerData(const GeneralCornerPlateRows& plateRows,
                            const GeneralCornerRowPlates& rowPlates);
  void SetMirrorManager(MirrorManager* manager) { m_mirrorManager = manager; }

  // Appends what the general corners add for the face.
  void TestHandleGeneralCorners(const RefDefPair& face, std::vector<RefDefPair>& out) {
    HandleGeneralCorners(face, out);
  }
  bool TestIsBuilt() const { return m_built; }
  const std::deque<RefDefPair>& TestGetSeeds() const { return m_seeds; }
  const std::set<int32_t>& TestGetCallbackObjectTags() const { return m_callbackObjectTags; }
  MirrorManager* TestGetMirrorManager() const { return m_mirrorManager; }
  const GeneralCornerPlateRows& TestGetGeneralCornerPlateRows() const { return m_plateRows; }
  const GeneralCornerRowPlates& TestGetGeneralCornerRowPlates() const { return m_rowPlates; }

 private:
  using Pairs = std::vector<RefDefPair>;

  void BuildExcludedList(Interaction* session);
  void ExpandFace(const RefDefPair& face, Pairs& out);
  void ExpandFaceThroughOwners(const RefDefPair& face, Pairs& out);
  void HandleGeneralCorners(const RefDefPair& face, Pairs& out);
  void HandleSlotdogs(const RefDefPair& face, Pairs& out);
  void HandleSelfSymmetricRelationships(const RefDefPair& face, Pairs& out);
  void HandleRigidFeatures(const RefDefPair& face, Pairs& out);
  void HandlePlate(const RefDefPair& face, Pairs& out);
  void GetBendBorderFaces(int32_t feature, int32_t bendFace, std::vector<int32_t>& out);
  void HandleRelation(Relation* relation, const RefDefPair& face, Pairs& out);
  void HandlePatternOwner(Object* owner, const RefDefPair& face, Pairs& out);
  void HandlePattern(Pattern* pattern, const RefDefPair& face, Pairs& out);
  void HandleCoordinateSystem(CoordinateSystem* system, Pairs& out);
  void HandleEquivalenceClass(EquivalenceClass* equivalenceClass, Pairs& out);
  void HandleBendConstruction(Object* owner, Pairs& out);
  void HandlePlateConstruction(PlateConstruction* construction, const RefDefPair& face,
                               Pairs& out);
  void HandleContourFlange(ContourFlange* flange, const RefDefPair& face, Pairs& out);
  void HandleMirror(Mirror* mirror, const RefDefPair& face, Pairs& out);

  Interaction* m_interaction;
  std::set<int32_t> m_callbackObjectTags;
  RefDefPairSet m_excluded;
  std::set<Object*, TaggedEntityPtrLessThan> m_processedObjects;
  std::map<Pattern*, std::set<int32_t>, TaggedEntityPtrLessThan> m_patternFaceTags;
  std::set<std::pair<PlateConstruction*, RefDefPair>> m_processedPlateConstructionFaces;
  std::set<std::pair<ContourFlange*, RefDefPair>> m_processedContourFlangeFaces;
  std::map<RefDefPair, RefDefPairSet, RefDefPairLessThan> m_faceNeighbours;
  std::deque<RefDefPair> m_seeds;
  bool m_built = false;
  std::map<CoordinateSystem*, std::vector<RefDefPair>, TaggedEntityPtrLessThan>
      m_coordinateSystemCache;
  std::map<EquivalenceClass*, std::vector<RefDefPair>, TaggedEntityPtrLessThan>
      m_equivalenceClassCache;
  std::map<Pattern*, std::vector<RefDefPair>, TaggedEntityPtrLessThan> m_rigidPatternCache;
  std::map<int32_t, std::multimap<int32_t, int32_t>> m_bendBorderFaces;
  GeneralCornerPlateRows m_plateRows;
  GeneralCornerRowPlates m_rowPlates;
  MirrorManager* m_mirrorManager = nullptr;
};

}  // namespace ZEMUNIT015
