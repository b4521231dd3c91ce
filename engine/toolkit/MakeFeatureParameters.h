// One body's share of making a feature: its topols with their labels, the two integers of the
// make call (canonical count and identifier), its unders with their labels, its variational
// labels with their partners, and its own options record pointing into these lists. Move-only.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <memory>
#include <vector>

class MakeFeatureParameters {
 public:
  MakeFeatureParameters() = default;
  MakeFeatureParameters(MakeFeatureParameters&&) = default;
  MakeFeatureParameters& operator=(MakeFeatureParameters&&) = default;
  MakeFeatureParameters(const MakeFeatureParameters&) = delete;
  MakeFeatureParameters& operator=(const MakeFeatureParameters&) = delete;
  virtual ~MakeFeatureParameters();

  // The request's format, version, number of canonical unders and feature type.
  void MakeOptions(const KWM_TOPOL_make_feat_o_s& request);
  KWM_TOPOL_make_feat_o_s* GetOptions();

  std::vector<int32_t> m_topols;
  std::vector<int32_t> m_labels;
  int32_t m_canonicalCount = 0;
  int32_t m_identifier = 0;
  std::vector<int32_t> m_unders;
  std::vector<int32_t> m_underLabels;
  std::vector<int32_t> m_variationalLabels;
  std::vector<int32_t> m_partners;
  std::unique_ptr<KWM_TOPOL_make_feat_o_s> m_options;
};
