#include <algorithm>

#include "foundation/NotBuilt.h"
#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
int32_t Interaction::GetProfileEntityAttDefTag() {
  static const char* const kName = "KALORIS/ZEM_PROFILE_ENTITY";
  const int32_t found = m_lxUtils.AttdefFind(kName);
  if (found != 0) return found;
  static const int ownerTypes[] = {5002, 5001};
  static const int fieldTypes[] = {5901};
  static const char* const fieldNames[] = {"ZEMProfileEntityMarker"};
  LX_ATTDEF_sf_t definition{};
  definition.name = kName;
  definition.attdef_class = 5806;
  definition.n_owner_types = 2;
  definition.owner_types = ownerTypes;
  definition.n_fields = 1;
  definition.field_types = fieldTypes;
  definition.field_names = fieldNames;
  definition.reserved = 0;
  return m_lxUtils.AttdefCreate(definition);
}

void Interaction::AddBoundaryBlendEntity(Interaction*, int32_t, const TaggedEntity*) {
  ZEM_NOT_BUILT();
}
bool Interaction::ClearBoundaryBlendEntities(Interaction*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
