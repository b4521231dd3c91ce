// The manager's purity answers, given by its purity manager.
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Pure with nothing but the face's own connection to hold it: strict, dependent blends looked
// at, supported relation ends and sub-entities accepted.
bool IsPureFace(PurityManager& purity, int32_t face) {
  return purity.IsPureZEMEntity(face, true, nullptr, true, 0, true, true, false);
}

}  // namespace

bool ConfigureManager2::IsDependentBlendPure(int32_t face, double* radius) {
  return IsReblend(face, radius, nullptr) && IsPureFace(m_purityManager, face);
}

bool ConfigureManager2::IsDependentChamferPure(int32_t face) {
  return GetInteraction()->EntityIsChamfer(face, nullptr) && IsPureFace(m_purityManager, face);
}

// Pure with respect to the first entities and not to the second, by the owners of their
// references.
bool ConfigureManager2::ComparePurity(int32_t, const std::vector<int32_t>& first,
                                      const std::vector<int32_t>& second) {
  auto pure = [this](const std::vector<int32_t>& entities) {
    for (int32_t entity : entities)
      if (!m_purityManager.IsPureZEMEntityObjectCheck(entity, false, nullptr, false, false, 0))
        return false;
    return true;
  };
  return pure(first) && !pure(second);
}

}  // namespace ZEMUNIT015
