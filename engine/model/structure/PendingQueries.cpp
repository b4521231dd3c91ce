#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

ZEMBody CoordinateSystem::GetAuxiliaryBody() const { ZEM_NOT_BUILT(); }

bool Corner::GetThicknessFaces(std::vector<std::vector<int32_t>>&,
                               std::vector<std::vector<int32_t>>&) const {
  ZEM_NOT_BUILT();
}

TaggedEntity* NonPersistentObjectManager::GetObjectRecord(const TaggedEntity*) const {
  ZEM_NOT_BUILT();
}

ZEM::RelationType Relation::GetType() const { ZEM_NOT_BUILT(); }
std::vector<Reference*> Relation::GetReferences() const { ZEM_NOT_BUILT(); }
ReferenceBase* Relation::GetReference(int) const { ZEM_NOT_BUILT(); }
bool Relation::IsRelaxed() const { ZEM_NOT_BUILT(); }
bool Relation::IsLiesOnEdgeRelation(const Relation*, std::vector<RefDefPair>&,
                                    std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
