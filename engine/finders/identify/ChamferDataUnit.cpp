/*
 * Holds one chamfer as a value and converts it between the public chamfer data, the toolkit's
 * records and the toolkit's change options. Toolkit records come in through PopulateFromToolkit;
 * PopulateKWMChamferData goes the other way, and ReleaseKWMChamferRecord gives its allocations
 * back. Under lists, orientations and parameters are separate vectors related by position, so code
 * that reorders or joins lists has to keep that in mind. Other methods order unders, merge records
 * and work on chains of records. A record owns its label data and its partner, so a copy is deep.
 */
#include "finders/identify/ChamferDataUnit.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/ChamferData.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "finders/identify/ArrayBinder.h"
#include "finders/identify/IntArrayArrayBinder.h"
#include "finders/identify/TemporaryChamferLabelData.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-8; }

// Sorted ascending, no repeats.
std::vector<int32_t> Union(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::set<int32_t> all(a.begin(), a.end());
  all.insert(b.begin(), b.end());
  return std::vector<int32_t>(all.begin(), all.end());
}

// An empty list gives 0, the value used here for no entity.
int32_t FirstOf(const std::vector<int32_t>& list) { return list.empty() ? 0 : list.front(); }

}  // namespace

// A vertex chamfer has no case of its own and falls to the none code; PopulateFromToolkit reads
// that code back as a vertex chamfer.
int32_t ChamferTypeToKWMChamferType(ZEM::ChamferType type) {
  switch (type) {
    case ZEM::ChamferTypeFaceOffset:
      return KWM_param_face_offset_c;
    case ZEM::ChamferTypeEdgeOffset:
      return KWM_param_edge_offset_c;
    case ZEM::ChamferTypeEdgeAngle:
      return KWM_param_edge_angle_c;
    default:
      return KWM_param_none_c;
  }
}

ChamferDataUnit::ChamferDataUnit() = default;

// Copying is written in operator= alone, so a new field has to be added there and in ClearFields.
ChamferDataUnit::ChamferDataUnit(const ChamferDataUnit& other) { *this = other; }

// A null source leaves a default record.
ChamferDataUnit::ChamferDataUnit(const ChamferDataUnit* other) {
  if (other != nullptr) *this = *other;
}

ChamferDataUnit::ChamferDataUnit(const ZEM::ChamferData& data) { PopulateChamferDataUnit(data); }

ChamferDataUnit::ChamferDataUnit(int32_t entity, const KWM_blend_data_s& record) {
  PopulateChamferDataUnit(entity, record);
}

ChamferDataUnit::ChamferDataUnit(int32_t entity, const KWM_chamfer_data_s& record) {
  PopulateChamferDataUnit(entity, record);
}

ChamferDataUnit::ChamferDataUnit(int32_t entity, bool flag, const KWM_blend_data_s& record) {
  // Populating does not touch the entity type, so the mark set here lasts.
  if (flag) m_entityType = ChamferEntityTypeFromToolkit;
  PopulateChamferDataUnit(entity, record);
}

ChamferDataUnit::~ChamferDataUnit() = default;

void ChamferDataUnit::ClearFields() {
  m_entity = 0;
  m_entityType = ChamferEntityTypeFace;
  m_unders.clear();
  m_orientations.clear();
  m_type = ZEM::ChamferTypeFaceOffset;
  m_params.clear();
  m_labelData.reset();
  m_configuration = OffsetChamferConfigurationNone;
  m_partnerEntity = 0;
  m_partner.reset();
}

ChamferDataUnit& ChamferDataUnit::operator=(const ChamferDataUnit& other) {
  if (&other == this) return *this;
  // Copies made first: the source may be owned by this record (its partner).
  std::unique_ptr<TemporaryChamferLabelData> labels =
      other.m_labelData ? std::make_unique<TemporaryChamferLabelData>(*other.m_labelData) : nullptr;
  std::unique_ptr<ChamferDataUnit> partner =
      other.m_partner ? std::make_unique<ChamferDataUnit>(*other.m_partner) : nullptr;
  const int32_t entity = other.m_entity;
  const ChamferEntityType entityType = other.m_entityType;
  const ZEM::ChamferType type = other.m_type;
  std::vector<ZEM::ChamferOrientationType> orientations = other.m_orientations;
  std::vector<double> params = other.m_params;
  std::vector<std::vector<int32_t>> unders = other.m_unders;
  const OffsetChamferConfigurationType configuration = other.m_configuration;
  const int32_t partnerEntity = other.m_partnerEntity;
  // From here on only the locals may be read: if the source was this record's partner, this call
  // has just destroyed it.
  ClearFields();
  m_entity = entity;
  m_entityType = entityType;
  m_type = type;
  m_orientations = std::move(orientations);
  m_params = std::move(params);
  m_unders = std::move(unders);
  m_configuration = configuration;
  m_partnerEntity = partnerEntity;
  m_labelData = std::move(labels);
  m_partner = std::move(partner);
  return *this;
}

// Makes each entity an under list of its own: {4, 9} becomes {{4}, {9}}.
void ChamferDataUnit::SetUnders(const std::vector<int32_t>& unders) {
  m_unders.clear();
  for (int32_t under : unders) m_unders.push_back({under});
}

void ChamferDataUnit::SetOffsetChamferConfiguration(OffsetChamferConfigurationType type,
                                                    int32_t partnerEntity,
                                                    const ChamferDataUnit* partner) {
  m_configuration = type;
  m_partnerEntity = partnerEntity;
  // The new copy is made before the old partner is released, so the record's own partner can be
  // passed in. A null argument leaves a held partner in place.
  if (partner != nullptr) m_partner = std::make_unique<ChamferDataUnit>(*partner);
}

void ChamferDataUnit::GetOffsetChamferConfigurationData(OffsetChamferConfigurationType& type,
                                                        int32_t& partnerEntity,
                                                        ChamferDataUnit** partner) const {
  type = m_configuration;
  partnerEntity = m_partnerEntity;
  // The caller gets a pointer to an object this record still owns. Without a partner nothing is
  // written, so the caller must set its pointer beforehand.
  if (partner != nullptr && m_partner) *partner = m_partner.get();
}

void ChamferDataUnit::PopulateChamferDataUnit(const ZEM::ChamferData& data) {
  m_entity = data.GetChamferFace();
  m_type = data.GetChamferType();
  IntArrayArrayBinder unders(data.GetUnders());
  DoubleArrayBinder params(data.GetParams());
  ChamferOrientationArrayBinder orientations(data.GetOrientations());
  m_unders = unders.GetVector();
  m_params = params.GetVector();
  m_orientations = orientations.GetVector();
}

void ChamferDataUnit::PopulateChamferData(ZEM::ChamferData& out) const {
  ZEM::Array<ZEM::Array<int>> unders;
  ZEM::Array<ZEM::ChamferOrientationType> orientations;
  ZEM::Array<double> params;
  {
    // The binders work on the local arrays, and this block ends their lifetime before the arrays
    // are handed to the output. Keep the setters below the block.
    IntArrayArrayBinder underBinder(unders);
    ChamferOrientationArrayBinder orientationBinder(orientations);
    DoubleArrayBinder paramBinder(params);
    underBinder.GetVector() = m_unders;
    orientationBinder.GetVector() = m_orientations;
    paramBinder.GetVector() = m_params;
  }
  out.SetChamferFace(m_entity);
  out.SetUnders(unders);
  out.SetParams(params);
  out.SetOrientations(orientations);
  out.SetChamferType(m_type);
}

void ChamferDataUnit::PopulateFromToolkit(int32_t entity, int n, const KWM_face_list_s* sets,
                                          const int* orientations, int typeCode, int nParams,
                                          const double* params) {
  m_entity = entity;
  switch (typeCode) {
    case KWM_param_face_offset_c:
      m_type = ZEM::ChamferTypeFaceOffset;
      break;
    case KWM_param_edge_offset_c:
      m_type = ZEM::ChamferTypeEdgeOffset;
      break;
    case KWM_param_edge_angle_c:
      m_type = ZEM::ChamferTypeEdgeAngle;
      break;
    case KWM_param_none_c:
      m_type = ZEM::ChamferTypeVertex;
      break;
    default:
      // An unknown code leaves the type as it was, and the rest of the record is still read.
      Assertions::Check(false, "known chamfer type code");
      break;
  }
  // Toolkit counts are peer data: a negative count or a missing array reads as empty.
  const int lists = sets != nullptr ? std::max(n, 0) : 0;
  // Under lists and orientations are appended, so the record is expected to hold none when this
  // starts; the parameters further down are replaced.
  for (int i = 0; i < lists; ++i) {
    if (orientations != nullptr) {
      switch (orientations[i]) {
        case KWM_orientation_behind_c:
          m_orientations.push_back(ZEM::ChamferOrientationTypeSide1);
          break;
        case KWM_orientation_in_front_c:
          m_orientations.push_back(ZEM::ChamferOrientationTypeSide0);
          break;
        case KWM_orientation_unknown_c:
          m_orientations.push_back(ZEM::ChamferOrientationTypeProfileEdge);
          break;
        default:
          // A code not listed above adds no orientation, so there can be fewer orientations than
          // under lists. PopulateKWMChamferData then writes no orientations at all.
          Assertions::Check(false, "known chamfer orientation code");
          break;
      }
    }
    const KWM_face_list_s& set = sets[i];
    std::vector<int32_t> under;
    if (set.faces != nullptr && set.n_faces > 0) under.assign(set.faces, set.faces + set.n_faces);
    // An empty list is stored too, so the list positions stay those of the toolkit's face sets.
    m_unders.push_back(std::move(under));
  }
  if (params != nullptr && nParams > 0) m_params.assign(params, params + nParams);
}

void ChamferDataUnit::PopulateChamferDataUnit(int32_t entity, const KWM_blend_data_s& record) {
  PopulateFromToolkit(entity, record.n_face_sets, record.face_sets, record.orientations,
                      record.parameter_type, record.n_parameters, record.parameters);
}

void ChamferDataUnit::PopulateChamferDataUnit(int32_t entity, const KWM_chamfer_data_s& record) {
  PopulateFromToolkit(entity, record.n_face_sets, record.face_sets, record.orientations,
                      record.chamfer_type, record.n_parameters, record.parameters);
}

// Fills the record with newly allocated arrays that ReleaseKWMChamferRecord must free later.
// Pointers already in the record are overwritten without being freed, so it must come in empty or
// released.
void ChamferDataUnit::PopulateKWMChamferData(KWM_chamfer_data_s& record) const {
  Assertions::Check(m_orientations.empty() || m_orientations.size() == m_unders.size(),
                    "one orientation per under list");
  record.n_face_sets = static_cast<int>(m_unders.size());
  record.face_sets = m_unders.empty() ? nullptr : new KWM_face_list_s[m_unders.size()];
  for (size_t i = 0; i < m_unders.size(); ++i) {
    record.face_sets[i].n_faces = static_cast<int>(m_unders[i].size());
    record.face_sets[i].faces = m_unders[i].empty() ? nullptr : new int[m_unders[i].size()];
    // For an empty list the copy writes nothing, so the null target is not touched.
    std::copy(m_unders[i].begin(), m_unders[i].end(), record.face_sets[i].faces);
  }
  // Written only as one code per under list; a record of another shape has none.
  record.orientations = nullptr;
  if (!m_orientations.empty() && m_orientations.size() == m_unders.size()) {
    record.orientations = new int[m_orientations.size()];
    for (size_t i = 0; i < m_orientations.size(); ++i) {
      const ZEM::ChamferOrientationType o = m_orientations[i];
      // An orientation that is neither side gets the unknown code, which PopulateFromToolkit reads
      // back as a profile edge.
      record.orientations[i] = o == ZEM::ChamferOrientationTypeSide0   ? KWM_orientation_in_front_c
                               : o == ZEM::ChamferOrientationTypeSide1 ? KWM_orientation_behind_c
                                                                       : KWM_orientation_unknown_c;
    }
  }
  record.chamfer_type = GetKWMChamferType();
  record.n_parameters = static_cast<int>(m_params.size());
  record.parameters = m_params.empty() ? nullptr : new double[m_params.size()];
  std::copy(m_params.begin(), m_params.end(), record.parameters);
  record.word = KWM_chamfer_word_c;
  record.reserved_1 = 0;
  record.reserved_2 = 0;
}

// Frees arrays made by PopulateKWMChamferData, so it must not be given a record whose arrays came
// from elsewhere. The face set count must still be the one written there, since it drives the
// inner frees. Pointers and counts are reset, so a second call does nothing.
void ChamferDataUnit::ReleaseKWMChamferRecord(KWM_chamfer_data_s& record) {
  if (record.face_sets != nullptr) {
    for (int i = 0; i < record.n_face_sets; ++i) delete[] record.face_sets[i].faces;
    delete[] record.face_sets;
  }
  delete[] record.parameters;
  delete[] record.orientations;
  record.face_sets = nullptr;
  record.parameters = nullptr;
  record.orientations = nullptr;
  record.n_face_sets = 0;
  record.n_parameters = 0;
}

int32_t ChamferDataUnit::GetKWMChamferType() const { return ChamferTypeToKWMChamferType(m_type); }

// Gives one code per orientation in the same order, so the result is as long as m_orientations. A
// profile edge takes the in-front code here but the unknown code in PopulateKWMChamferData, so the
// two mappings are not interchangeable.
std::vector<int32_t> ChamferDataUnit::GetKWMOrientations() const {
  std::vector<int32_t> codes;
  codes.reserve(m_orientations.size());
  for (ZEM::ChamferOrientationType o : m_orientations) {
    switch (o) {
      case ZEM::ChamferOrientationTypeSide0:
        codes.push_back(KWM_orientation_in_front_c);
        break;
      case ZEM::ChamferOrientationTypeSide1:
        codes.push_back(KWM_orientation_behind_c);
        break;
      case ZEM::ChamferOrientationTypeProfileEdge:
        codes.push_back(KWM_orientation_in_front_c);
        break;
      default:
        codes.push_back(KWM_orientation_unknown_c);
        break;
    }
  }
  return codes;
}

// The unders, orientations and parameters are new[] arrays that pass to the caller with the
// options, and pointers already there are overwritten. The answer is true in every case, so it
// does not tell whether each under list had an entity.
bool ChamferDataUnit::GetKWMBlendOptions(KWM_FACE_change_blend_o_s& options) const {
  options.format = 3;
  options.radius = 0.0;
  options.n_unders = static_cast<int>(m_unders.size());
  int* unders = m_unders.empty() ? nullptr : new int[m_unders.size()];
  // An empty under list has no first entity: 0 makes the toolkit refuse the change.
  for (size_t i = 0; i < m_unders.size(); ++i) unders[i] = FirstOf(m_unders[i]);
  options.unders = unders;
  const std::vector<int32_t> codes = GetKWMOrientations();
  int* orientations = codes.empty() ? nullptr : new int[codes.size()];
  std::copy(codes.begin(), codes.end(), orientations);
  options.orientations = orientations;
  options.word = KWM_blend_change_word_c;
  options.cross_section = KWM_xsection_chamfer_c;
  // Without parameters the type is sent as none whatever m_type holds, so the type agrees with the
  // count of 0.
  options.parameter_type = m_params.empty() ? KWM_param_none_c : GetKWMChamferType();
  options.n_parameters = static_cast<int>(m_params.size());
  double* params = m_params.empty() ? nullptr : new double[m_params.size()];
  std::copy(m_params.begin(), m_params.end(), params);
  options.parameters = params;
  return true;
}

// Appends, so what the output already holds stays in front. The conversion back to public arrays
// empties its target first.
void ChamferDataUnit::ChamferDataArrayToChamferDataUnitArray(const ZEM::Array<ZEM::ChamferData>& in,
                                                             std::vector<ChamferDataUnit>& out) {
  for (int i = 0; i < in.GetSize(); ++i) out.emplace_back(in.GetAt(i));
}

void ChamferDataUnit::ChamferDataArrayArrayToChamferDataUnitArrayArray(
    const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& in,
    std::vector<std::vector<ChamferDataUnit>>& out) {
  for (int i = 0; i < in.GetSize(); ++i) {
    // The chain is added before it is filled, so an empty input chain still takes its place in the
    // output.
    out.emplace_back();
    ChamferDataArrayToChamferDataUnitArray(in.GetAt(i), out.back());
  }
}

void ChamferDataUnit::ChamferDataUnitArrayArrayToChamferDataArrayArray(
    const std::vector<std::vector<ChamferDataUnit>>& in,
    ZEM::Array<ZEM::Array<ZEM::ChamferData>>& out) {
  out.RemoveAll();
  for (const std::vector<ChamferDataUnit>& chain : in) {
    ZEM::Array<ZEM::ChamferData> inner;
    for (const ChamferDataUnit& unit : chain) {
      ZEM::ChamferData data;
      unit.PopulateChamferData(data);
      inner.Add(data);
    }
    out.Add(inner);
  }
}

// Null pointers are skipped, so the output can gain fewer records than the input has entries and
// positions need not match.
void ChamferDataUnit::ChamferDataUnitPtrArrayToChamferDataUnitArray(
    const std::vector<ChamferDataUnit*>& in, std::vector<ChamferDataUnit>& out) {
  for (const ChamferDataUnit* unit : in)
    if (unit != nullptr) out.push_back(*unit);
}

void ChamferDataUnit::ChamferDataUnitPtrArrayArrayToChamferDataUnitArrayArray(
    const std::vector<std::vector<ChamferDataUnit*>>& in,
    std::vector<std::vector<ChamferDataUnit>>& out) {
  for (const std::vector<ChamferDataUnit*>& chain : in) {
    // A chain holding only null pointers becomes an empty chain and is not dropped, so chain
    // positions are kept.
    out.emplace_back();
    ChamferDataUnitPtrArrayToChamferDataUnitArray(chain, out.back());
  }
}

// Appends without clearing, and an entity that occurs in several chains is listed each time.
void ChamferDataUnit::CollectChamferEntities(
    const std::vector<std::vector<ChamferDataUnit>>& chains, std::vector<int32_t>& out) {
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& unit : chain) out.push_back(unit.m_entity);
}

// Replaces the output, keeping list order and repeats: {{4, 5}, {4}} gives {4, 5, 4} and the
// answer 3.
int ChamferDataUnit::GetFlatUnders(std::vector<int32_t>& out) const {
  out.clear();
  for (const std::vector<int32_t>& under : m_unders)
    out.insert(out.end(), under.begin(), under.end());
  return static_cast<int>(out.size());
}

double ChamferDataUnit::GetParamsSum() const {
  double sum = 0.0;
  for (double p : m_params) sum += p;
  return sum;
}

// Two unders with parameters {2.0, 2.0} qualify. {0.0, 0.0} does not, although the values match,
// and neither does a record with three under lists.
bool ChamferDataUnit::IsEqualDistance() const {
  return m_unders.size() == 2 && m_params.size() == 2 && !Near(m_params[0], 0.0) &&
         Near(m_params[0], m_params[1]);
}

// Sorts the under lists by total face area, largest first, by repeated selection. An entity that
// is not a face, or whose area cannot be evaluated, adds nothing, so a list of edges counts as 0.
// Totals of 3, 9 and 5 become 9, 3, 5 and then 9, 5, 3.
void ChamferDataUnit::OrderUndersByArea() {
  LXUtils lx;
  std::vector<double> totals(m_unders.size(), 0.0);
  for (size_t i = 0; i < m_unders.size(); ++i) {
    for (int32_t entity : m_unders[i]) {
      double area = 0.0;
      if (lx.EntityIsFace(entity) && lx.FaceEvalMassProps(entity, area, 1.0) && area > 0.0)
        totals[i] += area;
    }
  }
  // The bound is written as i + 1 because size() - 1 would wrap around for a record without
  // unders.
  for (size_t i = 0; i + 1 < m_unders.size(); ++i) {
    size_t largest = i;
    for (size_t j = i + 1; j < m_unders.size(); ++j)
      if (totals[j] > totals[largest]) largest = j;
    // Near-equal totals are left alone, so rounding differences do not change the order. This also
    // covers the case where i is already the largest, which SwapUnders would reject.
    if (!Near(totals[i], totals[largest])) SwapUnders(i, largest, totals);
  }
}

// Works only on two unders of one straight edge each. Any other shape, or a length that cannot be
// read, leaves the order as it is.
void ChamferDataUnit::OrderUnderEdgesByLength() {
  if (m_unders.size() != 2 || m_unders[0].size() != 1 || m_unders[1].size() != 1) return;
  const int32_t first = m_unders[0][0];
  const int32_t second = m_unders[1][0];
  LXUtils lx;
  if (!lx.EntityIsEdge(first) || !lx.EntityIsEdge(second)) return;
  if (lx.EntityAskGeometryClass(first) != LX_CLASS_line ||
      lx.EntityAskGeometryClass(second) != LX_CLASS_line)
    return;
  double a = 0.0;
  double b = 0.0;
  if (lx.EdgeAskLineLength(first, a) == 0 || lx.EdgeAskLineLength(second, b) == 0) return;
  // The longer edge goes first. For near-equal lengths the higher identifier goes first, so the
  // result does not depend on the incoming order: lengths 5 and 5 with identifiers 12 and 40 are
  // swapped.
  const bool swap =
      Near(a, b) ? lx.EntityAskIdentifier(first) < lx.EntityAskIdentifier(second) : b > a;
  if (swap) std::swap(m_unders[0], m_unders[1]);
}

// The caller's values move together with the lists, which keeps the totals of OrderUndersByArea
// aligned while it is still sorting.
void ChamferDataUnit::SwapUnders(size_t i, size_t j, std::vector<double>& values) {
  if (!Assertions::Check(
          i != j && i < m_unders.size() && j < m_unders.size() && values.size() == m_unders.size(),
          "under positions to swap"))
    return;
  std::swap(m_unders[i], m_unders[j]);
  std::swap(values[i], values[j]);
  // Parameters move only when both positions are below 2: swapping 0 and 1 turns {1.5, 4.0} into
  // {4.0, 1.5}, while swapping 0 and 2 leaves them alone.
  if (!m_params.empty() && i < 2 && j < 2 && m_params.size() >= 2)
    std::swap(m_params[i], m_params[j]);
}

bool ChamferDataUnit::MapToSweptFacesIfEntitiesAreProfileEdges(UpdateManager* manager) {
  // Without a manager or any profile mapping there is nothing to translate, and the record stays
  // untouched.
  if (manager == nullptr || manager->GetProfileMappingData().IsEmpty()) return false;
  bool result = manager->MapToSweptFaceIfEntityIsProfileEdge(m_entity);
  // A failure does not end the loops: the remaining under entities are still offered to the
  // manager, and the failure only clears the result.
  for (std::vector<int32_t>& under : m_unders)
    for (int32_t& entity : under)
      if (!manager->MapToSweptFaceIfEntityIsProfileEdge(entity)) result = false;
  if (m_partnerEntity != 0 && manager->MapToSweptFaceIfEntityIsProfileEdge(m_partnerEntity))
    result = true;
  if (m_partner) m_partner->MapToSweptFacesIfEntitiesAreProfileEdges(manager);
  // Label data is mapped only when the result is true, while the partner above is mapped whatever
  // the result.
  if (result && m_labelData) m_labelData->MapToSweptFacesIfEntitiesAreProfileEdges(manager);
  return result;
}

void ChamferDataUnit::CreateTemporaryChamferLabelData(Interaction& session) {
  // The old label data goes first, so the factory sees this record without any. The record then
  // takes ownership of what the factory returns; a null leaves it without label data.
  m_labelData.reset();
  m_labelData.reset(TemporaryChamferLabelData::CreateFromChamferDataUnit(session, *this));
}

// Builds the label data from the caller's values alone; the record's own entity, unders, type and
// parameters are neither read nor changed.
void ChamferDataUnit::CreateTemporaryChamferLabelData(
    Interaction& session, int32_t entity, const std::vector<std::vector<int32_t>>& unders,
    int32_t typeCode, const std::vector<double>& params, const std::vector<int32_t>& orientations) {
  m_labelData.reset();
  m_labelData = std::make_unique<TemporaryChamferLabelData>(
      session, session.GetInterfaceVersion(), entity, unders, typeCode, params, orientations);
}

// Joins the under lists of another record of the same type and orientations into this one. A
// refusal, or no coincident pair, leaves this record's lists as they were. On success only the
// under lists change; the parameters and orientations stay those of this record.
bool ChamferDataUnit::Merge(const ChamferDataUnit& other) {
  if (m_entityType != other.m_entityType || m_type != other.m_type ||
      m_orientations != other.m_orientations)
    return false;
  // Fixed positions are read below: a record of another shape (a vertex chamfer's three lists,
  // a toolkit record with one parameter) is refused.
  if (m_unders.size() != 2 || other.m_unders.size() != 2 || m_params.size() < 2 ||
      other.m_params.size() < 2)
    return false;
  const bool straight =
      Near(m_params[0], other.m_params[0]) && Near(m_params[1], other.m_params[1]);
  const bool crossed = Near(m_params[0], other.m_params[1]) || Near(m_params[1], other.m_params[0]);
  if (!straight && !crossed) return false;
  std::vector<std::vector<int32_t>> a = m_unders;
  const std::vector<std::vector<int32_t>>& b = other.m_unders;
  LXUtils lx;
  bool merged = false;
  for (size_t i = 0; i < 2 && !merged; ++i) {
    for (size_t j = 0; j < 2; ++j) {
      // An empty list has no front entity to compare.
      if (a[i].empty() || b[j].empty()) continue;
      // Only the first entities are compared, and one coincident pair decides which lists belong
      // together; the other two lists are joined without a check. With {10} and {20} here, {21}
      // and {11} in the other record, and 11 coincident with 10, the result is {10, 11} and {20,
      // 21}.
      if (!lx.EntityGeometryIsCoincident(b[j].front(), a[i].front())) continue;
      a[i] = Union(b[j], a[i]);
      a[1 - i] = Union(b[1 - j], a[1 - i]);
      merged = true;
      break;
    }
  }
  m_unders = std::move(a);
  return merged;
}

// Joins chains that share a chamfer entity and appends the outcome. The second array serves as the
// work list: a chain taken from it is emptied, so the caller's data changes. For {{1, 2}} and {{2,
// 3}, {4}} the chains {1, 2, 3} and {4} are appended, and the second array is left with an empty
// chain in front of {4}.
void ChamferDataUnit::MergeChamferChainArrays(std::vector<std::vector<ChamferDataUnit>>& first,
                                              std::vector<std::vector<ChamferDataUnit>>& second,
                                              std::vector<std::vector<ChamferDataUnit>>* out) {
  if (out == nullptr) return;
  if (first.empty() && second.empty()) {
    out->clear();
    return;
  }
  if (first.empty() || second.empty()) {
    // With one side empty nothing can be joined, so the chains of the other side are appended as
    // they are.
    const std::vector<std::vector<ChamferDataUnit>>& only = first.empty() ? second : first;
    out->insert(out->end(), only.begin(), only.end());
    return;
  }
  for (const std::vector<ChamferDataUnit>& chain : first) {
    std::vector<ChamferDataUnit> merged;
    std::set<int32_t> entities;
    // Filled from the whole chain before the walk, so a record from the second array is not added
    // when its entity comes later in this chain. For shared entities the record of the first array
    // is the one kept.
    for (const ChamferDataUnit& unit : chain) entities.insert(unit.m_entity);
    for (const ChamferDataUnit& unit : chain) {
      merged.push_back(unit);
      for (std::vector<ChamferDataUnit>& other : second) {
        const bool shares =
            std::any_of(other.begin(), other.end(),
                        [&unit](const ChamferDataUnit& u) { return u.m_entity == unit.m_entity; });
        if (!shares) continue;
        for (const ChamferDataUnit& candidate : other)
          if (entities.insert(candidate.m_entity).second) merged.push_back(candidate);
        // Emptied so that no later unit or chain takes it again and the final loop passes it over.
        other.clear();
      }
    }
    out->push_back(std::move(merged));
  }
  for (std::vector<ChamferDataUnit>& other : second)
    if (!other.empty()) out->push_back(other);
}

bool ChamferDataUnit::RemoveChamferFromWithinChainArray(
    int32_t entity, std::vector<std::vector<ChamferDataUnit>>& chains) {
  bool removed = false;
  for (std::vector<ChamferDataUnit>& chain : chains) {
    auto found = std::find_if(chain.begin(), chain.end(),
                              [entity](const ChamferDataUnit& u) { return u.m_entity == entity; });
    if (found == chain.end()) continue;
    chain.erase(found);
    removed = true;
    // Only the first occurrence is removed, and the erase has made the iterator unusable.
    break;
  }
  // Runs even when nothing was removed, so chains that were already empty are dropped too and
  // later chains move up.
  chains.erase(std::remove_if(chains.begin(), chains.end(),
                              [](const std::vector<ChamferDataUnit>& c) { return c.empty(); }),
               chains.end());
  return removed;
}

// Prints entities as tag and identifier. Parameters appear only when there are exactly two, and
// unders only for two or three lists, each shown by its first entity. Entity 57 with identifier 12
// and parameters 2 and 2 starts as Chamfer E(57)[12] Params{2.000,2.000}.
std::string ChamferDataUnit::ToString() const {
  LXUtils lx;
  auto id = [&lx](int32_t tag) { return static_cast<unsigned>(lx.EntityAskIdentifier(tag)); };
  char buffer[256];
  std::string text;
  std::snprintf(buffer, sizeof buffer, "Chamfer E(%u)[%u]", static_cast<unsigned>(m_entity),
                id(m_entity));
  text += buffer;
  if (m_params.size() == 2) {
    std::snprintf(buffer, sizeof buffer, " Params{%0.3f,%0.3f}", m_params[0], m_params[1]);
    text += buffer;
  }
  if (m_unders.size() == 2) {
    const int32_t a = FirstOf(m_unders[0]);
    const int32_t b = FirstOf(m_unders[1]);
    std::snprintf(buffer, sizeof buffer, " Unders [(%u)%u, (%u)%u]", static_cast<unsigned>(a),
                  id(a), static_cast<unsigned>(b), id(b));
    text += buffer;
  } else if (m_unders.size() == 3) {
    const int32_t a = FirstOf(m_unders[0]);
    const int32_t b = FirstOf(m_unders[1]);
    const int32_t c = FirstOf(m_unders[2]);
    std::snprintf(buffer, sizeof buffer, " Unders [(%u)%u, (%u)%u, (%u)%u]",
                  static_cast<unsigned>(a), id(a), static_cast<unsigned>(b), id(b),
                  static_cast<unsigned>(c), id(c));
    text += buffer;
  }
  return text;
}

// Entity type, label data, offset configuration and partner do not count. Order does: the same
// unders in swapped positions make two records unequal.
bool operator==(const ChamferDataUnit& a, const ChamferDataUnit& b) {
  // This answers before the parameters are looked at, so a record holding a NaN still equals
  // itself.
  if (&a == &b) return true;
  if (a.m_entity != b.m_entity || a.m_type != b.m_type || a.m_orientations != b.m_orientations ||
      a.m_params.size() != b.m_params.size() || a.m_unders != b.m_unders)
    return false;
  // Exact: a NaN on either side is never equal.
  for (size_t i = 0; i < a.m_params.size(); ++i)
    if (!(a.m_params[i] == b.m_params[i])) return false;
  return true;
}

}  // namespace ZEMUNIT015
