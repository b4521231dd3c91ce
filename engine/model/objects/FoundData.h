// A FoundData is the persistent record of one relationship or feature configure found around an
// edit and kept: its kind, its Apply/Relax state and the found object or payload.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/ChamferDataUnit.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class ConfigureFoundData;
enum ConfigureFoundDataType : int32_t;
class FoundDataMember;
class Object;
class OffsetData;
class Reference;

class FoundData : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFoundData;

  // Sessionless records are rollback snapshots and are not reported.
  explicit FoundData(Interaction* session,
                     ZEM::FoundDataType type = ZEM::FoundDataTypeRelation,
                     ZEM::FoundDataState state = ZEM::FoundDataStateApply,
                     Object* object = nullptr, int foundLevel = 0,
                     bool foundInLastConfigure = false);

  // A relation, equivalence class or virtual vertex is told its new record.
  static FoundData* Create(Interaction* session, ZEM::FoundDataType type,
                           ZEM::FoundDataState state, Object* object, int foundLevel,
                           bool foundInLastConfigure);
  static FoundData* Create(Interaction* session, ZEM::FoundDataType type,
                           ZEM::FoundDataState state, const OffsetData& offsetData,
                           int foundLevel, bool foundInLastConfigure);
  static FoundData* Create(Interaction* session, ZEM::FoundDataType type,
                           ZEM::FoundDataState state, const std::vector<ChamferDataUnit>& chain,
                           int foundLevel, bool foundInLastConfigure);
  static FoundData* Create(Interaction* session, ZEM::FoundDataType type,
                           ZEM::FoundDataState state, int foundEntity, int foundLevel,
                           bool foundInLastConfigure);
  // The record configure keeps of one of its data; null for data it does not keep.
  static FoundData* CreateFromConfigureFoundData(Interaction* session,
                                                 const ConfigureFoundData& datum);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  static bool CompareFoundDataTypeToConfigureFoundDataType(ZEM::FoundDataType type,
                                                           ConfigureFoundDataType kind);

  ~FoundData() override = default;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // "FoundData": kind and state texts, the object by entity id, level and flags, the payload.
  bool Serialize(SnapshotXMLIO& io) override;

  // The effective state: a class record follows its members, a relation record its members too.
  ZEM::FoundDataState GetState() const;
  void SetState(ZEM::FoundDataState state, ZEM::ResultType* result);
  ZEM::FoundDataState GetMemberState(Object* object) const;
  // Whether the member has a record afterwards.
  bool SetMemberState(Object* object, ZEM::FoundDataState state, ZEM::ResultType* result);
  bool HasSettableMember(Object* object, ZEM::ResultType* result) const;
  int GetMembers(std::vector<Object*>& out) const;
  // False for a relation configure made for its own use: its state is not the user's to change.
  bool HasUsableObject() const;
  void GetShellData(std::vector<int>& side1Faces, std::vector<int>& side2Faces,
                    double& thickness) const;

  // The relation's references whose entity is of a simple geometry nothing uses.
  bool DebugGetReferencesForSharedCPFCheck(std::vector<Reference*>& out) const;

  void SetFoundInLastConfigure(bool found);
  void SetFoundLevel(int level);
  void SetIsImpure(bool impure);
  // Run after every change of this record's state or of one of its members'.
  void UpdateVirtualVertexStates(ZEM::FoundDataState state);
  // The found object is going away; the record stays.
  void ClearZEMObject();

  ZEM::FoundDataType GetType() const { return m_type; }
  ZEM::FoundDataState GetStoredState() const { return m_state; }
  Object* GetZEMObject() const { return m_object; }
  int GetFoundLevel() const { return m_foundLevel; }
  bool GetFoundInLastConfigure() const { return m_foundInLastConfigure; }
  bool GetIsImpure() const { return m_isImpure; }
  int GetCallbackFeature() const { return m_callbackFeature; }
  int GetFoundEntity() const { return m_foundEntity; }
  int32_t GetAlignment() const { return m_alignment; }
  const std::vector<ChamferDataUnit>& GetChamferChain() const { return m_chamferChain; }

 private:
  static FoundData* File(FoundData* record);
  void LinkObject(FoundData* record);
  void CollectStateReferences(std::vector<Reference*>& out) const;
  // known is false for an object that can hold no member record.
  FoundDataMember* MemberRecordOf(Object* object, bool* known) const;
  bool SerializeFields(SnapshotXMLIO& io);
  bool SerializeOffsetData(SnapshotXMLIO& io);

  ZEM::FoundDataType m_type;
  ZEM::FoundDataState m_state;
  Object* m_object;
  std::vector<int32_t> m_side1Faces;
  std::vector<int32_t> m_side2Faces;
  double m_thickness = 0.0;
  int32_t m_alignment = 0;
  std::vector<ChamferDataUnit> m_chamferChain;
  int m_foundLevel;
  bool m_foundInLastConfigure;
  bool m_isImpure = true;
  int m_callbackFeature = 0;
  int m_foundEntity = 0;
};

}  // namespace ZEMUNIT015
