// Algorithm-2 steps the sheet-metal expansion calls, built with the manager's remaining stages.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::ProcessWrapCut(WrapCut*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddCoincidentThicknessFaceConnections(const std::vector<int>&, int) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::IsConstructionCallbackAllowed(int, int, bool, bool) { ZEM_NOT_BUILT(); }


bool ConfigureManager2::IsDependentBlendPure(int32_t, double*) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::IsDependentChamferPure(int32_t) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::ComparePurity(int32_t, const std::vector<int32_t>&,
                                      const std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::IsFoundDataInSolver(const ConfigureFoundData&, bool&, bool&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::GetRuleInSolverStatus(const ConfigureRule&, bool&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::FixEntity(int32_t) { ZEM_NOT_BUILT(); }
void ConfigureManager2::MergeDependentChains() { ZEM_NOT_BUILT(); }

bool ConfigureManager2::IsMultipleBodyFeatureEntity(ZEM::Version, int, int) { ZEM_NOT_BUILT(); }

// Steps the pre- and post-configure call.
bool ConfigureManager2::IsSupportedScaledBcurve(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::ProfileEntityGetGeometricallyRelatedEntities(
    int, bool, std::vector<int>&, std::map<int, std::vector<int>>*) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::ReportConfiguredRdpsToRelationshipFinder() { ZEM_NOT_BUILT(); }
void ConfigureManager2::UpdateFoundRelationRuleStates() { ZEM_NOT_BUILT(); }
void ConfigureManager2::RecordThicknessFaceRigidity() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
