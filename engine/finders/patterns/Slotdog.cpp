#include "finders/patterns/Slotdog.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void Slotdog::GetAllFaces(std::vector<int32_t>& faces) const {
  faces.insert(faces.end(), m_faces.begin(), m_faces.end());
}

bool Slotdog::TestIsFaceAxialEnd(int32_t) const { ZEM_NOT_BUILT(); }

void Slotdog::GetPlaneConnectors(std::vector<int32_t>&, std::vector<int32_t>&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
