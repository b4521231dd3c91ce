// The persistent object of one sheet-metal plate that holds its heal planes: one construction
// plane per connector of the plate, made in the plate's body and named by a session reference.
// At a connector with a bend the plane passes through the line where the plate's layer touches
// the bend's outer cylinder; at a bendless connector it comes from the faces of the two plates
// that meet at the connector's edges.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Reference;

class PlateConstruction : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The session's construction of the plate, else a new one filed in the session.
  static PlateConstruction* Create(Interaction* session, int32_t plate);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypePlateConstruction;

  // Not reported: rollback states and the snapshot reader start from it.
  explicit PlateConstruction(Interaction* session);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  // Takes the heal planes, their references and their kernel planes with it.
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void SwapToAlternate() override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

  int32_t GetPlate() const { return m_plate; }
  // Null when the construction has no heal plane for the connector.
  Reference* GetHealPlane(int32_t connector) const;
  // The connector's heal plane, made when missing; null, with 1 (a joint it cannot use) or 5
  // (no plane can be computed) stored, when it cannot be. A plane the kernel refuses to make
  // gives null with 0.
  Reference* GetOrCreateHealPlane(int32_t connector, ZEM::ResultType* result);
  // In ascending connector order.
  void GetHealPlanes(std::vector<Reference*>& out) const;
  std::vector<int32_t> GetHealPlaneConnectors() const;
  // The connector of the first heal plane whose pair is the one given; 0 when none.
  int32_t GetConnectorForHealPlaneRDP(const RefDefPair& pair) const;
  void DestroyHealPlanesForStaleConnectors();
  // The heal planes grouped by the complex feature that owns each connector; added to.
  void DetermineCPFs(std::map<int32_t, std::vector<Reference*>>& out) const;

  // The heal plane where a planar plate's layer touches the bend's outer cylinder.
  static bool ComputeHealPlaneForPlanarPlate(const std::vector<int32_t>& layerFaces,
                                             int32_t cylinderFace, Vec& point, Dir& normal);
  // The heal plane of a cylindrical plate: through both cylinder axes at the touching line.
  static bool ComputeHealPlaneForCylindricalPlate(const std::vector<int32_t>& layerFaces,
                                                  int32_t cylinderFace, Vec& point, Dir& normal);
  // The heal plane at a connector without bend faces, from the faces the two plates meet on.
  static bool ComputeHealPlaneForBendlessConnector(ZEM::Version version,
                                                   const std::vector<int32_t>& layerFaces,
                                                   int32_t otherPlate,
                                                   const std::vector<int32_t>& connectorEdges,
                                                   Vec& point, Dir& normal);
  // Checks the geometry of a plate's faces; each finding counts and appends its tag and
  // invalidity. True when nothing was found. tags and codes may be null.
  static bool CheckPlateConstructionInvalidities(Interaction* session, int32_t plate, int* count,
                                                 std::vector<int32_t>* tags,
                                                 std::vector<ZEM::InvalidityType>* codes);

  // Test hook: the entry stored without a plane being computed; no report.
  void TestSetHealPlane(int32_t connector, Reference* reference);

 private:
  // The unit direction along the first of the face's edges that is in the set, in the sense of
  // the edge in the face; false when none is.
  static bool FindSharedEdgeChordDirection(const std::vector<int32_t>& edges, int32_t face,
                                           Dir& direction);
  // Unbinds the reference and deletes its plane with every session reference on it.
  void DestroyHealPlane(Reference* reference);

  int32_t m_plate = 0;
  std::map<int32_t, Reference*> m_healPlanes;
};

}  // namespace ZEMUNIT015
