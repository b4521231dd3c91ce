// The star of one model pattern in one solve: one element per occurrence, the centre element for
// the centre occurrence, and the pattern nodes whose values are the pattern's spacings. Pattern
// constraints tie each element's orientation lines to another element's through a node with a
// whole multiplier, so a solve may change a spacing while every occurrence stays on the pattern.
#pragma once

#include <zem/Enums.h>

#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "solver/constructions/Star.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Bond;
class GLine;
class Geometry;
class Pattern;
class PatternNode;
class PatternSpacing;
class Reference;

class EntityPatternStarBase : public Star {
 public:
  using ActionList = std::vector<ZEM::EditFacePatternActionType>;
  // The occurrence's place in an action list, per existing occurrence.
  using ActionPositions = std::map<int, int>;

  EntityPatternStarBase(Solver* solver, Pattern* pattern);
  ~EntityPatternStarBase() override;

  // Null when the centre occurrence has no element; nothing is inserted.
  StarElement* GetStarCentre() override;
  virtual bool ComputeSolveStatus(ZEM::SolveStatus& status) = 0;
  virtual bool GetYSpacing(double& value) = 0;

  StarElement* GetStarElement(int occurrence) const;
  int GetCentreOccurrenceNum() const { return m_centreOccurrence; }
  // Null entries count.
  int CountStarElements() const { return static_cast<int>(m_elements.size()); }
  Pattern* GetPattern() const { return m_pattern; }

  // The spacing dimension on the node, made with the pattern's spacing the first time; null
  // without the node.
  PatternSpacing* GetOrMakeXSpacingDim();
  PatternSpacing* GetOrMakeYSpacingDim();
  PatternSpacing* GetOrMakeAxisSpacingDim();
  // The solved node values; 0.0 and false without the node.
  bool GetXSpacing(double& value);
  bool GetAxisSpacing(double& value);

  std::set<int> GetCentreGeometryIndices() const;
  // False, out untouched, when the index has no centre geometry.
  bool GetStarCentreGeometry(int index, Geometry*& out) const;
  // An existing entry stays.
  void AddCentreGeometry(int index, Geometry* geometry);

  // Moves the multiplier one step away from zero for each insertion and one towards it for each
  // removal at the places from..to; the sign taken at the start holds throughout.
  static void AdjustPatternMultiplierForAddRemoveActions(int from, int to, int& multiplier,
                                                         const ActionList& actions);
  static void CollectActionPositions(const ActionList& actions, ActionPositions& positions);
  // The first of the count occurrences whose place keeps it; -1 when none does.
  static int FindFirstKeptIndex(int count, const ActionList& actions, ActionPositions positions);
  int CalculatePatternMultipliersForClosingCircularPattern(const ActionList* lists);
  bool CalculatePatternMultipliersForOccurrence(int occurrence, int& x, int& y, bool& removed,
                                                const ActionList* lists);
  // The occurrence's place in the new sequence under the actions (a circular pattern's index
  // about the axis in x), flagged when its row or column action is not keep.
  bool GetOccurrenceGridPosition(int occurrence, int& x, int& y, bool& flagged,
                                 const ActionList* lists);

  const std::list<Bond*>& GetPatternConstraints() const { return m_patternConstraints; }
  // The spacing nodes a keep-spacing rule holds; null when the pattern has none.
  PatternNode* GetXSpacingNode() const { return m_xNode; }
  PatternNode* GetYSpacingNode() const { return m_yNode; }
  PatternNode* GetAxisSpacingNode() const { return m_axisNode; }
  PatternNode* TestGetXNode() const { return m_xNode; }
  PatternNode* TestGetYNode() const { return m_yNode; }
  PatternNode* TestGetAxisNode() const { return m_axisNode; }

 protected:
  // Whether the star ties the occurrences: always for rigid occurrences or a spacing that may
  // change; else only while an operation edits the spacing. Without constraints the first (or
  // every) defining reference's geometry is fixed instead.
  bool WantsConstraints(bool fixAllDefining);
  // The linear node on a direction reference's geometry, or the rotational one on an axis.
  PatternNode* MakePatternNode(Reference* reference, DimSysPatternType type, double value);
  // A rectangular pattern's x node when it has an x direction, its y node when it has a y
  // direction and makeY holds.
  void MakeGridNodes(bool makeY);
  // The status of the pattern constraints, the elements' RT constraints (and main sets when the
  // occurrences are rigid) and the spacings, the extra one last.
  bool ComputeStatusOf(const std::map<int, StarElement*>& elements, PatternSpacing* extra,
                       ZEM::SolveStatus& status);
  // Two constraints, one per orientation line of the elements, m spacings apart on the node.
  void CreatePatternConstraints(StarElement* first, StarElement* second, PatternNode* node,
                                int multiplier);
  // The element of an occurrence, an empty entry inserted when it has none.
  StarElement*& ElementSlot(int occurrence) { return m_elements[occurrence]; }
  // The multiplier adjusted over the places strictly between the two occurrences' places; as it
  // is without a list.
  static int AdjustedBetween(int from, int to, int multiplier, const ActionList* list,
                             ActionPositions& positions);
  // The place of an occurrence; 0, inserted, when it has none.
  static int PlaceOf(ActionPositions& positions, int occurrence) { return positions[occurrence]; }

  Pattern* m_pattern;
  std::map<int, StarElement*> m_elements;
  int m_centreOccurrence = 0;
  std::list<Geometry*> m_proxyGeometries;
  PatternNode* m_xNode = nullptr;
  PatternNode* m_yNode = nullptr;
  PatternNode* m_axisNode = nullptr;
  PatternSpacing* m_xSpacing = nullptr;
  PatternSpacing* m_ySpacing = nullptr;
  PatternSpacing* m_axisSpacing = nullptr;
  std::list<Bond*> m_patternConstraints;
  std::map<int, Geometry*> m_centreGeometries;
  std::map<int, std::pair<GLine*, GLine*>> m_centreOrientationLines;
};

}  // namespace ZEMUNIT015
