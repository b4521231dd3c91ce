#include "model/structure/StructureAnalyser.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

StructureAnalyser::StructureAnalyser(Object*) { ZEM_NOT_BUILT(); }

StructureObject* StructureAnalyser::GetTopLevelParentOfStructureWithLowestID() const {
  ZEM_NOT_BUILT();
}

void StructureAnalyser::GetTopLevelParentsOfObject(Object&, std::vector<StructureObject*>&) {
  ZEM_NOT_BUILT();
}

const std::vector<StructureObject*>& StructureAnalyser::GetTopLevelParentsOfStructure() const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
