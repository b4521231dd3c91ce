// A contour flange of a sheet-metal part: a profile of plates joined by bends (the rows) repeated
// along edges of base plates (the columns). columns[c][r] references a layer face of the plate at
// column c, row r; row 0 stands next to the base. Column 0 is the master column that the other
// columns' transforms are measured from. The geometry derived from it is worked out on demand
// from the current faces (ContourFlangeGeometry.cpp).
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Dir;
class Reference;
struct ContourFlangeDataCache;
class Vec;
class Xform;

class ContourFlange : public SerializableObject {
 public:
  using ReferenceGrid = std::vector<std::vector<Reference*>>;

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Stores 0 and returns the flange, or null with 138 (a bend without inner and outer faces),
  // 141 (base lines not in one plane) or 1 (any other refused reference) stored.
  static ContourFlange* Create(Interaction* session, const ReferenceGrid& columns,
                               const ReferenceGrid& topRowThicknessFaces,
                               const std::vector<Reference*>& baseFaceReferences, bool isOpen,
                               ZEM::ResultType* result);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeContourFlange;

  explicit ContourFlange(Interaction* session);
  ~ContourFlange() override = default;

  // ---- Grid queries ----
  int GetNumColumns() const;
  // The size of column 0; 0 without columns.
  int GetNumRows() const;
  // Null outside the grid.
  Reference* GetReference(int column, int row) const;
  // The plate of the cell's face; 0 outside the grid.
  int32_t GetPlate(int column, int row) const;
  // Null outside the columns; the single base face reference when there is one.
  Reference* GetBaseFaceReferenceForColumn(int column) const;
  // The face of the column's base face reference; 0 when there is none.
  int32_t GetBaseFaceForColumn(int column) const;
  // The plate of the column's base face; 0 when the column has none.
  int32_t GetColumnBasePlate(int column) const;
  // The body owning column 0's base face; the null body when its tag is not live.
  ZEMBody GetBody() const;
  // The lowest column with the plate in one of its rows; -1 when none.
  int GetColumnForPlate(int32_t plate) const;
  // The row of the first cell on the plate (-1 when none) and, when found, that row's plate in
  // every column appended in column order.
  void GetRowForPlate(int32_t plate, int& row, std::vector<int>& rowPlates) const;
  // Appends, per column, its row plates.
  void GetColumnPlates(std::vector<std::vector<int>>& plates) const;
  // Appends the faces of the column's top-row thickness references; nothing outside the columns.
  void GetTopRowThicknessFaceTagsForColumn(int column, std::vector<int>& tags) const;
  // The column of a row connector; -1 when it is none of this flange's row connectors.
  int GetColumnForRowConnector(int32_t connector) const;
  // The connector at the same bend position of every column, the connector itself included.
  void GetAllConnectorsInSameRowAs(int32_t connector, std::vector<int>& connectors) const;
  bool IsBaseFaceReference(Reference* reference) const;
  // columns[c][r] references the layer face of the plate at column c, row r.
  const ReferenceGrid& GetColumns() const { return m_columns; }
  // Per column, the references of the top-row plate's thickness faces; a list may be empty.
  const ReferenceGrid& GetTopRowThicknessFaces() const { return m_topRowThicknessFaces; }
  bool GetIsOpen() const { return m_isOpen; }
  bool IsSingleBasePlateContourFlange() const { return m_singleBasePlate; }

  // ---- Reference-definition pairs for configure (appended) ----
  // The layer faces of the column's row plates, then on request its top-row thickness faces
  // (with their instances) and the layer faces of its base plate.
  void InsertColumnRDPs(int column, std::vector<RefDefPair>& out, bool withTopRowThicknessFaces,
                        bool withBasePlate) const;
  // Row GetNumRows() stands for the top-row thickness faces; pairs without instances.
  void InsertRowRDPs(int row, std::vector<RefDefPair>& out) const;
  void InsertBasePlateRDPs(std::vector<RefDefPair>& out) const;

  // ---- Geometry (all false when it cannot be worked out) ----
  // The line where the column's first-row face plane meets its base face plane.
  bool CalculateBaseLine(int column, Vec& point, Dir& direction) const;
  // The mitre plane between two columns; its normal points from column1 towards column2.
  // flipped (may be null) tells whether the raw difference of normals was negated.
  bool CalculateSymmetryPlane(int column1, int column2, Vec& point, Dir& normal,
                              bool* flipped) const;
  bool CalculateStartPlane(int column, Vec& point, Dir& normal) const;
  bool CalculateEndPlane(int column, Vec& point, Dir& normal) const;
  // The free ends of an open flange: column 0's start and the last column's end; both normals
  // point towards increasing column index.
  bool CalculateOpenStartPlane(Vec& point, Dir& normal) const;
  bool CalculateOpenEndPlane(Vec& point, Dir& normal) const;
  bool CalculateBaseEdge(int column, Vec& start, Vec& end, Dir& direction) const;
  bool CalculateBaseEdge(int column, Vec& start, Dir& direction) const;
  // The transform that carries column 0's base edge onto the column's.
  bool CalculateColumnXform(int column, Xform& out) const;
  bool CalculateColumnXform(int fromColumn, int toColumn, Xform& out) const;
  bool CalculateContourFlangePlane(Vec& position, Dir& normal) const;
  // The first top-row thickness face, seen in the master column.
  bool GetMasterColumnTopRowThicknessPosition(Vec& point, Dir& normal) const;
  // Side directions for near and far side decisions, for a flange with several base plates
  // and for one with a single base plate.
  static bool ComputeBasePlateNormalForMultiBaseNearFarSideDetermination(
      const ContourFlange* flange, int column, Dir& direction);
  static bool ComputeColumnBaseModelEdgeAlignedDirForSingleBaseNearFarSideDetermination(
      const ContourFlange* flange, int column, Dir& direction);
  // The two layer faces of the cell's plate, ordered for a gap measurement; both 0 and false
  // when they cannot be ordered.
  bool DeterminePlateLayerForClosedCornerGapMeasurement(int column, int row, const Dir& direction,
                                                        const Xform& transform, int& first,
                                                        int& second) const;
  bool DeterminePlateLayerForCornerGapMeasurement(int column, int row, const Dir& direction,
                                                  const Xform& directionXform,
                                                  const Xform& faceXform, int& first,
                                                  int& second) const;
  // Whether a thickness edit of the plate at (column, row) of this flange swaps the dominant
  // layer; the pair's flange is not used.
  bool ShouldSwapDominanceForEditThickness(
      const std::pair<ContourFlange*, std::pair<int, int>>& position) const;
  // Entries of other flanges already in the cache stay.
  void BuildCachedData(ContourFlangeDataCache& cache) const;
  // Appends the vertices of every layer face of every row plate of the column.
  void GetColumnLayerFaceVertices(int column, std::vector<int32_t>& vertices) const;

  // ---- Checks made on creation and reading ----
  static bool CheckContourFlangeReferences(Interaction* session,
                                           const std::vector<Reference*>& baseFaceReferences,
                                           const ReferenceGrid& columns, bool isOpen,
                                           bool reading);
  static bool CheckPlateFaceReference(Interaction* session, const Reference* reference,
                                      std::set<int32_t>& plates, int32_t& plate);
  static bool CheckBendsFree(Interaction* session, std::set<int32_t> plates,
                             const std::vector<Reference*>& baseFaceReferences);
  static bool CheckTopRowThicknessFaces(Interaction* session, const ReferenceGrid& columns,
                                        const ReferenceGrid& topRowThicknessFaces);
  static bool CheckColumnBends(Interaction* session,
                               const std::vector<Reference*>& baseFaceReferences,
                               const ReferenceGrid& columns, ZEM::ResultType* result);
  static bool CheckColumnBaseLinesCoplanar(Interaction* session,
                                           const std::vector<Reference*>& baseFaceReferences,
                                           const ReferenceGrid& columns, ZEM::ResultType* result);
  // True with fewer than two references or columns, else when the first n columns' base faces
  // lie on the plate of the first.
  static bool AreBaseFacesOnOnePlate(Interaction* session, int n,
                                     const std::vector<Reference*>& references);
  // Stores and binds the lists (each distinct base face reference once).
  void SetReferences(const std::vector<Reference*>& baseFaceReferences,
                     const ReferenceGrid& columns, const ReferenceGrid& topRowThicknessFaces);

  // ---- Test hooks ----
  void TestSetIsOpen();
  // 0: the first reference of the last column, 1: the first top-row thickness reference of the
  // last column, 2: the first base face reference, unbound and replaced by a placeholder that
  // no session holds. Only CheckValidity and TestDestroyInvalid may follow.
  void TestMakeInvalid(int which);
  void TestDestroyInvalid(int which);

  // ---- Persistent slots ----
  bool CheckValidity(std::vector<TaggedEntity*>& bad,
                     std::vector<ZEM::InvalidityType>& types) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

 private:
  // The slot TestMakeInvalid uses; null when the flange has none.
  Reference** InvalidSlot(int which);
  bool SerializeLists(SnapshotXMLIO& io);
  // Every distinct reference the flange holds.
  std::set<Reference*> DistinctReferences() const;
  // [base plate (0 when none), row 0 plate, ..., last row plate].
  std::vector<int32_t> ColumnChain(int column) const;

  ReferenceGrid m_columns;
  ReferenceGrid m_topRowThicknessFaces;
  std::vector<Reference*> m_baseFaceReferences;
  bool m_isOpen = false;
  bool m_singleBasePlate = true;
  Reference* m_placeholder = nullptr;
};

}  // namespace ZEMUNIT015
