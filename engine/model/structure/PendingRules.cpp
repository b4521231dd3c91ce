// Members of the reference analyser that the rules call.
#include "foundation/NotBuilt.h"
#include "model/structure/ReferenceAnalyser.h"

namespace ZEMUNIT015 {

ReferenceAnalyser::ReferenceAnalyser(Interaction*, std::vector<Reference*>&) { ZEM_NOT_BUILT(); }
bool ReferenceAnalyser::WouldReferenceCombinationBeValid(ZEM::RuleType, int) { ZEM_NOT_BUILT(); }
const std::set<int>& ReferenceAnalyser::GetProfileReferences() const { ZEM_NOT_BUILT(); }
const std::set<int>& ReferenceAnalyser::GetSketchReferences() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
