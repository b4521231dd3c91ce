// One body's share of replacing the unders of a feature and its siblings: the sibling to change
// (0 for none), the number of canonical unders, the unders to delete, the entries of the
// request's second list on this body, the new unders with their labels, and the body's own
// options record pointing into these lists. Move-only.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <memory>
#include <vector>

class FeatureSetUndersParameters {
 public:
  FeatureSetUndersParameters() = default;
  FeatureSetUndersParameters(FeatureSetUndersParameters&&) = default;
  FeatureSetUndersParameters& operator=(FeatureSetUndersParameters&&) = default;
  FeatureSetUndersParameters(const FeatureSetUndersParameters&) = delete;
  FeatureSetUndersParameters& operator=(const FeatureSetUndersParameters&) = delete;
  virtual ~FeatureSetUndersParameters();

  void MakeOptions(const KWM_FEAT_set_unders_o_s& request);
  KWM_FEAT_set_unders_o_s* GetOptions();
  // The lists and counts without an options record.
  FeatureSetUndersParameters CopyWithoutOptions() const;

  int32_t m_target = 0;
  int32_t m_canonicalCount = 0;
  std::unique_ptr<KWM_FEAT_set_unders_o_s> m_options;
  std::vector<int32_t> m_undersToDelete;
  std::vector<int32_t> m_secondList;
  std::vector<int32_t> m_newUnders;
  std::vector<int32_t> m_newLabels;
};
