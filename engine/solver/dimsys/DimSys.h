// The dimension system: the engine's own interface to a three-dimensional constraint solver.
// Every node of the constraint model is created against one, adds itself to the solver through
// it and reads the solution back through it; it owns every node created against it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Bond;
class DimSysEquationCoefficient;
class DimSysUserExtension;
class GNode;
class LinearEquation;
class Node;
class PNode;
class RuleNode;
class VNode;

// Shared state such as the node register and the flags sits in this class, while the solver
// operations are pure virtuals that take the engine's own node types, so library handles cross the
// interface as plain void pointers.
class DimSys {
 public:
  DimSys() = default;
  // The destructor deletes the registered nodes and the operation records, so a copy would delete
  // the same objects a second time.
  DimSys(const DimSys&) = delete;
  DimSys& operator=(const DimSys&) = delete;
  // Deletes every node, in creation order, then every operation record.
  virtual ~DimSys();

  // The one implementation over the solver library; the stream is the solver journal or null.
  static DimSys* CreateDimSys3D(int behaviourVersion, FILE* journal);

  // In the three-dimensional system ConfigureModel raises this around the library call and lowers
  // it afterwards, so code called back in between can ask GetConfigureActive.
  void TestSetConfigureActive(bool active) { m_configureActive = active; }
  bool GetConfigureActive() const { return m_configureActive; }
  void DebugSetSuppressDebugOutput(bool suppress) { m_suppressDebugOutput = suppress; }
  bool GetSuppressDebugOutput() const { return m_suppressDebugOutput; }
  const std::vector<DimSysOp*>& TestGetDimSysOps() const { return m_ops; }
  DimSysUserExtension* GetUserExtension() const { return m_userExtension; }
  GNode* GetCurrentAddSupportsGNode() const { return m_currentAddSupportsGNode; }
  void SetCurrentAddSupportsGNode(GNode* node) { m_currentAddSupportsGNode = node; }
  bool IsDestroying() const { return m_destroying; }

  // Appends the node and answers the list's new length, the node's creation id.
  int RegisterNode(Node* node);
  // The node whose address the solver handed back, when it is one of this system's live nodes;
  // null for any other address, which is never dereferenced.
  Node* FindLiveNode(const void* owner) const;
  // Nodes alive in the whole process, for tests of ownership.
  static int64_t TestGetLiveNodeCount();

  // The pointer is borrowed: the destructor does not delete it, so the caller keeps the extension
  // alive while it is set.
  virtual void SetUserExtension(DimSysUserExtension* extension) { m_userExtension = extension; }
  // The node-adding functions take an owner pointer, which the library hands back when it lists
  // nodes, and answer the library's handle for the new node. FindLiveNode compares that owner with
  // registered Node addresses, so a derived object must be converted to Node* before it becomes a
  // void pointer; otherwise a different base address could go unrecognised.
  virtual void* AddRelativeTransform(void* owner) = 0;
  virtual void* AddPattern(void* owner, GNode* base, DimSysPatternType type) = 0;
  virtual void* AddEqualDistanceNode(void* owner) = 0;
  virtual double GetPatternValue(GNode* node) = 0;
  virtual double GetEqualDistanceValue(GNode* node) = 0;
  virtual void* AddRule(void* owner, const DimSysRuleData& rule, double order) = 0;
  virtual void* AddCompositeRule(void* owner, const std::vector<DimSysRuleData>* rules,
                                 double order) = 0;
  virtual void UpdateRuleOrder(RuleNode* rule, double order) = 0;
  virtual DimSysRuleStatus GetRuleStatus(RuleNode* rule) = 0;
  virtual DimSysDNodeStatus GetRuleQSMStatus(RuleNode* rule) = 0;
  virtual void* AddGNode(void* owner) = 0;
  virtual void* AddDNode(void* owner, PNode* p1, PNode* p2) = 0;
  virtual void* AddDNode(void* owner, GNode* g1, GNode* g2, GNode* g3, GNode* g4) = 0;
  virtual void* AddDNode(void* owner, GNode* g1, GNode* g2, GNode* g3) = 0;
  virtual void* AddDNode(void* owner, GNode* g1, GNode* g2) = 0;
  virtual void* AddRNode(void* owner, GNode* g) = 0;
  virtual void Fix(PNode* node) = 0;
  virtual void Fix(GNode* node) = 0;
  virtual bool MoveToSet(GNode* node, GNode* set) = 0;
  virtual void* AddPNode(void* owner, GNode* g, Bond* bond) = 0;
  // Chooses the library call from the node's kind, so the kind must match the handle the node
  // holds.
  virtual void Erase(Node* node) = 0;
  virtual void* AddVNode(void* owner) = 0;
  virtual void* AddVNode(void* owner, Bond* bond) = 0;
  virtual void* AddENode(void* owner, double constant) = 0;
  virtual void* AddENode(void* owner) = 0;
  virtual bool AddVToE(double coefficient, LinearEquation* equation, VNode* variable) = 0;
  // Unlike the form above with its fixed number, this one takes an object the solver comes back to
  // for the value, which therefore has to stay alive as long as the equation uses it.
  virtual bool AddVToE(DimSysEquationCoefficient* coefficient, LinearEquation* equation,
                       VNode* variable) = 0;
  virtual void* AddSplineSurfaceGNode(void* owner, const DimSysBsSurfaceData& surface,
                                      DimSysBsStatus& status) = 0;
  virtual void* AddSplineGNode(void* owner, const DimSysBcurveData& curve,
                               DimSysBsStatus& status) = 0;
  virtual DimSysAutodefineResult Autodefine() = 0;
  virtual DimSysConfigureResult ConfigureModel() = 0;
  virtual DimSysFreedomExcitationStatus GetFreedomExcitationStatus(Node* node) = 0;
  virtual void ResetConfigure() = 0;
  virtual bool GetBehaviourVersion(DimSysVersionInfo& version) = 0;
  virtual int GetAllBehaviourVersions(std::vector<DimSysVersionInfo>* versions) = 0;
  virtual int EnquireConfigureFailures(std::vector<DimSysConfigureFailure>* failures) = 0;
  virtual void SetLabel(Node* node, const char* label) = 0;
  virtual DimSysGNodeStatus GetStatus(PNode* node) = 0;
  virtual DimSysDNodeStatus GetStatus(LinearEquation* node) = 0;
  virtual DimSysGNodeStatus GetStatus(VNode* node) = 0;
  virtual DimSysDNodeStatus GetStatus(Bond* node) = 0;
  virtual DimSysGNodeStatus GetStatus(GNode* node) = 0;
  // The matrix is read as well as written: its entries go to the library row by row and come back
  // the same way.
  virtual int GetTransform(GNode* node, double matrix[4][4], double& value1, double& value2) = 0;
  virtual DimSysBsStatus EnquireSpline(GNode* node, DimSysBcurveData& curve) = 0;
  virtual double GetValue(VNode* node) = 0;
  virtual bool GetVersion(DimSysVersionInfo& version) = 0;
  virtual void UndoEvaluation(DimSysUndoMode mode) = 0;
  // With a null drag the system is evaluated as it stands, the flag is passed on and the answer is
  // true. With a drag the flag is not used and the answer tells whether the library accepted the
  // movement.
  virtual bool ReEvaluate(const DimSysTransformData* drag, bool flag) = 0;
  virtual bool UsesTotalDragTransform() = 0;
  // The listing functions answer the library's count even when the vector is null. A given vector
  // is cleared first and receives only owners that are live nodes, so it can be shorter than the
  // answer: loop over the vector, not over the count.
  virtual int ListGNodes(std::vector<Node*>* nodes) = 0;
  virtual int ListDNodes(std::vector<Node*>* nodes) = 0;
  virtual int ListRNodes(std::vector<Node*>* nodes) = 0;
  virtual int ListVNodes(std::vector<Node*>* nodes) = 0;
  virtual int ListENodes(std::vector<Node*>* nodes) = 0;
  virtual int ListPNodes(std::vector<Node*>* nodes) = 0;
  virtual int ListPassiveGNodes(std::vector<Node*>* nodes) = 0;
  virtual int ListRuleNodes(std::vector<Node*>* nodes) = 0;
  virtual int GetRNodesOfGNode(GNode* node, std::vector<Node*>* nodes) = 0;
  virtual int GetDNodesOfGNode(GNode* node, std::vector<Node*>* nodes) = 0;
  virtual int GetGNodesOfGNode(GNode* node, std::vector<Node*>* nodes) = 0;
  virtual int GetSetOfGNode(GNode* node, Node** set) = 0;
  virtual int GetGNodeOfRNode(Bond* bond, Node** geometry) = 0;
  virtual int GetGNodesOfDNode(Bond* bond, std::vector<Node*>* nodes) = 0;
  virtual void GetHelpPoint(Bond* bond, GNode* geometry, double& x, double& y, double& z) = 0;
  virtual double GetHelpParameter(Bond* bond, GNode* geometry) = 0;
  virtual DimSysSatisfiedStatus Satisfied(Node* node, double tolerance1, double tolerance2) = 0;
  virtual DimSysSolveType NextReEvaluateType(const std::vector<GNode*>* dragged,
                                             DimSysEvaluateMode mode) = 0;
  virtual void Reset() = 0;
  virtual DimSysOverdefinedRegionsReturn OverdefinedRegions(int& count) = 0;
  // The region kind is filled in even when only the count is asked for with a null list.
  virtual int GetOverdefinedRegion(int index, DimSysOverdefinedRegionType* type,
                                   std::vector<DimSysPieceData>* pieces) = 0;
  virtual int GetPieces(void* owner, std::vector<DimSysPieceData>* pieces) = 0;
  // The desired motions append to the given list without clearing it, whereas AddRelationship
  // clears the list once the library has accepted the relationship.
  virtual bool AddDesiredTranslation(GNode* node, double x, double y, double z,
                                     std::vector<Bond*>* bonds) = 0;
  virtual bool AddDesiredPlanarTranslate(GNode* node, double x, double y, double z,
                                         std::vector<Bond*>* bonds) = 0;
  virtual bool AddDesiredRotation(GNode* node, double px, double py, double pz, double ax,
                                  double ay, double az, std::vector<Bond*>* bonds) = 0;
  virtual bool AddDesiredGeneralTransform(GNode* node, std::vector<Bond*>* bonds) = 0;
  virtual bool AddRelationship(const BRLRelationship& relationship, std::vector<Bond*>* bonds) = 0;
  // The found list is emptied on entry, and whatever the search puts in it carries the given
  // stamp, also when the answer is false.
  virtual bool FindRelationships(const std::vector<DimSysEntityPointerPair>* from,
                                 const std::vector<DimSysEntityPointerPair>* to,
                                 const std::vector<DimSysEntityPointerPair>* third,
                                 const BRLFindRelationsOptions& options, int stamp,
                                 std::vector<BRLFoundRelationship>* found) = 0;
  virtual bool SetFindRelationshipsOption(ZEM::FindRelationType relation,
                                          ZEM::FindGeometryType first, ZEM::FindGeometryType second,
                                          bool flag) = 0;
  virtual bool SuppressesSteppedUpdate() = 0;
  virtual void StopJournalling() = 0;
  virtual std::string GetDimSysName(bool shortForm) const = 0;

 private:
  DimSysUserExtension* m_userExtension = nullptr;
  bool m_suppressDebugOutput = false;
  GNode* m_currentAddSupportsGNode = nullptr;
  bool m_destroying = false;
  // Owning list in creation order; its length at registration is the creation id, so the first
  // node gets 1.
  std::vector<Node*> m_nodes;
  // The same nodes keyed by address, which makes the FindLiveNode test a lookup instead of a walk
  // through the list.
  std::unordered_set<const Node*> m_liveNodes;
  bool m_configureActive = false;
  std::vector<DimSysOp*> m_ops;
};

}  // namespace ZEMUNIT015
