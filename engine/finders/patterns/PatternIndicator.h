// A hypothesis drawn from one feature (the exemplar) and its nearest neighbours: the features
// sit on a regular arrangement (a row, a grid, positions on a circle). It holds the arrangement's
// geometry and the features known to lie on it with their grid positions, and turns itself into
// a pattern over a whole feature group. The kinds are rectangular (rows and grids) and circular.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "finders/patterns/FeatureDataUnit.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class PatternDataUnit;

// Column and row of a grid, or (k, 0) for position k on a circle.
using GridPosition = std::pair<int, int>;

// Orders features by their position in the finder's input list, so that which feature comes
// first never depends on where records were allocated. Features the index lacks (none in a
// search) follow all others, by address.
struct FeatureInputOrder {
  const std::map<FeatureDataUnit*, int>* index = nullptr;
  bool operator()(const FeatureDataUnit* a, const FeatureDataUnit* b) const;
};

class PatternIndicator {
 public:
  using Features = FeaturePatternFinder::Features;
  using FeaturePositions = std::map<FeatureDataUnit*, GridPosition, FeatureInputOrder>;
  // Group position to feature, for the circular kinds.
  using PositionFeatures = std::map<int, FeatureDataUnit*>;

  // The kind: 0 rectangular (rows and grids), 1 both circular classes.
  enum Kind : int { KindRectangular = 0, KindCircular = 1 };

  virtual ~PatternIndicator() = default;
  PatternIndicator(const PatternIndicator&) = delete;
  PatternIndicator& operator=(const PatternIndicator&) = delete;

  // Asked of the indicator already listed, with a new one as other: whether both describe one
  // arrangement; offset gets other's reference position on this grid, and replace is set when
  // other is the finer or larger arrangement and should take this one's place.
  virtual bool IsEquivalentTo(const PatternIndicator& other, GridPosition& offset,
                              bool& replace) const = 0;
  // The pattern of the group's features on this arrangement, or null; the caller owns it.
  virtual PatternDataUnit* CreatePatternDataUnit(FeaturePatternFinder::PatternGroupType groupType,
                                                 const Features& group,
                                                 const std::set<FeatureDataUnit*>& used,
                                                 const std::map<FeatureDataUnit*, int>& groupIndex,
                                                 const std::map<int, int>& groupFaceTags) const = 0;
  // The grid position of the point, or false when it lies on none.
  virtual bool GetGridPosition(const Vec& point, GridPosition& position) const = 0;
  // Whether feature is the exemplar carried by the arrangement's step.
  virtual bool IsFeatureCompatible(const FeatureDataUnit* exemplar,
                                   const FeatureDataUnit* feature) const = 0;
  // Four lines, each ending in a line feed.
  virtual std::string ToString() const = 0;

  int GetKind() const { return m_kind; }
  bool IsAbsorbed() const { return m_absorbed; }
  void SetAbsorbed(bool absorbed) { m_absorbed = absorbed; }

  const FeaturePositions& GetFeaturePositions() const { return m_featurePositions; }
  // Takes over another indicator's features and positions.
  void SetFeaturePositions(const FeaturePositions& positions) { m_featurePositions = positions; }
  // Adds the feature at the position; a feature already held keeps its own.
  void AddFeaturePosition(FeatureDataUnit* feature, const GridPosition& position);
  // Moves a held feature to the position.
  void SetFeaturePosition(FeatureDataUnit* feature, const GridPosition& position);
  // Orders the held features by the finder's input positions from now on.
  void SetFeatureOrder(const std::map<FeatureDataUnit*, int>* featureIndex);
  // The first held feature in that order, or null.
  FeatureDataUnit* GetFirstFeature() const;

  // Fills the grid cells (row by row, x count wide, starting at the given column and row) with
  // the group positions of the mapped features not used; two features on one cell leave it
  // missing. False on a feature missing from the group index or a cell outside the list.
  static bool FillRectangularPatternIndices(const FeaturePositions& positions,
                                            const std::set<FeatureDataUnit*>& used,
                                            const std::map<FeatureDataUnit*, int>& groupIndex,
                                            int firstColumn, int firstRow, int xCount,
                                            std::vector<int>& cells);
  // Fills the circle's cells, counted from start, with the group positions of the features not
  // used. False on a position past the count or a feature missing from the group index.
  static bool FillCircularPatternIndices(const PositionFeatures& positions,
                                         const std::set<FeatureDataUnit*>& used,
                                         const std::map<FeatureDataUnit*, int>& groupIndex,
                                         int start, int count, std::vector<int>& cells);
  // Position to feature; a position claimed by two or more features is left out.
  static void MakeCircularPositionMap(const FeaturePositions& positions, PositionFeatures& out);

 protected:
  explicit PatternIndicator(Kind kind) : m_kind(kind) {}

  // The grid position of a point on the circle of (first point, centre, axis, radius): spacing
  // steps from the first point in the positive sense about the axis.
  static bool GetCircularGridPosition(const Vec& point, const Vec& firstPoint, const Vec& centre,
                                      const Dir& axis, double radius, double spacing, int count,
                                      GridPosition& position);
  // Whether feature is the exemplar turned about the axis through the centre onto it.
  static bool IsCircularFeatureCompatible(const Vec& centre, const Dir& axis,
                                          const FeatureDataUnit* exemplar,
                                          const FeatureDataUnit* feature);
  // The four lines of a circular kind: its type, the centre under the label, axis and spacing.
  static std::string CircularText(const char* type, const char* centreLabel, const Vec& centre,
                                  const Dir& axis, double spacing);
  // The group members off the map whose origins lie on the circle and that pass accept, with
  // the mapped features added, as position to feature.
  template <class Accept>
  void GatherCircularPositions(const Features& group, Accept accept, PositionFeatures& out) const;

 private:
  Kind m_kind = KindRectangular;
  FeaturePositions m_featurePositions;
  bool m_absorbed = false;
};

template <class Accept>
void PatternIndicator::GatherCircularPositions(const Features& group, Accept accept,
                                               PositionFeatures& out) const {
  FeaturePositions records(m_featurePositions.key_comp());
  FeatureDataUnit* first = GetFirstFeature();
  for (FeatureDataUnit* member : group) {
    if (member == nullptr || m_featurePositions.count(member) != 0) continue;
    GridPosition position(0, 0);
    if (!GetGridPosition(member->GetOrigin(), position)) continue;
    if (!accept(first, member)) continue;
    records.emplace(member, position);
  }
  records.insert(m_featurePositions.begin(), m_featurePositions.end());
  MakeCircularPositionMap(records, out);
}

}  // namespace ZEMUNIT015
