/*
 * Gathers the inputs for making a feature and presents them as one toolkit record. Scalars such as
 * the type token and the canonical and variational counts live directly in the record, while
 * unders, labels and variational data live in lists. GetOptions joins the two just before use by
 * pointing the record at the lists. Serialize, Compare and CopyFields therefore handle record
 * scalars and lists side by side and leave the record's pointers alone.
 */
#include "edits/MakeFeatureOptions.h"

#include <string>

#include "edits/FeatureOptionsXML.h"
#include "foundation/EnumTexts.h"
#include "model/base/ObjectComparison.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

SerializableObject* MakeFeatureOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void MakeFeatureOptions::SetType(ZEM::FeatureType type) {
  m_record.type = type == ZEM::FeatureTypeRigid     ? kRigidToken
                  : type == ZEM::FeatureTypeComplex ? kComplexToken
                                                    : kSimpleToken;
}

// The record has a single count for unders and labels, so a non-empty label list needs one label
// per under. Nothing here adjusts the lengths.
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
  // Fields are copied one by one because the record's pointers refer to this object's lists. The
  // copy gets its own pointers when its GetOptions runs.
  other.m_record.n_canonical_unders = m_record.n_canonical_unders;
  other.m_record.type = m_record.type;
  other.m_record.n_variational = m_record.n_variational;
  other.m_unders = m_unders;
  other.m_labels = m_labels;
  other.m_variationalLabels = m_variationalLabels;
  other.m_variationalTypes = m_variationalTypes;
}

bool MakeFeatureOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("MakeFeatureOptions", -1)) return false;
  const bool reading = io.IsReading();
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = featureoptionsxml::DoIOEntityChildren(io, "Under", m_unders, false, "label", &m_labels);
  // Read into a local so that a failed read leaves the record's count unchanged. The count has to
  // come before the type, which depends on it in both directions.
  int canonical = m_record.n_canonical_unders;
  if (ok) ok = io.DoIO("NumberOfCanonicalUnders", canonical);
  if (ok && reading) m_record.n_canonical_unders = canonical;
  if (ok && !reading) {
    // A simple feature is written as the kind its canonical unders make it.
    const bool complex = m_record.type == kComplexToken ||
                         (m_record.type != kRigidToken && m_record.n_canonical_unders > 0);
    // A simple feature with 2 canonical unders is written as complex and one with 0 as rigid, so
    // the simple token itself is not stored.
    ok = io.DoIO("FeatureType", EnumToText(complex ? ZEM::FeatureTypeComplex : ZEM::FeatureTypeRigid));
  } else if (ok) {
    std::string text;
    io.DoIO("FeatureType", text);
    // When the text is empty the count decides: 1 or more canonical unders give complex, 0 gives
    // rigid.
    const ZEM::FeatureType type =
        !text.empty() ? TextToEnum<ZEM::FeatureType>(text)
        : m_record.n_canonical_unders >= 1 ? ZEM::FeatureTypeComplex
                                           : ZEM::FeatureTypeRigid;
    SetType(type);
  }
  int variational = m_record.n_variational;
  if (ok) ok = io.DoIO("numVariational", variational);
  if (ok && reading) {
    m_record.n_variational = variational;
    // A negative count would turn into a huge size when cast, so it gives an empty list instead.
    // The sized list then drives the loop below, in reading as in writing.
    m_variationalLabels.assign(static_cast<size_t>(variational > 0 ? variational : 0), 0);
    // The type text is not kept, so each entry gets the one kind that is ever written.
    m_variationalTypes.assign(m_variationalLabels.size(), kRemainVariationalToken);
  }
  for (size_t i = 0; ok && i < m_variationalLabels.size(); ++i) {
    if (!io.BeginElement("VariationalLabel")) {
      ok = false;
      break;
    }
    // The type is always written as remaining variational, and read without being kept.
    std::string type = EnumToText(ZEM::FeatureLabelVariationalTypeRemainVariational);
    io.DoIO("type", type);
    int label = m_variationalLabels[i];
    ok = io.DoIO("label", label);
    if (ok && reading) m_variationalLabels[i] = label;
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  return ok;
}

int MakeFeatureOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  MakeFeatureOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  // The tokens rise from simple through rigid to complex, so their difference orders the kinds:
  // simple against complex gives -2. Later fields count only while everything before them is
  // equal.
  r = m_record.type - o->m_record.type;
  if (r == 0) r = CompareIntArray(m_labels, o->m_labels, true);
  if (r == 0) r = m_record.n_canonical_unders - o->m_record.n_canonical_unders;
  if (r == 0) r = featureoptionsxml::CompareEntityIdentifiers(m_unders, o->m_unders);
  if (r == 0) r = m_record.n_variational - o->m_record.n_variational;
  if (r == 0) r = CompareIntArray(m_variationalLabels, o->m_variationalLabels, true);
  if (r == 0) r = CompareIntArray(m_variationalTypes, o->m_variationalTypes, true);
  return r;
}

const KWM_TOPOL_make_feat_o_s& MakeFeatureOptions::GetOptions() {
  // The unders count is taken from the list here, but the canonical and variational counts stay as
  // the setters or the snapshot left them. The pointers hold until a list changes or this object
  // goes away.
  m_record.n_unders = static_cast<int>(m_unders.size());
  m_record.unders = m_unders.empty() ? nullptr : m_unders.data();
  m_record.under_labels = m_labels.empty() ? nullptr : m_labels.data();
  m_record.variational_labels = m_variationalLabels.empty() ? nullptr : m_variationalLabels.data();
  m_record.partner_types = m_variationalTypes.empty() ? nullptr : m_variationalTypes.data();
  return m_record;
}

}  // namespace ZEMUNIT015
