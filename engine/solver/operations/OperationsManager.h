// The solver operations set on a session. Declared ahead of its own subsystem: the container
// the session makes, counts and deletes.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class SolverOperation;

class OperationsManager {
 public:
  OperationsManager() = default;
  ~OperationsManager();
  OperationsManager(const OperationsManager&) = delete;
  OperationsManager& operator=(const OperationsManager&) = delete;

  int Count() const { return static_cast<int>(m_operations.size()); }
  // Deletes every operation.
  void Clear();

 private:
  std::vector<SolverOperation*> m_operations;
};

}  // namespace ZEMUNIT015
