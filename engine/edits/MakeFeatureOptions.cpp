#include "edits/MakeFeatureOptions.h"

namespace ZEMUNIT015 {

void MakeFeatureOptions::SetType(ZEM::FeatureType type) {
  m_record.type = type == ZEM::FeatureTypeRigid     ? kRigidToken
                  : type == ZEM::FeatureTypeComplex ? kComplexToken
                                                    : kSimpleToken;
}

void MakeFeatureOptions::SetUnders(const std::vector<int32_t>& unders,
                                   const std::vector<int32_t>& labels, int32_t canonicalCount) {
  m_unders = unders;
  m_labels = labels;
  m_record.n_canonical_unders = canonicalCount;
}

void MakeFeatureOptions::SetVariationalLabels(const std::vector<int32_t>& labels,
                                              const std::vector<int32_t>& types) {
  m_variationalLabels = labels;
  m_variationalTypes = types;
  m_record.n_variational = static_cast<int>(labels.size());
}

void MakeFeatureOptions::CopyFields(MakeFeatureOptions& other) const {
  other.m_record.n_canonical_unders = m_record.n_canonical_unders;
  other.m_record.type = m_record.type;
  other.m_record.n_variational = m_record.n_variational;
  other.m_unders = m_unders;
  other.m_labels = m_labels;
  other.m_variationalLabels = m_variationalLabels;
  other.m_variationalTypes = m_variationalTypes;
}

const KWM_TOPOL_make_feat_o_s& MakeFeatureOptions::GetOptions() {
  m_record.n_unders = static_cast<int>(m_unders.size());
  m_record.unders = m_unders.empty() ? nullptr : m_unders.data();
  m_record.under_labels = m_labels.empty() ? nullptr : m_labels.data();
  m_record.variational_labels = m_variationalLabels.empty() ? nullptr : m_variationalLabels.data();
  m_record.partner_types = m_variationalTypes.empty() ? nullptr : m_variationalTypes.data();
  return m_record;
}

}  // namespace ZEMUNIT015
