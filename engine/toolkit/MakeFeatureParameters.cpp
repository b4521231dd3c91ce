/*
 * Hands a make-feature call one options record backed by this object's own lists. MakeOptions
 * copies the request's scalar fields and has to run first, since GetOptions answers null without a
 * record. GetOptions refreshes the counts and array pointers from the lists at each call.
 */
#include "toolkit/MakeFeatureParameters.h"

namespace {

const int* ArrayOrNone(const std::vector<int32_t>& list) {
  return list.empty() ? nullptr : list.data();
}

}  // namespace

MakeFeatureParameters::~MakeFeatureParameters() = default;

void MakeFeatureParameters::MakeOptions(const KWM_TOPOL_make_feat_o_s& request) {
  m_options = std::make_unique<KWM_TOPOL_make_feat_o_s>();
  m_options->format = request.format;
  m_options->version = request.version;
  m_options->n_canonical_unders = request.n_canonical_unders;
  m_options->type = request.type;
}

// The pointers lead into the vectors, so growing or replacing a list afterwards calls for a new
// GetOptions. An empty list is passed as null.
KWM_TOPOL_make_feat_o_s* MakeFeatureParameters::GetOptions() {
  if (!m_options) return nullptr;
  m_options->n_unders = static_cast<int>(m_unders.size());
  m_options->unders = ArrayOrNone(m_unders);
  m_options->under_labels = ArrayOrNone(m_underLabels);
  m_options->n_variational = static_cast<int>(m_variationalLabels.size());
  m_options->variational_labels = ArrayOrNone(m_variationalLabels);
  m_options->partner_types = ArrayOrNone(m_partners);
  return m_options.get();
}
