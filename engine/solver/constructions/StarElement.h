// One element of a star: its own two orientation lines in its main (rigid) set and, away from
// the centre, the relative-transform node of its placement. Geometry added to an element either
// joins the main set or follows the centre's geometry through the placement.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <list>
#include <utility>

#include "foundation/Orderings.h"
#include "foundation/Xform.h"
#include "solver/constructions/SolverConstruction.h"

namespace ZEMUNIT015 {

class Bond;
class GLine;
class GeometryBase;
class Instance;
class Pattern;
class RTConstraint;
class RTNode;
class Set;
class Star;

class StarElement : public SolverConstruction {
 public:
  using LinePair = std::pair<GLine*, GLine*>;

  // Makes its own orientation lines in the given set, or in a new fixed one; a placement makes
  // (or takes) the RT node and ties the lines to the centre's.
  StarElement(Star* star, const Xform* placement, RTNode* rtNode, Set* set, Instance* instance,
              Pattern* pattern, int32_t occurrence);
  // Takes the given lines as its orientation lines; the set is not used.
  StarElement(Star* star, const Xform* placement, Set* set, GLine* first, GLine* second);
  ~StarElement() override = default;

  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode* node) override;
  bool AddSupportsForRTNode();

  void AddGeometry(GeometryBase* geometry, ZEM::ReferenceBehaviour behaviour,
                   GeometryBase* source);
  void AddRTConstraint(GeometryBase* centreSide, GeometryBase* elementSide, bool flag);
  void AddRTConstraint(GeometryBase* centreSide, GeometryBase* elementSide) {
    AddRTConstraint(centreSide, elementSide, false);
  }
  void AddRTConstraints(const LinePair& centreSide, const LinePair& elementSide);
  // False, nothing made, on the centre.
  bool AddNonCentreRTConstraint(GeometryBase* centreSide, GeometryBase* elementSide);
  LinePair MakeOrientationLinePair();
  void GetOrMakeOrientationLinesInSets(Set* centreSet, Set* elementSet, LinePair* centreLines,
                                       LinePair* elementLines);
  static void DefineRTConstraintsFromCentreChildPatternStarToRigidSetOnParentPatternStar(
      StarElement* childCentre, StarElement* parent, Set* rigidSet);
  // Frees the main set and those of every element on the same RT node.
  void MakePositioning();
  Set* GetMainSet() const;
  RTConstraint* GetRTCon(RefDefPair pair) const;

  Star* GetStar() const { return m_star; }
  RTNode* GetRTNode() const { return m_rtNode; }
  bool IsStarCentre() const;
  const std::list<Bond*>& GetRTCons() const { return m_rtConstraints; }
  const std::list<LinePair>& GetAdditionalOrientationLines() const { return m_additionalLines; }
  void AddAdditionalOrientationLines(const LinePair& lines) { m_additionalLines.push_back(lines); }
  LinePair GetOrientationLines() const { return {m_firstLine, m_secondLine}; }
  int32_t GetPatternOccurence() const { return m_occurrence; }
  Pattern* GetPattern() const { return m_pattern; }
  Instance* TestGetInstance() const { return m_instance; }
  bool GetConstructionMark() const { return m_constructionMark; }
  void SetConstructionMark(bool mark) { m_constructionMark = mark; }

 private:
  // Both lines of the pair, each in the set, in order.
  static void AddPairToSet(Set* set, const LinePair& lines);

  Star* m_star;
  Instance* m_instance = nullptr;
  Pattern* m_pattern = nullptr;
  int32_t m_occurrence = -1;
  RTNode* m_rtNode = nullptr;
  std::list<Bond*> m_rtConstraints;
  GLine* m_firstLine = nullptr;
  GLine* m_secondLine = nullptr;
  std::list<LinePair> m_additionalLines;
  bool m_constructionMark = false;
};

}  // namespace ZEMUNIT015
