// One body's share of a topology restoration to a feature and its siblings: the sibling to change,
// the topols of that body with one value each, and the body's own copy of the request's options
// record, which points into this record's lists. Move-only, so the options record is never released
// twice.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <memory>
#include <vector>

class FeatureRestoreTopolsParameters {
 public:
  FeatureRestoreTopolsParameters() = default;
  FeatureRestoreTopolsParameters(FeatureRestoreTopolsParameters&&) = default;
  FeatureRestoreTopolsParameters& operator=(FeatureRestoreTopolsParameters&&) = default;
  FeatureRestoreTopolsParameters(const FeatureRestoreTopolsParameters&) = delete;
  FeatureRestoreTopolsParameters& operator=(const FeatureRestoreTopolsParameters&) = delete;
  virtual ~FeatureRestoreTopolsParameters();

  // Gives the record its own options: the request's format and version, then its option topols.
  void MakeOptions(const KWM_FEAT_restore_topols_o_s& request);
  // The own options record pointed at the current lists; null when the request had none.
  KWM_FEAT_restore_topols_o_s* GetOptions();

  int32_t m_target = 0;
  std::vector<int32_t> m_topols;
  std::vector<int32_t> m_values;
  std::unique_ptr<KWM_FEAT_restore_topols_o_s> m_options;
  std::vector<int32_t> m_optionTopols;
};
