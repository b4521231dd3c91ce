/*
 * The root's validity check adds nothing and answers true whatever the vectors hold.
 */
#include "model/base/Entity.h"

namespace ZEMUNIT015 {

bool Entity::CheckValidity(std::vector<TaggedEntity*>&, std::vector<ZEM::InvalidityType>&) {
  return true;
}

}  // namespace ZEMUNIT015
