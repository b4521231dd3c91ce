/*
 * Defines two FoundData methods, each with ZEM_NOT_BUILT() as its body.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

int FoundData::GetState() const { ZEM_NOT_BUILT(); }
void FoundData::ClearZEMObject() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
