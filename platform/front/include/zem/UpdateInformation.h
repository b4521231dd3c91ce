// What the last update of an operation did to the lumps of the model.
#pragma once

#include <zem/Array.h>
#include <zem/LumpUpdateInformation.h>
#include <zem/detail/Field.h>

namespace ZEM {

class UpdateInformation {
  ZEM_FIELD(Array<LumpUpdateInformation>, LumpUpdateInformationArray);
};

}  // namespace ZEM
