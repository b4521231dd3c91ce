/*
 * Keeps the settings of a face delete as plain members and turns them into a toolkit record on
 * demand. GetOptions lends the record pointers into this object's lists, but allocates the blend
 * records, their face array and the capped-face entries, which DestroyKWMOptionsData frees again.
 * The object must therefore stay alive and unchanged while a filled record is in use. CopyFields,
 * Serialize and Compare each walk the whole set of members, so a new member has to be added to all
 * three.
 */
#include "edits/DeleteFacesOptions.h"

#include <cstring>

#include "finders/identify/RepeatedElementsXML.h"
#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"
#include "session/Interaction.h"
#include "xml/EntityReferenceXML.h"

namespace ZEMUNIT015 {

namespace {

// Snapshot texts for a cap's delete type. SerializeBlendCaps matches them exactly when reading, so
// changing one makes snapshots that hold the old text fail to load.
const char* const kKeepYesText = "KWM_blend_delete_keep_yes_c";
const char* const kKeepNoText = "KWM_blend_delete_keep_no_c";

// Caps in the order of their blend face, then capping entity (kernel identifiers), then type.
int CompareCaps(const KWM_blend_delete_caps_s& a, const KWM_blend_delete_caps_s& b) {
  // Each tag is wrapped in a one-element list so that caps are ordered by the same tag rule as the
  // face lists in Compare.
  int r = CompareTagLists({a.blend_face}, {b.blend_face}, true);
  if (r == 0) r = CompareTagLists({a.capping_entity}, {b.capping_entity}, true);
  // A three-way test rather than a subtraction: the result is -1, 0 or 1 whatever the token values
  // are.
  if (r == 0) r = a.delete_type < b.delete_type ? -1 : (a.delete_type > b.delete_type ? 1 : 0);
  return r;
}

// Gives null for an empty list, since data() of an empty vector need not be null; the record then
// pairs a count of 0 with a null pointer.
template <class T>
const T* DataOrNull(const std::vector<T>& list) {
  return list.empty() ? nullptr : list.data();
}

}  // namespace

SerializableObject* DeleteFacesOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void DeleteFacesOptions::CopyFields(DeleteFacesOptions& other) const {
  other.m_allowNegated = m_allowNegated;
  other.m_reportMethods = m_reportMethods;
  other.m_healAction = m_healAction;
  other.m_recognitionMethod = m_recognitionMethod;
  other.m_includeDependentBlends = m_includeDependentBlends;
  other.m_blendFaces = m_blendFaces;
  other.m_mappings = m_mappings;
  other.m_methods = m_methods;
  other.m_blendCaps = m_blendCaps;
  other.m_cappingSurfaces = m_cappingSurfaces;
  other.m_cappedFaces = m_cappedFaces;
  other.m_blendData = m_blendData;
}

// ---- Setters ----

void DeleteFacesOptions::SetAllowNegated(bool allow) {
  StoreReported(m_allowNegated, allow, [this] { ObjectModified(); });
}
void DeleteFacesOptions::SetReportMethods(bool report) {
  StoreReported(m_reportMethods, report, [this] { ObjectModified(); });
}
void DeleteFacesOptions::SetHealAction(ZEM::DeleteFacesOptionsHealAction action) {
  StoreReported(m_healAction, action, [this] { ObjectModified(); });
}
void DeleteFacesOptions::SetBlendRecognitionMethod(ZEM::BlendRecognitionMethod method) {
  StoreReported(m_recognitionMethod, method, [this] { ObjectModified(); });
}
void DeleteFacesOptions::SetIncludeDependentBlends(bool include) {
  StoreReported(m_includeDependentBlends, include, [this] { ObjectModified(); });
}

int DeleteFacesOptions::GetBlendFaces(std::vector<int32_t>& faces) const {
  faces = m_blendFaces;
  return static_cast<int>(faces.size());
}

void DeleteFacesOptions::SetBlendFaces(const std::vector<int32_t>& faces) {
  StoreReported(m_blendFaces, faces, [this] { ObjectModified(); });
  // Runs after the store whether or not the new list differs from the old one, and is skipped when
  // the object has no interaction.
  if (Interaction* session = GetInteraction()) session->EntitySeen(faces);
}

void DeleteFacesOptions::GetMappings(std::vector<int>& mappings, std::vector<int>& methods) const {
  mappings = m_mappings;
  methods = m_methods;
}

int DeleteFacesOptions::SetMappings(const std::vector<int>& mappings,
                                    const std::vector<int>& methods) {
  // Two filled lists pass, and so do two empty ones, which clear the mappings. The refusal comes
  // before ObjectModified, so a rejected call reports no change.
  if (mappings.empty() != methods.empty()) return 1;
  ObjectModified();
  m_mappings = mappings;
  m_methods = methods;
  return 0;
}

void DeleteFacesOptions::SetBlendCaps(const std::vector<KWM_blend_delete_caps_s>& caps) {
  // Called directly rather than through StoreReported, with no comparison of old and new caps, so
  // setting an equal list counts as a modification too.
  ObjectModified();
  m_blendCaps = caps;
  if (Interaction* session = GetInteraction())
    for (const KWM_blend_delete_caps_s& cap : caps) session->EntitySeen(cap.blend_face);
}

int DeleteFacesOptions::GetCappingSurfaces(std::vector<int32_t>& surfaces,
                                           std::vector<std::vector<int32_t>>& cappedFaces) const {
  surfaces = m_cappingSurfaces;
  cappedFaces = m_cappedFaces;
  return static_cast<int>(surfaces.size());
}

// The two lists are matched by index: cappedFaces[i] belongs to surfaces[i]. The outer list may be
// the shorter one, as GetOptions gives surfaces past its end an entry without faces.
void DeleteFacesOptions::SetCappingSurfaces(const std::vector<int32_t>& surfaces,
                                            const std::vector<std::vector<int32_t>>& cappedFaces) {
  ObjectModified();
  m_cappingSurfaces = surfaces;
  m_cappedFaces = cappedFaces;
}

int DeleteFacesOptions::GetBlendData(std::vector<BlendDataUnit>* data) const {
  if (data != nullptr) *data = m_blendData;
  return static_cast<int>(m_blendData.size());
}

void DeleteFacesOptions::SetBlendData(const std::vector<BlendDataUnit>& data) {
  StoreReported(m_blendData, data, [this] { ObjectModified(); });
}

// ---- The toolkit record ----

KWM_FACE_delete_o_s& DeleteFacesOptions::GetOptions(KWM_FACE_delete_o_s& record) {
  // The list words set from here on borrow the vectors' storage. Setting a list again or
  // destroying this object leaves them dangling in a record still in use.
  record.n_mappings = static_cast<int>(m_mappings.size());
  record.mappings = DataOrNull(m_mappings);
  record.n_methods = static_cast<int>(m_methods.size());
  record.methods = DataOrNull(m_methods);
  record.n_blend_faces = static_cast<int>(m_blendFaces.size());
  record.blend_faces = DataOrNull(m_blendFaces);
  record.n_blend_caps = static_cast<int>(m_blendCaps.size());
  record.blend_caps = DataOrNull(m_blendCaps);
  record.n_capping_surfaces = static_cast<int>(m_cappingSurfaces.size());
  record.capping_surfaces = DataOrNull(m_cappingSurfaces);
  record.allow_negated = m_allowNegated ? KWM_allow_negated_yes_c : KWM_allow_negated_no_c;
  record.report_methods = m_reportMethods ? KWM_report_methods_yes_c : KWM_report_methods_no_c;
  static const int kHealTokens[] = {KWM_heal_auto_c, KWM_heal_no_c, KWM_heal_planar_cap_c,
                                    KWM_heal_cap_only_c, KWM_heal_laminar_c};
  const int heal = static_cast<int>(m_healAction);
  // The enumeration counts from 1 and the table from 0, so 1 picks the auto token and 5 the
  // laminar one. Any other value leaves the heal token as the caller had it.
  if (heal >= 1 && heal <= 5) record.heal_token = kHealTokens[heal - 1];
  record.dependent_blends = m_includeDependentBlends ? 1 : 0;
  // Without blend data the three blend words keep what the caller put there. The record must
  // therefore arrive initialised, because DestroyKWMOptionsData deletes whatever these pointers
  // hold.
  if (!m_blendData.empty()) {
    const size_t n = m_blendData.size();
    // The trailing parentheses zero the records, so a word that PopulateKWMBlendStruct does not
    // set is 0 or null. The two arrays run in parallel: faces[i] is the blend face of blends[i].
    auto* blends = new KWM_blend_data_s[n]();
    auto* faces = new int[n];
    for (size_t i = 0; i < n; ++i) {
      m_blendData[i].PopulateKWMBlendStruct(blends[i]);
      faces[i] = m_blendData[i].GetBlendFace();
    }
    record.n_blend_records = static_cast<int>(n);
    record.blend_records = blends;
    record.blend_record_faces = faces;
  }
  if (!m_cappingSurfaces.empty()) {
    // Frees the entries of an earlier fill before they are replaced, so this word must be null or
    // an array allocated here.
    delete[] record.capped_faces;
    auto* entries = new KWM_capped_faces_s[m_cappingSurfaces.size()]();
    // Entry i stands for surface i. A surface with no faces keeps its zeroed entry: three surfaces
    // with face lists of sizes 2 and 0 give counts of 2, 0 and 0.
    for (size_t i = 0; i < m_cappingSurfaces.size(); ++i)
      if (i < m_cappedFaces.size() && !m_cappedFaces[i].empty()) {
        entries[i].faces = m_cappedFaces[i].data();
        entries[i].n_faces = static_cast<int>(m_cappedFaces[i].size());
      }
    record.capped_faces = entries;
  }
  return record;
}

void DeleteFacesOptions::DestroyKWMOptionsData(KWM_FACE_delete_o_s& record) {
  // Only the arrays allocated by GetOptions are freed; the lent list words are left alone. Each
  // pointer is set to null after its delete, so a second call finds nothing to free.
  delete[] record.capped_faces;
  record.capped_faces = nullptr;
  // The record declares this word as a pointer to const; the cast restores the writable type that
  // GetOptions allocated and that the release below needs.
  auto* blends = const_cast<KWM_blend_data_s*>(record.blend_records);
  // What each record owns is released before the array holding the records goes, and while
  // n_blend_records still gives their number.
  if (blends != nullptr)
    for (int i = 0; i < record.n_blend_records; ++i) BlendDataUnit::ReleaseAllocatedMemory(blends[i]);
  delete[] blends;
  record.blend_records = nullptr;
  delete[] record.blend_record_faces;
  record.blend_record_faces = nullptr;
  record.n_blend_records = 0;
}

// ---- Snapshot and comparison ----

bool DeleteFacesOptions::SerializeBlendCaps(SnapshotXMLIO& io) {
  // When reading, the list is first sized from the child count, so that the loop below can serve
  // both directions: it fills the fresh caps in place or writes the existing ones.
  if (io.IsReading())
    m_blendCaps.assign(static_cast<size_t>(io.GetChildElementCount("blendCap")),
                       KWM_blend_delete_caps_s{});
  for (KWM_blend_delete_caps_s& cap : m_blendCaps) {
    if (!io.BeginElement("blendCap", -1)) return false;
    bool ok = io.DoIO("blend", cap.blend_face) && io.DoIO("cappingEntity", cap.capping_entity);
    // A type other than keep-yes is written with the keep-no text, so the writer produces only
    // texts that the reader accepts.
    std::string type = cap.delete_type == KWM_blend_delete_keep_yes_c ? kKeepYesText : kKeepNoText;
    if (ok) ok = io.DoIO("deletetype", type);
    if (ok && io.IsReading()) {
      // Only the two exact texts are types; anything else spoils the element.
      if (type == kKeepYesText)
        cap.delete_type = KWM_blend_delete_keep_yes_c;
      else if (type == kKeepNoText)
        cap.delete_type = KWM_blend_delete_keep_no_c;
      else
        ok = false;
    }
    // Closed before the early return, so that the EndElement in Serialize still meets its own
    // element.
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

bool DeleteFacesOptions::SerializeBlendData(SnapshotXMLIO& io) {
  // Sized from the child count as for the caps; BlendDataUnit then reads or writes the content
  // inside each element.
  if (io.IsReading())
    m_blendData.assign(static_cast<size_t>(io.GetChildElementCount("blendDataUnitVector")),
                       BlendDataUnit());
  for (BlendDataUnit& unit : m_blendData) {
    if (!io.BeginElement("blendDataUnitVector", -1)) return false;
    const bool ok = BlendDataUnit::Serialize(io, unit);
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

bool DeleteFacesOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("DeleteFacesOptions", -1)) return false;
  // After the first failure the remaining steps are skipped, but the element is still closed.
  // Members are read in place, so a read that fails halfway can leave the earlier ones already
  // replaced.
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = io.DoIO("allowNegated", m_allowNegated, false);
  if (ok) ok = DoIOEnumAttribute(io, "healAction", m_healAction);
  if (ok) ok = DoIOEnumAttribute(io, "BlendRecognitionMethod", m_recognitionMethod);
  if (ok) ok = DoIOEntityArray(io, "blendFaces", m_blendFaces, false);
  if (ok) ok = io.DoIO("reportMethods", m_reportMethods, false);
  if (ok) ok = DoIOIntElements(io, "mappings", m_mappings);
  if (ok) ok = DoIOIntElements(io, "methods", m_methods);
  if (ok) ok = SerializeBlendCaps(io);
  if (ok) ok = io.DoIO("includeDependentBlends", m_includeDependentBlends, true);
  if (ok) ok = DoIOEntityArray(io, "cappingSurfaces", m_cappingSurfaces, false);
  if (ok) ok = DoIOEntityArrayArray(io, "cappedFacesArray", "cappedFaces", m_cappedFaces, false);
  if (ok) ok = SerializeBlendData(io);
  io.EndElement(true, true);
  return ok;
}

int DeleteFacesOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  DeleteFacesOptions* d = CompareFrame(other, mode, r);
  if (d == nullptr) return r;
  r = CompareBools(m_allowNegated, d->m_allowNegated);
  if (r == 0) r = CompareBools(m_reportMethods, d->m_reportMethods);
  if (r == 0) r = static_cast<int>(m_healAction) - static_cast<int>(d->m_healAction);
  if (r == 0) r = static_cast<int>(m_recognitionMethod) - static_cast<int>(d->m_recognitionMethod);
  if (r == 0) r = CompareBools(m_includeDependentBlends, d->m_includeDependentBlends);
  if (r == 0) r = CompareTagLists(m_blendFaces, d->m_blendFaces, true);
  if (r == 0) r = CompareIntArray(m_mappings, d->m_mappings, true);
  if (r == 0) r = CompareIntArray(m_methods, d->m_methods, true);
  // The shorter cap list comes first: 2 caps against 3 give -1.
  if (r == 0) r = static_cast<int>(m_blendCaps.size()) - static_cast<int>(d->m_blendCaps.size());
  // Entered with r at 0 only when both lists have the same length, so i is a valid index in each;
  // the first unequal pair ends the loop.
  for (size_t i = 0; r == 0 && i < m_blendCaps.size(); ++i)
    r = CompareCaps(m_blendCaps[i], d->m_blendCaps[i]);
  if (r == 0) r = CompareTagLists(m_cappingSurfaces, d->m_cappingSurfaces, true);
  if (r == 0) r = CompareTagListVectors(m_cappedFaces, d->m_cappedFaces);
  if (r == 0 && m_blendData != d->m_blendData) r = 1;
  return r;
}

}  // namespace ZEMUNIT015
