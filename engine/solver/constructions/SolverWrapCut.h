// The solver's form of a wrap cut: the copies of model geometry in its flattened space.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class GeometryBase;
class Interaction;
class Node;
class Plate;
class PlateStarLink;
class Set;
class SinglePlateStar;
class Solver;
class WrapCut;

class SolverWrapCut final {
 public:
  // Null, with the reason in the result, when the flattened space cannot be built.
  static SolverWrapCut* CreateSolverWrapCut(WrapCut* wrapCut,
                                            const std::vector<int>& operationConnectors,
                                            Solver* solver, Interaction* session,
                                            ZEM::ResultType& result);

  SolverWrapCut(Interaction* session, WrapCut* wrapCut, const std::vector<int>& operationConnectors,
                Solver* solver)
      : m_session(session),
        m_solver(solver),
        m_wrapCut(wrapCut),
        m_operationConnectors(operationConnectors.begin(), operationConnectors.end()) {}
  SolverWrapCut(const SolverWrapCut&) = delete;
  SolverWrapCut& operator=(const SolverWrapCut&) = delete;
  // Deletes the links and stars; the nodes, bonds and equations belong to the dimension system.
  ~SolverWrapCut();

  // Does nothing.
  virtual bool Update() { return true; }

  // The copy of the entity's geometry in the flattened space, made when missing.
  GeometryBase* GetOrMakeGeometryForLXEntityInFlattenedSpace(int32_t entity,
                                                             GeometryBase* geometry);
  // False, outputs untouched, when the connector has no axis in the behaviour set; the
  // flattened axis is written only when one is recorded.
  bool GetBehaviourSetAxisAndCopyForConnector(int connector, GeometryBase*& behaviourSetAxis,
                                              GeometryBase*& flattenedAxis) const;
  // False, outputs untouched, when the face has no copy in the behaviour set; else true when
  // both the copy and the face's own node exist.
  bool GetThicknessFaceAndCopyGeometries(int face, GeometryBase*& thicknessFaceGeometry,
                                         GeometryBase*& copy) const;
  // Null for the base plate and for plates outside the tree.
  SinglePlateStar* GetSinglePlateStar(int plate) const;
  // The link whose child is the plate; null when none.
  PlateStarLink* GetPlateStarLink(int plate) const;

  Interaction* GetSession() const { return m_session; }
  Solver* GetSolver() const { return m_solver; }
  WrapCut* GetWrapCut() const { return m_wrapCut; }
  const std::set<int>& GetOperationConnectors() const { return m_operationConnectors; }
  int GetBasePlate() const { return m_basePlate; }

  void TestGetBasePlateAndSupportingConnectorForBehaviour(Plate*& plate, int& connector) const;
  Set* TestGetBehaviourSet() const { return m_behaviourSet; }
  GeometryBase* TestGetBehaviourAxisPlaneCopyGeom() const { return m_behaviourAxisPlaneCopy; }

 private:
  void Build(ZEM::ResultType& result);
  void MakeBehaviourAxisPlane();
  void MakeCutFaceFlattenedGeometries();
  void MakeThicknessFaceCopies();
  int GetPlateOfEntity(int entity);
  static void SetBehaviourInfoString(Node* node, const char* prefix);
  bool GetThicknessFaceCopy(int face, GeometryBase*& copy) const;
  // The connector of the first tree entry: the base plate's supporting connector.
  int GetSupportingConnector() const;

  Interaction* m_session = nullptr;
  Solver* m_solver = nullptr;
  WrapCut* m_wrapCut = nullptr;
  std::set<int> m_operationConnectors;
  int m_basePlate = 0;
  std::vector<std::vector<int32_t>> m_tree;
  std::map<int, SinglePlateStar*> m_singlePlateStars;
  std::map<int, PlateStarLink*> m_plateStarLinks;
  // Links and stars that failed or were replaced: their nodes may still list them as users.
  std::vector<PlateStarLink*> m_retiredLinks;
  std::vector<SinglePlateStar*> m_retiredStars;
  std::map<int, GeometryBase*> m_flattenedGeometries;
  std::vector<GeometryBase*> m_behaviourGeometries;
  Set* m_behaviourSet = nullptr;
  std::map<int, GeometryBase*> m_thicknessFaceCopies;
  std::map<int, GeometryBase*> m_behaviourSetAxes;
  std::map<int, GeometryBase*> m_flattenedConnectorAxes;
  GeometryBase* m_behaviourAxisPlaneCopy = nullptr;
};

}  // namespace ZEMUNIT015
