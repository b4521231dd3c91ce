/*
 * Carries four lists, the labels and unders to delete and the new unders with their labels,
 * between callers, snapshots and a toolkit record. The setters and snapshot reads change the
 * lists, while the record is only a view that GetOptions rebuilds on request. New unders and new
 * labels are parallel lists that share one count in the record, so they have to change together.
 */
#include "edits/FeatureSetUndersOptions.h"

#include "edits/FeatureOptionsXML.h"
#include "model/base/ObjectComparison.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {
namespace {

// An empty vector may still return a non-null data pointer, so the empty case is turned into null
// explicitly.
const int* DataOrNull(const std::vector<int32_t>& values) {
  return values.empty() ? nullptr : values.data();
}

}  // namespace

SerializableObject* FeatureSetUndersOptions::CreateFromXML(Interaction* session,
                                                           SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void FeatureSetUndersOptions::SetDeleteLabels(const std::vector<int32_t>& labels) {
  ObjectModified();
  m_deleteLabels = labels;
}

void FeatureSetUndersOptions::SetDeleteUnders(const std::vector<int32_t>& unders) {
  ObjectModified();
  m_deleteUnders = unders;
  if (Interaction* session = GetInteraction()) session->EntitySeen(m_deleteUnders);
}

void FeatureSetUndersOptions::SetNewUnders(const std::vector<int32_t>& unders,
                                           const std::vector<int32_t>& labels) {
  ObjectModified();
  if (Interaction* session = GetInteraction()) session->EntitySeen(unders);
  m_newUnders = unders;
  // The labels are cut or padded with 0 to match the unders: unders {10, 11, 12} with labels {7}
  // end as labels {7, 0, 0}, and surplus labels are dropped.
  m_newLabels = labels;
  // The toolkit reads one label per under.
  m_newLabels.resize(m_newUnders.size(), 0);
}

bool FeatureSetUndersOptions::Serialize(SnapshotXMLIO& io) {
  using namespace featureoptionsxml;
  if (!io.BeginElement("FeatureSetUndersOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = DoIOEntityChildren(io, "deleteUnders", m_deleteUnders, false);
  if (ok) ok = DoIOIntChildren(io, "deleteLabels", m_deleteLabels);
  // Each label travels with its under's element, which keeps the two lists paired in the snapshot.
  if (ok) ok = DoIOEntityChildren(io, "newUnders", m_newUnders, true, "label", &m_newLabels);
  io.EndElement(true, true);
  return ok;
}

int FeatureSetUndersOptions::Compare(TaggedEntity* other, CompareMode mode) {
  using namespace featureoptionsxml;
  int r = 0;
  FeatureSetUndersOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  // The first list that differs decides the order. Unders are entities and compare by identifier,
  // while labels are plain integers.
  r = CompareEntityIdentifiers(m_deleteUnders, o->m_deleteUnders);
  if (r == 0) r = CompareIntArray(m_deleteLabels, o->m_deleteLabels, true);
  if (r == 0) r = CompareEntityIdentifiers(m_newUnders, o->m_newUnders);
  if (r == 0) r = CompareIntArray(m_newLabels, o->m_newLabels, true);
  return r;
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
  // This count covers both new_unders and new_labels, which relies on the resize in SetNewUnders.
  m_record.n_new = static_cast<int>(m_newUnders.size());
  m_record.new_unders = DataOrNull(m_newUnders);
  m_record.new_labels = DataOrNull(m_newLabels);
  return m_record;
}

}  // namespace ZEMUNIT015
