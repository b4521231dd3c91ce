// The registry half of the operations manager: the operations in creation order (owned), the
// operation made for each model object's creation id, and the operations of each type.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class SolverOperation;

class OperationsData {
 public:
  OperationsData() = default;
  virtual ~OperationsData();
  OperationsData(const OperationsData&) = delete;
  OperationsData& operator=(const OperationsData&) = delete;

  // -1 for a null operation. An operation already held keeps its index; a non-zero tag is
  // entered once.
  int Add(SolverOperation* operation, int32_t tag);
  int GetIndex(int32_t tag) const;
  // Enters an empty list for a type never seen.
  const std::vector<int>& GetIndices(ZEM::OperationType type);
  // Null for an index outside 0 to count - 1.
  SolverOperation* GetOperation(int index) const;
  // Only when exactly one operation has the type.
  SolverOperation* GetOperation(ZEM::OperationType type) const;
  SolverOperation* GetOperationByZEMTag(int32_t tag) const;
  int GetOperationTypes(std::set<int>& types) const;
  int Count() const { return static_cast<int>(m_operations.size()); }
  SolverOperation* GetFirstOperation() const;
  ZEM::OperationType GetFirstOperationType() const;
  bool HasOperationsOfType(ZEM::OperationType type) const;
  // FinishOperation and deletion of each operation in order; every map emptied.
  virtual void Clear();

 protected:
  const std::vector<SolverOperation*>& Operations() const { return m_operations; }

 private:
  std::vector<SolverOperation*> m_operations;
  std::map<int32_t, int> m_tagMap;
  std::map<int, std::vector<int>> m_typeMap;
};

}  // namespace ZEMUNIT015
