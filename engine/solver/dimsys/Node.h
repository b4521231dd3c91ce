// A node of the constraint model: one entity of the dimension system (geometry, bond, value,
// parameter, equation or rule). It is registered with its dimension system when constructed,
// reaches the solver only through it, and is deleted only by it.
#pragma once

#include <cstdint>
#include <string>

#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class DimSys;

class Node {
 public:
  explicit Node(DimSys* dimSys);
  // Copies would not be registered and would be deleted by nobody.
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  virtual DimSysNodeType GetDimSysNodeType() const = 0;
  virtual bool AddToQSM() = 0;
  virtual void RemoveFromQSM();
  virtual bool IsConfigured();
  virtual void UpdateFromQSM() {}
  virtual std::string ToString() const { return "Node"; }

  // True only on the first call since construction or the last RemoveFromQSM.
  bool CheckAndSetAddToQSMFlag();
  DimSys* GetDimSys() const { return m_dimSys; }
  // The node's 1-based position in its dimension system's list of nodes.
  uint32_t GetCreationId() const { return m_creationId; }
  void* GetQSMNode() const { return m_qsmNode; }
  void* DebugGetQSMNode() const { return m_qsmNode; }
  bool DoesQSMNodeExist() const { return m_qsmNode != nullptr; }
  bool DebugGetAddToQSMCalled() const { return m_addToQSMCalled; }
  void GetInfoString(std::string&) const {}
  void SetInfoString(const std::string&) {}

  // Nodes alive in the whole process.
  static int64_t LiveNodeCount();

 protected:
  void SetQSMNode(void* handle) { m_qsmNode = handle; }
  // The owner pointer handed to the solver: the node itself, as the dimension system files it.
  void* Owner() { return static_cast<Node*>(this); }

 private:
  DimSys* m_dimSys;
  uint32_t m_creationId = 0;
  bool m_addToQSMCalled = false;
  void* m_qsmNode = nullptr;
};

}  // namespace ZEMUNIT015
