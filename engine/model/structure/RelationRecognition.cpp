// What kind of relation a relation is beyond its type.
#include <algorithm>

#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kAngularTolerance = 1e-11;

// The direction of a straight line without instance; false for anything else.
bool LineDirection(LXUtils& lx, const Reference* reference, Dir& direction) {
  if (reference == nullptr || reference->GetInstance() != nullptr) return false;
  const int32_t entity = reference->GetEntityTag();
  if (lx.EntityAskClass(entity) != LX_CLASS_line) return false;
  return lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, &direction, nullptr, nullptr,
                            nullptr, nullptr, nullptr) == LX_CLASS_line;
}

}  // namespace

bool Relation::IsRigidRelationForGeometricMirror(std::vector<Relation*>* symmetricRelations) const {
  if (m_type != ZEM::RelationTypeRigid || m_references.size() < 3) return false;
  // The two construction lines of the mirror plane: perpendicular, each bound to a symmetry.
  LXUtils lx;
  Dir first, second;
  if (!LineDirection(lx, m_references[0], first) || !LineDirection(lx, m_references[1], second))
    return false;
  if (!Dir::IsPerpendicular(first, second, kAngularTolerance)) return false;
  std::vector<Relation*> firstSymmetries, secondSymmetries;
  if (m_references[0]->GetRelationsOfType(ZEM::RelationTypeSymmetric, firstSymmetries) == 0 ||
      m_references[1]->GetRelationsOfType(ZEM::RelationTypeSymmetric, secondSymmetries) == 0)
    return false;
  if (symmetricRelations != nullptr) {
    for (const std::vector<Relation*>* found : {&firstSymmetries, &secondSymmetries}) {
      for (Relation* relation : *found) {
        if (std::find(symmetricRelations->begin(), symmetricRelations->end(), relation) ==
            symmetricRelations->end())
          symmetricRelations->push_back(relation);
      }
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
