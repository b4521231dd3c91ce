// Finds slots and dogs through a face: rings of two axial ends (parallel cylinders, or cones of
// one direction and radius, never on one axis line) and two planar connectors, joined at
// tangent straight edges. Records and answers are kept for the finder's life; nothing notices
// a change of the model.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "finders/patterns/CoplanarConnectorGroups.h"
#include "finders/patterns/Slotdog.h"
#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class Interaction;
struct SlotdogRingSearch;

class SlotdogFinder {
 public:
  SlotdogFinder() = default;
  SlotdogFinder(const SlotdogFinder&) = delete;
  SlotdogFinder& operator=(const SlotdogFinder&) = delete;

  // Copies of every record through the face; 0 for a tag that is no face.
  uint64_t FindSlotdogs(Interaction& session, int32_t face, std::vector<Slotdog>& out);
  bool TestGetCachedResultForFace(int32_t face, std::vector<int>& indices) const;

  // Kernel answers asked again and again, cached per entity.
  int SurfaceClass(int32_t face);
  bool EdgeIsTangentLine(int32_t edge);
  Dir FaceAxis(int32_t face);

  std::vector<int> FindSlotdogsThroughFace(Interaction& session, int32_t seed);
  // Drops every ring whose faces all lie in a ring accepted before it.
  static void RemoveDuplicateRings(std::vector<std::vector<int32_t>>& rings);
  std::vector<int> MakeSlotdogs(Interaction& session, std::vector<std::vector<int32_t>>& rings);
  // Rotates the ring to [end 0, connector 0, end 1, connector 1] and fills its tangent lines.
  bool CheckRing(Interaction& session, std::vector<int32_t>& ring, std::vector<int>& edges,
                 std::vector<Vec>& points, std::vector<Dir>& directions);
  bool AreCylinderEnds(int32_t a, int32_t b);
  bool AreConeEnds(int32_t a, int32_t b);
  // Connectors in one plane fail the ring and are remembered for its pair of ends.
  bool CheckConnectorsNotCoplanar(const std::vector<int32_t>& ring);
  bool CheckTangentLines(Interaction& session, const std::vector<int32_t>& ring,
                         std::vector<int>& edges, std::vector<Vec>& points,
                         std::vector<Dir>& directions);
  // The two kernel identifiers, the lower first.
  static std::pair<int32_t, int32_t> EndPairKey(int32_t a, int32_t b);
  static bool LinesPointApart(const Vec& p0, const Dir& w0, const Vec& p1, const Dir& w1);
  static bool FaceLiesBetweenLines(int32_t face, const Vec& p0, const Dir& w0, const Vec& p1,
                                   const Dir& w1);

  const std::vector<Slotdog>& TestGetRecords() const { return m_records; }
  const std::map<std::pair<int32_t, int32_t>, CoplanarConnectorGroups>& TestGetCoplanarConnectors()
      const {
    return m_coplanarConnectors;
  }

 private:
  void RegisterFaces(const std::vector<int32_t>& ring, int position);

  std::map<int32_t, std::set<int>> m_facesToRecords;
  std::map<int32_t, std::vector<int>> m_faceResults;
  std::vector<Slotdog> m_records;
  std::map<int, int> m_indexToPosition;
  std::map<int32_t, int> m_surfaceClasses;
  std::map<int32_t, bool> m_tangentLineEdges;
  std::map<int32_t, Dir> m_faceAxes;
  std::map<std::pair<int32_t, int32_t>, CoplanarConnectorGroups> m_coplanarConnectors;
};

}  // namespace ZEMUNIT015
