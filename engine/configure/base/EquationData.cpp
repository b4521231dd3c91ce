#include "configure/base/EquationData.h"

namespace ZEMUNIT015 {

void EquationDataForRelation::AddTerm(Relation* relation, double coefficient) {
  if (relation == nullptr)
    m_constant += coefficient;
  else
    m_terms.emplace_back(relation, coefficient);
}

}  // namespace ZEMUNIT015
