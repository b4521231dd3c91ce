// The candidate the finder describes to the host's found-relationship callback: its kind, the
// members grouped as proposed, symmetric member pairs, a coplaxis plane and auxiliary entities.
// The host may regroup the members and mark the object; the finder reads the groupings back.
#pragma once

#include <zem/Enums.h>
#include <zem/RelationshipMemberData.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "model/base/Object.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class GeometricFinder;

// One member as the host sees it: member type 0 an entity's kernel tag, 1 a nested found
// relationship's identifier.
struct RelationshipMemberDataUnit {
  int32_t index = 0;
  int32_t instance = 0;
  ZEM::RelationshipMemberType type = ZEM::RelationshipMemberTypeEntity;

  RelationshipMemberDataUnit() = default;
  RelationshipMemberDataUnit(int32_t index_, int32_t instance_, ZEM::RelationshipMemberType type_)
      : index(index_), instance(instance_), type(type_) {}
  explicit RelationshipMemberDataUnit(const ZEM::RelationshipMemberData& data)
      : index(data.GetIndex()), instance(data.GetInstance()), type(data.GetType()) {}

  bool operator==(const RelationshipMemberDataUnit& other) const {
    return index == other.index && instance == other.instance && type == other.type;
  }
};

// Index, then instance; the type takes no part.
struct RelationshipMemberDataUnitLessThan {
  bool operator()(const RelationshipMemberDataUnit& a, const RelationshipMemberDataUnit& b) const {
    if (a.index != b.index) return a.index < b.index;
    return a.instance < b.instance;
  }
};

using RelationshipMemberDataUnitSet =
    std::set<RelationshipMemberDataUnit, RelationshipMemberDataUnitLessThan>;
using RelationshipMemberGroupings = std::vector<std::vector<RelationshipMemberDataUnit>>;

// Two members, by position, symmetric about a plane; equal positions for a member symmetric to
// itself.
struct SymmetricMembersInfo {
  int32_t firstMember = 0;
  int32_t secondMember = 0;
  std::pair<RefDefPair, Instance*> symmetryPlane{{0, nullptr}, nullptr};

  bool operator==(const SymmetricMembersInfo& other) const {
    return symmetryPlane == other.symmetryPlane &&
           ((firstMember == other.firstMember && secondMember == other.secondMember) ||
            (firstMember == other.secondMember && secondMember == other.firstMember));
  }
};

// The order that goes with SymmetricMembersInfo's equality: the plane, then the two positions
// taken in either order.
struct SymmetricMembersInfoLessThan {
  bool operator()(const SymmetricMembersInfo& a, const SymmetricMembersInfo& b) const {
    const SymmetryPlaneDefPairLessThan planeLess;
    if (planeLess(a.symmetryPlane, b.symmetryPlane)) return true;
    if (planeLess(b.symmetryPlane, a.symmetryPlane)) return false;
    return std::minmax(a.firstMember, a.secondMember) < std::minmax(b.firstMember, b.secondMember);
  }
};
using SymmetricMembersInfoSet = std::set<SymmetricMembersInfo, SymmetricMembersInfoLessThan>;

class FoundRelationshipInformation : public Object {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFoundRelationshipInformation;
  using AuxiliarySet = std::set<RefDefPair, RefDefPairLessThan>;

  explicit FoundRelationshipInformation(Interaction* session);
  // Null without a session.
  static FoundRelationshipInformation* Create(Interaction* session);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void RemoveReference(Reference*) override {}

  ZEM::GeometricFindRelationshipType GetFoundRelationshipType() const {
    return m_foundRelationshipType;
  }
  void SetFoundRelationshipType(ZEM::GeometricFindRelationshipType kind);
  void GetMemberGroupings(RelationshipMemberGroupings& out) const { out = m_memberGroupings; }
  // Hands out one relationship index per grouping that forms a valid relationship (with a
  // count below 1, per member described before); maxIndex itself stays.
  void SetMemberGroupings(const RelationshipMemberGroupings& groupings, int count);
  int GetNumberOfMemberData() const { return m_numberOfMemberData; }
  void GetSymmetryInfoData(std::vector<SymmetricMembersInfo>& out) const;
  void SetSymmetryInfoData(const std::vector<SymmetricMembersInfo>& records);
  // Whether the host changed the groupings or marked the object.
  bool IsModified() const { return m_modified; }
  void SetModified(bool value);
  void GetRelationshipIndices(std::vector<int32_t>& out) const { out = m_relationshipIndices; }
  void SetRelationshipIndices(const std::vector<int32_t>& indices);
  int32_t GetMaxIndex() const { return m_maxIndex; }
  void SetMaxIndex(int32_t value);
  const AuxiliarySet& GetAuxiliaryInfo() const { return m_auxiliaryInfo; }
  void SetAuxiliaryInfo(const AuxiliarySet& info);
  bool GetIsSelfSymmetry() const { return m_isSelfSymmetry; }
  void SetIsSelfSymmetry(bool value);
  bool IsCreated() const { return m_created; }
  void GetCoplaxisPlaneData(Vec& point, Dir& normal) const;
  void SetCoplaxisPlaneData(const Vec& point, const Dir& normal);
  GeometricFinder* GetGeometricFinder() const { return m_geometricFinder; }
  void SetGeometricFinder(GeometricFinder* finder);

  // Whether the host's found-relationship callback is running.
  bool GetIsInCallback() const { return m_isInCallback; }
  void SetIsInCallback(bool value);
  bool GetIsPreConfigureFind() const;

  // Fills the object for a callback; afterwards it is not modified, so the flag tells only
  // whether the host changed something.
  void SetMemberDataBeforeCallback(GeometricFinder* finder,
                                   const RelationshipMemberGroupings& groupings, int count,
                                   ZEM::GeometricFindRelationshipType kind,
                                   const std::vector<SymmetricMembersInfo>& records);
  // Result 5 when the number of distinct members differs, 117 at the first unit that differs.
  bool AreMemberDataIdenticalWith(const RelationshipMemberDataUnitSet& units,
                                  ZEM::ResultType* result) const;
  // The coplaxis plane, the finder and the callback flag stay.
  void Clear();

 private:
  ZEM::GeometricFindRelationshipType m_foundRelationshipType =
      ZEM::GeometricFindRelationshipTypeMax;
  RelationshipMemberGroupings m_memberGroupings;
  std::vector<SymmetricMembersInfo> m_symmetryInfoData;
  bool m_modified = false;
  std::vector<int32_t> m_relationshipIndices;
  int32_t m_maxIndex = 0;
  int32_t m_numberOfMemberData = 0;
  AuxiliarySet m_auxiliaryInfo;
  bool m_isSelfSymmetry = false;
  bool m_created = false;
  Vec m_coplaxisPoint;
  Dir m_coplaxisNormal;
  GeometricFinder* m_geometricFinder = nullptr;
  bool m_isInCallback = false;
};

}  // namespace ZEMUNIT015
