// Division of a found grid or row at its empty rows and columns into compact pieces, each
// shrunk to the box its occurrences fill.
#include <algorithm>

#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/RectangularPatternDataUnit.h"

namespace ZEMUNIT015 {

namespace {

// Cuts a rectangular or linear pattern along its wholly missing rows and columns, trims each
// remaining box and builds a new pattern from every box that is still large enough.
// DivideFoundPattern drives the steps: find the empty lines, enumerate the boxes between them,
// shrink each box in place, then copy its cells into a piece. The steps share one row-by-row cell
// list, in which a negative entry marks a missing occurrence. Pieces keep the parent's directions,
// spacings and occurrence indices, so only origin, counts and sometimes shape differ.
constexpr int kMissing = -1;
// A region is [first row, first column, last row, last column], inclusive.
constexpr size_t kRegionSize = 4;
// Fewer cells than this make no pattern.
constexpr int kFewestCells = 3;

// The cell of column i and row j; a cell off the list counts as missing.
int CellAt(const std::vector<int>& cells, int xCount, int i, int j) {
  // Row-major position: with 4 columns, column 1 of row 2 is cell 9. The column is not compared
  // with xCount, so callers must keep it below; column 5 of row 0 would read column 1 of row 1.
  const long k = static_cast<long>(j) * xCount + i;
  if (i < 0 || j < 0 || k < 0 || k >= static_cast<long>(cells.size())) return kMissing;
  return cells[static_cast<size_t>(k)];
}

bool IsOccupied(int cell) { return cell > kMissing; }

}  // namespace

// Rows are listed in increasing order, which EnumerateAllRegions relies on.
void FeaturePatternFinder::FindEmptyRows(const RectangularPatternDataUnit* pattern,
                                         std::vector<int>& rows) {
  rows.clear();
  if (pattern == nullptr) return;
  const std::vector<int>& cells = pattern->GetIndices();
  for (int j = 0; j < pattern->GetYCount(); ++j) {
    bool empty = true;
    for (int i = 0; i < pattern->GetXCount() && empty; ++i)
      empty = CellAt(cells, pattern->GetXCount(), i, j) < 0;
    if (empty) rows.push_back(j);
  }
}

void FeaturePatternFinder::FindEmptyColumns(const RectangularPatternDataUnit* pattern,
                                            std::vector<int>& columns) {
  columns.clear();
  if (pattern == nullptr) return;
  const std::vector<int>& cells = pattern->GetIndices();
  for (int i = 0; i < pattern->GetXCount(); ++i) {
    bool empty = true;
    for (int j = 0; j < pattern->GetYCount() && empty; ++j)
      empty = CellAt(cells, pattern->GetXCount(), i, j) < 0;
    if (empty) columns.push_back(i);
  }
}

uint64_t FeaturePatternFinder::EnumerateAllRegions(int xCount, int yCount,
                                                   std::vector<int> emptyRows,
                                                   std::vector<int> emptyColumns,
                                                   std::vector<std::vector<int>>& regions) {
  // The counts act as one last empty line past the edge, so the box after the final real gap is
  // closed by the same loop. With 5 columns, 3 rows and column 2 empty, the regions are [0, 0, 2,
  // 1] and [0, 3, 2, 4].
  emptyRows.push_back(yCount);
  emptyColumns.push_back(xCount);
  int firstColumn = 0;
  for (int c : emptyColumns) {
    int firstRow = 0;
    for (int r : emptyRows) {
      // Adjacent empty lines, or one at the edge, give a region whose last index is one below its
      // first; AttemptMakePatternForRegion turns it down by its zero count.
      regions.push_back({firstRow, firstColumn, r - 1, c - 1});
      firstRow = r + 1;
    }
    firstColumn = c + 1;
  }
  return regions.size();
}

void FeaturePatternFinder::FindOccupiedBoundaryWithinRegion(const std::vector<int>& cells,
                                                            int xCount, int& firstRow,
                                                            int& firstColumn, int& lastRow,
                                                            int& lastColumn) {
  // Both tests capture the bounds by reference, so the row test looks only at the columns left
  // after trimming. A region with no occurrence shrinks to a single cell, which is too few for a
  // pattern.
  auto columnEmpty = [&](int i) {
    for (int j = firstRow; j <= lastRow; ++j)
      if (IsOccupied(CellAt(cells, xCount, i, j))) return false;
    return true;
  };
  auto rowEmpty = [&](int j) {
    for (int i = firstColumn; i <= lastColumn; ++i)
      if (IsOccupied(CellAt(cells, xCount, i, j))) return false;
    return true;
  };
  while (firstColumn < lastColumn && columnEmpty(firstColumn)) ++firstColumn;
  while (lastColumn > firstColumn && columnEmpty(lastColumn)) --lastColumn;
  while (firstRow < lastRow && rowEmpty(firstRow)) ++firstRow;
  while (lastRow > firstRow && rowEmpty(lastRow)) --lastRow;
}

void FeaturePatternFinder::GetRegionOccurrenceIndicesForPattern(
    const RectangularPatternDataUnit* pattern, int firstRow, int firstColumn, int lastRow,
    int lastColumn, std::vector<int>& cells) {
  cells.clear();
  if (pattern == nullptr) return;
  for (int j = firstRow; j <= lastRow; ++j)
    for (int i = firstColumn; i <= lastColumn; ++i)
      cells.push_back(CellAt(pattern->GetIndices(), pattern->GetXCount(), i, j));
}

PatternDataUnit* FeaturePatternFinder::AttemptMakePatternForRegion(
    const RectangularPatternDataUnit* pattern, int firstRow, int firstColumn, int lastRow,
    int lastColumn) {
  if (pattern == nullptr) return nullptr;
  const int yCount = lastRow - firstRow + 1;
  const int xCount = lastColumn - firstColumn + 1;
  // The size counts missing cells inside the box too, not just occupied ones.
  if (xCount <= 0 || yCount <= 0 || xCount * yCount < kFewestCells) return nullptr;
  std::vector<int> cells;
  GetRegionOccurrenceIndicesForPattern(pattern, firstRow, firstColumn, lastRow, lastColumn, cells);
  // The piece starts at its own first cell: for first row 0, first column 3 and X spacing 10, the
  // origin moves 30 times the X direction.
  const Vec origin = pattern->GetOrigin() +
                     pattern->GetYDirection() * (firstRow * pattern->GetYSpacing()) +
                     pattern->GetXDirection() * (firstColumn * pattern->GetXSpacing());
  // A grid cut down to one row or column becomes linear; a wider piece keeps the parent's shape.
  const ZEM::PatternShape shape =
      xCount == 1 || yCount == 1 ? ZEM::PatternShapeLinear : pattern->GetPatternShape();
  return new RectangularPatternDataUnit(shape, cells, xCount, yCount, pattern->GetXDirection(),
                                        pattern->GetYDirection(), pattern->GetXSpacing(),
                                        pattern->GetYSpacing(), origin);
}

// False means pieces holds the given pattern itself; true means it holds only newly allocated
// patterns, and the given one is neither deleted nor listed.
bool FeaturePatternFinder::DivideFoundPattern(PatternDataUnit* pattern,
                                              std::vector<PatternDataUnit*>& pieces) {
  pieces.clear();
  if (pattern == nullptr) return true;
  const auto* grid = dynamic_cast<const RectangularPatternDataUnit*>(pattern);
  const ZEM::PatternShape shape = pattern->GetPatternShape();
  if (!m_divideFoundPatterns || pattern->GetType() != ZEM::PatternDataTypeRectangular ||
      grid == nullptr ||
      (shape != ZEM::PatternShapeRectangular && shape != ZEM::PatternShapeLinear)) {
    pieces.push_back(pattern);
    return false;
  }
  std::vector<int> emptyRows, emptyColumns;
  FindEmptyRows(grid, emptyRows);
  FindEmptyColumns(grid, emptyColumns);
  if (emptyRows.empty() && emptyColumns.empty()) {
    pieces.push_back(pattern);
    return false;
  }
  std::vector<std::vector<int>> regions;
  EnumerateAllRegions(grid->GetXCount(), grid->GetYCount(), emptyRows, emptyColumns, regions);
  for (std::vector<int>& region : regions) {
    if (region.size() != kRegionSize) continue;
    FindOccupiedBoundaryWithinRegion(grid->GetIndices(), grid->GetXCount(), region[0], region[1],
                                     region[2], region[3]);
    if (PatternDataUnit* piece =
            AttemptMakePatternForRegion(grid, region[0], region[1], region[2], region[3]))
      pieces.push_back(piece);
  }
  // True can come with no pieces: a row of 5 with only column 2 missing leaves two runs of 2
  // cells, both below the minimum of 3.
  return true;
}

}  // namespace ZEMUNIT015
