#include "edits/Model.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ZEM::ResultType Model::RecreateComplexProceduralFeatures(Interaction*,
                                                         const std::vector<FeatureBodyId>&,
                                                         std::multimap<int, int>*) {
  ZEM_NOT_BUILT();
}
ZEM::ResultType Model::RemoveComplexProceduralFeatures(
    Interaction*, const std::set<int>&, const std::vector<FeatureBodyId>&, bool,
    std::multimap<int, int>*, std::multimap<int, int>*, std::vector<int>*,
    std::vector<FeatureBodyId>*, std::set<int>*, std::map<int, std::vector<int>>*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
