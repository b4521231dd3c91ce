#include "foundation/NotBuilt.h"
#include "solver/operations/SolverEditPattern.h"
#include "solver/operations/SolverEditPatternSpacing.h"

namespace ZEMUNIT015 {

SolverEditPatternSpacing::SolverEditPatternSpacing(Interaction* session, Pattern*, int, double*)
    : SolverEvaluate(session) {
  ZEM_NOT_BUILT();
}
SolverEditPattern::SolverEditPattern(Interaction* session, CircularPattern*,
                                     const std::vector<ZEM::EditFacePatternActionType>&, double*)
    : SolverEditPatternSpacing(session, nullptr, 3, nullptr) {
  ZEM_NOT_BUILT();
}
SolverEditPattern::SolverEditPattern(Interaction* session, RectangularPattern&,
                                     const std::vector<ZEM::EditFacePatternActionType>&,
                                     const std::vector<ZEM::EditFacePatternActionType>&, double*,
                                     double*)
    : SolverEditPatternSpacing(session, nullptr, 2, nullptr) {
  ZEM_NOT_BUILT();
}
bool SolverEditPattern::HasGeneralCornerDependentBends() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
