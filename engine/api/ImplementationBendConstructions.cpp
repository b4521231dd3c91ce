// Entry points of bend constructions. The construction is found by tag and kind: a zero tag, a
// tag naming nothing or an object of another kind answers 1 and is never read as a bend
// construction. Geometry made from inside the host's configure callback is timed as a nested
// stage of the configure.
#include <zem/APISupport.h>

#include "api/ConfigureStageTimer.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kOuterGeometryInConfigureStage = 177;
constexpr int kInnerGeometryInConfigureStage = 178;
// The solver's status once its solve has run in configure.
constexpr int32_t kSolvedInConfigure = 2;

int TagOf(const Reference* reference) { return reference != nullptr ? reference->GetTag() : 0; }

// The bend construction of the tag; null, with 1 stored, for 0, nothing or another kind.
BendConstruction* FindBend(ImplementationFrame& frame, int bend) {
  if (bend == 0) {
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return nullptr;
  }
  return frame.LookupAs<BendConstruction>(bend);
}

// The bend construction's stored geometry, 0 when it has none.
int ReadGeometry(ZEM::SessionHandle* handle, int bend, ZEM::ResultType* result, bool inner) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
  const BendConstruction* found = FindBend(frame, bend);
  if (found == nullptr) return 0;
  return TagOf(inner ? found->GetInnerGeometry() : found->GetOuterGeometry());
}

}  // namespace

// At API level 1 always; above it only inside the host's construction callback during configure,
// once the solver has solved, and when the session allows callback bend constructions.
bool ImplementationBendConstructions::MayMakeGeometry(Interaction& session) {
  if (ZEM::APISupport::GetApiLevel() <= 1) return true;
  if (ConfigureInConstructionCallback(session) == nullptr) return false;
  const Solver* solver = session.GetSolver();
  return solver != nullptr && solver->GetSolvedStatus() == kSolvedInConfigure &&
         session.GetAllowCallbackBendConstructions();
}

int ImplementationBendConstructions::MakeGeometry(ZEM::SessionHandle* handle, int bend,
                                                  ZEM::ResultType* result, bool inner) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
  Interaction* session = frame.GetSession();
  if (!MayMakeGeometry(*session)) {
    frame.Result() = ZEM::ResultTypeNotApplicable;
    return 0;
  }
  BendConstruction* found = FindBend(frame, bend);
  if (found == nullptr) return 0;
  Reference* made = nullptr;
  {
    const ConfigureStageTimer timer(
        *session, inner ? kInnerGeometryInConfigureStage : kOuterGeometryInConfigureStage);
    made = inner ? found->GetOrCreateInnerGeometry() : found->GetOrCreateOuterGeometry();
  }
  if (made == nullptr) frame.Result() = ZEM::ResultTypeFailure;
  return TagOf(made);
}

int ImplementationBendConstructions::BendConstructionCreateInnerGeometry(ZEM::SessionHandle* handle,
                                                                         int bend,
                                                                         ZEM::ResultType* result) {
  return Guarded("BendConstructionCreateInnerGeometry", result, 0,
                 [&] { return MakeGeometry(handle, bend, result, true); });
}

int ImplementationBendConstructions::BendConstructionCreateOuterGeometry(ZEM::SessionHandle* handle,
                                                                         int bend,
                                                                         ZEM::ResultType* result) {
  return Guarded("BendConstructionCreateOuterGeometry", result, 0,
                 [&] { return MakeGeometry(handle, bend, result, false); });
}

int ImplementationBendConstructions::BendConstructionGetConnector(ZEM::SessionHandle* handle,
                                                                  int bend,
                                                                  ZEM::ResultType* result) {
  return Guarded("BendConstructionGetConnector", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    const BendConstruction* found = FindBend(frame, bend);
    return found != nullptr ? static_cast<int>(found->GetConnector()) : 0;
  });
}

int ImplementationBendConstructions::BendConstructionGetInnerGeometry(ZEM::SessionHandle* handle,
                                                                      int bend,
                                                                      ZEM::ResultType* result) {
  return Guarded("BendConstructionGetInnerGeometry", result, 0,
                 [&] { return ReadGeometry(handle, bend, result, true); });
}

int ImplementationBendConstructions::BendConstructionGetOuterGeometry(ZEM::SessionHandle* handle,
                                                                      int bend,
                                                                      ZEM::ResultType* result) {
  return Guarded("BendConstructionGetOuterGeometry", result, 0,
                 [&] { return ReadGeometry(handle, bend, result, false); });
}

}  // namespace ZEMUNIT015
