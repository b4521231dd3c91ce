#include "solver/constructions/HardOrthoLockingConstruction.h"

#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"

namespace ZEMUNIT015 {

void HardOrthoLockingConstruction::GenerateFixedXYZ() {
  DimSys* dimSys = m_solver != nullptr ? m_solver->GetDimSys() : nullptr;
  if (dimSys == nullptr) return;
  m_xLine = GLine::Create(dimSys, Vec(), Dir(1, 0, 0), nullptr, nullptr);
  m_yLine = GLine::Create(dimSys, Vec(), Dir(0, 1, 0), nullptr, nullptr);
  m_zLine = GLine::Create(dimSys, Vec(), Dir(0, 0, 1), nullptr, nullptr);
  if (m_xLine == nullptr || m_yLine == nullptr || m_zLine == nullptr) return;
  m_xLine->SetInfoString("HardOrthoLocking X Direction");
  m_yLine->SetInfoString("HardOrthoLocking Y Direction");
  m_zLine->SetInfoString("HardOrthoLocking Z Direction");
  for (GLine* line : {m_xLine, m_yLine, m_zLine}) line->AddToQSM();
  for (GLine* line : {m_xLine, m_yLine, m_zLine}) line->Fix(true);
}
Bond* HardOrthoLockingConstruction::CreateBondToFixedDirection(const RuleData&,
                                                               const std::vector<GeometryBase*>&,
                                                               void*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
