#include "foundation/NotBuilt.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"

namespace ZEMUNIT015 {


}  // namespace ZEMUNIT015
