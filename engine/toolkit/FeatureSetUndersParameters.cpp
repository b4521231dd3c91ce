/*
 * Builds the options for one body's change of unders. MakeOptions takes only format and version
 * from the request; GetOptions then points the record at this object's lists, so call it again
 * after changing one.
 */
#include "toolkit/FeatureSetUndersParameters.h"

namespace {

// An empty vector's data() need not be null, hence the explicit test.
const int* ArrayOrNone(const std::vector<int32_t>& list) {
  return list.empty() ? nullptr : list.data();
}

}  // namespace

FeatureSetUndersParameters::~FeatureSetUndersParameters() = default;

void FeatureSetUndersParameters::MakeOptions(const KWM_FEAT_set_unders_o_s& request) {
  m_options = std::make_unique<KWM_FEAT_set_unders_o_s>();
  m_options->format = request.format;
  m_options->version = request.version;
}

KWM_FEAT_set_unders_o_s* FeatureSetUndersParameters::GetOptions() {
  if (!m_options) return nullptr;
  m_options->n_delete_labels = static_cast<int>(m_undersToDelete.size());
  m_options->delete_labels = ArrayOrNone(m_undersToDelete);
  m_options->n_delete_unders = static_cast<int>(m_secondList.size());
  m_options->delete_unders = ArrayOrNone(m_secondList);
  m_options->n_new = static_cast<int>(m_newUnders.size());
  m_options->new_unders = ArrayOrNone(m_newUnders);
  // Labels have no count of their own: n_new covers both arrays, so m_newLabels must match
  // m_newUnders in length.
  m_options->new_labels = ArrayOrNone(m_newLabels);
  return m_options.get();
}

// Copied field by field because the class is move-only.
FeatureSetUndersParameters FeatureSetUndersParameters::CopyWithoutOptions() const {
  FeatureSetUndersParameters copy;
  copy.m_target = m_target;
  copy.m_canonicalCount = m_canonicalCount;
  copy.m_undersToDelete = m_undersToDelete;
  copy.m_secondList = m_secondList;
  copy.m_newUnders = m_newUnders;
  copy.m_newLabels = m_newLabels;
  return copy;
}
