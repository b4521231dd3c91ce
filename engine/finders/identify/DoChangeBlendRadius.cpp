#include "finders/identify/DoChangeBlendRadius.h"

#include "finders/identify/CheckBlendRadiusFaces.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

ZEM::UpdateStatus DoChangeBlendRadius(Interaction& session, const std::vector<int32_t>& blends,
                                      double radius, ZEM::ResultType& result) {
  result = CheckBlendRadiusFaces(session, blends);
  if (result != ZEM::ResultTypeSuccess) return ZEM::UpdateStatusFailed;
  OperationsManager operations;
  operations.CreateSolverBlendRadiusOperation(&session, blends, &radius);
  const ZEM::UpdateStatus status = session.Update(&operations);
  if (status != ZEM::UpdateStatusModelChanged) result = ZEM::ResultTypeFailure;
  return status;
}

}  // namespace ZEMUNIT015
