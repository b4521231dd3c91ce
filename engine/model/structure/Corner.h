// A sheet-metal corner: held, filed and destroyed by the session through its base chain and type
// code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class ContourFlange;
class Reference;
struct CornerDataCache;

class Corner : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Null with a code stored when no corner can be made.
  static Corner* Create(Interaction* session, const std::vector<std::vector<int>>& first,
                        const std::vector<std::vector<int>>& second, Reference* reference1,
                        Reference* reference2, ZEM::CornerType type, ZEM::ResultType* result);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCorner;

  explicit Corner(Interaction* session) : SerializableObject(session) {}
  // Enters the corner's labels and general-corner data; result 139 when they cannot be built.
  void BuildCachedData(
      const std::map<int32_t, std::vector<std::pair<ContourFlange*, std::pair<int, int>>>>&
          platePositions,
      CornerDataCache& cache, ZEM::ResultType& result) const;
  // The session tag a corner attribute holds; 0 for anything else. Needs no session.
  static int32_t GetInteractionTagFromAttribute(int32_t attDef, int32_t attribute);

  ZEM::CornerType GetCornerType() const;
  ZEMBody GetBody() const;
  double GetGapSize() const;
  double GetOverlapRatio() const;
  // The setters report the change to rollback first; no range check (the facade checks).
  void SetCornerType(ZEM::CornerType type);
  void SetGapSize(double gap);
  void SetOverlapRatio(double ratio);
  // The base-plate layer face references of side 1 and side 2; null where there is none.
  void GetBasePlateLayerReferences(Reference*& side1, Reference*& side2) const;
  // The thickness faces of the corner's two sides, group by group.
  bool GetThicknessFaces(std::vector<std::vector<int32_t>>& first,
                         std::vector<std::vector<int32_t>>& second) const;
  // The corner's CPF feature item.
  int32_t GetCPF() const;
  // Appends the thickness faces that stay variational.
  void GetVariationalThicknessFaces(std::vector<int>& faces);
  // True when the simple corner keeps its gap; findings are counted and appended when asked for.
  bool IsSatisfied(ZEM::ResultType& result, int* count, std::vector<int32_t>* tags,
                   std::vector<ZEM::InvalidityType>* kinds) const;
};

}  // namespace ZEMUNIT015
