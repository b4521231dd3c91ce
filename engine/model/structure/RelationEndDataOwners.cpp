// Which ends of a relation lean on a reference: the references whose end data take it as a
// supporting reference of kind 0.
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

bool Relation::GetEndDataOwnersOfReference(const Reference* reference,
                                           std::vector<Reference*>& out) const {
  out.clear();
  for (const auto& [owner, data] : m_endData)
    for (const auto& [supporting, kind] : data.supportingBehaviours)
      if (supporting == reference && static_cast<int>(kind) == 0) {
        out.push_back(const_cast<Reference*>(owner));
        break;
      }
  return !out.empty();
}

}  // namespace ZEMUNIT015
