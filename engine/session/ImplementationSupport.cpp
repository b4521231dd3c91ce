/*
 * Flattens the facade's input records into single entity tags. The overloads call one another
 * downwards: an array goes element by element, a record splits into the tags and tag lists it
 * holds, and each path ends in the overload for one tag, which alone filters and calls the
 * session. Nothing is collected or returned, so a tag met twice is reported twice.
 */
#include "session/ImplementationSupport.h"

#include "session/Interaction.h"

namespace ZEMUNIT015 {

void ImplementationSupport::ProcessInputLithocoreTags(int32_t tag) {
  // The null test has to come before the session is dereferenced on the next line. A tag of 0
  // names no entity and is dropped without ending the caller's loop.
  if (m_session == nullptr || tag == 0) return;
  // EntitySeen registers the tag's partition and body, so a tag that is no longer an entity must
  // not reach it. From {12, 0, 15} with 15 dead, just 12 is reported.
  if (m_session->GetLXUtils().EntityIs(tag)) m_session->EntitySeen(tag);
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::Array<int>& tags) {
  // Saves walking the list; the overload for one tag tests the session again.
  if (m_session == nullptr) return;
  for (int i = 0; i < tags.GetSize(); ++i) ProcessInputLithocoreTags(tags.GetAt(i));
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::Array<ZEM::Array<int>>& tags) {
  if (m_session != nullptr) EachOf(tags);
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::BlendData& blend) {
  if (m_session == nullptr) return;
  ProcessInputLithocoreTags(blend.GetBlendFace());
  ProcessInputLithocoreTags(blend.GetBlendUnders());
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::Array<ZEM::BlendData>& blends) {
  if (m_session != nullptr) EachOf(blends);
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::ChamferData& chamfer) {
  if (m_session == nullptr) return;
  ProcessInputLithocoreTags(chamfer.GetChamferFace());
  ProcessInputLithocoreTags(chamfer.GetUnders());
}

void ImplementationSupport::ProcessInputLithocoreTags(
    const ZEM::Array<ZEM::ChamferData>& chamfers) {
  if (m_session != nullptr) EachOf(chamfers);
}

void ImplementationSupport::ProcessInputLithocoreTags(
    const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chamfers) {
  // Unwinds in three steps: each inner array goes to the chamfer array overload, which hands each
  // chamfer to the record overload.
  if (m_session != nullptr) EachOf(chamfers);
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::Array<ZEM::BlendCapData>& caps) {
  if (m_session == nullptr) return;
  for (int i = 0; i < caps.GetSize(); ++i) {
    // The two tags are filtered separately, so a cap with one of them 0 still reports the other.
    ProcessInputLithocoreTags(caps.GetAt(i).GetBlendTag());
    ProcessInputLithocoreTags(caps.GetAt(i).GetCappingEntityTag());
  }
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::FeatureData& feature) {
  if (m_session == nullptr) return;
  ProcessInputLithocoreTags(feature.GetFaces());
  ProcessInputLithocoreTags(feature.GetUnders());
}

void ImplementationSupport::ProcessInputLithocoreTags(
    const ZEM::Array<ZEM::FeatureData>& features) {
  if (m_session != nullptr) EachOf(features);
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::LaminarEdgeControlData& control) {
  if (m_session == nullptr) return;
  ProcessInputLithocoreTags(control.GetEdge());
  ProcessInputLithocoreTags(control.GetEntities());
}

void ImplementationSupport::ProcessInputLithocoreTags(
    const ZEM::Array<ZEM::LaminarEdgeControlData>& controls) {
  if (m_session != nullptr) EachOf(controls);
}

void ImplementationSupport::ProcessInputLithocoreTags(
    const ZEM::Array<ZEM::OffsetDirectionData>& directions) {
  if (m_session == nullptr) return;
  for (int i = 0; i < directions.GetSize(); ++i)
    ProcessInputLithocoreTags(directions.GetAt(i).GetEntityTag());
}

void ImplementationSupport::ProcessInputLithocoreTags(const ZEM::Array<ZEM::TagIndexPair>& pairs) {
  if (m_session == nullptr) return;
  // Just the tag half of the pair is passed on; the index is not an entity.
  for (int i = 0; i < pairs.GetSize(); ++i) ProcessInputLithocoreTags(pairs.GetAt(i).GetTag());
}

}  // namespace ZEMUNIT015
