// The plate-width queries of configure algorithm 2 over the session and the face corner labels:
// the bend end caps of a feature, the thickness-face candidate of an end cap, and the cached
// configurations of adjacent end caps. The manager holds one for its configure.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/CornerDataCache.h"
#include "configure/manager2/PlateWidthConfiguration.h"
#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class Interaction;

class PlateWidthSearch {
 public:
  using BendEndCapsMap = std::map<int, std::pair<std::set<int>, Dir>>;
  using ConfigurationMap = std::map<std::pair<int, int>, PlateWidthConfiguration>;
  using CornerLabels = std::map<int32_t, CornerDataCache::Label>;

  // Without corner labels no face is passed over as a corner face.
  PlateWidthSearch(Interaction* session, const CornerLabels* cornerLabels);

  Interaction* GetInteraction() const { return m_session; }

  // The bend faces of the feature and the bend's direction, cached per feature; false when the
  // feature is no connector's or has no bend faces.
  bool GetBendEndCapsForCPF(int feature, std::set<int>& endCaps, Dir& axis);
  void FindConfigurationForAdjacentEndCaps(int endCapA, int endCapB,
                                           PlateWidthConfiguration& configuration);
  // Appends.
  void FindConfigurationsForEndCap(int feature, int endCap,
                                   std::vector<PlateWidthConfiguration>& configurations);
  // A face tag or 0.
  int FindThicknessFaceCandidate(int endCap, int feature);

  const ConfigurationMap& GetConfigurations() const { return m_configurations; }
  const BendEndCapsMap& GetBendEndCapsMap() const { return m_bendEndCaps; }
  void ClearConfigurations() { m_configurations.clear(); }

 private:
  bool IsCornerFace(int face) const;

  Interaction* m_session;
  const CornerLabels* m_cornerLabels;
  BendEndCapsMap m_bendEndCaps;
  ConfigurationMap m_configurations;
};

}  // namespace ZEMUNIT015
