// The manager's side of the thickness-face rigidity decision of the purity manager.
#include <vector>

#include "configure/base/ConfigureOptions.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// True only when the thickness-face rigidity behaviour is switched on and at least one of the
// faces has a dependent complex feature. An empty list gives false.
bool ConfigureManager2::ExcludeThicknessFacesBecauseCPFUnder(const std::vector<int>& faces) {
  const ConfigureOptions* options = m_interaction->GetConfigureOptions();
  if (options == nullptr ||
      !options->GetRuleBehaviour(ZEM::ConfigureRuleBehaviourTypeThicknessFaceRigidity))
    return false;
  for (int face : faces)
    if (m_interaction->EntityHasDependentComplexFeature(face)) return true;
  return false;
}

// Only a successful decision of exactly ThicknessFacesRigid gives true. A failed call and a
// deferred decision both count as not pure enough.
bool ConfigureManager2::TestIsThicknessFacePureEnoughToBeRigidToPlate(int face, int plate) {
  ThicknessFacesRigidity rigidity = ThicknessFacesNotRigid;
  return m_purityManager.DetermineThicknessFacesRigidity({face}, plate, rigidity) &&
         rigidity == ThicknessFacesRigid;
}

}  // namespace ZEMUNIT015
