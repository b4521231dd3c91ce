/*
 * Converts the description of one blend face between the front's ZEM::BlendData, the toolkit's C
 * records and snapshot XML. The unit's vectors are the common form: setters translate toolkit
 * codes and arrays into them, and the Populate methods write them out again. Unders are kept as
 * face sets, so the position of a set matters, above all for a notch blend, where set 0 holds the
 * virtual under and the live sets follow. Toolkit records receive arrays allocated here with
 * new[], which ReleaseAllocatedMemory frees for KWM_blend_data_s, while the caller frees those of
 * the change options.
 */
#include "finders/identify/BlendDataUnit.h"

#include <kwm/kwm.h>
#include <zem/BlendData.h>

#include <algorithm>
#include <cmath>

#include "finders/identify/RepeatedElementsXML.h"
#include "foundation/Assertions.h"
#include "foundation/EnumTexts.h"
#include "kernel/LXUtils.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Overwrites the pointers without freeing them, so arrays the record still owns must be released
// first. ReleaseAllocatedMemory therefore calls this last.
void ResetRecord(KWM_blend_data_s& record) {
  record.n_face_sets = 0;
  record.face_sets = nullptr;
  record.orientations = nullptr;
  record.parameter_type = KWM_param_none_c;
  record.n_parameters = 0;
  record.parameters = nullptr;
  record.cross_section = KWM_xsection_rolling_ball_c;
  record.convexity = KWM_convexity_any_c;
  record.reserved_1 = 0;
  record.reserved_2 = 0;
}

// The identifiers are asked anew for each comparison; a dead tag has 0 and sorts first.
void SortByIdentifier(LXUtils& lx, std::vector<int32_t>& faces) {
  // Stable, so faces with equal identifiers, such as several dead tags, keep the order they were
  // given in.
  std::stable_sort(faces.begin(), faces.end(), [&lx](int32_t a, int32_t b) {
    return lx.EntityAskIdentifier(a) < lx.EntityAskIdentifier(b);
  });
}

}  // namespace

// Copies everything out of the front's record. The notch flag is not taken from there and keeps
// its default of false, so a notch unit needs SetIsNotchBlend afterwards.
BlendDataUnit::BlendDataUnit(const ZEM::BlendData& data) {
  m_blendFace = data.GetBlendFace();
  const ZEM::Array<ZEM::Array<int>>& sets = data.GetBlendUnders();
  // Sized up front so that an empty set still takes its place and set i here stays set i of the
  // front.
  m_unders.resize(static_cast<size_t>(std::max(sets.GetSize(), 0)));
  for (int i = 0; i < sets.GetSize(); ++i)
    for (int j = 0; j < sets.GetAt(i).GetSize(); ++j)
      m_unders[static_cast<size_t>(i)].push_back(sets.GetAt(i).GetAt(j));
  const ZEM::Array<ZEM::BlendOrientationType>& orientations = data.GetBlendOrientationTypes();
  if (orientations.GetSize() > 0)
    m_orientations.assign(orientations.GetData(), orientations.GetData() + orientations.GetSize());
  m_crossSection = data.GetBlendCrossSectionType();
  m_parameterType = data.GetBlendPararmeterType();
  const ZEM::Array<double>& parameters = data.GetBlendParameters();
  if (parameters.GetSize() > 0)
    m_parameters.assign(parameters.GetData(), parameters.GetData() + parameters.GetSize());
  m_convexity = data.GetBlendConvexityType();
}

// The reverse of the constructor: set order is kept, and an empty face set is passed on as an
// empty array instead of being dropped.
void BlendDataUnit::PopulateBlendData(ZEM::BlendData& out) const {
  ZEM::Array<ZEM::Array<int>> sets;
  for (const std::vector<int32_t>& set : m_unders) {
    ZEM::Array<int> inner;
    inner.Add(static_cast<int>(set.size()), set.data());
    sets.Add(inner);
  }
  ZEM::Array<ZEM::BlendOrientationType> orientations;
  orientations.RemoveAll();
  if (!m_orientations.empty())
    orientations.Add(static_cast<int>(m_orientations.size()), m_orientations.data());
  ZEM::Array<double> parameters;
  parameters.RemoveAll();
  if (!m_parameters.empty())
    parameters.Add(static_cast<int>(m_parameters.size()), m_parameters.data());
  out.SetBlendFace(m_blendFace);
  out.SetBlendUnders(sets);
  out.SetBlendOrientationTypes(orientations);
  out.SetBlendCrossSectionType(m_crossSection);
  out.SetBlendParameterType(m_parameterType);
  out.SetBlendParameters(parameters);
  out.SetBlendConvexityType(m_convexity);
}

// Replaces the old unders in every case, so an empty answer leaves the unit with no face sets.
void BlendDataUnit::SetBlendUnders(int n, const KWM_face_list_s* sets) {
  m_unders.clear();
  // Toolkit counts are peer data: a negative count or a missing array is an empty answer.
  if (n <= 0 || sets == nullptr) return;
  m_unders.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const KWM_face_list_s& set = sets[i];
    // A set without faces stays as an empty entry. With three sets of which the second has no
    // array, the unit still holds three, and the third keeps index 2.
    if (set.faces != nullptr && set.n_faces > 0)
      m_unders[static_cast<size_t>(i)].assign(set.faces, set.faces + set.n_faces);
  }
}

int BlendDataUnit::GetFacesetSize(int i) const {
  if (!Assertions::Check(i >= 0 && i < GetNumberOfUnders(), "face set index in range")) return 0;
  return static_cast<int>(m_unders[static_cast<size_t>(i)].size());
}

// Unlike the unders and parameters setters, a null array here keeps the old values. With a valid
// pointer, a count of zero or less clears them.
void BlendDataUnit::SetBlendOrientationTypes(int n, const int* codes) {
  if (codes == nullptr) return;
  // Starting from unknown means the loop only has to write the two known sides. Codes for behind,
  // unknown, in front give exactly those three entries, and an unrecognised code also stays
  // unknown after the failed check.
  m_orientations.assign(static_cast<size_t>(std::max(n, 0)), ZEM::BlendOrientationTypeUnknown);
  for (int i = 0; i < n; ++i) {
    switch (codes[i]) {
      case KWM_orientation_behind_c:
        m_orientations[static_cast<size_t>(i)] = ZEM::BlendOrientationTypeBehind;
        break;
      case KWM_orientation_in_front_c:
        m_orientations[static_cast<size_t>(i)] = ZEM::BlendOrientationTypeInFront;
        break;
      case KWM_orientation_unknown_c:
        break;
      default:
        Assertions::Check(false, "known blend orientation code");
        break;
    }
  }
}

// An unknown side and an index out of range both give 0, so the result alone does not tell them
// apart.
int32_t BlendDataUnit::GetBlendOrientationTypeInKWMFormat(int i) const {
  if (i < 0 || i >= GetNumberOfOrientations()) return 0;
  switch (m_orientations[static_cast<size_t>(i)]) {
    case ZEM::BlendOrientationTypeInFront:
      return KWM_orientation_in_front_c;
    case ZEM::BlendOrientationTypeBehind:
      return KWM_orientation_behind_c;
    default:
      return 0;
  }
}

void BlendDataUnit::SetBlendConvexityType(int code) {
  switch (code) {
    case KWM_convexity_any_c:
      m_convexity = ZEM::BlendConvexityTypeAny;
      break;
    case KWM_convexity_concave_c:
      m_convexity = ZEM::BlendConvexityTypeConcave;
      break;
    case KWM_convexity_convex_c:
      m_convexity = ZEM::BlendConvexityTypeConvex;
      break;
    // An unrecognised code fails the check but still leaves a defined value, the least specific
    // one.
    default:
      Assertions::Check(false, "known blend convexity code");
      m_convexity = ZEM::BlendConvexityTypeAny;
  }
}

int32_t BlendDataUnit::GetBlendConvexityTypeInKWMForamt() const {
  if (m_convexity == ZEM::BlendConvexityTypeConcave) return KWM_convexity_concave_c;
  if (m_convexity == ZEM::BlendConvexityTypeConvex) return KWM_convexity_convex_c;
  return KWM_convexity_any_c;
}

void BlendDataUnit::SetBlendCrossSectionType(int) {
  m_crossSection = ZEM::BlendCrossSectionTypeConic;
}

void BlendDataUnit::SetBlendParameterType(int code) {
  if (code == KWM_param_face_offset_c) {
    m_parameterType = ZEM::BlendParameterTypeFaceOffset;
    return;
  }
  // Any code other than face offset ends as no parameter type; the check only reports those that
  // are not the toolkit's own "none".
  Assertions::Check(code == KWM_param_none_c, "known blend parameter code");
  m_parameterType = ZEM::BlendParameterTypeNone;
}

int32_t BlendDataUnit::GetBlendParametersTypeInKWMFormat() const {
  return m_parameterType == ZEM::BlendParameterTypeFaceOffset ? KWM_param_face_offset_c
                                                              : KWM_param_none_c;
}

void BlendDataUnit::SetBlendParameters(int n, const double* values) {
  m_parameters.clear();
  if (n > 0 && values != nullptr) m_parameters.assign(values, values + n);
}

// Joins the sets in order and keeps duplicates: {{4, 6}, {6}} becomes {4, 6, 6}. The borders
// between the sets are lost.
void BlendDataUnit::GetFlatUnders(std::vector<int32_t>& out) const {
  out.clear();
  for (const std::vector<int32_t>& set : m_unders) out.insert(out.end(), set.begin(), set.end());
}

// SetIsNotchBlend(true) must come first, otherwise the unders stay as they were. A repeated call
// puts 0 back into set 0, so the virtual under has to be set after this one.
void BlendDataUnit::SetNotchBlendLiveUnders(const std::vector<std::vector<int32_t>>& live) {
  if (!Assertions::Check(m_isNotchBlend, "live unders set on a notch blend")) return;
  std::vector<std::vector<int32_t>> sets;
  sets.reserve(live.size() + 1);
  // Live sets {{7}, {9}} give {{0}, {7}, {9}}: three sets, of which the getters for live unders
  // skip the first.
  sets.push_back({0});
  sets.insert(sets.end(), live.begin(), live.end());
  LXUtils lx;
  // Only the faces within a set are reordered. The sets keep their places, so set 0 remains the
  // virtual under.
  for (std::vector<int32_t>& set : sets) SortByIdentifier(lx, set);
  m_unders = std::move(sets);
}

// Needs set 0 and at least one live set; otherwise the check fails and the result is empty.
void BlendDataUnit::GetNotchBlendLiveUnders(std::vector<std::vector<int32_t>>& out) const {
  out.clear();
  if (!Assertions::Check(m_isNotchBlend && m_unders.size() >= 2, "notch blend with live unders"))
    return;
  out.assign(m_unders.begin() + 1, m_unders.end());
}

// Same precondition as GetNotchBlendLiveUnders, but the live sets are joined into one list.
void BlendDataUnit::GetNotchBlendLiveUnderFaces(std::vector<int32_t>& out) const {
  out.clear();
  if (!Assertions::Check(m_isNotchBlend && m_unders.size() >= 2, "notch blend with live unders"))
    return;
  for (size_t i = 1; i < m_unders.size(); ++i)
    out.insert(out.end(), m_unders[i].begin(), m_unders[i].end());
}

// Returns 0 when the check fails and also while the virtual under has not been filled in yet.
int32_t BlendDataUnit::GetNotchBlendVirtualUnder() const {
  if (!Assertions::Check(m_isNotchBlend && !m_unders.empty() && m_unders[0].size() == 1,
                         "notch blend with one virtual under"))
    return 0;
  return m_unders[0][0];
}

// Replaces the placeholder in set 0, which must already hold exactly one entry, as
// SetNotchBlendLiveUnders leaves it.
void BlendDataUnit::SetNotchBlendVirtualUnder(int32_t face) {
  if (!Assertions::Check(m_isNotchBlend && !m_unders.empty() && m_unders[0].size() == 1,
                         "notch blend with one virtual under"))
    return;
  m_unders[0][0] = face;
}

bool BlendDataUnit::AllocateKWMBlendStruct(KWM_blend_data_s& record) const {
  if (record.face_sets != nullptr) {
    for (int i = 0; i < record.n_face_sets; ++i)
      if (record.face_sets[i].faces != nullptr) return false;
    return true;
  }
  // Allocating over these pointers would lose the arrays they refer to, so the record is refused.
  if (record.orientations != nullptr || record.parameters != nullptr) return false;
  if (!m_unders.empty()) {
    record.face_sets = new KWM_face_list_s[m_unders.size()];
    for (size_t i = 0; i < m_unders.size(); ++i) {
      // Only the sizes of the single sets are written here. The number of sets, the orientations
      // and the parameter values are left to PopulateKWMBlendStruct.
      record.face_sets[i].n_faces = static_cast<int>(m_unders[i].size());
      record.face_sets[i].faces = m_unders[i].empty() ? nullptr : new int[m_unders[i].size()];
    }
  }
  if (!m_orientations.empty()) record.orientations = new int[m_orientations.size()];
  if (!m_parameters.empty()) record.parameters = new double[m_parameters.size()];
  return true;
}

bool BlendDataUnit::PopulateKWMBlendStruct(KWM_blend_data_s& record) const {
  ResetRecord(record);
  if (!AllocateKWMBlendStruct(record)) {
    ResetRecord(record);
    return false;
  }
  // ReleaseAllocatedMemory walks this count to free the face arrays, so it must match the number
  // of sets allocated.
  record.n_face_sets = static_cast<int>(m_unders.size());
  for (size_t i = 0; i < m_unders.size(); ++i) {
    std::copy(m_unders[i].begin(), m_unders[i].end(), record.face_sets[i].faces);
    record.face_sets[i].n_faces = static_cast<int>(m_unders[i].size());
  }
  for (int i = 0; i < GetNumberOfOrientations(); ++i)
    record.orientations[i] = GetBlendOrientationTypeInKWMFormat(i);
  record.parameter_type = GetBlendParametersTypeInKWMFormat();
  record.n_parameters = GetNumberOfBlendParams();
  // Without parameters the range is empty, so the null destination is not written to.
  std::copy(m_parameters.begin(), m_parameters.end(), record.parameters);
  record.cross_section = KWM_xsection_rolling_ball_c;
  record.convexity = GetBlendConvexityTypeInKWMForamt();
  return true;
}

bool BlendDataUnit::PopulateKWMBlendStruct(KWM_FACE_change_blend_o_s& options) const {
  // Every field used here gets a value first, so the caller may pass options that were not
  // initialised.
  options.format = 3;
  options.radius = 0.0;
  options.n_unders = 0;
  options.unders = nullptr;
  options.orientations = nullptr;
  options.word = KWM_blend_change_word_c;
  options.cross_section = KWM_xsection_rolling_ball_c;
  options.parameter_type = KWM_param_none_c;
  options.n_parameters = 0;
  options.parameters = nullptr;
  int* unders = m_unders.empty() ? nullptr : new int[m_unders.size()];
  int* orientations = m_orientations.empty() ? nullptr : new int[m_orientations.size()];
  // The radius is taken only from a face-offset blend with exactly two parameters.
  // SetBlendParameters(2.5) stores {2.5, 2.5}, which gives radius 2.5; in other cases it stays
  // 0.0.
  if (m_parameterType == ZEM::BlendParameterTypeFaceOffset && m_parameters.size() == 2)
    options.radius = m_parameters[0];
  options.n_unders = static_cast<int>(m_unders.size());
  // An empty face set has no first face: 0 makes the toolkit refuse the change.
  for (size_t i = 0; i < m_unders.size(); ++i) unders[i] = m_unders[i].empty() ? 0 : m_unders[i][0];
  for (int i = 0; i < GetNumberOfOrientations(); ++i)
    orientations[i] = GetBlendOrientationTypeInKWMFormat(i);
  options.unders = unders;
  options.orientations = orientations;
  options.cross_section = KWM_xsection_rolling_ball_c;
  return true;
}

void BlendDataUnit::ReleaseAllocatedMemory(KWM_blend_data_s& record) {
  if (record.face_sets != nullptr) {
    for (int i = 0; i < record.n_face_sets; ++i) {
      // Empty sets have a null array, which delete[] accepts.
      delete[] record.face_sets[i].faces;
      record.face_sets[i].faces = nullptr;
      record.face_sets[i].n_faces = 0;
    }
    delete[] record.face_sets;
  }
  delete[] record.orientations;
  delete[] record.parameters;
  ResetRecord(record);
}

bool BlendDataUnit::Serialize(SnapshotXMLIO& io, BlendDataUnit& unit) {
  const bool reading = io.IsReading();
  // Writing works on a copy, so the caller's unit is not touched. Reading starts from defaults, so
  // nothing of the old unit survives.
  BlendDataUnit work = reading ? BlendDataUnit() : unit;
  bool ok = true;
  // When writing, a face that is no longer an entity is left out and the rest still goes through.
  // When reading, the element is always asked for.
  if (reading || LXUtils().EntityIs(work.m_blendFace))
    ok = DoIOEntity(io, work.m_blendFace, "blendFace", "id", "class", "bodyId", false);
  // Each step runs only if the one before succeeded, and both directions go through the same
  // order.
  if (ok) ok = DoIOEntityArrayArray(io, "undersFaceSets", "unders", work.m_unders, true);
  if (ok) ok = DoIOEnumElements(io, "orientations", work.m_orientations);
  if (ok) ok = DoIOEnumAttribute(io, "crossSectionType", work.m_crossSection);
  if (ok) ok = DoIOEnumAttribute(io, "blendType", work.m_parameterType);
  if (ok) ok = DoIODoubleElements(io, "blendParameters", work.m_parameters);
  if (ok) ok = DoIOEnumAttribute(io, "convexityType", work.m_convexity);
  // Assigned even after a failure, so a false result while reading can leave a partly filled unit.
  if (reading) unit = work;
  return ok;
}

bool operator==(const BlendDataUnit& a, const BlendDataUnit& b) {
  // An object equals itself even if it holds a NaN parameter, because the loop below is not
  // reached.
  if (&a == &b) return true;
  // Vector comparison respects order: the same faces in another order, or the same sets swapped,
  // make the units unequal.
  if (a.m_blendFace != b.m_blendFace || a.m_unders != b.m_unders ||
      a.m_orientations != b.m_orientations || a.m_crossSection != b.m_crossSection ||
      a.m_parameterType != b.m_parameterType || a.m_parameters.size() != b.m_parameters.size())
    return false;
  // Exact comparison: a NaN on either side makes the pair unequal.
  for (size_t i = 0; i < a.m_parameters.size(); ++i)
    if (!(a.m_parameters[i] == b.m_parameters[i])) return false;
  return a.m_convexity == b.m_convexity && a.m_isNotchBlend == b.m_isNotchBlend;
}

}  // namespace ZEMUNIT015
