// The plate-width queries of the manager, answered by its plate-width search.
#include "configure/manager2/ConfigureManager2.h"

namespace ZEMUNIT015 {

// Passes the manager's plate-width questions on to its search object, m_plateWidth, which holds
// the configurations and the bend end-cap map. The Test methods take the same route as the calls
// they wrap or give read access to the search's maps, so they see the state that a configure works
// with.
void ConfigureManager2::FindPlateWidthConfigurationForAdjacentEndCaps(
    int endCapA, int endCapB, PlateWidthConfiguration& configuration) {
  m_plateWidth.FindConfigurationForAdjacentEndCaps(endCapA, endCapB, configuration);
}

void ConfigureManager2::TestFindPlateWidthConfigurationForAdjacentEndCaps(
    int endCapA, int endCapB, PlateWidthConfiguration& configuration) {
  FindPlateWidthConfigurationForAdjacentEndCaps(endCapA, endCapB, configuration);
}

void ConfigureManager2::FindPlateWidthConfigurationsForEndCap(
    int feature, int endCap, std::vector<PlateWidthConfiguration>& configurations) {
  m_plateWidth.FindConfigurationsForEndCap(feature, endCap, configurations);
}

// The end cap comes first here and the feature second, the reverse of
// FindPlateWidthConfigurationsForEndCap. Both are plain ints, so the compiler does not notice
// swapped arguments.
int ConfigureManager2::FindPlateWidthThicknessFaceCandidate(int endCap, int feature) {
  return m_plateWidth.FindThicknessFaceCandidate(endCap, feature);
}

bool ConfigureManager2::GetBendEndCapsForCPF(int feature, std::set<int>& endCaps, Dir& axis) {
  return m_plateWidth.GetBendEndCapsForCPF(feature, endCaps, axis);
}

bool ConfigureManager2::TestGetBendEndCapsForCPF(int feature, std::set<int>& endCaps,
                                                 Dir& axis) {
  return GetBendEndCapsForCPF(feature, endCaps, axis);
}

const PlateWidthSearch::ConfigurationMap& ConfigureManager2::TestGetPlateWidthConfigurations()
    const {
  return m_plateWidth.GetConfigurations();
}

const PlateWidthSearch::BendEndCapsMap& ConfigureManager2::TestGetBendEndCapsMap() const {
  return m_plateWidth.GetBendEndCapsMap();
}

// The cached face answers rest on the search's configurations, so both are dropped together. The
// two processed sets must go as well, or ProcessCPFForPlateWidth and ProcessEndCapForPlateWidth
// would return at once for anything already seen.
void ConfigureManager2::TestClearPlateWidthCaches() {
  m_plateWidthThicknessFaces.clear();
  m_processedCPFsForPlateWidth.clear();
  m_plateWidth.ClearConfigurations();
  m_plateWidthEndCaps.clear();
}

}  // namespace ZEMUNIT015
