#include "edits/FeatureSetUndersOptions.h"

namespace ZEMUNIT015 {
namespace {

const int* DataOrNull(const std::vector<int32_t>& values) {
  return values.empty() ? nullptr : values.data();
}

}  // namespace

void FeatureSetUndersOptions::SetNewUnders(const std::vector<int32_t>& unders,
                                           const std::vector<int32_t>& labels) {
  m_newUnders = unders;
  m_newLabels = labels;
  // The toolkit reads one label per under.
  m_newLabels.resize(m_newUnders.size(), 0);
}

void FeatureSetUndersOptions::CopyFields(FeatureSetUndersOptions& other) const {
  other.m_deleteLabels = m_deleteLabels;
  other.m_deleteUnders = m_deleteUnders;
  other.m_newUnders = m_newUnders;
  other.m_newLabels = m_newLabels;
}

const KWM_FEAT_set_unders_o_s& FeatureSetUndersOptions::GetOptions() {
  m_record.n_delete_labels = static_cast<int>(m_deleteLabels.size());
  m_record.delete_labels = DataOrNull(m_deleteLabels);
  m_record.n_delete_unders = static_cast<int>(m_deleteUnders.size());
  m_record.delete_unders = DataOrNull(m_deleteUnders);
  m_record.n_new = static_cast<int>(m_newUnders.size());
  m_record.new_unders = DataOrNull(m_newUnders);
  m_record.new_labels = DataOrNull(m_newLabels);
  return m_record;
}

}  // namespace ZEMUNIT015
