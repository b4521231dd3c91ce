// Changes the spacing of a face pattern through the solver: the X or Y spacing of a rectangular
// pattern or the angular spacing of an open circular one. The pattern's star carries the spacing
// dimensions; every step stores a new spacing and solves. No relations go into the solver.
#pragma once

#include <set>
#include <vector>

#include "model/objects/ObjectOrderings.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class CircularPattern;
class Pattern;
class PatternSpacing;
class RectangularPattern;

class SolverEditPatternSpacing : public SolverEvaluate {
 public:
  // Which pattern class and which spacings an edit drives.
  enum SpacingKind : int {
    SpacingKindRectangularX = 0,
    SpacingKindRectangularY = 1,
    SpacingKindRectangularXY = 2,
    SpacingKindCircularOpen = 3,
    SpacingKindCircularClosed = 4,
  };

  // With a value, kinds X and open circular store it as value [0] and kind Y as value [1];
  // without one, the values are the pattern's.
  SolverEditPatternSpacing(Interaction* session, Pattern* pattern, int kind, const double* value);

  static SolverEditPatternSpacing* CreateSolverEditRectangularPatternXSpacing(
      Interaction* session, RectangularPattern* pattern, const double* value);
  static SolverEditPatternSpacing* CreateSolverEditRectangularPatternYSpacing(
      Interaction* session, RectangularPattern* pattern, const double* value);
  static SolverEditPatternSpacing* CreateSolverEditCircularPatternSpacing(Interaction* session,
                                                                          CircularPattern* pattern,
                                                                          const double* value);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& others) override;
  void GetRDPsWithOperationRigidity(std::set<RefDefPair, RefDefPairLessThan>& pairs) override;
  void SetupForSolve(Solver* solver) override;
  bool SolveSystem(Solver* solver) override;
  // 5 for the kinds that drive two spacings or none.
  ZEM::ResultType SetNewValue(double value) override;
  ZEM::ResultType GetNewValue(double& value) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override;
  bool Reset() override;
  void SetNodesForBetweenStatusCheck(Solver* solver) override;
  // The pattern's filtered faces, asked once per configure.
  void GetNonBlendFaces(std::vector<int32_t>& faces) override;
  ZEM::OperationType GetType() const override;

  // Sets the structure behaviour of the pattern (and of its single parent pattern) that lets
  // the spacing change.
  static void SetPatternBehaviour(Pattern* pattern, ZEM::StructureObjectBehaviourType behaviour);

  // The pattern edited; not owned.
  Pattern* GetPattern() const { return m_pattern; }
  int GetSpacingKind() const { return m_spacingKind; }
  double TestGetNewValue(int i) const { return i == 0 || i == 1 ? m_newValues[i] : 0.0; }
  PatternSpacing* TestGetSpacingDim(int i) const {
    return i == 0 || i == 1 ? m_spacingDims[i] : nullptr;
  }

 protected:
  void InitialiseValuesFromPattern();
  // Whether the session's pattern behaviour is automatic.
  bool IsAutomaticPatternBehaviour() const;

  Pattern* m_pattern = nullptr;
  int m_spacingKind = 0;
  double m_newValues[2] = {0.0, 0.0};
  // Owned by the solver.
  PatternSpacing* m_spacingDims[2] = {nullptr, nullptr};
  bool m_nonBlendFacesCached = false;
  std::vector<int32_t> m_nonBlendFaces;
};

}  // namespace ZEMUNIT015
