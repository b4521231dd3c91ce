/*
 * Answers whether two pieces of geometry already meet a symmetric or tangent bond by posing the
 * question to a temporary solver. A record is reduced to a geometry kind, the kind to a slot, and
 * the slot selects a cached solver node and bond, made on first use and given new geometry on
 * later queries. Because every query overwrites the shared nodes, an answer belongs to the latest
 * operands only and queries must not overlap. Kernel transforms for instances are cached
 * separately and deleted through the session, which must still be alive at destruction if there
 * are any.
 */
#include "finders/relations/RelationQuery.h"

#include "foundation/Assertions.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// Kernel class of the construction node made for each node slot.
constexpr int32_t kSlotClasses[RelationQuery::kNodeSlots] = {2501, 3001, 3002, 4001, 4002,
                                                             4004, 4005, 4003, 3003};
constexpr int32_t kNoClass = 500;

// Compares exactly, without a tolerance, so even the smallest move makes GetInstanceTransform
// build a new transform instead of using an outdated one.
bool SameXform(const Xform& a, const Xform& b) {
  for (int i = 0; i < 9; ++i)
    if (a.r[i] != b.r[i]) return false;
  for (int i = 0; i < 3; ++i)
    if (a.t[i] != b.t[i]) return false;
  return true;
}

}  // namespace

RelationQuery::RelationQuery(Interaction* session)
    : m_interaction(session), m_ratioTolerance(LooseTolerance / TightTolerance) {
  m_solver = new TemporarySolver(
      session, nullptr, true,
      GetSolverLibraryVersion(session->GetVersion(), session->GetInterfaceVersion()));
  if (m_solver->GetDimSys() != nullptr) m_solver->GetDimSys()->DebugSetSuppressDebugOutput(true);
}

RelationQuery::~RelationQuery() {
  // Asked only when there is something to delete: the query may die with its session.
  if (!m_instanceTransforms.empty()) {
    LXUtils& lx = m_interaction->GetLXUtils();
    for (const auto& entry : m_instanceTransforms) lx.EntityDelete(entry.second.tag);
  }
  delete m_solver;
}

double RelationQuery::GetTempTime() {
  static double time = 0.0;
  return time;
}

// Bonds are counted along with nodes. One tangent query on a fresh object gives 3, two nodes and a
// bond; repeating it with the same kinds still gives 3, which shows that the caches are reused.
int RelationQuery::TestGetNodeCount() const {
  int count = m_mirrorNode != nullptr ? 1 : 0;
  for (int i = 0; i < kNodeSlots; ++i) {
    count += m_firstNodes[i] != nullptr ? 1 : 0;
    count += m_secondNodes[i] != nullptr ? 1 : 0;
    count += m_symmetricBonds[i] != nullptr ? 1 : 0;
    for (int j = 0; j < kNodeSlots; ++j) count += m_tangentBonds[i][j] != nullptr ? 1 : 0;
  }
  return count;
}

// The subtype takes precedence over the record's own type: a cylinder record with the axis subtype
// is treated as a line and so gets slot 1, not 4.
int RelationQuery::GetEffectiveGType(const GeometryData& record) {
  switch (record.subtype) {
    case GeometrySubtypeCentre:
      return DimSysGTypePoint;
    case GeometrySubtypeAxis:
      return DimSysGTypeLine;
    case GeometrySubtypePlane:
      return DimSysGTypePlane;
    default:
      return record.dimSysType;
  }
}

// The slot indexes kSlotClasses as well as the node and bond arrays, so the numbering here, that
// table and kNodeSlots must change together.
int RelationQuery::GetNodeSlot(int gType) {
  switch (gType) {
    case DimSysGTypePoint:
      return 0;
    case DimSysGTypeLine:
      return 1;
    case DimSysGTypeCircle:
      return 2;
    case DimSysGTypePlane:
      return 3;
    case DimSysGTypeCylinder:
      return 4;
    case DimSysGTypeSphere:
      return 5;
    case DimSysGTypeTorus:
      return 6;
    case DimSysGTypeCone:
      return 7;
    case DimSysGTypeEllipse:
      return 8;
    default:
      Assertions::Check(false, "RelationQuery::GetNodeSlot: no node for this kind");
      return -1;
  }
}

// Returns 0 both for no instance and for a transform the kernel could not create. The failure is
// not cached, so the next call tries again.
int32_t RelationQuery::GetInstanceTransform(Instance* instance) {
  if (instance == nullptr) return 0;
  LXUtils& lx = m_interaction->GetLXUtils();
  const Xform& xform = instance->GetXform();
  auto found = m_instanceTransforms.find(instance);
  if (found != m_instanceTransforms.end()) {
    // An instance moved since, or a new one at a dead one's address, gets a new transform.
    if (SameXform(found->second.made, xform)) return found->second.tag;
    // The old entry goes before the new transform is made; if creation then fails, no deleted tag
    // is left in the map for the destructor to delete again.
    lx.EntityDelete(found->second.tag);
    m_instanceTransforms.erase(found);
  }
  LX_TRANSF_sf_t matrix;
  Xform::ToMatrix4x4(xform, &matrix.matrix[0][0]);
  const int32_t tag = lx.TransfCreate(matrix);
  if (tag == 0) return 0;
  m_instanceTransforms[instance] = KernelTransform{tag, xform};
  return tag;
}

GeometryBase* RelationQuery::MakeGeometryNode(const GeometryData& record, int purpose) {
  const int slot = GetNodeSlot(GetEffectiveGType(record));
  const int32_t kernelClass = slot >= 0 ? kSlotClasses[slot] : kNoClass;
  if (!Assertions::Check(kernelClass != kNoClass, "RelationQuery::MakeGeometryNode: no class"))
    return nullptr;
  Dir reference = record.referenceDirection;
  // A face sense of -1 selects the oriented direction; any other value uses the plain one.
  const Dir& direction = record.faceSense == -1 ? record.orientedDirection : record.direction;
  GeometryBase* node = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, kernelClass, record.point, direction, record.radius, record.halfAngle,
      record.minorRadius, false, record.hasReferenceDirection ? &reference : nullptr);
  if (!Assertions::Check(node != nullptr, "RelationQuery::MakeGeometryNode: no node"))
    return nullptr;
  node->SetGeometryPurpose(static_cast<GeometryPurpose>(purpose));
  node->AddToQSM();
  return node;
}

// The return value says whether the solver gave an answer, and satisfied holds that answer. Both
// are false if the question could not be posed, so satisfied means something only after a return
// of true.
bool RelationQuery::DoSolverIsSatisfiedQuery(const GeometryData* operands[3], int dType,
                                             bool& satisfied,
                                             const std::vector<double>* helpParameters) {
  satisfied = false;
  DimSys* dimSys = m_solver->GetDimSys();
  if (dimSys == nullptr) return false;
  // Step 1: one node per position, made once per kind and given each query's geometry.
  GeometryBase* nodes[3] = {nullptr, nullptr, nullptr};
  int slots[2] = {-1, -1};
  for (int k = 0; k < 3; ++k) {
    const GeometryData* record = operands[k];
    if (record == nullptr) continue;
    const int gType = GetEffectiveGType(*record);
    GeometryBase** cached = nullptr;
    int purpose = 0;
    if (k < 2) {
      const int slot = GetNodeSlot(gType);
      if (slot < 0) return false;
      slots[k] = slot;
      // First and second operands have separate caches, so that two operands of one kind, such as
      // two planes in slot 3, get two distinct nodes.
      cached = k == 0 ? &m_firstNodes[slot] : &m_secondNodes[slot];
    } else {
      // The third operand is the mirror, which can only be a plane and therefore needs a single
      // cached node.
      if (gType != DimSysGTypePlane) return false;
      cached = &m_mirrorNode;
      purpose = 3;
    }
    if (*cached == nullptr)
      *cached = MakeGeometryNode(*record, purpose);
    else
      (*cached)->ReplaceGeometryData(*record);
    if (*cached == nullptr) return false;
    nodes[k] = *cached;
  }
  if (nodes[0] == nullptr || nodes[1] == nullptr) return false;
  // Step 3.
  std::vector<GeometryBase*> list = {nodes[0], nodes[1]};
  if (nodes[2] != nullptr) list.push_back(nodes[2]);
  // Steps 4 to 6.
  TypedBond* bond = nullptr;
  if (dType == DimSysDTypeSymmetric) {
    // Keyed by the first operand's slot alone, which relies on both operands of a symmetric query
    // being of the same kind.
    bond = m_symmetricBonds[slots[0]];
    if (bond == nullptr) {
      bond = TypedBond::Create(dimSys, DimSysDTypeSymmetric, list, 0.0, nullptr, nullptr);
      if (bond == nullptr) return false;
      m_symmetricBonds[slots[0]] = bond;
      bond->AddToQSM();
    }
  } else if (dType == DimSysDTypeTangent) {
    bond = m_tangentBonds[slots[0]][slots[1]];
    if (bond != nullptr) {
      // Taken out while its help data and components change; the AddToQSM further down puts it
      // back, and adds a newly made bond for the first time.
      bond->RemoveFromQSM();
    } else {
      // Added only below, once its components are set.
      bond = TypedBond::Create(dimSys, DimSysDTypeTangent, list, 0.0, nullptr, nullptr);
      if (bond == nullptr) return false;
      m_tangentBonds[slots[0]][slots[1]] = bond;
    }
    std::map<GeometryBase*, HelpData> help;
    // Counts ellipses, not operands: for a plane and an ellipse, the first parameter goes to the
    // ellipse although it is the second operand.
    size_t next = 0;
    for (int k = 0; k < 2; ++k) {
      if (GetEffectiveGType(*operands[k]) != DimSysGTypeEllipse) continue;
      // Fewer parameters than ellipses leave the rest to the solver's own choice.
      if (helpParameters == nullptr || next >= helpParameters->size()) break;
      help[nodes[k]] = HelpData((*helpParameters)[next++], 0.0);
    }
    bond->SetHelpData(help, true);
  } else {
    Assertions::Check(false, "RelationQuery::DoSolverIsSatisfiedQuery: bond type");
    return false;
  }
  // Step 7.
  for (int k = 0; k < 3; ++k)
    if (operands[k] != nullptr) bond->SetDimToComponentForGeom(k, operands[k]->dimensionTo);
  if (dType == DimSysDTypeTangent) bond->AddToQSM();
  // Step 8.
  const DimSysSatisfiedStatus status = dimSys->Satisfied(bond, LooseTolerance, m_ratioTolerance);
  // Status 3 means satisfied and 1 means evaluated but not satisfied; anything else is reported as
  // no answer.
  if (status == 3) {
    satisfied = true;
    return true;
  }
  if (status == 1) return true;
  Assertions::Check(false, "RelationQuery::DoSolverIsSatisfiedQuery: not evaluated");
  return false;
}

}  // namespace ZEMUNIT015
