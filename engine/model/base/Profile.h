// Planar wire bodies held as one editable 2D profile with the plane they lie in. For an edit
// the wires are swept into sheets along the plane normal and reverted afterwards; the edges of
// a swept body carry a marker telling the profile's own edges from the ones the sweep made.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Part;
class Xform;

class Profile : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeProfile;
  // The distance a wire is swept by for an edit.
  static constexpr double kSweepDistance = 0.1;

  // A default profile (plane z = 0, x along x), not reported: the snapshot reader and journal
  // copies start from it.
  explicit Profile(Interaction* session);
  Profile(Interaction* session, const std::vector<ZEMBody>& wireBodies, const Vec& position,
          const Dir& normal, const Dir& xDirection, int32_t planeGeometry);

  // Null (result 5) only when no object could be made; the bodies are not checked here.
  static Profile* Create(Interaction* session, const std::vector<ZEMBody>& wireBodies,
                         const Vec& position, const Dir& normal, const Dir& xDirection,
                         ZEM::ResultType* result = nullptr);
  // The snapshot factory: a default profile read from the current element, filed on success.
  static Profile* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

  Part* GetPart() const { return m_part; }
  // Records a modification only when the owner changes.
  void SetPart(Part* part);
  const std::vector<ZEMBody>& GetWireBodies() const { return m_wireBodies; }
  const Vec& GetPlanePosition() const { return m_planePosition; }
  const Dir& GetPlaneNormal() const { return m_planeNormal; }
  const Dir& GetPlaneXDirection() const { return m_planeXDirection; }
  int32_t GetPlaneGeometry() const { return m_planeGeometry; }
  void GetPlaneDefinition(Vec& position, Dir& normal, Dir& xDirection) const;

  bool IsWireBodyEdge(int32_t edge);
  int32_t FindWireBodyEdgeForSweptFace(int32_t face);

  void TestGetWireBodyEdges(const ZEMBody& body, std::vector<int32_t>& edges);
  void TestGetWireBodyVertices(const ZEMBody& body, std::vector<int32_t>& vertices);
  bool TestRevertToWireBodies();
  bool TestSweepToSheetBodies(double distance, std::vector<std::pair<int32_t, int32_t>>& pairs);
  void TestTransformProfile(const Xform& transform);

 private:
  // A temporary plane through the profile's position; the caller deletes it.
  int32_t MakeTemporaryPlane() const;
  void EnsurePlaneGeometry();

  std::vector<ZEMBody> m_wireBodies;
  Vec m_planePosition;
  Dir m_planeNormal = Dir::ZAxis();
  Dir m_planeXDirection = Dir::XAxis();
  int32_t m_planeGeometry = 0;
  Part* m_part = nullptr;
};

// Sweeps the wire along direction * distance; (profile edge, swept face) pairs are appended.
// Groups, attributes and geometry the sweep added to the body are deleted again, and every edge
// is marked 1 (the wire's own) or 0 (made by the sweep).
bool SweepWireBodyToSheet(Interaction* session, const ZEMBody& body, const Dir& direction,
                          double distance, std::vector<std::pair<int32_t, int32_t>>& pairs);
// Back to the wire: faces and the sweep's edges go, the markers go with them.
bool RevertSweptBodyToWire(Interaction* session, const ZEMBody& body);
// 1 the wire's own edge, 0 made by a sweep, -1 no marker or an unreadable one.
int ProfileEntityMarkerOf(Interaction* session, int32_t entity);
// Whether every body lies in the plane: 5 without bodies or plane, 124 for a body off it.
bool CheckProfileBodiesInPlane(Interaction* session, const std::vector<ZEMBody>& bodies,
                               const Vec& position, const Dir& normal,
                               ZEM::ResultType* result = nullptr);

}  // namespace ZEMUNIT015
