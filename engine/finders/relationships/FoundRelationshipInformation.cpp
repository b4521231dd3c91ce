#include "finders/relationships/FoundRelationshipInformation.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

FoundRelationshipInformation* FoundRelationshipInformation::Create(Interaction*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
