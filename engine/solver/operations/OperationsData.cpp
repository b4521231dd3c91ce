/*
 * Owns solver operations in creation order and finds them again by index, by tag or by type. The
 * tag and type maps hold positions in the one operation list, not pointers, so an index stays
 * right only because the list grows at its end and Clear empties all three together.
 */
#include "solver/operations/OperationsData.h"

#include <algorithm>

#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

OperationsData::~OperationsData() { OperationsData::Clear(); }

int OperationsData::Add(SolverOperation* operation, int32_t tag) {
  if (operation == nullptr) return -1;
  // The same pointer must not be stored twice, or Clear would delete it twice.
  auto held = std::find(m_operations.begin(), m_operations.end(), operation);
  int index = static_cast<int>(held - m_operations.begin());
  if (held == m_operations.end()) {
    m_operations.push_back(operation);
    index = Count() - 1;
  }
  // emplace keeps the first entry of a tag: with tag 7 at index 0, another operation added under 7
  // gets index 1, but looking up 7 still gives 0.
  if (tag != 0) m_tagMap.emplace(tag, index);
  std::vector<int>& ofType = m_typeMap[static_cast<int>(operation->GetType())];
  if (std::find(ofType.begin(), ofType.end(), index) == ofType.end()) ofType.push_back(index);
  return index;
}

int OperationsData::GetIndex(int32_t tag) const {
  auto found = m_tagMap.find(tag);
  return found != m_tagMap.end() ? found->second : -1;
}

const std::vector<int>& OperationsData::GetIndices(ZEM::OperationType type) {
  return m_typeMap[static_cast<int>(type)];
}

SolverOperation* OperationsData::GetOperation(int index) const {
  return index >= 0 && index < Count() ? m_operations[static_cast<std::size_t>(index)] : nullptr;
}

SolverOperation* OperationsData::GetOperation(ZEM::OperationType type) const {
  auto found = m_typeMap.find(static_cast<int>(type));
  // Two operations of the type give null, not an arbitrary one of them.
  if (found == m_typeMap.end() || found->second.size() != 1) return nullptr;
  return GetOperation(found->second.front());
}

SolverOperation* OperationsData::GetOperationByZEMTag(int32_t tag) const {
  return GetOperation(GetIndex(tag));
}

int OperationsData::GetOperationTypes(std::set<int>& types) const {
  for (const auto& [type, indices] : m_typeMap)
    if (!indices.empty()) types.insert(type);
  // Types already in the caller's set are counted too.
  return static_cast<int>(types.size());
}

SolverOperation* OperationsData::GetFirstOperation() const { return GetOperation(0); }

ZEM::OperationType OperationsData::GetFirstOperationType() const {
  SolverOperation* first = GetFirstOperation();
  return first != nullptr ? first->GetType() : ZEM::OperationTypeNone;
}

bool OperationsData::HasOperationsOfType(ZEM::OperationType type) const {
  auto found = m_typeMap.find(static_cast<int>(type));
  return found != m_typeMap.end() && !found->second.empty();
}

void OperationsData::Clear() {
  std::vector<SolverOperation*> operations;
  // The list is emptied before the loop, so a lookup by index made from FinishOperation gives
  // null, not a deleted operation.
  operations.swap(m_operations);
  for (SolverOperation* operation : operations) {
    operation->FinishOperation();
    delete operation;
  }
  m_tagMap.clear();
  m_typeMap.clear();
}

}  // namespace ZEMUNIT015
