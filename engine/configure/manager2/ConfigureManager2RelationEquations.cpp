// The linear relation equations a procedural feature's construction callback hands to configure,
// kept whole and indexed by the relations they mention.
#include <memory>
#include <utility>

#include "configure/base/EquationData.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/base/TagManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

// Turns each list of tag and factor pairs into an equation. The first relation that is unknown,
// being edited or not of a value type sets the configure result and stops the call; equations
// completed before it stay stored.
bool ConfigureManager2::StoreRelationEquations(
    ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations) {
  Interaction* session = GetInteraction();
  OperationsManager* operations = GetOperationsManager();
  for (int i = 0; i < equations.GetSize(); ++i) {
    // The equation is built apart and stored only once all its terms are accepted, so a refused
    // one never reaches the list or the index.
    auto equation = std::make_unique<EquationDataForRelation>();
    const ZEM::Array<ZEM::IntegerDoublePair>& terms = equations[i];
    for (int j = 0; j < terms.GetSize(); ++j) {
      const ZEM::IntegerDoublePair& term = terms[j];
      // Tag 0 marks the constant of the equation: the pairs (14, 2.0) and (0, 5.0) give relation
      // 14 with factor 2 and a constant 5.
      if (term.GetInteger() == 0) {
        equation->AddTerm(nullptr, term.GetDouble());
        continue;
      }
      Relation* relation = session->GetTagManager()->FindRelationFromTag(term.GetInteger());
      if (relation == nullptr ||
          (operations != nullptr && operations->IsRelationBeingEdited(relation)) ||
          !Relation::IsValueType(relation->GetType())) {
        SetConfigureResult(ZEM::ResultTypeEquationRelationUnusable);
        return false;
      }
      equation->AddTerm(relation, term.GetDouble());
    }
    // The list owns the equation and the index holds plain pointers to it. They stay valid when
    // the list grows, since only the owning pointers move.
    EquationDataForRelation* stored = equation.get();
    m_relationEquations.push_back(std::move(equation));
    for (const EquationDataForRelation::Term& term : stored->GetTerms())
      m_relationEquationsByRelation[term.first].push_back(stored);
  }
  return true;
}

}  // namespace ZEMUNIT015
