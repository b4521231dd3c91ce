/*
 * Carries out the dimension system on the solver library, with one manager for the constraint
 * model and a second, built on the first, for auto-constraining. Most methods turn nodes into
 * library handles, make one call and convert the answer through DimSysConvert. Queries that yield
 * lists ask twice, once for the count and once to fill. Owners returned by the node listings pass
 * through FindLiveNode before they are used as nodes. Auto-constraining collects its results
 * through a context guard that names the receiving list while the library runs.
 */
#include "solver/dimsys/DimSys3D.h"

#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"
#include "foundation/ScopedTimer.h"
#include "foundation/Tolerances.h"
#include "solver/dimsys/AutoConstrainContext.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys3DCallbacks.h"
#include "solver/dimsys/DimSysConvert.h"
#include "solver/dimsys/DimSysEquationCoefficient.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/PNode.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/VNode.h"

namespace ZEMUNIT015 {

using namespace TESK150101;

namespace {

// A null node gives a null handle, so optional geometries can be passed straight on. The cast is
// unchecked: the node has to be a g node.
TESK_g G(const Node* node) {
  return node != nullptr ? static_cast<TESK_g>(node->GetQSMNode()) : nullptr;
}

// The handle is stored without its type, and the library picks its overload by handle type. The
// caller therefore has to name the type that fits the node's kind; a wrong one compiles and
// reaches the library as the wrong kind of node.
template <typename Handle>
Handle H(const Node* node) {
  return node != nullptr ? static_cast<Handle>(node->GetQSMNode()) : nullptr;
}

}  // namespace

// The order matters: the auto-constrain manager is built on the constraint manager, and callbacks
// and journal are in place before initialise runs.
DimSys3D::DimSys3D(int behaviourVersion, FILE* journal) {
  m_manager = new TESK_KSV_dimension_system_manager(this, behaviourVersion);
  m_autoConstrain = new TESK_BRL_system_manager(this, behaviourVersion, *m_manager);
  RegisterFrustumFunctions();
  if (journal != nullptr) {
    m_journal = TESK_file_construct_full(journal, fwrite, fflush);
    // Both managers get the address of the member, not a copy, so m_journal has to stay where it
    // is until StopJournalling has run.
    m_manager->journal_by_ptr(&m_journal, 7, 20);
    m_autoConstrain->journal_by_ptr(&m_journal, 12, 0);
  }
  m_autoConstrain->initialise();
}

// StopJournalling calls into both managers, so it comes before the deletes. The auto-constrain
// manager goes first because it was built with a reference to the other one. The nodes are deleted
// only afterwards, by the base destructor, when no manager is left to call.
DimSys3D::~DimSys3D() {
  DimSys3DCallbacks::Unregister(*this);
  StopJournalling();
  delete m_autoConstrain;
  m_autoConstrain = nullptr;
  delete m_manager;
  m_manager = nullptr;
}

void DimSys3D::RegisterFrustumFunctions() {
  DimSys3DCallbacks::Register(*this, *m_manager, *m_autoConstrain);
}

void DimSys3D::StopJournalling() {
  // The null stream marks a journal that was never opened or has already been stopped, so the
  // destructor may call this after an earlier explicit call. The stream itself is not closed here;
  // that is left to whoever opened it.
  if (m_journal.stream == nullptr) return;
  if (m_manager != nullptr) m_manager->journal_by_ptr(&m_journal, 16, 20);
  if (m_autoConstrain != nullptr) m_autoConstrain->journal_by_ptr(&m_journal, 0, 0);
  m_journal = TESK_file{};
}

// An owner that is no live node is reported and skipped, so three owners with one unknown add two
// nodes and answer 2.
int DimSys3D::AppendOwners(int count, void* const* owners, std::vector<Node*>* nodes) const {
  int appended = 0;
  for (int i = 0; i < count; ++i) {
    Node* node = FindLiveNode(owners[i]);
    if (!Assertions::Check(node != nullptr, "the solver listed an unknown owner")) continue;
    nodes->push_back(node);
    ++appended;
  }
  return appended;
}

namespace {

// Count, then fill: the arrays are sized from the first answer and the library is told that
// capacity, so a second answer that differs can never write past them.
template <typename Handle, typename Ask, typename Append>
int CountThenFill(Ask ask, std::vector<Node*>* nodes, Append append) {
  const int count = ask(0, nullptr, nullptr);
  if (nodes == nullptr) return count;
  // Clearing comes before the empty test, so a caller's old contents do not survive an answer of
  // zero.
  nodes->clear();
  if (count < 1) return count;
  std::vector<Handle> handles(static_cast<size_t>(count));
  std::vector<void*> owners(static_cast<size_t>(count), nullptr);
  const int filled = ask(count, handles.data(), owners.data());
  nodes->reserve(static_cast<size_t>(count));
  // The second answer is held within the arrays: with room for 5, an answer of 7 is read as 5 and
  // one of -1 as 0.
  append(std::clamp(filled, 0, count), owners.data());
  return count;
}

}  // namespace

// Each use defines one listing method. The append lambda dereferences nodes without a test, which
// holds because CountThenFill returns before calling it when the vector is null.
#define ZEM_DIMSYS_LIST(Name, Handle, Call)                                          \
  int DimSys3D::Name(std::vector<Node*>* nodes) {                                    \
    return CountThenFill<Handle>(                                                    \
        [&](int n, Handle* h, void** o) { return m_manager->Call(n, h, o); }, nodes, \
        [&](int n, void** o) { AppendOwners(n, o, nodes); });                        \
  }

ZEM_DIMSYS_LIST(ListGNodes, TESK_g, list_g_nodes)
ZEM_DIMSYS_LIST(ListDNodes, TESK_d, list_d_nodes)
ZEM_DIMSYS_LIST(ListRNodes, TESK_r, list_r_nodes)
ZEM_DIMSYS_LIST(ListVNodes, TESK_v, list_v_nodes)
ZEM_DIMSYS_LIST(ListENodes, TESK_e, list_e_nodes)
ZEM_DIMSYS_LIST(ListPNodes, TESK_p, list_p_nodes)
ZEM_DIMSYS_LIST(ListPassiveGNodes, TESK_g, list_passive_g_nodes)
ZEM_DIMSYS_LIST(ListRuleNodes, TESK_rule, list_rule_nodes)
#undef ZEM_DIMSYS_LIST

#define ZEM_DIMSYS_OF_G(Name, Handle, Call)                                             \
  int DimSys3D::Name(GNode* node, std::vector<Node*>* nodes) {                          \
    TESK_g g = G(node);                                                                 \
    return CountThenFill<Handle>(                                                       \
        [&](int n, Handle* h, void** o) { return m_manager->Call(g, n, h, o); }, nodes, \
        [&](int n, void** o) { AppendOwners(n, o, nodes); });                           \
  }

ZEM_DIMSYS_OF_G(GetRNodesOfGNode, TESK_r, get_r_of_g)
ZEM_DIMSYS_OF_G(GetDNodesOfGNode, TESK_d, get_d_of_g)
ZEM_DIMSYS_OF_G(GetGNodesOfGNode, TESK_g, get_g_of_g)
#undef ZEM_DIMSYS_OF_G

DimSysDNodeStatus DimSys3D::GetStatus(Bond* node) {
  // A bond is a d node or an r node; anything that is not a d node is treated as r here.
  if (node->GetDimSysNodeType() == DimSysNodeTypeDNode)
    return DimSysConvert::DNodeStatusFromLibrary(m_manager->status(H<TESK_d>(node)));
  return DimSysConvert::DNodeStatusFromLibrary(m_manager->status(H<TESK_r>(node)));
}

int DimSys3D::GetGNodeOfRNode(Bond* bond, Node** geometry) {
  TESK_g handle = nullptr;
  void* owner = nullptr;
  const int count = m_manager->get_g_of_r(H<TESK_r>(bond), &handle, &owner);
  // The owner starts as null, so an r node for which the library names no geometry yields a null
  // result rather than a stale pointer.
  if (geometry != nullptr) *geometry = FindLiveNode(owner);
  return count;
}

int DimSys3D::GetGNodesOfDNode(Bond* bond, std::vector<Node*>* nodes) {
  TESK_d d = H<TESK_d>(bond);
  return CountThenFill<TESK_g>(
      [&](int n, TESK_g* h, void** o) { return m_manager->get_g_of_d(d, n, h, o); }, nodes,
      [&](int n, void** o) { AppendOwners(n, o, nodes); });
}

void DimSys3D::GetHelpPoint(Bond* bond, GNode* geometry, double& x, double& y, double& z) {
  // The caller's values go in as well as out, so a point the library leaves alone comes back
  // unchanged. The bond's handle is passed as a d node, so a bond on one geometry must not be
  // given.
  double point[3] = {x, y, z};
  m_manager->help_point(G(geometry), H<TESK_d>(bond), point);
  x = point[0];
  y = point[1];
  z = point[2];
}

double DimSys3D::GetHelpParameter(Bond* bond, GNode* geometry) {
  return m_manager->help_parameter(G(geometry), H<TESK_d>(bond));
}

void* DimSys3D::AddRelativeTransform(void* owner) {
  return m_manager->add_relative_transform(owner);
}

void* DimSys3D::AddPattern(void* owner, GNode* base, DimSysPatternType type) {
  return m_manager->add_pattern(owner, G(base), DimSysConvert::ToLibrary(type));
}

void* DimSys3D::AddEqualDistanceNode(void* owner) {
  return m_manager->add_equal_distance_node(owner);
}

double DimSys3D::GetPatternValue(GNode* node) { return m_manager->enquire_pattern_value(G(node)); }

double DimSys3D::GetEqualDistanceValue(GNode* node) {
  return m_manager->enquire_equal_distance_value(G(node));
}

void* DimSys3D::AddGNode(void* owner) { return m_manager->add_g(owner); }

void* DimSys3D::AddDNode(void* owner, GNode* g1, GNode* g2, GNode* g3, GNode* g4) {
  return m_manager->add_d(owner, G(g1), G(g2), G(g3), G(g4));
}

void* DimSys3D::AddDNode(void* owner, GNode* g1, GNode* g2, GNode* g3) {
  return m_manager->add_d(owner, G(g1), G(g2), G(g3));
}

void* DimSys3D::AddDNode(void* owner, GNode* g1, GNode* g2) {
  return m_manager->add_d(owner, G(g1), G(g2));
}

void* DimSys3D::AddRNode(void* owner, GNode* g) { return m_manager->add_r(owner, G(g)); }

void DimSys3D::Fix(GNode* node) { m_manager->fix(G(node)); }

bool DimSys3D::MoveToSet(GNode* node, GNode* set) {
  return m_manager->move_to_set(G(node), G(set)) == 1;
}

void DimSys3D::Erase(Node* node) {
  // The node's kind selects the handle type and with it the library overload. A new kind of node
  // needs a case here and in SetLabel; without it the call is reported and nothing is erased.
  switch (node->GetDimSysNodeType()) {
    case DimSysNodeTypeGNode:
      m_manager->erase(H<TESK_g>(node));
      break;
    case DimSysNodeTypeDNode:
      m_manager->erase(H<TESK_d>(node));
      break;
    case DimSysNodeTypeRNode:
      m_manager->erase(H<TESK_r>(node));
      break;
    case DimSysNodeTypeENode:
      m_manager->erase(H<TESK_e>(node));
      break;
    case DimSysNodeTypeVNode:
      m_manager->erase(H<TESK_v>(node));
      break;
    case DimSysNodeTypePNode:
      m_manager->erase(H<TESK_p>(node));
      break;
    case DimSysNodeTypeRuleNode:
      m_manager->erase(H<TESK_rule>(node));
      break;
    default:
      Assertions::Check(false, "Erase: unknown node kind");
      break;
  }
}

void DimSys3D::SetLabel(Node* node, const char* label) {
  switch (node->GetDimSysNodeType()) {
    case DimSysNodeTypeGNode:
      m_manager->set_label(H<TESK_g>(node), label);
      break;
    case DimSysNodeTypeDNode:
      m_manager->set_label(H<TESK_d>(node), label);
      break;
    case DimSysNodeTypeRNode:
      m_manager->set_label(H<TESK_r>(node), label);
      break;
    case DimSysNodeTypeENode:
      m_manager->set_label(H<TESK_e>(node), label);
      break;
    case DimSysNodeTypeVNode:
      m_manager->set_label(H<TESK_v>(node), label);
      break;
    case DimSysNodeTypePNode:
      m_manager->set_label(H<TESK_p>(node), label);
      break;
    case DimSysNodeTypeRuleNode:
      m_manager->set_label(H<TESK_rule>(node), label);
      break;
    default:
      Assertions::Check(false, "SetLabel: unknown node kind");
      break;
  }
}

void* DimSys3D::AddVNode(void* owner) { return m_manager->add_v(owner); }

void* DimSys3D::AddENode(void* owner, double constant) { return m_manager->add_e(owner, constant); }

void* DimSys3D::AddENode(void* owner) { return m_manager->add_e(owner); }

void* DimSys3D::AddSplineSurfaceGNode(void* owner, const DimSysBsSurfaceData& surface,
                                      DimSysBsStatus& status) {
  status = DimSysBsStatusFailed;
  // A value other than 0 or 1 is reported and then passed as 0.
  auto flag = [](int32_t value) {
    Assertions::Check(value == 0 || value == 1, "AddSplineSurfaceGNode: flag not 0 or 1");
    return value == 1 ? 1 : 0;
  };
  // The record points into these local copies, so the library does not see the caller's arrays;
  // the copies live until the call has returned.
  std::vector<double> knotsU(surface.knotsU), knotsV(surface.knotsV);
  std::vector<double> points;
  // Control points are laid out as consecutive x, y, z values: (1, 2, 3) and (4, 5, 6) become 1,
  // 2, 3, 4, 5, 6.
  points.reserve(surface.controlPoints.size() * 3);
  for (const Vec& p : surface.controlPoints) points.insert(points.end(), {p.x, p.y, p.z});
  std::vector<double> weights(surface.weights);
  TESK_bsurface_record record;
  record.rigidity = DimSysConvert::ToLibrary(surface.rigidity);
  record.periodic_u = flag(surface.periodicU);
  record.periodic_v = flag(surface.periodicV);
  record.rational = flag(surface.rational);
  record.degree_u = surface.degreeU;
  record.degree_v = surface.degreeV;
  record.n_knots_u = static_cast<int32_t>(knotsU.size());
  record.n_knots_v = static_cast<int32_t>(knotsV.size());
  // An empty array is sent as a null pointer, for instance the weights of a surface that has none.
  record.knots_u = knotsU.empty() ? nullptr : knotsU.data();
  record.knots_v = knotsV.empty() ? nullptr : knotsV.data();
  record.n_u = surface.countU;
  record.n_v = surface.countV;
  record.control_points = points.empty() ? nullptr : points.data();
  record.weights = weights.empty() ? nullptr : weights.data();
  int libraryStatus = TESK_bs_not_set;
  void* handle = m_manager->add_spline_surface_g(owner, &record, &libraryStatus);
  status = DimSysConvert::BsStatusFromLibrary(libraryStatus);
  return handle;
}

void* DimSys3D::AddSplineGNode(void* owner, const DimSysBcurveData& curve, DimSysBsStatus& status) {
  status = DimSysBsStatusFailed;
  std::vector<double> knots(curve.knots);
  std::vector<double> points;
  points.reserve(curve.controlPoints.size() * 3);
  for (const Vec& p : curve.controlPoints) points.insert(points.end(), {p.x, p.y, p.z});
  std::vector<double> weights(curve.weights);
  TESK_bcurve_record record;
  // A curve leaves its rigidity to the library.
  record.periodic = curve.periodic == 1 ? 1 : 0;
  record.rational = curve.rational == 1 ? 1 : 0;
  Assertions::Check(curve.periodic == 0 || curve.periodic == 1, "AddSplineGNode: periodic flag");
  Assertions::Check(curve.rational == 0 || curve.rational == 1, "AddSplineGNode: rational flag");
  record.degree = curve.degree;
  record.n_knots = static_cast<int32_t>(knots.size());
  record.n_control_points = static_cast<int32_t>(curve.controlPoints.size());
  record.knots = knots.empty() ? nullptr : knots.data();
  record.control_points = points.empty() ? nullptr : points.data();
  record.weights = weights.empty() ? nullptr : weights.data();
  // The same record type is used to read a curve back, where the capacities tell the library how
  // much room there is. Here they equal the sizes sent; for four control points without weights
  // they are 4 points and 0 weights.
  record.knot_capacity = record.n_knots;
  record.control_point_capacity = record.n_control_points;
  record.weight_capacity = static_cast<int32_t>(weights.size());
  int libraryStatus = TESK_bs_not_set;
  void* handle = m_manager->add_spline_g(owner, &record, &libraryStatus);
  status = DimSysConvert::BsStatusFromLibrary(libraryStatus);
  return handle;
}

DimSysFreedomExcitationStatus DimSys3D::GetFreedomExcitationStatus(Node* node) {
  // Nodes of kind d, r, e and rule have no such query here: they are reported and answer not
  // reached.
  switch (node->GetDimSysNodeType()) {
    case DimSysNodeTypeGNode:
      return DimSysConvert::ExcitationFromLibrary(
          m_manager->freedom_excitation_status(H<TESK_g>(node)));
    case DimSysNodeTypeVNode:
      return DimSysConvert::ExcitationFromLibrary(
          m_manager->freedom_excitation_status(H<TESK_v>(node)));
    case DimSysNodeTypePNode:
      return DimSysConvert::ExcitationFromLibrary(
          m_manager->freedom_excitation_status(H<TESK_p>(node)));
    default:
      Assertions::Check(false, "GetFreedomExcitationStatus: not a g, v or p node");
      return DimSysFreedomExcitationStatusNotReached;
  }
}

DimSysGNodeStatus DimSys3D::GetStatus(GNode* node) {
  return DimSysConvert::GNodeStatusFromLibrary(m_manager->status(G(node)));
}

int DimSys3D::GetTransform(GNode* node, double matrix[4][4], double& value1, double& value2) {
  double flat[16];
  // Flattens row by row, so element 6 is row 1, column 2. The same array brings the answer back,
  // which keeps entries the library does not write.
  for (int i = 0; i < 16; ++i) flat[i] = matrix[i / 4][i % 4];
  const int answer = m_manager->transform(G(node), flat, &value1, &value2);
  for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = flat[i];
  return answer;
}

int DimSys3D::GetSetOfGNode(GNode* node, Node** set) {
  TESK_g setHandle = nullptr;
  void* owner = nullptr;
  const int count = m_manager->get_s_of_g(G(node), &setHandle, &owner);
  if (set != nullptr) *set = FindLiveNode(owner);
  return count;
}

bool DimSys3D::GetBehaviourVersion(DimSysVersionInfo& version) {
  TESK_version_record record;
  // No result is tested here, so the answer is true in every case; GetVersion below does depend on
  // the library's answer.
  m_manager->get_behaviour_version(&record);
  version = DimSysVersionInfo{record.major, record.minor, record.build};
  return true;
}

int DimSys3D::GetAllBehaviourVersions(std::vector<DimSysVersionInfo>* versions) {
  // The first call only counts, as in CountThenFill, and the answer remains that count even if the
  // second call fills fewer records.
  const int count = m_manager->get_all_behaviour_versions(0, nullptr);
  if (versions == nullptr) return count;
  versions->clear();
  if (count < 1) return count;
  std::vector<TESK_version_record> records(static_cast<size_t>(count));
  const int filled =
      std::clamp(m_manager->get_all_behaviour_versions(count, records.data()), 0, count);
  for (int i = 0; i < filled; ++i)
    versions->push_back(DimSysVersionInfo{records[i].major, records[i].minor, records[i].build});
  return count;
}

bool DimSys3D::GetVersion(DimSysVersionInfo& version) {
  TESK_version_record record;
  if (m_manager->get_version(&record) != 1) return false;
  version = DimSysVersionInfo{record.major, record.minor, record.build};
  return true;
}

void DimSys3D::UndoEvaluation(DimSysUndoMode mode) {
  m_manager->undo_evaluation(DimSysConvert::ToLibrary(mode));
}

DimSysSatisfiedStatus DimSys3D::Satisfied(Node* node, double tolerance1, double tolerance2) {
  switch (node->GetDimSysNodeType()) {
    case DimSysNodeTypeDNode:
      return DimSysConvert::SatisfiedFromLibrary(
          m_manager->satisfied(H<TESK_d>(node), tolerance1, tolerance2));
    case DimSysNodeTypeRNode:
      return DimSysConvert::SatisfiedFromLibrary(
          m_manager->satisfied(H<TESK_r>(node), tolerance1, tolerance2));
    case DimSysNodeTypeENode:
      return DimSysConvert::SatisfiedFromLibrary(
          m_manager->satisfied(H<TESK_e>(node), tolerance1, tolerance2));
    default:
      Assertions::Check(false, "Satisfied: not a d, r or e node");
      return DimSysSatisfiedStatusOther;
  }
}

DimSysAutodefineResult DimSys3D::Autodefine() {
  return DimSysConvert::AutodefineResultFromLibrary(m_manager->autodefine());
}

DimSysConfigureResult DimSys3D::ConfigureModel() {
  // The flag is up only during the library call, so callbacks made from it can tell that
  // configuring is under way. It is lowered rather than restored, so this must not be nested in
  // another configure.
  TestSetConfigureActive(true);
  const int result = m_manager->configure_model();
  TestSetConfigureActive(false);
  return DimSysConvert::ConfigureResultFromLibrary(result);
}

void DimSys3D::ResetConfigure() { m_manager->reset_configure(); }

void DimSys3D::Reset() { m_manager->reset(); }

int DimSys3D::EnquireConfigureFailures(std::vector<DimSysConfigureFailure>* failures) {
  const int count = m_manager->enquire_configure_failures(0, nullptr);
  if (failures == nullptr) return count;
  failures->clear();
  if (count < 1) return count;
  std::vector<TESK_configure_failure_record> records(static_cast<size_t>(count));
  const int filled =
      std::clamp(m_manager->enquire_configure_failures(count, records.data()), 0, count);
  // The owner leaves as the raw pointer the library gave; it has not been through FindLiveNode, so
  // look it up before using it as a node.
  for (int i = 0; i < filled; ++i)
    failures->push_back(DimSysConfigureFailure{
        DimSysConvert::ConfigureResultFromLibrary(records[i].result),
        DimSysConvert::NodeTypeFromLibrary(records[i].node_kind), records[i].owner});
  return count;
}

namespace {

DimSysPieceData ToPieceData(const TESK_piece_record& record) {
  DimSysPieceData piece;
  piece.value = record.value;
  // A piece has three node slots, each with its kind. The pointers are copied as the library gave
  // them, without FindLiveNode.
  for (int i = 0; i < 3; ++i) {
    piece.nodes[i] = record.owner[i];
    piece.nodeTypes[i] = DimSysConvert::NodeTypeFromLibrary(record.node_kind[i]);
  }
  piece.type = DimSysConvert::PieceTypeFromLibrary(record.piece_kind);
  piece.subPieces = record.sub_pieces;
  return piece;
}

}  // namespace

DimSysOverdefinedRegionsReturn DimSys3D::OverdefinedRegions(int& count) {
  return DimSysConvert::RegionsReturnFromLibrary(m_manager->overdefined_regions(&count));
}

int DimSys3D::GetOverdefinedRegion(int index, DimSysOverdefinedRegionType* type,
                                   std::vector<DimSysPieceData>* pieces) {
  int kind = 0;
  const int count = m_manager->get_overdefined_region(index, &kind, 0, nullptr);
  // The kind is set even for a caller who wants just the count; the second call may give it again,
  // so it is converted once more after the fill.
  if (type != nullptr) *type = DimSysConvert::RegionTypeFromLibrary(kind);
  if (pieces == nullptr) return count;
  pieces->clear();
  if (count < 1) return count;
  std::vector<TESK_piece_record> records(static_cast<size_t>(count));
  const int filled =
      std::clamp(m_manager->get_overdefined_region(index, &kind, count, records.data()), 0, count);
  if (type != nullptr) *type = DimSysConvert::RegionTypeFromLibrary(kind);
  for (int i = 0; i < filled; ++i) pieces->push_back(ToPieceData(records[i]));
  return count;
}

int DimSys3D::GetPieces(void* owner, std::vector<DimSysPieceData>* pieces) {
  // The library takes this argument as a 64-bit integer; going through intptr_t keeps the
  // pointer's value on 32-bit and 64-bit builds.
  const int64_t handle = static_cast<int64_t>(reinterpret_cast<intptr_t>(owner));
  const int count = m_manager->get_pieces(handle, 0, nullptr);
  if (pieces == nullptr) return count;
  pieces->clear();
  if (count < 1) return count;
  std::vector<TESK_piece_record> records(static_cast<size_t>(count));
  const int filled = std::clamp(m_manager->get_pieces(handle, count, records.data()), 0, count);
  for (int i = 0; i < filled; ++i) pieces->push_back(ToPieceData(records[i]));
  return count;
}

DimSysBsStatus DimSys3D::EnquireSpline(GNode* node, DimSysBcurveData& curve) {
  TESK_bcurve_record record;
  // The first call delivers the sizes and flags that the arrays are then built from; the second,
  // made only when the first succeeded, fills them.
  int status = m_manager->enquire_spline(G(node), &record);
  std::vector<double> knots, points, weights;
  if (status == TESK_bs_ok) {
    const int count = std::max(record.n_control_points, 0);
    // A B-spline has as many knots as control points plus degree plus one. Four points of degree 3
    // need 8 knots and 12 coordinates, and 4 weights when the curve is rational. Negative sizes
    // are taken as 0, which leaves room for one knot.
    knots.resize(static_cast<size_t>(count + std::max(record.degree, 0) + 1));
    points.resize(static_cast<size_t>(count) * 3);
    if (record.rational) weights.resize(static_cast<size_t>(count));
    record.knots = knots.data();
    record.knot_capacity = static_cast<int32_t>(knots.size());
    record.control_points = points.empty() ? nullptr : points.data();
    record.control_point_capacity = count;
    record.weights = weights.empty() ? nullptr : weights.data();
    record.weight_capacity = static_cast<int32_t>(weights.size());
    status = m_manager->enquire_spline(G(node), &record);
  }
  // The scalar fields are handed over whatever the status, so a caller must look at the returned
  // status before using the curve.
  curve.rigidity = DimSysConvert::BsRigidityFromLibrary(record.rigidity);
  curve.periodic = record.periodic == 1 ? DimSysBsPeriodicityYes : DimSysBsPeriodicityNo;
  curve.rational = record.rational == 1 ? DimSysBsRationalityYes : DimSysBsRationalityNo;
  curve.degree = record.degree;
  // Emptied before the size check, so a failed conversion leaves no arrays from an earlier curve
  // behind.
  curve.knots.clear();
  curve.controlPoints.clear();
  curve.weights.clear();
  if (record.knots != nullptr) {
    // The arrays hold what they were sized for; a count beyond that is a failed conversion.
    if (!Assertions::Check(record.n_knots >= 0 && record.n_knots <= record.knot_capacity &&
                               record.n_control_points <= record.control_point_capacity,
                           "EnquireSpline: sizes beyond the room given"))
      return DimSysBsStatusFailed;
    curve.knots.assign(knots.begin(), knots.begin() + record.n_knots);
    for (int i = 0; i < record.n_control_points; ++i)
      curve.controlPoints.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    if (record.weights != nullptr)
      curve.weights.assign(weights.begin(), weights.begin() + record.n_control_points);
  }
  return DimSysConvert::BsStatusFromLibrary(status);
}

bool DimSys3D::ReEvaluate(const DimSysTransformData* drag, bool flag) {
  // Without a drag the model is evaluated in solver mode and the flag goes to the library; the
  // flag has no part in the drag branch.
  if (drag == nullptr) {
    m_manager->re_evaluate(flag, DimSysConvert::ToLibrary(DimSysEvaluateModeSolver));
    return true;
  }
  TESK_g dragged = G(drag->GetGNode());
  // Starts as accepted, so the drag counts as refused only if the library writes another result.
  int dragResult = TESK_drag_accepted;
  m_manager->dynamic_evaluate(1, &dragged, drag->GetTransform(), &dragResult,
                              DimSysConvert::ToLibrary(drag->GetType()), DimSysDragModeDefault,
                              DimSysConvert::ToLibrary(drag->GetOption()));
  return dragResult == TESK_drag_accepted;
}

DimSysSolveType DimSys3D::NextReEvaluateType(const std::vector<GNode*>* dragged,
                                             DimSysEvaluateMode mode) {
  std::vector<TESK_g> handles;
  if (dragged != nullptr)
    for (GNode* node : *dragged) handles.push_back(G(node));
  return DimSysConvert::SolveTypeFromLibrary(m_manager->next_re_evaluate_type(
      static_cast<int>(handles.size()), handles.empty() ? nullptr : handles.data(),
      DimSysConvert::ToLibrary(mode)));
}

namespace {

TESK_rule_record ToLibrary(const DimSysRuleData& rule) {
  TESK_rule_record record;
  for (int i = 0; i < 3; ++i) record.g[i] = G(rule.gnodes[i]);
  record.kind = DimSysConvert::ToLibrary(rule.type);
  const Vec& axis = rule.axis;
  const Vec& direction = rule.translationDirection;
  record.axis[0] = axis.x;
  record.axis[1] = axis.y;
  record.axis[2] = axis.z;
  record.direction[0] = direction.x;
  record.direction[1] = direction.y;
  record.direction[2] = direction.z;
  return record;
}

}  // namespace

void* DimSys3D::AddRule(void* owner, const DimSysRuleData& rule, double order) {
  const TESK_rule_record record = ToLibrary(rule);
  return m_manager->add_rule(owner, &record, order);
}

void* DimSys3D::AddCompositeRule(void* owner, const std::vector<DimSysRuleData>* rules,
                                 double order) {
  // A null or empty rule list still makes the call, with count 0 and no records. The records live
  // only until the call returns.
  std::vector<TESK_rule_record> records;
  if (rules != nullptr)
    for (const DimSysRuleData& rule : *rules) records.push_back(ToLibrary(rule));
  return m_manager->add_composite_rule(owner, static_cast<int>(records.size()),
                                       records.empty() ? nullptr : records.data(), order);
}

void DimSys3D::UpdateRuleOrder(RuleNode* rule, double order) {
  m_manager->update_rule_order(H<TESK_rule>(rule), order);
}

DimSysRuleStatus DimSys3D::GetRuleStatus(RuleNode* rule) {
  return DimSysConvert::RuleStatusFromLibrary(m_manager->get_rule_status(H<TESK_rule>(rule)));
}

DimSysDNodeStatus DimSys3D::GetRuleQSMStatus(RuleNode* rule) {
  return DimSysConvert::DNodeStatusFromLibrary(m_manager->get_rule_qsm_status(H<TESK_rule>(rule)));
}

void* DimSys3D::AddDNode(void* owner, PNode* p1, PNode* p2) {
  return m_manager->add_d(owner, H<TESK_p>(p1), H<TESK_p>(p2));
}

void DimSys3D::Fix(PNode* node) { m_manager->fix(H<TESK_p>(node)); }

void* DimSys3D::AddPNode(void* owner, GNode* g, Bond* bond) {
  // The bond is passed as a d handle, so a bond on a single geometry does not fit here.
  return m_manager->parameter_node(owner, G(g), H<TESK_d>(bond));
}

void* DimSys3D::AddVNode(void* owner, Bond* bond) {
  if (bond->GetDimSysNodeType() == DimSysNodeTypeDNode)
    return m_manager->add_v(owner, H<TESK_d>(bond));
  return m_manager->add_v(owner, H<TESK_r>(bond));
}

bool DimSys3D::AddVToE(double coefficient, LinearEquation* equation, VNode* variable) {
  // An answer of 1 is the one that counts as success.
  return m_manager->add_v_to_e(coefficient, H<TESK_e>(equation), H<TESK_v>(variable)) == 1;
}

bool DimSys3D::AddVToE(DimSysEquationCoefficient* coefficient, LinearEquation* equation,
                       VNode* variable) {
  // The object goes as the owner pointer the solver hands back when it asks the coefficient.
  return m_manager->add_v_to_e(static_cast<void*>(coefficient), H<TESK_e>(equation),
                               H<TESK_v>(variable)) == 1;
}

DimSysGNodeStatus DimSys3D::GetStatus(PNode* node) {
  return DimSysConvert::GNodeStatusFromLibrary(m_manager->status(H<TESK_p>(node)));
}

DimSysDNodeStatus DimSys3D::GetStatus(LinearEquation* node) {
  return DimSysConvert::DNodeStatusFromLibrary(m_manager->status(H<TESK_e>(node)));
}

DimSysGNodeStatus DimSys3D::GetStatus(VNode* node) {
  return DimSysConvert::GNodeStatusFromLibrary(m_manager->status(H<TESK_v>(node)));
}

double DimSys3D::GetValue(VNode* node) { return m_manager->value(H<TESK_v>(node)); }

// ---- Auto-constraining: waits for the solver callbacks ----

namespace {

// The bonds of a desired motion the caller is given: the non-rigid ones of the kinds asked.
void AppendMotionBonds(const std::vector<Bond*>& made, bool distance, bool angle,
                       std::vector<Bond*>* bonds) {
  if (bonds == nullptr) return;
  for (Bond* bond : made) {
    // A bond that cannot tell its rigidity or its type is left out; Bond's own versions of both
    // queries answer false. The type has no value until GetDType succeeds, so the test of the kind
    // must come after it. For a translation, a flexible angle bond may be made but is not listed.
    bool rigid = true;
    DimSysDType type;
    if (!bond->GetRigid(rigid) || rigid || !bond->GetDType(type)) continue;
    if ((distance && type == DimSysDTypeDistance) || (angle && type == DimSysDTypeAngle))
      bonds->push_back(bond);
  }
}

}  // namespace

// Common path of the four desired motions: the library is asked for the motion first, and only if
// it agrees are the resulting bonds fetched and filtered. The call must answer 0 for success;
// another answer ends here with false and nothing added to the caller's list.
template <typename Call>
bool DimSys3D::AddDesiredMotion(GNode* node, const char* trace, const char* label, Call call,
                                bool distance, bool angle, std::vector<Bond*>* bonds) {
  AutoConstrainContextGuard guard;
  if (!Assertions::Check(node != nullptr && node->DoesQSMNodeExist(),
                         "desired motion of a node outside the solver"))
    return false;
  {
    ScopedTimer timer(2, trace);
    if (call(G(node)) != 0) return false;
  }
  std::vector<Bond*> made;
  {
    // No list is passed to get_bonds: the new bonds arrive in made through the context this guard
    // sets, so the guard has to cover the call. The changes are reset after the fetch, inside the
    // same context.
    AutoConstrainContextGuard bondsGuard(this, &made, label);
    m_autoConstrain->get_bonds(this);
    m_autoConstrain->reset_changes();
  }
  AppendMotionBonds(made, distance, angle, bonds);
  return true;
}

bool DimSys3D::AddDesiredTranslation(GNode* node, double x, double y, double z,
                                     std::vector<Bond*>* bonds) {
  const double vector[3] = {x, y, z};
  // For a translation only distance bonds are reported; the rotation asks for angles, and the
  // general transform for both kinds.
  return AddDesiredMotion(
      node, "BRL::add_desired_translation", "add_desired_translation",
      [&](TESK_g g) { return m_autoConstrain->add_desired_translation(g, vector, 0); }, true,
      false, bonds);
}

bool DimSys3D::AddDesiredPlanarTranslate(GNode* node, double x, double y, double z,
                                         std::vector<Bond*>* bonds) {
  const double vector[3] = {x, y, z};
  return AddDesiredMotion(
      node, "BRL::add_desired_planar_translate", "add_desired_planar_translate",
      [&](TESK_g g) { return m_autoConstrain->add_desired_planar_translate(g, vector, 0); }, true,
      false, bonds);
}

bool DimSys3D::AddDesiredRotation(GNode* node, double px, double py, double pz, double ax,
                                  double ay, double az, std::vector<Bond*>* bonds) {
  const double point[3] = {px, py, pz};
  const double axis[3] = {ax, ay, az};
  return AddDesiredMotion(
      node, "BRL::add_desired_rotation", "add_desired_rotation",
      [&](TESK_g g) { return m_autoConstrain->add_desired_rotation(g, point, axis, 0); }, false,
      true, bonds);
}

bool DimSys3D::AddDesiredGeneralTransform(GNode* node, std::vector<Bond*>* bonds) {
  return AddDesiredMotion(
      node, "BRL::add_desired_general_transform", "add_desired_general_transform",
      [&](TESK_g g) { return m_autoConstrain->add_desired_general_transform(g, 0); }, true, true,
      bonds);
}

namespace {

bool IsOfGType(GeometryBase* geometry, DimSysGType type) {
  DimSysGType own;
  return geometry != nullptr && geometry->GetGType(own) && own == type;
}

// Which of a torus's two tangencies a tangent-at-edge relationship means: 1 or 2 for each end
// that is a torus, 0 where it is not decided.
void ChooseTorusTangency(GeometryBase* a, GeometryBase* b, int32_t choice[2]) {
  choice[0] = choice[1] = 0;
  const bool torusA = IsOfGType(a, DimSysGTypeTorus);
  const bool torusB = IsOfGType(b, DimSysGTypeTorus);
  if (!torusA && !torusB) return;
  // With two tori the first is taken as the torus and the second as the other; with one, the pair
  // is sorted so that what follows can be written once. torusEnd keeps the argument position, so a
  // torus given second gets its choice in choice[1] while choice[0] stays 0.
  GeometryBase* torus = torusA ? a : b;
  GeometryBase* other = torusA ? b : a;
  Vec centre;
  Dir axis;
  double first = 0.0;
  double second = 0.0;
  torus->GetTorusData(centre, axis, first, second, false);
  const int torusEnd = torusA ? 0 : 1;
  // Two tori get the same choice at both ends. Coincident axis lines are tested first and give 1;
  // otherwise the choice is 2 if the two circles, each about its own axis with its first size as
  // radius, meet. If neither holds, both ends stay 0.
  if (torusA && torusB) {
    Vec otherCentre;
    Dir otherAxis;
    double otherFirst = 0.0;
    double otherSecond = 0.0;
    other->GetTorusData(otherCentre, otherAxis, otherFirst, otherSecond, false);
    int32_t both = 0;
    if (AreLinesCoincident(centre, axis, otherCentre, otherAxis))
      both = 1;
    else if (DoCirclesMeet(centre, axis, first, otherCentre, otherAxis, otherFirst))
      both = 2;
    choice[0] = choice[1] = both;
    return;
  }
  Vec location;
  Dir otherAxis;
  other->GetLocation(location, true);
  if (IsOfGType(other, DimSysGTypeCylinder)) {
    other->GetAxis(otherAxis, true);
    const bool meetsAxis = DoLinesIntersect(location, otherAxis, centre, axis);
    const bool missesCircle = !DoesLineMeetCircle(location, otherAxis, centre, axis, first);
    // The number is the cosine of 45 degrees, and the absolute value makes the sense of either
    // axis irrelevant. Axes 30 degrees apart give 0.87 and count as near; axes 60 degrees apart
    // give 0.5 and do not.
    const bool near = std::fabs(Vec::Dot(otherAxis, axis)) >= 0.7071067811865476;
    // The condition is the whole or-expression: 1 if the axes intersect, or if the cylinder axis
    // misses the torus circle and runs near the torus axis; 2 otherwise. A cylinder is thus
    // decided every time, unlike a sphere, which stays 0 when its location lies on neither the
    // axis nor the circle.
    choice[torusEnd] = meetsAxis || (missesCircle && near) ? 1 : 2;
  } else if (IsOfGType(other, DimSysGTypeSphere)) {
    if (IsPointOnLine(location, centre, axis))
      choice[torusEnd] = 1;
    else if (IsPointOnCircle(location, centre, axis, first))
      choice[torusEnd] = 2;
  }
}

TESK_relationship_end RelationshipEnd(GeometryBase* geometry) {
  TESK_relationship_end end;
  end.g = G(geometry);
  // Converted to Node* first so that the address is the one FindLiveNode compares; the address of
  // another base could differ.
  end.owner = static_cast<Node*>(geometry);
  // Other geometry is reported, yet its end is still returned with handle and owner, and without
  // an entity filled in.
  if (auto* model = dynamic_cast<Geometry*>(geometry)) {
    end.entity.type = model->GetEntityTag();
    end.entity.pointer = model->GetInstance();
  } else {
    Assertions::Check(false, "relationship end that is no model geometry");
  }
  return end;
}

std::vector<TESK_entity_pointer> EntityPointers(const std::vector<DimSysEntityPointerPair>* list) {
  std::vector<TESK_entity_pointer> out;
  if (list == nullptr) return out;
  out.reserve(list->size());
  for (const DimSysEntityPointerPair& pair : *list) out.push_back({pair.type, pair.pointer});
  return out;
}

// The library takes a pointer and a count, and gets null for an empty list. The pointer leads into
// the given vector, which has to stay alive and unchanged until the call is over.
const TESK_entity_pointer* OrNull(const std::vector<TESK_entity_pointer>& list) {
  return list.empty() ? nullptr : list.data();
}

}  // namespace

bool DimSys3D::AddRelationship(const BRLRelationship& relationship, std::vector<Bond*>* bonds) {
  AutoConstrainContextGuard guard(this);
  TESK_relationship_record record;
  record.kind = DimSysConvert::ToLibrary(relationship.GetType());
  const std::vector<GeometryBase*>& geometries = relationship.GetGeometries();
  // The record is filled with at most three ends; a relationship with five geometries is sent with
  // its first three.
  record.n_ends = static_cast<int32_t>(std::min<size_t>(geometries.size(), 3));
  for (int i = 0; i < record.n_ends; ++i) record.end[i] = RelationshipEnd(geometries[i]);
  record.owner = relationship.GetOwner();
  // Only a tangency at an edge between two model geometries gets the torus choice; the casts keep
  // out the kinds that RelationshipEnd reports.
  if (relationship.GetType() == BRLRelationshipTypeTangentAtEdge && geometries.size() == 2 &&
      dynamic_cast<Geometry*>(geometries[0]) != nullptr &&
      dynamic_cast<Geometry*>(geometries[1]) != nullptr) {
    int32_t choice[2];
    ChooseTorusTangency(geometries[0], geometries[1], choice);
    record.end[0].torus_choice = choice[0];
    record.end[1].torus_choice = choice[1];
  }
  int result = 0;
  {
    ScopedTimer timer(2, "BRL::add_bonds(r:1 b:0)");
    result = m_autoConstrain->add_bonds(&record, 1, nullptr, 0);
  }
  // The caller's list is cleared only past this point, so a refused relationship leaves it
  // untouched.
  if (result != 0) return false;
  std::vector<Bond*> made;
  if (bonds != nullptr) bonds->clear();
  {
    // The bonds go straight into the caller's list, unfiltered, unlike those of the desired
    // motions. The local list stands in when the caller gives none, so the context still has
    // somewhere to put them.
    AutoConstrainContextGuard bondsGuard(this, bonds != nullptr ? bonds : &made,
                                         relationship.GetText().c_str());
    m_autoConstrain->get_bonds(this);
    m_autoConstrain->reset_changes();
  }
  return true;
}

bool DimSys3D::FindRelationships(const std::vector<DimSysEntityPointerPair>* from,
                                 const std::vector<DimSysEntityPointerPair>* to,
                                 const std::vector<DimSysEntityPointerPair>* third,
                                 const BRLFindRelationsOptions& options, int stamp,
                                 std::vector<BRLFoundRelationship>* found) {
  if (found != nullptr) found->clear();
  // The search is given no result list: what it finds arrives in found through this context, so
  // the guard is set before the search and outlives it.
  AutoConstrainContextGuard guard(this, found);
  // These vectors are named locals because the option record and the call hold pointers into them;
  // temporaries would be gone before the search runs.
  const std::vector<TESK_entity_pointer> first = EntityPointers(from);
  const std::vector<TESK_entity_pointer> second = EntityPointers(to);
  const std::vector<TESK_entity_pointer> rest = EntityPointers(third);
  const std::vector<TESK_entity_pointer> planes = EntityPointers(&options.symmetryPlanes);
  const std::vector<TESK_entity_pointer> references = EntityPointers(&options.coplaxisReferences);
  TESK_find_options library;
  library.second_pass = options.passFlag ? 1 : 0;
  library.similar_match_axes = options.similarMatchAxes ? 1 : 0;
  library.symmetry_match_exact = options.symmetryMatchExact ? 1 : 0;
  library.symmetry_planes = OrNull(planes);
  library.n_symmetry_planes = static_cast<int32_t>(planes.size());
  library.coplaxis_references = OrNull(references);
  library.n_coplaxis_references = static_cast<int32_t>(references.size());
  // The text needs at most 53 characters with its terminator, for two 11-character numbers, so it
  // fits uncut.
  char text[64];
  std::snprintf(text, sizeof text, "BRL::find_relationships(f:%d t:%d)",
                static_cast<int>(first.size()), static_cast<int>(second.size()));
  int result = 0;
  {
    ScopedTimer timer(2, text);
    int unused1 = 0;
    int unused2 = 0;
    int unused3 = 0;
    result = m_autoConstrain->find_relationships(
        LooseTolerance, TightTolerance, &library, OrNull(first), static_cast<int>(first.size()),
        OrNull(second), static_cast<int>(second.size()), OrNull(rest),
        static_cast<int>(rest.size()), &unused1, &unused2, &unused3);
  }
  if (found != nullptr)
    for (BRLFoundRelationship& relationship : *found) relationship.stamp = stamp;
  return result == 0;
}

bool DimSys3D::SetFindRelationshipsOption(ZEM::FindRelationType relation,
                                          ZEM::FindGeometryType first,
                                          ZEM::FindGeometryType second, bool flag) {
  // The enum values go over as plain numbers, without DimSysConvert, so the ZEM enums and the
  // library's codes must keep the same numbering.
  return m_autoConstrain->set_fr_option(static_cast<int>(relation), static_cast<int>(first),
                                        static_cast<int>(second), flag ? 1 : 0) == 1;
}

}  // namespace ZEMUNIT015
