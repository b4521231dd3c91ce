// Construction geometry derived from one geometry node: its centre, axis or plane, with the
// auxiliary nodes made for it. The construction uses the new nodes and answers their supports
// through the node they derive from.
#pragma once

#include <vector>

#include "model/objects/GeometrySubtype.h"
#include "solver/constructions/SolverConstruction.h"

namespace ZEMUNIT015 {

class GeometryBase;

class GeometrySubtypeConstruction : public SolverConstruction {
 public:
  GeometrySubtypeConstruction(Solver* solver, GeometryBase* source, GeometrySubtype subtype,
                              GeometryBase* main, const std::vector<GeometryBase*>& further);
  ~GeometrySubtypeConstruction() override = default;

  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode* node) override;

  GeometryBase* GetSource() const { return m_source; }
  GeometrySubtype GetSubtype() const { return m_subtype; }
  GeometryBase* GetMainNode() const { return m_main; }
  const std::vector<GeometryBase*>& GetFurtherNodes() const { return m_further; }

 private:
  GeometryBase* m_source;
  GeometrySubtype m_subtype;
  GeometryBase* m_main;
  std::vector<GeometryBase*> m_further;
};

}  // namespace ZEMUNIT015
