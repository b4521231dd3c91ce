// How one lump of a body came through an update: its faces before and after, and the update
// methods applied to it with their results, pairwise.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class LumpUpdateInformation {
  ZEM_FIELD(Array<int>, OriginalFaces);
  ZEM_FIELD(Array<int>, NewFaces);
  ZEM_FIELD(Array<AppliedUpdateMethod>, AppliedUpdateMethodArray);
  ZEM_FIELD(Array<AppliedUpdateMethodResult>, AppliedUpdateMethodResultArray);
};

}  // namespace ZEM
