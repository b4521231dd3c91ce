// Changes chamfers: each requested chamfer carries its new parameters. At construction every
// request is matched with the chamfer the feature finder identifies at its face, so that the face
// changer compares the two and configure finds the chamfer group of a face.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <vector>

#include "finders/identify/ChamferDataUnit.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class SolverEditChamfers : public SolverEvaluate {
 public:
  SolverEditChamfers(Interaction* session, const std::vector<std::vector<ChamferDataUnit>>& chamfers);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  // The base's seeds, then every requested chamfer face, group by group.
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeEditChamfers; }

  const std::vector<std::vector<ChamferDataUnit>>& GetChamferData() const { return m_requested; }
  // -1 when the entity was not identified.
  int GetChamferGroupIndex(int32_t entity) const;
  // The identified unit of the entity; false when there is none.
  bool GetChamferDataUnit(int32_t entity, ChamferDataUnit*& unit);
  bool GetChamferParamsAndType(int32_t entity, std::vector<double>& params, ZEM::ChamferType& type);
  // Appends every unit of the entity's identified group.
  bool GetChamferGroupDataUnits(int32_t entity, std::vector<ChamferDataUnit*>& units);

 private:
  // A request is taken only when the finder sees one chamfer between exactly its two faces.
  void IdentifyChamferGroups();

  std::vector<std::vector<ChamferDataUnit>> m_requested;
  std::vector<std::vector<ChamferDataUnit>> m_identified;
  std::map<int32_t, int> m_groupIndex;
  std::map<int32_t, int> m_position;
};

}  // namespace ZEMUNIT015
