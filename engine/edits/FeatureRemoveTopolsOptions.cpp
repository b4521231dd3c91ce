#include "edits/FeatureRemoveTopolsOptions.h"

namespace ZEMUNIT015 {

void FeatureRemoveTopolsOptions::CopyFields(FeatureRemoveTopolsOptions& other) const { other.m_edges = m_edges; }

const KWM_FEAT_remove_topols_o_s& FeatureRemoveTopolsOptions::GetOptions() {
  m_record.n_edges = static_cast<int>(m_edges.size());
  m_record.edges = m_edges.empty() ? nullptr : m_edges.data();
  return m_record;
}

}  // namespace ZEMUNIT015
