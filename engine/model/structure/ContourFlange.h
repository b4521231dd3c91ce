// A contour flange of a sheet-metal part: held, filed and destroyed by the session through its
// base chain and type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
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
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Stores 0 and returns the flange, or null with 1 stored (or 0 left).
  static ContourFlange* Create(Interaction* session,
                               const std::vector<std::vector<Reference*>>& first,
                               const std::vector<std::vector<Reference*>>& second,
                               const std::vector<Reference*>& references, bool flag,
                               ZEM::ResultType* result);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeContourFlange;

  explicit ContourFlange(Interaction* session) : SerializableObject(session) {}

  int32_t GetPlate(int column, int row) const;
  // The plate of the column's base face; 0 when the column has none.
  int32_t GetColumnBasePlate(int column) const;
  int GetNumColumns() const;
  int GetNumRows() const;
  // The column of a row connector; -1 when it is none of this flange's row connectors.
  int GetColumnForRowConnector(int32_t connector) const;
  // The connector at the same bend position of every column, the connector itself included.
  void GetAllConnectorsInSameRowAs(int32_t connector, std::vector<int>& connectors) const;
  // Row GetNumRows() stands for the top-row thickness faces; pairs without instances.
  void InsertRowRDPs(int row, std::vector<RefDefPair>& out) const;
  void InsertBasePlateRDPs(std::vector<RefDefPair>& out) const;
  bool CalculateContourFlangePlane(Vec& position, Dir& normal) const;
  bool GetIsOpen() const;
  bool IsSingleBasePlateContourFlange() const;
  ZEMBody GetBody() const;
  // The face of the column's base face reference; 0 when there is none.
  int32_t GetBaseFaceForColumn(int column) const;
  // The transform that carries column 0 onto the column; false when it cannot be made.
  bool CalculateColumnXform(int column, Xform& out) const;
  // columns[c][r] references the layer face of the plate at column c, row r.
  const std::vector<std::vector<Reference*>>& GetColumns() const;
  // Per column, the references of the top-row plate's thickness faces; a list may be empty.
  const std::vector<std::vector<Reference*>>& GetTopRowThicknessFaces() const;
  // Null outside the columns; the single base face reference when there is one.
  Reference* GetBaseFaceReferenceForColumn(int column) const;
  // True when the reference is one of the flange's base face references.
  bool IsBaseFaceReference(Reference* reference) const;
  bool CalculateBaseEdge(int column, Vec& point, Dir& direction) const;
  // Appends the layer faces of the column's row plates, then on request its top-row thickness
  // faces and the layer faces of its base plate.
  void InsertColumnRDPs(int column, std::vector<RefDefPair>& out, bool withTopRowThicknessFaces,
                        bool withBasePlate) const;
  // Entries of other flanges already in the cache stay.
  void BuildCachedData(ContourFlangeDataCache& cache) const;
  // Appends the faces of the column's top-row thickness references; nothing outside the columns.
  void GetTopRowThicknessFaceTagsForColumn(int column, std::vector<int>& tags) const;
};

}  // namespace ZEMUNIT015
