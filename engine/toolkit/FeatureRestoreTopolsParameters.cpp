/*
 * Keeps a private options record whose edge list is filled in only when GetOptions is called.
 */
#include "toolkit/FeatureRestoreTopolsParameters.h"

FeatureRestoreTopolsParameters::~FeatureRestoreTopolsParameters() = default;

void FeatureRestoreTopolsParameters::MakeOptions(const KWM_FEAT_restore_topols_o_s& request) {
  m_options = std::make_unique<KWM_FEAT_restore_topols_o_s>();
  m_options->format = request.format;
  m_options->version = request.version;
}

KWM_FEAT_restore_topols_o_s* FeatureRestoreTopolsParameters::GetOptions() {
  if (!m_options) return nullptr;
  // Refreshed on each call, since growing m_optionTopols may move its storage and leave an earlier
  // pointer dangling.
  m_options->n_edges = static_cast<int>(m_optionTopols.size());
  m_options->edges = m_optionTopols.empty() ? nullptr : m_optionTopols.data();
  return m_options.get();
}
