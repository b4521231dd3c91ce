/*
 * Tells whether all the given faces belong to one rigid feature; an empty list or a face without
 * one gives false.
 */
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool Interaction::AreFacesPartOfRigidFeature(const std::vector<int32_t>& faces) {
  if (faces.empty()) return false;
  const int32_t feature = TopolGetRigidFeature(faces.front());
  if (feature == 0) return false;
  for (int32_t face : faces) {
    if (TopolGetRigidFeature(face) != feature) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
