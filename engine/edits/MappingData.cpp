#include "edits/MappingData.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

MappingData::MappingData(Interaction* session, ValidationFunction) : Object(session) {
  ZEM_NOT_BUILT();
}

RollableEntity* MappingData::RollbackCreateState() { ZEM_NOT_BUILT(); }

void MappingData::RollbackRestoreState(RollableEntity*) { ZEM_NOT_BUILT(); }

void MappingData::CopyToState(RollableEntity*) { ZEM_NOT_BUILT(); }

void MappingData::RestoreState(RollableEntity*) { ZEM_NOT_BUILT(); }

int MappingData::GetCount() const { ZEM_NOT_BUILT(); }

bool MappingData::GetEntry(int, int32_t*, int32_t*) const { ZEM_NOT_BUILT(); }

ZEM::ResultType MappingData::AddEntry(int32_t, int32_t, bool) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
