/*
 * Stores the settings of a taper, saves and restores them, and fills the toolkit's change-taper
 * record from them. New and restored objects are both registered with the session as holders of
 * entities. Whether a parting body is used depends on its edges: with no edges the record names no
 * body. The list pointers in the record lead into this object, so it has to stay alive and
 * unchanged while the record is in use.
 */
#include "edits/TaperOptions.h"

#include "finders/identify/RepeatedElementsXML.h"
#include "kernel/LXUtils.h"
#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/EntityReferenceXML.h"

namespace ZEMUNIT015 {

namespace {

// Values 0 to 2 are added to the base token, so 2 gives 50962, while -1 or 3 falls back to 50960.
int StepToken(ZEM::TaperStepFaceType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value <= 2 ? 50960 + value : 50960;
}

template <class T>
int SizeDifference(const std::vector<T>& a, const std::vector<T>& b) {
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

}  // namespace

// The private constructor used here does not call RegisterEntityHoldingOptions itself, so an
// object built through it alone still has to be registered, as CreateFromXML does.
TaperOptions::TaperOptions(Interaction* session) : TaperOptions(session, true) {
  if (session != nullptr) session->RegisterEntityHoldingOptions(this);
}

SerializableObject* TaperOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  auto* read = static_cast<TaperOptions*>(ReadNew(session, io));
  if (read != nullptr) session->RegisterEntityHoldingOptions(read);
  return read;
}

// Each field has to be listed here by hand: one left out would keep its old value in the other
// object without any error.
void TaperOptions::CopyFields(TaperOptions& other) const {
  other.m_taperedEdges = m_taperedEdges;
  other.m_normalEdges = m_normalEdges;
  other.m_method = m_method;
  other.m_laminar = m_laminar;
  other.m_reblendFaces = m_reblendFaces;
  other.m_maintainShell = m_maintainShell;
  other.m_faceAngles = m_faceAngles;
  other.m_rechamferFaces = m_rechamferFaces;
  other.m_boundaryStep = m_boundaryStep;
  other.m_internalStep = m_internalStep;
  other.m_partingBody = m_partingBody;
  other.m_partingEdges = m_partingEdges;
}

// ---- Setters ----

void TaperOptions::SetTaperMethodType(ZEM::TaperMethodType method) {
  StoreReported(m_method, method, [this] { ObjectModified(); });
}
void TaperOptions::SetTaperLaminarEdgeType(ZEM::TaperLaminarEdgeType type) {
  StoreReported(m_laminar, type, [this] { ObjectModified(); });
}
void TaperOptions::SetMaintainShell(bool maintain) {
  StoreReported(m_maintainShell, maintain, [this] { ObjectModified(); });
}
// Shared by the four plain entity lists. The session is told of the entities on each call, with no
// test for whether the list changed.
void TaperOptions::SetSeenList(std::vector<int32_t>& field, const std::vector<int32_t>& value) {
  StoreReported(field, value, [this] { ObjectModified(); });
  if (Interaction* session = GetInteraction()) session->EntitySeen(value);
}
void TaperOptions::SetTaperEdges(const std::vector<int32_t>& edges) { SetSeenList(m_taperedEdges, edges); }
void TaperOptions::SetNormalEdges(const std::vector<int32_t>& edges) { SetSeenList(m_normalEdges, edges); }
void TaperOptions::SetReblendFaces(const std::vector<int32_t>& faces) { SetSeenList(m_reblendFaces, faces); }
void TaperOptions::SetRechamferFaces(const std::vector<int32_t>& faces) {
  SetSeenList(m_rechamferFaces, faces);
}
void TaperOptions::SetTaperFaceAngles(const std::vector<double>& angles) {
  StoreReported(m_faceAngles, angles, [this] { ObjectModified(); });
}
// Body and edges are replaced together under one change report. A body given with an empty edge
// list is stored, but GetKWMTaperData then leaves it out of the record.
void TaperOptions::SetPartingBody(int32_t body, const std::vector<int32_t>& edges) {
  ObjectModified();
  m_partingBody = ZEMBody(body);
  m_partingEdges = edges;
}
void TaperOptions::SetBoundaryStepFaceType(ZEM::TaperStepFaceType type) {
  StoreIfChanged(m_boundaryStep, type, [this] { ObjectModified(); });
}
void TaperOptions::SetInternalStepFaceType(ZEM::TaperStepFaceType type) {
  StoreIfChanged(m_internalStep, type, [this] { ObjectModified(); });
}

void TaperOptions::RemoveInvalidEntities() {
  // Nothing happens when no parting body is set or when it still exists. The edges go along with
  // the body, so that edges given for a vanished body do not reach the toolkit.
  if (!m_partingBody.IsValid() || LXUtils().EntityIs(m_partingBody.GetTag())) return;
  ObjectModified();
  m_partingBody = ZEMBody();
  m_partingEdges.clear();
}

// ---- The toolkit record ----

void TaperOptions::GetKWMTaperData(KWM_FACE_change_taper_o_s& record) const {
  // Indexed by the method less one: method 3 gives 50122, and a value outside 1 to 5 gives 50120.
  static const int kMethodTokens[] = {50120, 50121, 50122, 50123, 50124};
  // Only the words assigned below are written; any others keep what the caller's record held.
  // Reblend and rechamfer faces, face angles and the shell setting are not passed on here and have
  // to be read through their getters.
  record.format = kRecordVersion;
  record.tapered_edges = m_taperedEdges.empty() ? nullptr : m_taperedEdges.data();
  record.n_tapered_edges = static_cast<int>(m_taperedEdges.size());
  record.normal_edges = m_normalEdges.empty() ? nullptr : m_normalEdges.data();
  record.n_normal_edges = static_cast<int>(m_normalEdges.size());
  const int method = static_cast<int>(m_method);
  record.method = method >= 1 && method <= 5 ? kMethodTokens[method - 1] : kMethodTokens[0];
  record.laminar = m_laminar == ZEM::TaperLaminarEdgeTypeDraw ? 50141 : 50140;
  record.boundary_step = StepToken(m_boundaryStep);
  record.internal_step = StepToken(m_internalStep);
  // One test decides pointer, count and body so that they agree: without edges they are null, 0
  // and 0, even if a body is set.
  const bool parting = !m_partingEdges.empty();
  record.parting_edges = parting ? m_partingEdges.data() : nullptr;
  record.n_parting_edges = parting ? static_cast<int>(m_partingEdges.size()) : 0;
  record.parting_body = parting ? m_partingBody.GetTag() : 0;
}

// ---- Snapshot and comparison ----

bool TaperOptions::SerializePartingBody(SnapshotXMLIO& io) {
  if (!io.IsReading()) {
    // A body that is unset or no longer exists is no error: nothing is written, which reading then
    // takes as no parting body.
    if (!m_partingBody.IsValid() || !LXUtils().EntityIs(m_partingBody.GetTag())) return true;
    int id = 0;
    int index = 0;
    if (!XMLObjectFindMappedIds(io, m_partingBody.GetTag(), id, index)) return false;
    return io.DoIOIDReference("partingBodyId", id) && io.DoIO("partingBodyIndex", index);
  }
  int id = 0;
  int index = 0;
  // The old body is dropped first, so a failed read or an absent attribute cannot leave it in
  // place.
  m_partingBody = ZEMBody();
  if (!io.DoIOIDReference("partingBodyId", id) || !io.DoIO("partingBodyIndex", index)) return false;
  // An object written without a parting body has neither attribute.
  if (id == 0) return true;
  m_partingBody = ZEMBody(XMLObjectFindMappedTag(io, id, index, nullptr));
  if (m_partingBody.IsValid())
    if (Interaction* session = GetInteraction()) session->BodySeen(m_partingBody);
  return true;
}

// One sequence serves writing and reading, so the names and their order are the snapshot's format,
// and changing them affects existing snapshots. After a failure the remaining steps are skipped,
// but the element is still closed.
bool TaperOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("TaperOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = DoIOEnumAttribute(io, "taperMethodType", m_method);
  if (ok) ok = DoIOEnumAttribute(io, "taperLaminarEdgeType", m_laminar);
  if (ok) ok = DoIOEnumAttribute(io, "bondaryStepFaceType", m_boundaryStep);
  if (ok) ok = DoIOEnumAttribute(io, "internalStepFaceType", m_internalStep);
  if (ok) ok = io.DoIO("maintainShell", m_maintainShell, true);
  if (ok) ok = DoIOEntityArray(io, "ReblendFace", m_reblendFaces, false);
  if (ok) ok = DoIOEntityArray(io, "TaperedEdge", m_taperedEdges, false);
  if (ok) ok = DoIOEntityArray(io, "NormalEdge", m_normalEdges, false);
  if (ok) ok = DoIOEntityArray(io, "RechamferFace", m_rechamferFaces, false);
  if (ok) ok = DoIODoubleElements(io, "TaperFaceAngles", m_faceAngles);
  if (ok) ok = SerializePartingBody(io);
  if (ok) ok = DoIOEntityArray(io, "PartingEdge", m_partingEdges, false);
  io.EndElement(true, true);
  return ok;
}

int TaperOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  TaperOptions* t = CompareFrame(other, mode, r);
  if (t == nullptr) return r;
  r = static_cast<int>(m_method) - static_cast<int>(t->m_method);
  if (r == 0) r = static_cast<int>(m_laminar) - static_cast<int>(t->m_laminar);
  if (r == 0) r = static_cast<int>(m_boundaryStep) - static_cast<int>(t->m_boundaryStep);
  if (r == 0) r = static_cast<int>(m_internalStep) - static_cast<int>(t->m_internalStep);
  if (r == 0) r = CompareBools(m_maintainShell, t->m_maintainShell);
  if (r == 0) r = SizeDifference(m_reblendFaces, t->m_reblendFaces);
  if (r == 0) r = SizeDifference(m_taperedEdges, t->m_taperedEdges);
  if (r == 0) r = SizeDifference(m_normalEdges, t->m_normalEdges);
  if (r == 0) r = SizeDifference(m_rechamferFaces, t->m_rechamferFaces);
  if (r == 0) r = SizeDifference(m_faceAngles, t->m_faceAngles);
  if (r == 0) r = SizeDifference(m_partingEdges, t->m_partingEdges);
  return r;
}

}  // namespace ZEMUNIT015
