#include "xml/XMLData.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool XMLData::SaveToFile(Interaction*, const char*) { ZEM_NOT_BUILT(); }

Interaction* XMLData::CreateInteractionFromFile(ZEM::Version, const char*) { ZEM_NOT_BUILT(); }

void XMLData::CreateInteractionsFromFile(ZEM::Version, const char*, std::vector<Interaction*>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
