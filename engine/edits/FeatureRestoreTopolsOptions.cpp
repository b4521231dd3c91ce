/*
 * Keeps one edge list in step with a toolkit record, a snapshot element and the session. The
 * setter or a snapshot read fills the list, and comparing and copying work on that list alone, not
 * on the record. GetOptions fills the record last, so it has to be called again after the list
 * changes.
 */
#include "edits/FeatureRestoreTopolsOptions.h"

#include "edits/FeatureOptionsXML.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

SerializableObject* FeatureRestoreTopolsOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void FeatureRestoreTopolsOptions::SetNonBoundaryEdges(const std::vector<int32_t>& edges) {
  ObjectModified();
  m_edges = edges;
  if (Interaction* session = GetInteraction()) session->EntitySeen(m_edges);
}

bool FeatureRestoreTopolsOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("FeatureRestoreTopolsOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = featureoptionsxml::DoIOEntityChildren(io, "NonBoundaryEdges", m_edges, false);
  // Reached after a failed read or write as well, so the element opened above is closed on both
  // outcomes.
  io.EndElement(true, true);
  return ok;
}

int FeatureRestoreTopolsOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  FeatureRestoreTopolsOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  return featureoptionsxml::CompareEntityIdentifiers(m_edges, o->m_edges);
}

void FeatureRestoreTopolsOptions::CopyFields(FeatureRestoreTopolsOptions& other) const { other.m_edges = m_edges; }

const KWM_FEAT_restore_topols_o_s& FeatureRestoreTopolsOptions::GetOptions() {
  m_record.n_edges = static_cast<int>(m_edges.size());
  // The record borrows the list's storage, so it must not outlive this object or a change to the
  // list.
  m_record.edges = m_edges.empty() ? nullptr : m_edges.data();
  return m_record;
}

}  // namespace ZEMUNIT015
