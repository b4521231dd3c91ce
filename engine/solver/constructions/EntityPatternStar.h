// The full star of a pattern: its constructor puts the whole pattern into the dimension system at
// once (an element per occurrence, the pattern nodes and the constraints by the pattern's shape),
// and configure later hands it the patterned entities and vertices it finds.
#pragma once

#include <list>
#include <map>
#include <set>
#include <vector>

#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "solver/constructions/EntityPatternStarBase.h"

namespace ZEMUNIT015 {

class CircularPattern;
class RectangularPattern;
class Reference;

class EntityPatternStar : public EntityPatternStarBase {
 public:
  // The action lists point at two consecutive lists (first direction, then y) or are null; the
  // parent is the pattern this one is an occurrence of, or null.
  EntityPatternStar(Solver* solver, Pattern* pattern, const ActionList* lists, Pattern* parent);
  ~EntityPatternStar() override;

  bool ComputeSolveStatus(ZEM::SolveStatus& status) override;
  // Twice the node's value while the node holds half the y spacing.
  bool GetYSpacing(double& value) override;

  // One patterned entity given per occurrence (null where an occurrence lacks it); an index is
  // taken once.
  void AddPatternedEntities(int index, const std::vector<Reference*>& references, Pattern* pattern);
  // One vertex per occurrence (0 where an occurrence has none), the first the master.
  void AddPatternedVertices(const std::vector<int>& vertices);
  void CreateRTConstraintsToCentreChildDirections(Pattern* centreChild, int occurrence);
  const std::list<Geometry*>& GetProxyGeoms() const { return m_proxyGeometries; }
  std::set<int> TestGetMasterVerticesAdded() const { return m_masterVerticesAdded; }
  // Made, not stored.
  StarElement* CreateStarElement(int occurrence, const Xform* placement, bool construction);

  StarElement* TestGetOffsetElement(int occurrence) const;
  bool TestGetHalvedY() const { return m_halvedY; }

 private:
  void CreateLinearPattern(Pattern* pattern, bool alongX, const ActionList* lists, Pattern* parent);
  void CreateLinearPatternConstraints(const ActionList* lists, bool alongX, int count,
                                      PatternNode* node);
  void CreateRectangularPattern(Pattern* pattern, const ActionList* lists, bool makeY,
                                bool constructionOnOddColumns);
  void CreateRectangularPatternConstraints(RectangularPattern* pattern, bool makeY, int firstX,
                                           int firstY, const ActionList* lists,
                                           ActionPositions& xPositions,
                                           ActionPositions& yPositions);
  // An odd column's occurrence at its staggered place: occurrence 0's placement moved by the
  // offset; stored as the occurrence's offset element.
  StarElement* CreateOffsetElement(int occurrence);
  void CreateHalfOffsetStaggeredPattern(Pattern* pattern);
  void CreateDimensionedOffsetStaggeredPattern(Pattern* pattern, double offset);
  void CreateCircularPattern(Pattern* pattern, const ActionList* lists);
  void CreateCircularPatternConstraints(const ActionList* lists, int count, Pattern* pattern);
  // The element of leaf j of outer occurrence o, numbered o x count + j, placed from the centre;
  // the first one made becomes the centre.
  void AddNestedLeafElement(Pattern* pattern, int outer, int leaf, int count);
  void CreateNestedLinearPatternElements(Pattern* pattern, bool alongX);
  void CreateNestedRectangularPatternElements(Pattern* pattern);
  void CreateNestedCircularPatternElements(Pattern* pattern);
  void CreateUserDefinedPatternElements(Pattern* pattern);

  // The placement of an occurrence from the centre; null for the centre itself.
  const Xform* PlacementFromCentre(int occurrence, Xform& storage) const;

  std::map<int, StarElement*> m_offsetElements;
  std::set<int> m_entitiesAdded;
  std::set<int> m_masterVerticesAdded;
  PatternNode* m_offsetNode = nullptr;
  PatternSpacing* m_offsetSpacing = nullptr;
  Vec m_offset{0, 0, 0};
  bool m_halvedY = false;
};

}  // namespace ZEMUNIT015
