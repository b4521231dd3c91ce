/*
 * Looks up the attribute definition for references by name and creates it only when the kernel has
 * none, so later calls reuse it.
 */
#include "model/base/ReferenceAttributeDefinition.h"

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

int32_t FindOrCreateReferenceAttDef(LXUtils& lx) {
  const int32_t found = lx.AttdefFind(kReferenceAttDefName);
  if (found != 0) return found;
  static const int ownerTypes[] = {6005};
  static const int fieldTypes[] = {5909};
  // Reference.cpp reads and writes its pointers by this name, so the two must stay equal.
  static const char* const fieldNames[] = {"ZEMObject"};
  LX_ATTDEF_sf_t definition{};
  definition.name = kReferenceAttDefName;
  definition.attdef_class = 5806;
  definition.n_owner_types = 1;
  definition.owner_types = ownerTypes;
  definition.n_fields = 1;
  definition.field_types = fieldTypes;
  definition.field_names = fieldNames;
  definition.reserved = 0;
  return lx.AttdefCreate(definition);
}

}  // namespace ZEMUNIT015
