// The sparse star of a pattern: pattern nodes and the occurrence-to-master map at first, the
// elements and constraints one pattern position at a time as configure hands them over.
#pragma once

#include <map>
#include <utility>

#include "solver/constructions/EntityPatternStarBase.h"

namespace ZEMUNIT015 {

class PatternPosition;

class SparseEntityPatternStar : public EntityPatternStarBase {
 public:
  SparseEntityPatternStar(Solver* solver, Pattern* pattern, const ActionList* lists);

  bool ComputeSolveStatus(ZEM::SolveStatus& status) override;
  bool GetYSpacing(double& value) override;
  // Axis positions add nothing; a position may arrive more than once.
  void AddPatternPosition(const PatternPosition& position);
  std::map<int, int> GetOccToMasterMap() const { return m_occToMaster; }
  StarElement* GetOrCreateStarElement(int occurrence);
  bool TestIsConstrained() const { return m_constrained; }

 private:
  void SetUpCircularPattern();
  void SetUpRectangularPattern();
  // Sets the constrained flag; without constraints the defining geometry is fixed instead.
  void Gate(bool fixAllDefining);
  void AddEntityAtPatternPosition(const PatternPosition& position, StarElement* centre,
                                  StarElement* element);
  void AddNestedOccurrenceAtPatternPosition(const PatternPosition& position, StarElement* centre,
                                            StarElement* element);
  bool CreateCentreOrientationLines(const PatternPosition& centrePosition, StarElement* centre,
                                    std::pair<GLine*, GLine*>& out);
  // The multiplier step from the occurrence's master to it, and the node it runs on; false when
  // the two stand at one place.
  bool MasterStep(int occurrence, int master, PatternNode*& node, int& multiplier);

  std::map<int, int> m_occToMaster;
  bool m_constrained = false;
  const ActionList* m_lists = nullptr;
};

}  // namespace ZEMUNIT015
