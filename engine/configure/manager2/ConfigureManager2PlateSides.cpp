// The plate-side purity test of the dominant-side decision under the second algorithm: the
// purity manager's bookkeeping judges each face for the plate.
#include <algorithm>

#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::IsPlateSidePure(int32_t plate, const std::vector<int>& side1,
                                        const std::vector<int>& side2) {
  PurityManager* purity = GetPurityManager();
  if (purity == nullptr) return false;
  auto pure = [purity, plate](const std::vector<int>& faces) {
    return std::all_of(faces.begin(), faces.end(), [purity, plate](int face) {
      return purity->IsEntityPureForPlate(face, plate);
    });
  };
  return pure(side1) && !pure(side2);
}

}  // namespace ZEMUNIT015
