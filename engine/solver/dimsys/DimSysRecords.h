// The plain value records that the dimension system's operations take and give: rule data,
// B-spline curves and surfaces, pieces of over-defined regions, versions, configure failures,
// the drag request of a solve, operation records, and the records of auto-constraining.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class BcurveData;
class GNode;
class GeometryBase;

struct DimSysEntityPointerPair {
  DimSysEntityPointerPair() = default;
  DimSysEntityPointerPair(int typeCode, void* entityPointer)
      : type(typeCode), pointer(entityPointer) {}
  int type = 0;
  void* pointer = nullptr;
};

struct DimSysRuleData {
  GNode* gnodes[3] = {nullptr, nullptr, nullptr};
  DimSysRuleType type = DimSysRuleTypeDoNotMove;
  Vec axis;
  Vec translationDirection;
};

struct DimSysBcurveData {
  DimSysBcurveData() = default;
  explicit DimSysBcurveData(const BcurveData& curve);
  // The solved shape back into the system's own description; its interval runs from the first
  // to the last knot.
  void ToBcurveData(BcurveData& curve) const;

  DimSysBsRigidity rigidity = DimSysBsRigidityFreeForm;
  DimSysBsPeriodicity periodic = DimSysBsPeriodicityNo;
  DimSysBsRationality rational = DimSysBsRationalityNo;
  int degree = 0;
  std::vector<double> knots;
  std::vector<Vec> controlPoints;
  std::vector<double> weights;
};

struct DimSysBsSurfaceData {
  DimSysBsRigidity rigidity = DimSysBsRigidityRigid;
  DimSysBsPeriodicity periodicU = DimSysBsPeriodicityNo;
  DimSysBsPeriodicity periodicV = DimSysBsPeriodicityNo;
  DimSysBsRationality rational = DimSysBsRationalityNo;
  int degreeU = 0;
  int degreeV = 0;
  std::vector<double> knotsU;
  std::vector<double> knotsV;
  int countU = 0;
  int countV = 0;
  std::vector<Vec> controlPoints;
  std::vector<double> weights;
};

struct DimSysPieceData {
  int64_t value = 0;
  void* nodes[3] = {nullptr, nullptr, nullptr};
  DimSysNodeType nodeTypes[3] = {DimSysNodeTypeGNode, DimSysNodeTypeGNode, DimSysNodeTypeGNode};
  DimSysPieceType type = DimSysPieceTypeDNode;
  int64_t subPieces = 0;
};

struct DimSysVersionInfo {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
};

struct DimSysConfigureFailure {
  DimSysConfigureResult result = DimSysConfigureResultFailed;
  DimSysNodeType nodeType = DimSysNodeTypeGNode;
  void* owner = nullptr;
};

// The drag request of a solve: the dragged node and its transform (4x4, row-major), held by
// value so that copies never share it.
class DimSysTransformData {
 public:
  DimSysTransformData(GNode* node, const double transform[16], DimSysDragTransformation type,
                      DimSysDragOption option);

  GNode* GetGNode() const { return m_node; }
  const double* GetTransform() const { return m_transform.data(); }
  DimSysDragTransformation GetType() const { return m_type; }
  DimSysDragOption GetOption() const { return m_option; }

 private:
  GNode* m_node = nullptr;
  std::array<double, 16> m_transform{};
  DimSysDragTransformation m_type = DimSysDragTransformationTranslation;
  DimSysDragOption m_option = DimSysDragOptionPossible;
};

enum DimSysOpType : int32_t {};

class DimSysOp {
 public:
  DimSysOp(uint64_t word, DimSysOpType type, GNode* seed, const Vec& position, const Dir& direction)
      : m_word(word), m_type(type), m_seed(seed), m_position(position), m_direction(direction) {}

  DimSysOpType GetType() const { return m_type; }
  GNode* GetSeedGNode() const { return m_seed; }
  const Vec& GetPosition() const { return m_position; }
  const Dir& GetDirection() const { return m_direction; }
  // Types 0 and 2 translate, type 1 rotates about an axis, any other is general.
  DimSysDragTransformation GetTransformationType() const;

 private:
  uint64_t m_word = 0;
  DimSysOpType m_type{};
  GNode* m_seed = nullptr;
  Vec m_position;
  Dir m_direction;
};

class BRLRelationship {
 public:
  BRLRelationship(BRLRelationshipType type, const std::vector<GeometryBase*>& geometries,
                  void* owner, const std::string& text)
      : m_type(type), m_geometries(geometries), m_owner(owner), m_text(text) {}

  BRLRelationshipType GetType() const { return m_type; }
  const std::vector<GeometryBase*>& GetGeometries() const { return m_geometries; }
  void* GetOwner() const { return m_owner; }
  const std::string& GetText() const { return m_text; }

 private:
  BRLRelationshipType m_type;
  std::vector<GeometryBase*> m_geometries;
  void* m_owner;
  std::string m_text;
};

struct BRLFoundRelationship {
  BRLRelationshipType type = BRLRelationshipTypeCoplanar;
  DimSysEntityPointerPair entities[3];
  int stamp = -1;
};

// The options of one auto-constrain find: symmetry planes as (geometry tag, instance), coplaxis
// references as (entity tag, instance), two match flags, and whether this is the second pass.
struct BRLFindRelationsOptions {
  std::vector<DimSysEntityPointerPair> symmetryPlanes;
  std::vector<DimSysEntityPointerPair> coplaxisReferences;
  bool similarMatchAxes = false;
  bool symmetryMatchExact = false;
  bool passFlag = false;
};

}  // namespace ZEMUNIT015
