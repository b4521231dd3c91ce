#include "model/objects/FoundData.h"

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/OffsetData.h"
#include "foundation/NotBuilt.h"
#include "model/base/DoIOEnum.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

Relation* AsRelation(Object* object) {
  return object != nullptr && object->GetObjectType() == Relation::kObjectType
             ? dynamic_cast<Relation*>(object)
             : nullptr;
}

EquivalenceClass* AsClass(Object* object) {
  return object != nullptr && object->GetObjectType() == EquivalenceClass::kObjectType
             ? dynamic_cast<EquivalenceClass*>(object)
             : nullptr;
}

VirtualVertex* AsVirtualVertex(Object* object) {
  return object != nullptr && object->GetObjectType() == VirtualVertex::kObjectType
             ? dynamic_cast<VirtualVertex*>(object)
             : nullptr;
}

bool IsFixedOrRigid(const Relation* relation) {
  return relation->GetType() == ZEM::RelationTypeFixed ||
         relation->GetType() == ZEM::RelationTypeRigid;
}

}  // namespace

FoundData::FoundData(Interaction* session, ZEM::FoundDataType type, ZEM::FoundDataState state,
                     Object* object, int foundLevel, bool foundInLastConfigure)
    : SerializableObject(session),
      m_type(type),
      m_state(state),
      m_object(object),
      m_foundLevel(foundLevel),
      m_foundInLastConfigure(foundInLastConfigure) {
  SetObjectType(kObjectType);
}

FoundData* FoundData::File(FoundData* record) {
  if (record->GetInteraction() != nullptr) record->ObjectCreated();
  record->RegisterWithInteraction();
  return record;
}

// Tells the found object which record it has (null to unlink).
void FoundData::LinkObject(FoundData* record) {
  if (Relation* relation = AsRelation(m_object)) {
    if (record != nullptr || relation->GetFoundData() == this) relation->SetFoundData(record);
  } else if (EquivalenceClass* cls = AsClass(m_object)) {
    if (record != nullptr || cls->GetFoundData() == this) cls->SetFoundData(record);
  } else if (VirtualVertex* vertex = AsVirtualVertex(m_object)) {
    vertex->SetFoundData(record);
  }
}

FoundData* FoundData::Create(Interaction* session, ZEM::FoundDataType type,
                             ZEM::FoundDataState state, Object* object, int foundLevel,
                             bool foundInLastConfigure) {
  FoundData* record =
      File(new FoundData(session, type, state, object, foundLevel, foundInLastConfigure));
  record->LinkObject(record);
  return record;
}

FoundData* FoundData::Create(Interaction* session, ZEM::FoundDataType type,
                             ZEM::FoundDataState state, const OffsetData& offsetData,
                             int foundLevel, bool foundInLastConfigure) {
  auto* record = new FoundData(session, type, state, nullptr, foundLevel, foundInLastConfigure);
  record->m_side1Faces = offsetData.GetSide1Faces();
  record->m_side2Faces = offsetData.GetSide2Faces();
  record->m_thickness = offsetData.GetThickness();
  record->m_alignment = offsetData.GetAlignment();
  return File(record);
}

FoundData* FoundData::Create(Interaction* session, ZEM::FoundDataType type,
                             ZEM::FoundDataState state, const std::vector<ChamferDataUnit>& chain,
                             int foundLevel, bool foundInLastConfigure) {
  auto* record = new FoundData(session, type, state, nullptr, foundLevel, foundInLastConfigure);
  record->m_chamferChain = chain;
  return File(record);
}

FoundData* FoundData::Create(Interaction* session, ZEM::FoundDataType type,
                             ZEM::FoundDataState state, int foundEntity, int foundLevel,
                             bool foundInLastConfigure) {
  auto* record = new FoundData(session, type, state, nullptr, foundLevel, foundInLastConfigure);
  record->m_foundEntity = foundEntity;
  return File(record);
}

RollableEntity* FoundData::RollbackCreateState() {
  auto* state =
      new FoundData(nullptr, m_type, m_state, m_object, m_foundLevel, m_foundInLastConfigure);
  CopyToState(state);
  return state;
}

void FoundData::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<FoundData*>(state) != nullptr) RestoreState(state);
}

void FoundData::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  auto* copy = dynamic_cast<FoundData*>(state);
  if (copy == nullptr) return;
  copy->m_type = m_type;
  copy->m_state = m_state;
  copy->m_object = m_object;
  copy->m_foundLevel = m_foundLevel;
  copy->m_side1Faces = m_side1Faces;
  copy->m_side2Faces = m_side2Faces;
  copy->m_thickness = m_thickness;
  copy->m_alignment = m_alignment;
  copy->m_callbackFeature = m_callbackFeature;
  copy->m_foundEntity = m_foundEntity;
  copy->m_chamferChain = m_chamferChain;
  copy->m_isImpure = m_isImpure;
}

// foundInLastConfigure is left as it is: it describes the last configure, not the edit undone.
void FoundData::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  auto* copy = dynamic_cast<FoundData*>(state);
  if (copy == nullptr) return;
  m_state = copy->m_state;
  m_type = copy->m_type;
  m_foundLevel = copy->m_foundLevel;
  m_isImpure = copy->m_isImpure;
  m_object = copy->m_object;
  m_side1Faces = copy->m_side1Faces;
  m_side2Faces = copy->m_side2Faces;
  m_thickness = copy->m_thickness;
  m_alignment = copy->m_alignment;
  m_callbackFeature = copy->m_callbackFeature;
  m_foundEntity = copy->m_foundEntity;
  m_chamferChain = copy->m_chamferChain;
}

void FoundData::Destroy() {
  if (!m_chamferChain.empty()) {
    ObjectModified();
    m_chamferChain.clear();
  }
  LinkObject(nullptr);
  TaggedEntity::Destroy();
}

int FoundData::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* record = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<FoundData*>(other)
                     : nullptr;
  if (record == nullptr) return 1;
  const auto kindOf = [](ZEM::FoundDataType t) {
    return t == ZEM::FoundDataTypeOffset ? int(ZEM::FoundDataTypeShell) : int(t);
  };
  r = int(m_state) - int(record->m_state);
  if (r == 0) r = kindOf(m_type) - kindOf(record->m_type);
  if (r == 0 && m_foundInLastConfigure != record->m_foundInLastConfigure)
    r = m_foundInLastConfigure ? 1 : -1;
  if (r == 0) r = CompareObjectPointers(m_object, record->m_object, mode);
  if (r == 0) r = CompareTagLists(m_side1Faces, record->m_side1Faces, true);
  if (r == 0) r = CompareTagLists(m_side2Faces, record->m_side2Faces, true);
  if (r == 0) r = m_alignment - record->m_alignment;
  const ZEM::Version version =
      GetInteraction() != nullptr ? GetInteraction()->GetVersion() : ZEM::Version();
  if (r == 0) r = CompareToolkitItems(version, m_foundEntity, record->m_foundEntity);
  if (r == 0) r = CompareToolkitItems(version, m_callbackFeature, record->m_callbackFeature);
  return r;
}

ZEM::FoundDataState FoundData::GetState() const {
  if (m_type == ZEM::FoundDataTypeEquivalenceClass) {
    std::vector<Object*> members;
    GetMembers(members);
    ZEM::FoundDataState state = ZEM::FoundDataStateRelax;
    for (size_t i = 0; i < members.size() && state == ZEM::FoundDataStateRelax; ++i)
      state = GetMemberState(members[i]);
    return state;
  }
  if (m_type != ZEM::FoundDataTypeRelation || m_state == ZEM::FoundDataStateRelax) return m_state;
  Relation* relation = AsRelation(m_object);
  if (relation == nullptr) return ZEM::FoundDataStateApply;
  if (IsFixedOrRigid(relation)) {
    ZEM::FoundDataState state = ZEM::FoundDataStateRelax;
    const std::vector<Reference*>& references = relation->GetReferences();
    for (size_t i = 0; i < references.size() && state == ZEM::FoundDataStateRelax; ++i)
      state = GetMemberState(references[i]);
    return state;
  }
  std::vector<Object*> members;
  GetMembers(members);
  for (Object* member : members)
    if (FoundDataMember::IsMembershipRelaxed(member, relation)) return ZEM::FoundDataStateRelax;
  return ZEM::FoundDataStateApply;
}

int FoundData::GetMembers(std::vector<Object*>& out) const {
  out.clear();
  if (m_type == ZEM::FoundDataTypeEquivalenceClass) {
    if (EquivalenceClass* cls = AsClass(m_object)) return cls->GetMembers(out);
    return 0;
  }
  if (m_type != ZEM::FoundDataTypeRelation) return 0;
  Relation* relation = AsRelation(m_object);
  if (relation == nullptr) return 0;
  for (Reference* reference : relation->GetReferences()) {
    EquivalenceClass* cls = nullptr;
    if (reference != nullptr && reference->IsEquivalenceClassHeadReference(&cls) && cls != nullptr)
      out.push_back(cls);
  }
  return static_cast<int>(out.size());
}

void FoundData::SetState(ZEM::FoundDataState state, ZEM::ResultType* result) {
  if (m_type == ZEM::FoundDataTypeEquivalenceClass) {
    // Its state lives in its members' records.
    std::vector<Object*> members;
    GetMembers(members);
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    bool anySet = false;
    for (Object* member : members) {
      code = ZEM::ResultTypeSuccess;
      anySet |= SetMemberState(member, state, &code);
      if (code != 0) break;
    }
    if (anySet) UpdateVirtualVertexStates(state);
    if (result != nullptr) *result = code;
    return;
  }
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  if (state == m_state) return;
  ObjectModified();
  m_state = state;
  UpdateVirtualVertexStates(state);
}

// The references whose virtual vertices follow this record's state: the class's, or the
// relation's and those of the classes its references head.
void FoundData::CollectStateReferences(std::vector<Reference*>& out) const {
  Interaction* session = GetInteraction();
  const auto classReferences = [&](const EquivalenceClass* cls) {
    std::vector<RefDefPair> pairs;
    cls->GetAllReferences(pairs, true);
    if (session == nullptr) return;
    for (const RefDefPair& pair : pairs) session->FindInReferenceMap(pair.first, pair.second, out);
  };
  if (EquivalenceClass* cls = AsClass(m_object)) {
    if (m_type == ZEM::FoundDataTypeEquivalenceClass) classReferences(cls);
    return;
  }
  Relation* relation = AsRelation(m_object);
  if (relation == nullptr || m_type != ZEM::FoundDataTypeRelation) return;
  const std::vector<Reference*> references = relation->GetReferences();
  out.insert(out.end(), references.begin(), references.end());
  for (Reference* reference : references) {
    EquivalenceClass* headed = nullptr;
    if (reference != nullptr && reference->IsEquivalenceClassHeadReference(&headed))
      classReferences(headed);
  }
}

void FoundData::UpdateVirtualVertexStates(ZEM::FoundDataState state) {
  // Only relation and class records reach virtual vertices.
  if (m_type != ZEM::FoundDataTypeRelation && m_type != ZEM::FoundDataTypeEquivalenceClass) return;
  if (m_object == nullptr) return;
  Interaction* session = GetInteraction();
  Relation* relation = AsRelation(m_object);
  if (session != nullptr && relation != nullptr && IsFixedOrRigid(relation) &&
      session->CreateUpdateManager() && session->GetUpdateManager()->ConfigureHasBeenAttempted())
    session->GetUpdateManager()->SetClearGeometricFinderCacheBeforeConfigure(true);
  std::vector<Reference*> references;
  CollectStateReferences(references);
  for (Reference* reference : references) {
    std::vector<VirtualVertex*> vertices;
    if (reference == nullptr || !reference->IsVirtualVertexPointReference(vertices)) continue;
    FoundData* vertexData = vertices.front()->GetFoundData();
    if (vertexData == nullptr || vertexData->GetState() == state) continue;
    ZEM::FoundDataState decided = ZEM::FoundDataStateRelax;
    std::vector<Object*> holders;
    reference->GetObjects(holders);
    bool askedClass = false;
    for (Object* holder : holders) {
      if (Relation* bound = AsRelation(holder)) {
        if (bound->GetFoundData() != nullptr &&
            bound->GetFoundData()->GetState() == ZEM::FoundDataStateApply)
          decided = ZEM::FoundDataStateApply;
      } else if (AsClass(holder) != nullptr && !askedClass) {
        askedClass = true;
        if (!ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(reference))
          decided = ZEM::FoundDataStateApply;
      }
      if (decided == ZEM::FoundDataStateApply) break;
    }
    vertexData->SetState(decided, nullptr);
  }
}

// The record that holds the object's member states; a reference of a class answers through the
// true member of its redundant pair.
FoundDataMember* FoundData::MemberRecordOf(Object* object, bool* known) const {
  *known = true;
  if (auto* reference = dynamic_cast<Reference*>(object);
      reference != nullptr && object->GetObjectType() == Reference::kObjectType) {
    Interaction* session = GetInteraction();
    if (AsClass(m_object) != nullptr && session != nullptr)
      if (auto* trueMember =
              dynamic_cast<ReferenceBase*>(session->TranslateRedundantRefDefPair(
                  reference->GetRefDefPair())))
        return trueMember->GetFoundDataMember();
    return reference->GetFoundDataMember();
  }
  if (object != nullptr && object->GetObjectType() == EquivalenceClassReference::kObjectType)
    return dynamic_cast<ReferenceBase*>(object)->GetFoundDataMember();
  if (EquivalenceClass* cls = AsClass(object)) return cls->GetFoundDataMember();
  *known = false;
  return nullptr;
}

ZEM::FoundDataState FoundData::GetMemberState(Object* object) const {
  if (!HasSettableMember(object, nullptr)) return ZEM::FoundDataStateApply;
  bool known = false;
  const FoundDataMember* record = MemberRecordOf(object, &known);
  return record != nullptr ? record->GetState(this) : ZEM::FoundDataStateApply;
}

bool FoundData::SetMemberState(Object* object, ZEM::FoundDataState state,
                               ZEM::ResultType* result) {
  bool known = false;
  FoundDataMember* record = MemberRecordOf(object, &known);
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  if (!known) {
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return false;
  }
  if (record != nullptr)
    record->SetState(this, state, &code);
  else
    record = FoundDataMember::Create(GetInteraction(), this, object, state,
                                     m_foundInLastConfigure, &code);
  if (result != nullptr) *result = code;
  UpdateVirtualVertexStates(state);
  return record != nullptr;
}

bool FoundData::HasSettableMember(Object* object, ZEM::ResultType* result) const {
  const auto answer = [result](int code) {
    if (result != nullptr) *result = ZEM::ResultType(code);
    return code == 0;
  };
  if (m_callbackFeature != 0) return answer(114);
  using Analyser = EquivalenceClassMemberAnalyser;
  if (m_type == ZEM::FoundDataTypeEquivalenceClass)
    return answer(Analyser::IsExistingMembership(m_object, object, false) ? 0 : 113);
  Relation* relation = AsRelation(m_object);
  if (m_type != ZEM::FoundDataTypeRelation || relation == nullptr) return answer(114);
  switch (relation->GetType()) {
    case ZEM::RelationTypePerpendicular:
    case ZEM::RelationTypeCoincident:
    case ZEM::RelationTypeTangent:
    case ZEM::RelationTypeSymmetric:
    case ZEM::RelationTypeOffset: {
      const auto heads = [relation](int index) {
        Reference* reference = relation->GetReference(index);
        return reference != nullptr && reference->IsEquivalenceClassHeadReference(nullptr);
      };
      if (!heads(0) && !heads(1)) return answer(114);
      return answer(Analyser::IsExistingMembership(relation, object, false) ? 0 : 113);
    }
    case ZEM::RelationTypeFixed:
    case ZEM::RelationTypeRigid: {
      auto* reference = object != nullptr && object->GetObjectType() == Reference::kObjectType
                            ? dynamic_cast<Reference*>(object)
                            : nullptr;
      if (reference == nullptr || !Analyser::IsExistingMembership(relation, object, true))
        return answer(Analyser::IsExistingMembership(relation, object, false) ? 114 : 113);
      Reference* plain = reference;
      if (reference->GetInstance() != nullptr) {
        Interaction* session = GetInteraction();
        plain = session != nullptr ? session->FindInReferenceMap(reference->GetEntityTag(), nullptr)
                                   : nullptr;
      }
      if (plain != nullptr && plain->IsEquivalenceClassHeadReference(nullptr)) return answer(114);
      return answer(0);
    }
    default:
      return answer(114);
  }
}

bool FoundData::HasUsableObject() const {
  Relation* relation = AsRelation(m_object);
  return relation == nullptr || !relation->GetIsCreatedByConfigure();
}

void FoundData::GetShellData(std::vector<int>& side1Faces, std::vector<int>& side2Faces,
                             double& thickness) const {
  side1Faces.assign(m_side1Faces.begin(), m_side1Faces.end());
  side2Faces.assign(m_side2Faces.begin(), m_side2Faces.end());
  thickness = m_thickness;
}

void FoundData::SetFoundInLastConfigure(bool found) {
  if (found == m_foundInLastConfigure) return;
  ObjectModified();
  m_foundInLastConfigure = found;
}

void FoundData::SetFoundLevel(int level) {
  if (level == m_foundLevel) return;
  ObjectModified();
  m_foundLevel = level;
}

void FoundData::SetIsImpure(bool impure) {
  if (impure == m_isImpure) return;
  ObjectModified();
  m_isImpure = impure;
}

void FoundData::ClearZEMObject() {
  if (m_object == nullptr) return;
  ObjectModified();
  m_object = nullptr;
}

bool FoundData::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("FoundData", -1)) return false;
  const bool ok = SerializableObject::Serialize(io) && SerializeFields(io);
  io.EndElement(true, true);
  return ok;
}

bool FoundData::SerializeFields(SnapshotXMLIO& io) {
  Interaction* session = GetInteraction();
  if (!DoIOEnum(io, "type", m_type) || !DoIOEnum(io, "state", m_state)) return false;
  int objectId = m_object != nullptr ? m_object->GetEntityId() : 0;
  if (io.IsReading() || m_object != nullptr) {
    if (!io.DoIOIDReference("objectRef", objectId)) return false;
  }
  // Held apart until the whole element has read, so a failed read links nothing.
  Object* object = m_object;
  if (io.IsReading() && objectId != 0) {
    object = dynamic_cast<Object*>(SnapshotXMLIO::FindEntityById(session, objectId));
    if (object == nullptr) return false;
  }
  if (!io.DoIO("foundLevel", m_foundLevel) || !io.DoIO("wasFound", m_foundInLastConfigure, false) ||
      !io.DoIO("isImpure", m_isImpure, false))
    return false;
  if ((m_type == ZEM::FoundDataTypeShell || m_type == ZEM::FoundDataTypeOffset) &&
      !SerializeOffsetData(io))
    return false;
  const ZEM::Version version = session != nullptr ? session->GetVersion() : ZEM::Version();
  if ((io.IsReading() || KWMUtils::ItemIs(version, m_foundEntity)) &&
      !DoIOEntity(io, m_foundEntity, nullptr, "foundEntityId", "foundEntityClass",
                  "foundEntityBodyId", false))
    return false;
  if ((io.IsReading() || KWMUtils::ItemIsNotClass50543(version, m_callbackFeature)) &&
      !DoIOEntity(io, m_callbackFeature, nullptr, "callbackFeatureId", "callbackFeatureClass",
                  "callbackFeatureBodyId", false))
    return false;
  if (io.IsReading()) {
    m_object = object;
    LinkObject(this);
  }
  return true;
}

// The payload goes through configure's offset data and its own element.
bool FoundData::SerializeOffsetData(SnapshotXMLIO& io) {
  OffsetData data(std::vector<int>(m_side1Faces.begin(), m_side1Faces.end()),
                  std::vector<int>(m_side2Faces.begin(), m_side2Faces.end()), m_thickness,
                  m_alignment);
  if (!data.DoIO(io)) return false;
  if (io.IsReading()) {
    m_side1Faces = data.GetSide1Faces();
    m_side2Faces = data.GetSide2Faces();
    m_thickness = data.GetThickness();
    m_alignment = data.GetAlignment();
  }
  return true;
}

bool FoundData::CompareFoundDataTypeToConfigureFoundDataType(ZEM::FoundDataType type,
                                                             ConfigureFoundDataType kind) {
  switch (type) {
    case ZEM::FoundDataTypeRelation: return kind == ConfigureFoundDataTypeRelation;
    case ZEM::FoundDataTypeShell: return kind == ConfigureFoundDataTypeShell;
    case ZEM::FoundDataTypeFeature: return kind == ConfigureFoundDataTypeFeature;
    case ZEM::FoundDataTypeEquivalenceClass: return kind == ConfigureFoundDataTypeEquivalenceClass;
    case ZEM::FoundDataTypeCoplaxisPlane: return kind == ConfigureFoundDataTypeCoplaxisPlane;
    case ZEM::FoundDataTypeOffset: return kind == ConfigureFoundDataTypeOffset;
    case ZEM::FoundDataTypeChamferChain: return kind == ConfigureFoundDataTypeChamferChain;
    default: return false;  // virtual-vertex records have no configure kind to match
  }
}

FoundData* FoundData::CreateFromConfigureFoundData(Interaction* session,
                                                   const ConfigureFoundData& datum) {
  const bool all = session != nullptr &&
                   session->GetCreateFoundDataOption() == ZEM::CreateFoundDataTypeAll;
  if (datum.GetCallbackFeature() != 0 && !all) return nullptr;
  constexpr ZEM::FoundDataState kApply = ZEM::FoundDataStateApply;
  const int level = datum.GetFoundLevel();
  FoundData* record = nullptr;
  switch (datum.GetType()) {
    case ConfigureFoundDataTypeRelation:
      record = Create(session, ZEM::FoundDataTypeRelation, kApply, datum.GetZEMObject(), level,
                      true);
      break;
    case ConfigureFoundDataTypeShell:
    case ConfigureFoundDataTypeOffset:
      record = Create(session, ZEM::FoundDataTypeOffset, kApply, datum.GetOffsetData(), level,
                      true);
      break;
    case ConfigureFoundDataTypeVirtualVertex:
      record = Create(session, ZEM::FoundDataTypeVirtualVertex, kApply, datum.GetZEMObject(),
                      level, true);
      break;
    case ConfigureFoundDataTypeEquivalenceClass: {
      EquivalenceClass* cls = AsClass(datum.GetZEMObject());
      if (datum.IsHeadReferenceOnly() || cls == nullptr) break;
      std::vector<RefDefPair> references;
      cls->GetAllReferences(references, false);
      // One reference relates nothing.
      if (references.size() > 1)
        record = Create(session, ZEM::FoundDataTypeEquivalenceClass, kApply, cls, level, true);
      break;
    }
    case ConfigureFoundDataTypeCoplaxisPlane:
      record = Create(session, ZEM::FoundDataTypeCoplaxisPlane, kApply, datum.GetZEMObject(),
                      level, true);
      break;
    case ConfigureFoundDataTypeChamferChain:
      record = Create(session, ZEM::FoundDataTypeChamferChain, kApply, datum.GetChamferChainData(),
                      level, true);
      break;
    case ConfigureFoundDataTypeFeature:
    case ConfigureFoundDataTypeRPFUnder:
      if (all)
        record = Create(session, ZEM::FoundDataTypeFeature, kApply, datum.GetEntityTag(), level,
                        true);
      break;
    default:
      break;
  }
  if (record != nullptr) record->m_callbackFeature = datum.GetCallbackFeature();
  return record;
}

bool FoundData::DebugGetReferencesForSharedCPFCheck(std::vector<Reference*>& out) const {
  Relation* relation = AsRelation(m_object);
  Interaction* session = GetInteraction();
  if (m_type == ZEM::FoundDataTypeRelation && relation != nullptr && session != nullptr)
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr &&
          session->GetLXUtils().EntityIsSimpleGeom(reference->GetEntityTag(), true))
        out.push_back(reference);
  return !out.empty();
}

SerializableObject* FoundData::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (session == nullptr || !io.IsReading()) return nullptr;
  return ReadReportedNewFromXML(new FoundData(session), io);
}

}  // namespace ZEMUNIT015
