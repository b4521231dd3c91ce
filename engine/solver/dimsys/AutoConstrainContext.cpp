/*
 * Keeps one context for the auto-constrain callbacks and swaps its contents through a guard. Each
 * wider guard constructor first runs the narrower one, so the old state is saved before any field
 * changes. Nested guards must end in reverse order for the outer state to return.
 */
#include "solver/dimsys/AutoConstrainContext.h"

#include <zem/StaticData.h>

namespace ZEMUNIT015 {

AutoConstrainContext& AutoConstrainContext::Current() {
  static AutoConstrainContext context;
  return context;
}

AutoConstrainContextGuard::AutoConstrainContextGuard()
    : m_saved(AutoConstrainContext::Current()),
      m_countArgumentErrors(ZEM::StaticData::GetCountLXArgumentErrors()),
      m_countOtherErrors(ZEM::StaticData::GetCountLXOtherErrors()) {
  // The old switch values were read in the initializer list; reading them after this would save
  // false.
  ZEM::StaticData::SetCountLXArgumentErrors(false);
  ZEM::StaticData::SetCountLXOtherErrors(false);
}

AutoConstrainContextGuard::AutoConstrainContextGuard(DimSys* dimSys) : AutoConstrainContextGuard() {
  AutoConstrainContext::Current().dimSys = dimSys;
}

AutoConstrainContextGuard::AutoConstrainContextGuard(DimSys* dimSys, std::vector<Bond*>* bonds,
                                                     const char* label)
    : AutoConstrainContextGuard(dimSys) {
  AutoConstrainContext::Current().bonds = bonds;
  AutoConstrainContext::Current().bondLabel = label;
}

AutoConstrainContextGuard::AutoConstrainContextGuard(DimSys* dimSys,
                                                     std::vector<BRLFoundRelationship>* found)
    : AutoConstrainContextGuard(dimSys) {
  // Fields not named here, such as bonds, keep the value of an enclosing guard.
  AutoConstrainContext::Current().found = found;
}

AutoConstrainContextGuard::~AutoConstrainContextGuard() {
  AutoConstrainContext::Current() = m_saved;
  ZEM::StaticData::SetCountLXArgumentErrors(m_countArgumentErrors);
  ZEM::StaticData::SetCountLXOtherErrors(m_countOtherErrors);
}

}  // namespace ZEMUNIT015
