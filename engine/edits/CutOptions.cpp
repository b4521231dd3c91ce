/*
 * Keeps the settings of a face cut directly in a toolkit record, with the two method lists beside
 * it as vectors. Setters and Serialize put tokens and flags into the record, and the getters
 * translate them back. The vectors are the source of truth for the lists: CopyFields, Compare and
 * Serialize work on them, and GetOptions ties them to the record just before handing it out.
 * Between those calls the record's own list words may be stale.
 */
#include "edits/CutOptions.h"

#include "finders/identify/RepeatedElementsXML.h"
#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"

namespace ZEMUNIT015 {

namespace {

// Every value but laminar gives the auto token, so the result is one of two tokens whatever comes
// in. SetHealAction still filters with IsCutHealAction first, so that a foreign value does not
// reset the token to auto.
int HealToken(ZEM::CutOptionsHealAction action) {
  return action == ZEM::CutOptionsHealActionLaminar ? KWM_heal_laminar_c : KWM_heal_auto_c;
}

bool IsCutHealAction(ZEM::CutOptionsHealAction action) {
  return action == ZEM::CutOptionsHealActionAuto || action == ZEM::CutOptionsHealActionLaminar;
}

}  // namespace

CutOptions::CutOptions(Interaction* session, bool announce) : OptionObject(session, announce) {
  m_record.format = kRecordVersion;
  m_record.report_token = KWM_report_methods_no_c;
  m_record.heal_token = KWM_heal_auto_c;
  m_record.dependent_blends = 1;
}

SerializableObject* CutOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void CutOptions::CopyFields(CutOptions& other) const {
  other.m_record = m_record;
  // The plain record copy above also copies pointers into this object's vectors, which would
  // dangle once those change or go away. They are cleared here, and GetOptions on the copy fills
  // them from its own vectors.
  other.m_record.n_mappings = 0;
  other.m_record.mappings = nullptr;
  other.m_record.n_methods = 0;
  other.m_record.methods = nullptr;
  other.m_mappings = m_mappings;
  other.m_methods = m_methods;
}

ZEM::CutOptionsHealAction CutOptions::GetHealAction() const {
  return m_record.heal_token == KWM_heal_laminar_c ? ZEM::CutOptionsHealActionLaminar
                                                   : ZEM::CutOptionsHealActionAuto;
}

void CutOptions::SetHealAction(ZEM::CutOptionsHealAction action) {
  ObjectModified();
  if (IsCutHealAction(action)) m_record.heal_token = HealToken(action);
}

bool CutOptions::GetReportMethods() const {
  return m_record.report_token == KWM_report_methods_yes_c;
}

void CutOptions::SetReportMethods(bool report) {
  StoreReported(m_record.report_token,
                static_cast<int>(report ? KWM_report_methods_yes_c : KWM_report_methods_no_c),
                [this] { ObjectModified(); });
}

void CutOptions::SetIncludeDependentBlends(bool include) {
  StoreReported(m_record.dependent_blends, static_cast<KWM_logical_t>(include ? 1 : 0),
                [this] { ObjectModified(); });
}

void CutOptions::GetMappings(std::vector<int>& mappings, std::vector<int>& methods) const {
  mappings = m_mappings;
  methods = m_methods;
}

int CutOptions::SetMappings(const std::vector<int>& mappings, const std::vector<int>& methods) {
  // Two empty lists pass this test and so clear the mappings.
  if (mappings.empty() != methods.empty()) return 1;
  ObjectModified();
  m_mappings = mappings;
  m_methods = methods;
  return 0;
}

const KWM_FACE_cut_o_s& CutOptions::GetOptions() {
  m_record.n_mappings = static_cast<int>(m_mappings.size());
  // data() of an empty vector need not be null, so an empty list is given explicitly as null with
  // a count of 0.
  m_record.mappings = m_mappings.empty() ? nullptr : m_mappings.data();
  m_record.n_methods = static_cast<int>(m_methods.size());
  m_record.methods = m_methods.empty() ? nullptr : m_methods.data();
  return m_record;
}

bool CutOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("CutOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  // The record holds a token, not a bool, so the flag travels through a local: it carries the
  // current value out when writing, and is turned back into a token only after a successful read.
  bool report = GetReportMethods();
  if (ok) ok = io.DoIO("reportMethods", report, false);
  if (ok && io.IsReading())
    m_record.report_token = report ? KWM_report_methods_yes_c : KWM_report_methods_no_c;
  if (ok) ok = DoIOIntElements(io, "mappings", m_mappings);
  if (ok) ok = DoIOIntElements(io, "methods", m_methods);
  ZEM::CutOptionsHealAction heal = GetHealAction();
  if (ok) ok = DoIOEnumAttribute(io, "healAction", heal);
  if (ok && io.IsReading()) m_record.heal_token = HealToken(heal);
  bool dependent = GetIncludeDependentBlends();
  if (ok) ok = io.DoIO("includeDependentBlends", dependent, true);
  if (ok && io.IsReading()) m_record.dependent_blends = dependent ? 1 : 0;
  // Reached after a failed step too, so the element opened above is closed in either case.
  io.EndElement(true, true);
  return ok;
}

int CutOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  // A null return means the frame has already settled the comparison and r holds the answer.
  CutOptions* cut = CompareFrame(other, mode, r);
  if (cut == nullptr) return r;
  // The first field that differs decides the result, so the order of these lines is part of the
  // ordering.
  r = m_record.report_token - cut->m_record.report_token;
  if (r == 0) r = m_record.dependent_blends - cut->m_record.dependent_blends;
  if (r == 0) r = m_record.heal_token - cut->m_record.heal_token;
  if (r == 0) r = CompareIntArray(m_mappings, cut->m_mappings, true);
  if (r == 0) r = CompareIntArray(m_methods, cut->m_methods, true);
  return r;
}

}  // namespace ZEMUNIT015
