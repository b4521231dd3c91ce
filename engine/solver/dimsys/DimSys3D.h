// The one dimension system, over the solver library: its dimension-system manager (nodes,
// solving, statuses, configure, journal) and its auto-constrain manager.
#pragma once

#include <tesk/tesk.h>

#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

// Binds the DimSys interface to the solver library through two of its managers, one for the
// dimension system and one for auto-constraining, plus a journal record. Nodes go in through the
// Add calls with an owner pointer, and the library later names them by that pointer, both in the
// lists it returns and in the callbacks of DimSys3DCallbacks.cpp. After that, callers evaluate and
// read statuses, values and regions by node. The desired-motion and relationship searches run on
// the auto-constrain manager, whose results arrive through callbacks while the call is still
// running.
class DimSys3D : public DimSys {
 public:
  DimSys3D(int behaviourVersion, FILE* journal);
  // The callbacks keep the address of a registered system and call FindLiveNode on it, so the
  // system has to be taken off their list before its nodes go away.
  ~DimSys3D() override;

  // The owner given to the Add calls is what the callbacks get back from the library. They follow
  // it only when FindLiveNode of a registered system knows that address, so an owner in another
  // form leads to default answers such as a zero radius or a null handle.
  void* AddRelativeTransform(void* owner) override;
  void* AddPattern(void* owner, GNode* base, DimSysPatternType type) override;
  void* AddEqualDistanceNode(void* owner) override;
  double GetPatternValue(GNode* node) override;
  double GetEqualDistanceValue(GNode* node) override;
  void* AddRule(void* owner, const DimSysRuleData& rule, double order) override;
  void* AddCompositeRule(void* owner, const std::vector<DimSysRuleData>* rules,
                         double order) override;
  void UpdateRuleOrder(RuleNode* rule, double order) override;
  DimSysRuleStatus GetRuleStatus(RuleNode* rule) override;
  DimSysDNodeStatus GetRuleQSMStatus(RuleNode* rule) override;
  void* AddGNode(void* owner) override;
  // The overloads differ only in the ends they join: two P nodes here, and two, three or four G
  // nodes below.
  void* AddDNode(void* owner, PNode* p1, PNode* p2) override;
  void* AddDNode(void* owner, GNode* g1, GNode* g2, GNode* g3, GNode* g4) override;
  void* AddDNode(void* owner, GNode* g1, GNode* g2, GNode* g3) override;
  void* AddDNode(void* owner, GNode* g1, GNode* g2) override;
  void* AddRNode(void* owner, GNode* g) override;
  void Fix(PNode* node) override;
  void Fix(GNode* node) override;
  bool MoveToSet(GNode* node, GNode* set) override;
  void* AddPNode(void* owner, GNode* g, Bond* bond) override;
  void Erase(Node* node) override;
  void* AddVNode(void* owner) override;
  void* AddVNode(void* owner, Bond* bond) override;
  void* AddENode(void* owner, double constant) override;
  void* AddENode(void* owner) override;
  // The coefficient is a plain number in this overload, while the next one takes an object that
  // can be asked for its value later.
  bool AddVToE(double coefficient, LinearEquation* equation, VNode* variable) override;
  bool AddVToE(DimSysEquationCoefficient* coefficient, LinearEquation* equation,
               VNode* variable) override;
  void* AddSplineSurfaceGNode(void* owner, const DimSysBsSurfaceData& surface,
                              DimSysBsStatus& status) override;
  void* AddSplineGNode(void* owner, const DimSysBcurveData& curve, DimSysBsStatus& status) override;
  DimSysAutodefineResult Autodefine() override;
  DimSysConfigureResult ConfigureModel() override;
  DimSysFreedomExcitationStatus GetFreedomExcitationStatus(Node* node) override;
  void ResetConfigure() override;
  bool GetBehaviourVersion(DimSysVersionInfo& version) override;
  int GetAllBehaviourVersions(std::vector<DimSysVersionInfo>* versions) override;
  int EnquireConfigureFailures(std::vector<DimSysConfigureFailure>* failures) override;
  void SetLabel(Node* node, const char* label) override;
  DimSysGNodeStatus GetStatus(PNode* node) override;
  DimSysDNodeStatus GetStatus(LinearEquation* node) override;
  DimSysGNodeStatus GetStatus(VNode* node) override;
  DimSysDNodeStatus GetStatus(Bond* node) override;
  DimSysGNodeStatus GetStatus(GNode* node) override;
  int GetTransform(GNode* node, double matrix[4][4], double& value1, double& value2) override;
  DimSysBsStatus EnquireSpline(GNode* node, DimSysBcurveData& curve) override;
  double GetValue(VNode* node) override;
  bool GetVersion(DimSysVersionInfo& version) override;
  void UndoEvaluation(DimSysUndoMode mode) override;
  bool ReEvaluate(const DimSysTransformData* drag, bool flag) override;
  bool UsesTotalDragTransform() override { return true; }
  int ListGNodes(std::vector<Node*>* nodes) override;
  int ListDNodes(std::vector<Node*>* nodes) override;
  int ListRNodes(std::vector<Node*>* nodes) override;
  int ListVNodes(std::vector<Node*>* nodes) override;
  int ListENodes(std::vector<Node*>* nodes) override;
  int ListPNodes(std::vector<Node*>* nodes) override;
  int ListPassiveGNodes(std::vector<Node*>* nodes) override;
  int ListRuleNodes(std::vector<Node*>* nodes) override;
  int GetRNodesOfGNode(GNode* node, std::vector<Node*>* nodes) override;
  int GetDNodesOfGNode(GNode* node, std::vector<Node*>* nodes) override;
  int GetGNodesOfGNode(GNode* node, std::vector<Node*>* nodes) override;
  int GetSetOfGNode(GNode* node, Node** set) override;
  int GetGNodeOfRNode(Bond* bond, Node** geometry) override;
  int GetGNodesOfDNode(Bond* bond, std::vector<Node*>* nodes) override;
  void GetHelpPoint(Bond* bond, GNode* geometry, double& x, double& y, double& z) override;
  double GetHelpParameter(Bond* bond, GNode* geometry) override;
  DimSysSatisfiedStatus Satisfied(Node* node, double tolerance1, double tolerance2) override;
  DimSysSolveType NextReEvaluateType(const std::vector<GNode*>* dragged,
                                     DimSysEvaluateMode mode) override;
  void Reset() override;
  DimSysOverdefinedRegionsReturn OverdefinedRegions(int& count) override;
  // The index picks one of the regions counted by OverdefinedRegions, so that call comes first.
  int GetOverdefinedRegion(int index, DimSysOverdefinedRegionType* type,
                           std::vector<DimSysPieceData>* pieces) override;
  int GetPieces(void* owner, std::vector<DimSysPieceData>* pieces) override;
  // Bonds that the library asks for while an auto-constrain call runs are built by the MakeBond
  // callback, which appends them to the list in the running AutoConstrainContext. The list given
  // here is narrower, because rigid bonds and other kinds are filtered out by AddDesiredMotion.
  bool AddDesiredTranslation(GNode* node, double x, double y, double z,
                             std::vector<Bond*>* bonds) override;
  bool AddDesiredPlanarTranslate(GNode* node, double x, double y, double z,
                                 std::vector<Bond*>* bonds) override;
  bool AddDesiredRotation(GNode* node, double px, double py, double pz, double ax, double ay,
                          double az, std::vector<Bond*>* bonds) override;
  bool AddDesiredGeneralTransform(GNode* node, std::vector<Bond*>* bonds) override;
  bool AddRelationship(const BRLRelationship& relationship, std::vector<Bond*>* bonds) override;
  // Matches come one at a time through the RelationshipFound callback, which appends to the list
  // held by the running context and drops them when there is none.
  bool FindRelationships(const std::vector<DimSysEntityPointerPair>* from,
                         const std::vector<DimSysEntityPointerPair>* to,
                         const std::vector<DimSysEntityPointerPair>* third,
                         const BRLFindRelationsOptions& options, int stamp,
                         std::vector<BRLFoundRelationship>* found) override;
  bool SetFindRelationshipsOption(ZEM::FindRelationType relation, ZEM::FindGeometryType first,
                                  ZEM::FindGeometryType second, bool flag) override;
  bool SuppressesSteppedUpdate() override { return true; }
  void StopJournalling() override;
  // Both names are fixed: true gives "TK" and false gives "TESK".
  std::string GetDimSysName(bool shortForm) const override { return shortForm ? "TK" : "TESK"; }

  // For tests: the library's managers, to read its model through its test interface.
  const TESK150101::TESK_KSV_dimension_system_manager* TestGetManager() const { return m_manager; }
  // This hands out the member pointer itself, so a test must not keep it beyond the life of the
  // system.
  const TESK150101::TESK_BRL_system_manager* TestGetAutoConstrainManager() const {
    return m_autoConstrain;
  }
  // Journalling is judged by the stream in the journal record alone, not by a separate flag that
  // would have to be kept in step with it.
  bool TestIsJournalling() const { return m_journal.stream != nullptr; }

 private:
  // DimSys3DCallbacks::Register takes both managers by reference, so neither pointer may be null
  // when the tables are put in.
  void RegisterFrustumFunctions();
  // One desired motion: the library's call, then the bonds it wants, of which the non-rigid
  // distances and angles asked for reach the caller's list.
  template <typename Call>
  bool AddDesiredMotion(GNode* node, const char* trace, const char* label, Call call,
                        bool distance, bool angle, std::vector<Bond*>* bonds);
  // Keeps the owner pointers the library hands back that are this system's live nodes.
  int AppendOwners(int count, void* const* owners, std::vector<Node*>* nodes) const;

  // Both managers start as null, so a constructor that stops early leaves pointers that can be
  // tested.
  TESK150101::TESK_KSV_dimension_system_manager* m_manager = nullptr;
  TESK150101::TESK_BRL_system_manager* m_autoConstrain = nullptr;
  TESK150101::TESK_file m_journal;
};

}  // namespace ZEMUNIT015
