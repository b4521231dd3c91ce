#include "finders/identify/TemporaryChamferLabelData.h"

#include <kwm/kwm.h>

#include <algorithm>

#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "foundation/Assertions.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
// A face that already carries an equal label is no failure.
void ForgiveEqualLabel(ZEM::ResultType& result) {
  if (result == ZEM::ResultTypeEqualLabel) result = ZEM::ResultTypeSuccess;
}

int* CopyInts(const int* from, int count) {
  if (from == nullptr || count <= 0) return nullptr;
  int* to = new int[count];
  std::copy(from, from + count, to);
  return to;
}

}  // namespace

TemporaryChamferLabelData::TemporaryChamferLabelData(
    Interaction& session, ZEM::Version version, int32_t face,
    const std::vector<std::vector<int32_t>>& unders, int32_t typeCode,
    const std::vector<double>& params, const std::vector<int32_t>& orientationCodes) {
  // The chamfers a vertex chamfer sits on are labelled with it.
  std::vector<std::unique_ptr<TemporaryChamferLabelData>> around;
  if (typeCode == KWM_param_none_c && unders.size() == 3) {
    EntityIdentifyChamfersOptions options = session.GetDefaultEntityIdentifyChamfersOptions();
    for (const std::vector<int32_t>& set : unders) {
      std::vector<std::vector<ChamferDataUnit>> chains;
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      session.EntityIdentifyChamfers(set, ZEM::ChamferIdentifyTypeWithinEntities, options, nullptr,
                                     &chains, &result);
      if (!Assertions::Check(result == ZEM::ResultTypeSuccess,
                             "chamfers around a vertex chamfer identified"))
        break;
      for (const std::vector<ChamferDataUnit>& chain : chains)
        for (const ChamferDataUnit& unit : chain)
          around.emplace_back(CreateFromChamferDataUnit(session, unit));
    }
  }
  Fill(version, face, unders, typeCode, params, orientationCodes);
  for (const std::unique_ptr<TemporaryChamferLabelData>& child : around)
    m_children.push_back(std::make_unique<TemporaryChamferLabelData>(*child));
}

TemporaryChamferLabelData::TemporaryChamferLabelData(const TemporaryChamferLabelData& other) {
  CopyFrom(other);
}

TemporaryChamferLabelData::TemporaryChamferLabelData(const TemporaryChamferLabelData* other) {
  if (other != nullptr) CopyFrom(*other);
}

TemporaryChamferLabelData& TemporaryChamferLabelData::operator=(
    const TemporaryChamferLabelData& other) {
  if (&other == this) return *this;
  // Copied first: the source may be one of this object's children.
  TemporaryChamferLabelData copy(other);
  Release();
  CopyFrom(copy);
  return *this;
}

TemporaryChamferLabelData::~TemporaryChamferLabelData() {
  m_chamferFace = 0;
  Release();
}

void TemporaryChamferLabelData::Release() {
  ChamferDataUnit::ReleaseKWMChamferRecord(m_record);
  m_children.clear();
}

void TemporaryChamferLabelData::Fill(ZEM::Version version, int32_t face,
                                     const std::vector<std::vector<int32_t>>& unders,
                                     int32_t typeCode, const std::vector<double>& params,
                                     const std::vector<int32_t>& orientationCodes) {
  m_version = version;
  m_chamferFace = face;
  m_record = KWM_chamfer_data_s{};
  m_record.n_face_sets = static_cast<int>(unders.size());
  m_record.face_sets = unders.empty() ? nullptr : new KWM_face_list_s[unders.size()];
  for (std::size_t i = 0; i < unders.size(); ++i) {
    m_record.face_sets[i].n_faces = static_cast<int>(unders[i].size());
    m_record.face_sets[i].faces = CopyInts(unders[i].data(), static_cast<int>(unders[i].size()));
  }
  // The toolkit reads an orientation pair or none.
  m_record.orientations =
      orientationCodes.size() == 2 ? CopyInts(orientationCodes.data(), 2) : nullptr;
  m_record.chamfer_type = typeCode;
  m_record.n_parameters = static_cast<int>(params.size());
  m_record.parameters = params.empty() ? nullptr : new double[params.size()];
  std::copy(params.begin(), params.end(), m_record.parameters);
  m_record.word = KWM_chamfer_word_c;
  m_record.reserved_1 = 0;
  m_record.reserved_2 = 0;
}

void TemporaryChamferLabelData::CopyFrom(const TemporaryChamferLabelData& other) {
  m_version = other.m_version;
  m_chamferFace = other.m_chamferFace;
  m_record = other.m_record;
  const int sets = other.m_record.face_sets != nullptr ? other.m_record.n_face_sets : 0;
  m_record.face_sets = sets > 0 ? new KWM_face_list_s[sets] : nullptr;
  for (int i = 0; i < sets; ++i) {
    m_record.face_sets[i].n_faces = other.m_record.face_sets[i].n_faces;
    m_record.face_sets[i].faces =
        CopyInts(other.m_record.face_sets[i].faces, other.m_record.face_sets[i].n_faces);
  }
  m_record.orientations = CopyInts(other.m_record.orientations, 2);
  const int count = other.m_record.parameters != nullptr ? other.m_record.n_parameters : 0;
  m_record.parameters = count > 0 ? new double[count] : nullptr;
  if (count > 0)
    std::copy(other.m_record.parameters, other.m_record.parameters + count, m_record.parameters);
  m_children.clear();
  for (const std::unique_ptr<TemporaryChamferLabelData>& child : other.m_children)
    m_children.push_back(std::make_unique<TemporaryChamferLabelData>(*child));
}

TemporaryChamferLabelData* TemporaryChamferLabelData::CreateFromChamferDataUnit(
    Interaction& session, const ChamferDataUnit& unit) {
  auto made = std::unique_ptr<TemporaryChamferLabelData>(new TemporaryChamferLabelData(
      session, session.GetInterfaceVersion(), unit.GetChamferEntity(), unit.GetUnders(),
      unit.GetKWMChamferType(), unit.GetParams(), unit.GetKWMOrientations()));
  if (unit.GetOffsetChamferConfiguration() == ChamferDataUnit::OffsetChamferConfigurationSecond) {
    ChamferDataUnit::OffsetChamferConfigurationType type;
    int32_t partnerEntity = 0;
    ChamferDataUnit* partner = nullptr;
    unit.GetOffsetChamferConfigurationData(type, partnerEntity, &partner);
    if (Assertions::Check(partner != nullptr, "offset chamfer partner held"))
      made->m_children.emplace_back(CreateFromChamferDataUnit(session, *partner));
  }
  return made.release();
}

bool TemporaryChamferLabelData::SetChamferLabels(ZEM::ResultType& result) {
  if (result != ZEM::ResultTypeSuccess) return false;
  for (const std::unique_ptr<TemporaryChamferLabelData>& child : m_children) {
    child->SetChamferLabels(result);
    ForgiveEqualLabel(result);
    if (result != ZEM::ResultTypeSuccess) return true;
  }
  KWMUtils::FaceSetChamfer(m_version, m_chamferFace, m_record, &result);
  Assertions::Check(result == ZEM::ResultTypeSuccess || result == ZEM::ResultTypeEqualLabel,
                    "temporary chamfer label set");
  ForgiveEqualLabel(result);
  return true;
}

bool TemporaryChamferLabelData::UnsetChamferLabels(ZEM::ResultType& result) {
  if (result != ZEM::ResultTypeSuccess) return false;
  for (const std::unique_ptr<TemporaryChamferLabelData>& child : m_children) {
    if (result != ZEM::ResultTypeSuccess) break;
    child->UnsetChamferLabels(result);
  }
  if (result == ZEM::ResultTypeSuccess)
    KWMUtils::FaceUnsetChamfers(m_version, {m_chamferFace}, &result);
  return true;
}

bool TemporaryChamferLabelData::MapToSweptFacesIfEntitiesAreProfileEdges(UpdateManager* manager) {
  if (manager == nullptr) return false;
  bool mapped = manager->MapToSweptFaceIfEntityIsProfileEdge(m_chamferFace);
  const int sets = m_record.face_sets != nullptr ? m_record.n_face_sets : 0;
  std::vector<std::vector<int32_t>> swept(sets > 0 ? sets : 0);
  for (int i = 0; i < sets; ++i) {
    KWM_face_list_s& set = m_record.face_sets[i];
    for (int j = 0; set.faces != nullptr && j < set.n_faces; ++j)
      if (manager->MapToSweptFaceIfEntityIsProfileEdge(set.faces[j])) {
        swept[i].push_back(set.faces[j]);
        mapped = true;
      }
  }
  // The pair is worked out again from the swept faces; it needs one of them on each side.
  if (sets == 2) {
    const std::vector<UpdateManager::ChamferSides> sides = {{swept[0], swept[1]}};
    std::vector<int32_t> values, codes;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    if (manager->CalculateChamferOrientations(manager->GetInteraction(), m_chamferFace, sides,
                                              values, codes, code) &&
        codes.size() == 2) {
      if (m_record.orientations == nullptr) m_record.orientations = new int[2];
      m_record.orientations[0] = codes[0];
      m_record.orientations[1] = codes[1];
    }
  }
  for (const std::unique_ptr<TemporaryChamferLabelData>& child : m_children)
    if (child->MapToSweptFacesIfEntitiesAreProfileEdges(manager)) mapped = true;
  return mapped;
}

}  // namespace ZEMUNIT015
