// The plates of a contour flange that move rigidly with a plate met at one of its positions or
// as one of its column base plates, by how the flange is being edited.
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "model/structure/ContourFlange.h"

namespace ZEMUNIT015 {

namespace {

// The plates of the column, row by row.
void AppendColumnPlates(const ContourFlange* flange, int column, std::vector<int>& plates) {
  // The base plate lies below row 0 and is not included; callers add it where it belongs to the
  // rigid set.
  for (int row = 0; row < flange->GetNumRows(); ++row)
    plates.push_back(flange->GetPlate(column, row));
}

}  // namespace

// Edit type 2 moves the whole flange, and edit type 1 only the column standing on this plate.
// value is written only for type 1 and otherwise keeps what the caller put in it. With a single
// base plate, type 1 adds nothing.
void ConfigureManager2::GetRigidContourFlangePlatesFromColumnBasePlate(
    int plate, const std::pair<ContourFlange*, int>& column, std::vector<int>& plates,
    int& value) {
  ContourFlange* flange = column.first;
  const ZEM::ContourFlangeEditType editType = GetContourFlangeEditType(flange);
  const bool single = flange->IsSingleBasePlateContourFlange();
  if (editType == 2) {
    const int columns = flange->GetNumColumns();
    for (int c = 0; c < columns; ++c) AppendColumnPlates(flange, c, plates);
    // A single base plate is shared by the columns, so it is added once. With 3 columns of 2 rows
    // the list grows by 7 plates, against 9 when each column has its own base plate.
    if (single) {
      plates.push_back(flange->GetColumnBasePlate(0));
    } else {
      for (int c = 0; c < columns; ++c) plates.push_back(flange->GetColumnBasePlate(c));
    }
  } else if (editType == 1 && !single) {
    value = column.second;
    AppendColumnPlates(flange, column.second, plates);
    plates.push_back(plate);
  }
}

// Works like the base plate variant, except that edit type 1 also applies to a flange with a
// single base plate. The column's plates are then added without that base plate, because the other
// columns stand on it too.
void ConfigureManager2::GetRigidContourFlangePlatesFromColumnPlate(int /*plate*/,
                                                                   const FlangePosition& position,
                                                                   std::vector<int>& plates,
                                                                   int& value) {
  ContourFlange* flange = position.first;
  const int column = position.second.first;
  const ZEM::ContourFlangeEditType editType = GetContourFlangeEditType(flange);
  const bool single = flange->IsSingleBasePlateContourFlange();
  if (editType == 1) {
    value = column;
    AppendColumnPlates(flange, column, plates);
    if (!single) plates.push_back(flange->GetColumnBasePlate(column));
  } else if (editType == 2) {
    for (int c = 0; c < flange->GetNumColumns(); ++c) {
      AppendColumnPlates(flange, c, plates);
      // Column 0 supplies the shared base plate once; flanges with separate base plates add one
      // for each column.
      if (!single || c == 0) plates.push_back(flange->GetColumnBasePlate(c));
    }
  }
}

// The processing gets a copy, so the caller's list stays unchanged.
void ConfigureManager2::AddContourFlangeRigidPlates(ContourFlange* flange,
                                                    const std::vector<int>& plates, int value) {
  std::vector<int> rigid = plates;
  ProcessRigidContourFlangePlates(flange, rigid, value);
}

}  // namespace ZEMUNIT015
