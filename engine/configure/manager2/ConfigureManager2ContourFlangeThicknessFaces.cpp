// Whether a contour-flange plate has border faces besides the top-row thickness faces of the
// flange columns it stands in.
#include <algorithm>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Starts from the plate's border faces, drops those in the exclusion set and then the top-row
// thickness faces of each position's column. The result is true if a face is left. Only the column
// of a position matters, not its row. Without positions, any border face outside the exclusion set
// is enough.
bool ConfigureManager2::DoesContourFlangePlateHaveNonCFThicknessFaces(
    int plate, std::vector<std::pair<ContourFlange*, std::pair<int, int>>>& positions) {
  std::vector<int32_t> borders;
  KWMUtils::PlateAskBorderFaces(GetInteraction()->GetVersion(), plate, &borders, nullptr);
  std::vector<int> faces(borders.begin(), borders.end());
  FilterFacesInExclusionSet(faces);
  for (const auto& position : positions) {
    std::vector<int> tops;
    position.first->GetTopRowThicknessFaceTagsForColumn(position.second.first, tops);
    faces.erase(std::remove_if(faces.begin(), faces.end(),
                               [&](int face) {
                                 return std::find(tops.begin(), tops.end(), face) != tops.end();
                               }),
                faces.end());
  }
  return !faces.empty();
}

}  // namespace ZEMUNIT015
