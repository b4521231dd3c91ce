// Relation values as solver variables: the value node of a relation, linear equations over
// relation and bond values, the scale-value variable, and the help data a relation hands its
// bonds.
#include <lithocore/lx.h>

#include "configure/base/EquationData.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/core/EquationCoefficientConstDoubleValue.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/HelpData.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace ZEMUNIT015 {

// The pointer leads into the SolverRelation's own list and is no copy, so it shows later changes
// to the bonds. A relation the solver does not hold gives null, which differs from a held relation
// with an empty list.
const std::list<Bond*>* Solver::GetRelationBonds(Relation* relation) {
  SolverRelation* held = GetSolverRelation(relation);
  return held != nullptr ? &held->GetBonds() : nullptr;
}

// Keeps one node per relation in m_relationVNodes. With create false this is a plain lookup. With
// create true the node is built on the relation's first bond of a value type, and that bond stops
// being rigid, so asking for a node changes the solve. Failures are not stored, and a later call
// tries again.
VNode* Solver::GetVNodeForRelation(Relation* relation, bool create) {
  auto found = m_relationVNodes.find(relation);
  if (found != m_relationVNodes.end()) return found->second;
  if (!create) return nullptr;
  SolverRelation* held = GetSolverRelation(relation);
  if (held == nullptr) return nullptr;
  Bond* valueBond = nullptr;
  for (Bond* bond : held->GetBonds()) {
    DimSysDType type;
    if (bond != nullptr && bond->GetDType(type) &&
        DimSysUtils::DimSysDTypeIsValueType(type, nullptr)) {
      valueBond = bond;
      break;
    }
  }
  if (valueBond == nullptr) return nullptr;
  VNode* value = VNode::Create(m_dimSys, valueBond);
  if (!Assertions::Check(value != nullptr, "no value node made for a relation")) return nullptr;
  value->AddToQSM();
  m_vNodes.push_back(value);
  // A rigid bond would hold its value fixed; freeing it lets the equations move the value through
  // the node.
  valueBond->SetRigid(false);
  // The bond now being variable, the node is added again; it keeps itself from a second entry.
  value->AddToQSM();
  m_relationVNodes[relation] = value;
  return value;
}

// Never makes a node. It gives false until GetVNodeForRelation has made one for this relation with
// create true.
bool Solver::GetVariableRelationValue(Relation* relation, double& value) {
  auto found = m_relationVNodes.find(relation);
  return found != m_relationVNodes.end() && found->second != nullptr &&
         found->second->GetValue(value);
}

// Matches by position: geometries[i] must be the geometry of the relation's reference i, so a
// reordered vector would put the data on the wrong side. If one geometry appears twice, the later
// reference's data stays. When nothing is found the bond is not touched.
void Solver::SetBondHelpDataFromRelation(Relation* relation, TypedBond* bond,
                                         const std::vector<GNode*>& geometries) {
  if (relation == nullptr || bond == nullptr) return;
  const auto& helpData = relation->GetReferenceHelpDataMap();
  std::map<GeometryBase*, HelpData> data;
  const std::vector<Reference*>& references = relation->GetReferences();
  LXUtils lx;
  // A vector shorter than the references leaves the rest without help data.
  for (size_t i = 0; i < references.size() && i < geometries.size(); ++i) {
    auto found = helpData.find(references[i]);
    auto* geometry = dynamic_cast<GeometryBase*>(geometries[i]);
    if (found == helpData.end() || geometry == nullptr) continue;
    HelpData datum = found->second;
    // Parameters on an ellipse have to be adjusted to the solver's geometry; other data goes over
    // unchanged. The adjustment works on the copy in datum, so the relation's own map stays as it
    // is.
    if (lx.EntityAskGeometryClass(references[i]->GetEntityTag()) == LX_CLASS_ellipse &&
        (datum.GetType() == ZEM::ReferenceHelpDataTypeParameter ||
         datum.GetType() == ZEM::ReferenceHelpDataTypeFixedParameter))
      datum.AdjustForEllipse(references[i]->GetEntityTag(), geometries[i]);
    data[geometry] = datum;
  }
  if (!data.empty()) bond->SetHelpData(data, false);
}

// Finds the geometry by its RefDefPair and not by position. If substitutes maps P to Q, data
// stored for a reference with pair P goes to the node of Q. A pair without an entry is used as it
// stands, and a reference without a node is skipped.
void Solver::SetBondHelpDataFromRelationReferences(
    Relation* relation, TypedBond* bond, const std::map<RefDefPair, RefDefPair>* substitutes) {
  if (relation == nullptr || bond == nullptr) return;
  std::map<GeometryBase*, HelpData> data;
  LXUtils lx;
  for (const auto& [reference, datum] : relation->GetReferenceHelpDataMap()) {
    if (reference == nullptr) continue;
    RefDefPair pair = reference->GetRefDefPair();
    if (substitutes != nullptr) {
      auto mapped = substitutes->find(pair);
      if (mapped != substitutes->end()) pair = mapped->second;
    }
    auto node = m_refDefPairToGeometry.find(pair);
    if (node == m_refDefPairToGeometry.end() || node->second == nullptr) continue;
    // A node made for another entity counts only for a vertex.
    if (node->second->GetEntityTag() != pair.first &&
        lx.EntityAskClass(pair.first) != LX_CLASS_vertex)
      continue;
    data[node->second] = datum;
  }
  if (!data.empty()) bond->SetHelpData(data, false);
}

// The geometries must stand in the order of the relation's references. A bond that is no TypedBond
// becomes null in the cast and is then ignored.
void Solver::ApplyRelationHelpDataToBond(Relation* relation, Bond* bond,
                                         const std::vector<GeometryBase*>& geometries) {
  SetBondHelpDataFromRelation(relation, dynamic_cast<TypedBond*>(bond),
                              std::vector<GNode*>(geometries.begin(), geometries.end()));
}

void Solver::ApplyTangentHelpDataToBond(Relation* relation, Bond* bond,
                                        const std::map<RefDefPair, RefDefPair>* map) {
  SetBondHelpDataFromRelationReferences(relation, dynamic_cast<TypedBond*>(bond), map);
}

// The coefficient is entered in the solver's list at once, because the equation terms carry only a
// pointer to it.
EquationCoefficientBase* Solver::MakeSimpleEquationCoefficient(double value) {
  auto* coefficient = new EquationCoefficientConstDoubleValue(value);
  AddEquationCoefficient(coefficient);
  return coefficient;
}

void Solver::AddEquationCoefficient(EquationCoefficientBase* coefficient) {
  if (coefficient != nullptr) m_equationCoefficients.push_back(coefficient);
}

// Bond terms bring their own coefficient objects, while relation terms bring plain numbers that
// are wrapped here. A term without a value node is left out, so three relations of which one has
// no value bond give two terms. Relation terms may create nodes and thereby free bonds.
void Solver::MakeTermsForEquation(
    EquationData* data, std::vector<std::pair<VNode*, DimSysEquationCoefficient*>>& terms) {
  terms.clear();
  if (data == nullptr) return;
  if (data->GetType() == EquationData::EquationDataTypeBond) {
    for (const auto& [bond, coefficient] : static_cast<EquationDataForBond*>(data)->GetTerms()) {
      if (bond == nullptr) continue;
      if (VNode* value = FindOrMakeVnodeForBond(bond, nullptr, false))
        terms.emplace_back(value, coefficient);
    }
  } else if (data->GetType() == EquationData::EquationDataTypeRelation) {
    for (const auto& [relation, number] :
         static_cast<EquationDataForRelation*>(data)->GetTerms()) {
      if (VNode* value = GetVNodeForRelation(relation, true))
        terms.emplace_back(value, MakeSimpleEquationCoefficient(number));
    }
  }
}

// The terms must be complete before the equation is created from them. If creation fails, the
// overload below ignores the null and the caller receives it.
LinearEquation* Solver::AddEquation(EquationData* data) {
  if (data == nullptr) return nullptr;
  LinearEquation::Terms terms;
  MakeTermsForEquation(data, terms);
  LinearEquation* equation =
      LinearEquation::Create(m_dimSys, terms, data->GetConstant(), data->IsRigid());
  AddEquation(equation);
  return equation;
}

void Solver::AddEquation(LinearEquation* equation) {
  if (equation == nullptr) return;
  equation->AddToQSM();
  m_linearEquations.push_back(equation);
}

// Made on first use and then shared. The equation starts with coefficient 1.0 and constant -1.0,
// which stands for a scale of 1.
VNode* Solver::GetOrMakeSolverScaleValueVariable() {
  if (m_scaleValueVariable != nullptr) return m_scaleValueVariable;
  VNode* variable = VNode::Create(m_dimSys);
  if (!Assertions::Check(variable != nullptr, "no scale-value variable made")) return nullptr;
  variable->AddToQSM();
  m_vNodes.push_back(variable);
  m_scaleValueVariable = variable;
  LinearEquation::Terms terms{{variable, MakeSimpleEquationCoefficient(1.0)}};
  m_scaleValueEquation = LinearEquation::Create(m_dimSys, terms, -1.0, false);
  AddEquation(m_scaleValueEquation);
  return variable;
}

// The constant carries the negated scale: 2.5 is stored as -2.5 beside the coefficient 1.0. Before
// the variable exists the call does nothing and the value is not remembered, so the variable must
// be made first.
void Solver::SetScalingValue(double value) {
  if (m_scaleValueEquation != nullptr) m_scaleValueEquation->SetConstantValue(-1.0 * value);
}

}  // namespace ZEMUNIT015
