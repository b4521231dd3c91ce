// One body's share of a topology removal from a feature and its siblings: the sibling to change,
// the topols of that body, and the body's own copy of the request's options record, which points
// into this record's lists. Move-only, so the options record is never released twice.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <memory>
#include <vector>

class FeatureRemoveTopolsParameters {
 public:
  FeatureRemoveTopolsParameters() = default;
  FeatureRemoveTopolsParameters(FeatureRemoveTopolsParameters&&) = default;
  FeatureRemoveTopolsParameters& operator=(FeatureRemoveTopolsParameters&&) = default;
  FeatureRemoveTopolsParameters(const FeatureRemoveTopolsParameters&) = delete;
  FeatureRemoveTopolsParameters& operator=(const FeatureRemoveTopolsParameters&) = delete;
  virtual ~FeatureRemoveTopolsParameters();

  // Gives the record its own options: the request's format and version, then its option topols.
  void MakeOptions(const KWM_FEAT_remove_topols_o_s& request);
  // The own options record pointed at the current lists; null when the request had none.
  KWM_FEAT_remove_topols_o_s* GetOptions();

  int32_t m_target = 0;
  std::vector<int32_t> m_topols;
  std::unique_ptr<KWM_FEAT_remove_topols_o_s> m_options;
  std::vector<int32_t> m_optionTopols;
};
