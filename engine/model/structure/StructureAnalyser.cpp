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

const std::vector<Object*>& StructureAnalyser::GetAllMembersOfStructure() const { ZEM_NOT_BUILT(); }
void StructureAnalyser::AnalyseStructuresOfObjects(const std::vector<Object*>&,
                                                   std::vector<StructureAnalyser>&) {
  ZEM_NOT_BUILT();
}
bool StructureAnalyser::GetImpliedRigidObjectGroups(const std::vector<std::vector<Object*>>&,
                                                    std::vector<std::vector<Object*>>&,
                                                    bool) const {
  ZEM_NOT_BUILT();
}
bool StructureAnalyser::StandardiseStructure(Interaction*, std::vector<StructureObject*>&,
                                             std::vector<StructureObject*>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
