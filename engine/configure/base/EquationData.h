// The description of one linear equation for the solver: its terms over relation values or bond
// values, and its constant. Value types; nothing here is owned.
#pragma once

#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class Bond;
class EquationCoefficientBase;
class Relation;

class EquationData {
 public:
  enum EquationDataType : int { EquationDataTypeRelation = 0, EquationDataTypeBond = 1 };

  double GetConstant() const { return m_constant; }
  EquationDataType GetType() const { return m_type; }
  bool IsRigid() const { return m_rigid; }

 protected:
  EquationData(EquationDataType type, double constant, bool rigid)
      : m_constant(constant), m_type(type), m_rigid(rigid) {}
  // Not virtual: the kinds are told apart by their type, and nothing is deleted through the base.
  ~EquationData() = default;
  EquationData(const EquationData&) = default;
  EquationData& operator=(const EquationData&) = default;

  double m_constant;
  EquationDataType m_type;
  bool m_rigid;
};

// Coefficient times relation value, summed, equals the constant; always rigid.
class EquationDataForRelation : public EquationData {
 public:
  using Term = std::pair<Relation*, double>;

  EquationDataForRelation() : EquationData(EquationDataTypeRelation, 0.0, true) {}
  EquationDataForRelation(const std::vector<Term>& terms, double constant)
      : EquationData(EquationDataTypeRelation, constant, true), m_terms(terms) {}
  EquationDataForRelation(const EquationDataForRelation&) = default;
  EquationDataForRelation& operator=(const EquationDataForRelation&) = default;
  virtual ~EquationDataForRelation() = default;

  // A term without a relation is a known value: it goes to the constant.
  void AddTerm(Relation* relation, double coefficient);
  const std::vector<Term>& GetTerms() const { return m_terms; }

 private:
  std::vector<Term> m_terms;
};

// Terms over bond values; the coefficient objects belong to the solver.
class EquationDataForBond : public EquationData {
 public:
  using Term = std::pair<Bond*, EquationCoefficientBase*>;

  EquationDataForBond(const std::vector<Term>& terms, double constant, bool rigid)
      : EquationData(EquationDataTypeBond, constant, rigid), m_terms(terms) {}
  EquationDataForBond(const EquationDataForBond&) = default;
  EquationDataForBond& operator=(const EquationDataForBond&) = default;
  virtual ~EquationDataForBond() = default;

  const std::vector<Term>& GetTerms() const { return m_terms; }

 private:
  std::vector<Term> m_terms;
};

}  // namespace ZEMUNIT015
