#include "foundation/NotBuilt.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"

namespace ZEMUNIT015 {

void FoundDataMember::RemoveObject(Object*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
