/*
 * Holds one proposed relationship while it passes between the finder and the host's callback, and
 * carries it through rollback. SetMemberDataBeforeCallback loads it in an order that matters: the
 * kind before the groupings, the modified flag last. SetMemberGroupings turns groupings into
 * relationship indices counted up from m_maxIndex, and AreMemberDataIdenticalWith compares the
 * stored groupings with a flat set of members. Setters call ObjectModified before they write. A
 * rollback state is a second object without a session, filled by CopyToState and read back by
 * RestoreState.
 */
#include "finders/relationships/FoundRelationshipInformation.h"

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"

namespace ZEMUNIT015 {

namespace {

// The host reads the normal of no plane as zero; Dir's own constructors give a unit vector.
Dir ZeroDir() {
  Dir zero;
  // Assigning through the Vec base replaces the components without running Dir's constructors, so
  // the result keeps length zero.
  static_cast<Vec&>(zero) = Vec();
  return zero;
}

}  // namespace

FoundRelationshipInformation::FoundRelationshipInformation(Interaction* session)
    : Object(session), m_coplaxisNormal(ZeroDir()) {
  SetObjectType(kObjectType);
}

FoundRelationshipInformation* FoundRelationshipInformation::Create(Interaction* session) {
  if (session == nullptr) return nullptr;
  auto* information = new FoundRelationshipInformation(session);
  // Called once the constructor has finished; a state made by RollbackCreateState never gets this
  // call.
  information->ObjectCreated();
  return information;
}

RollableEntity* FoundRelationshipInformation::RollbackCreateState() {
  auto* state = new FoundRelationshipInformation(nullptr);
  CopyToState(state);
  return state;
}

void FoundRelationshipInformation::RollbackRestoreState(RollableEntity* state) {
  RestoreState(state);
}

// The created mark, the finder and the callback flag belong to the running find, not to the
// state a rollback returns to.
void FoundRelationshipInformation::CopyToState(RollableEntity* state) {
  Object::CopyToState(state);
  auto* copy = dynamic_cast<FoundRelationshipInformation*>(state);
  // A state of another class has received the Object part by now and gets nothing more.
  if (copy == nullptr) return;
  copy->m_foundRelationshipType = m_foundRelationshipType;
  copy->m_memberGroupings = m_memberGroupings;
  copy->m_symmetryInfoData = m_symmetryInfoData;
  copy->m_modified = m_modified;
  copy->m_relationshipIndices = m_relationshipIndices;
  copy->m_maxIndex = m_maxIndex;
  copy->m_numberOfMemberData = m_numberOfMemberData;
  copy->m_auxiliaryInfo = m_auxiliaryInfo;
  copy->m_isSelfSymmetry = m_isSelfSymmetry;
  copy->m_coplaxisPoint = m_coplaxisPoint;
  copy->m_coplaxisNormal = m_coplaxisNormal;
}

// Mirrors CopyToState over the same eleven fields. A field added to one must be added to the
// other, or a rollback leaves it at its later value.
void FoundRelationshipInformation::RestoreState(RollableEntity* state) {
  Object::RestoreState(state);
  auto* copy = dynamic_cast<FoundRelationshipInformation*>(state);
  if (copy == nullptr) return;
  m_foundRelationshipType = copy->m_foundRelationshipType;
  m_memberGroupings = copy->m_memberGroupings;
  m_symmetryInfoData = copy->m_symmetryInfoData;
  m_modified = copy->m_modified;
  m_relationshipIndices = copy->m_relationshipIndices;
  m_maxIndex = copy->m_maxIndex;
  m_numberOfMemberData = copy->m_numberOfMemberData;
  m_auxiliaryInfo = copy->m_auxiliaryInfo;
  m_isSelfSymmetry = copy->m_isSelfSymmetry;
  m_coplaxisPoint = copy->m_coplaxisPoint;
  m_coplaxisNormal = copy->m_coplaxisNormal;
}

void FoundRelationshipInformation::SetFoundRelationshipType(
    ZEM::GeometricFindRelationshipType kind) {
  ObjectModified();
  m_foundRelationshipType = kind;
}

void FoundRelationshipInformation::SetMemberGroupings(const RelationshipMemberGroupings& groupings,
                                                      int count) {
  ObjectModified();
  m_relationshipIndices.clear();
  // Numbers go to valid groupings only and have no gaps: with m_maxIndex 10 and three groupings of
  // which the second fails validation, the indices are 10 and 11. A position in the index list is
  // therefore not a position in the groupings.
  int32_t next = m_maxIndex;
  if (count >= 1) {
    for (const auto& grouping : groupings) {
      if (FoundRelationship::ValidateMembers(m_foundRelationshipType,
                                             static_cast<int>(grouping.size()), false)) {
        m_relationshipIndices.push_back(next++);
      }
    }
  } else {
    // m_numberOfMemberData still holds the count of the previous call here, because the new count
    // is stored after the loop.
    for (int32_t i = 0; i < m_numberOfMemberData; ++i) {
      if (FoundRelationship::ValidateMembers(m_foundRelationshipType, 1, false)) {
        m_relationshipIndices.push_back(next++);
      }
    }
  }
  if (&groupings != &m_memberGroupings) m_memberGroupings = groupings;
  m_numberOfMemberData = count;
  m_modified = true;
  // This only raises the mark; a later call that yields no index leaves it set until Clear.
  if (!m_relationshipIndices.empty()) m_created = true;
}

void FoundRelationshipInformation::GetSymmetryInfoData(
    std::vector<SymmetricMembersInfo>& out) const {
  out.clear();
  out = m_symmetryInfoData;
}

void FoundRelationshipInformation::SetSymmetryInfoData(
    const std::vector<SymmetricMembersInfo>& records) {
  ObjectModified();
  m_symmetryInfoData = records;
}

void FoundRelationshipInformation::SetModified(bool value) {
  ObjectModified();
  m_modified = value;
}

void FoundRelationshipInformation::SetRelationshipIndices(const std::vector<int32_t>& indices) {
  ObjectModified();
  m_relationshipIndices = indices;
}

void FoundRelationshipInformation::SetMaxIndex(int32_t value) {
  ObjectModified();
  m_maxIndex = value;
}

void FoundRelationshipInformation::SetAuxiliaryInfo(const AuxiliarySet& info) {
  ObjectModified();
  m_auxiliaryInfo = info;
}

void FoundRelationshipInformation::SetIsSelfSymmetry(bool value) {
  ObjectModified();
  m_isSelfSymmetry = value;
}

void FoundRelationshipInformation::GetCoplaxisPlaneData(Vec& point, Dir& normal) const {
  point = m_coplaxisPoint;
  normal = m_coplaxisNormal;
}

void FoundRelationshipInformation::SetCoplaxisPlaneData(const Vec& point, const Dir& normal) {
  ObjectModified();
  m_coplaxisPoint = point;
  m_coplaxisNormal = normal;
}

void FoundRelationshipInformation::SetGeometricFinder(GeometricFinder* finder) {
  ObjectModified();
  m_geometricFinder = finder;
}

void FoundRelationshipInformation::SetIsInCallback(bool value) {
  ObjectModified();
  m_isInCallback = value;
}

bool FoundRelationshipInformation::GetIsPreConfigureFind() const {
  // Without a finder the answer is false.
  return m_geometricFinder != nullptr && m_geometricFinder->GetIsPreConfigureFind();
}

void FoundRelationshipInformation::SetMemberDataBeforeCallback(
    GeometricFinder* finder, const RelationshipMemberGroupings& groupings, int count,
    ZEM::GeometricFindRelationshipType kind, const std::vector<SymmetricMembersInfo>& records) {
  SetGeometricFinder(finder);
  // SetMemberGroupings validates against m_foundRelationshipType, so the kind has to be stored
  // first; otherwise the groupings would be judged by the kind of the previous candidate.
  SetFoundRelationshipType(kind);
  SetSymmetryInfoData(records);
  SetMemberGroupings(groupings, count);
  // SetMemberGroupings has just raised the flag, so lowering it must come last.
  SetModified(false);
}

bool FoundRelationshipInformation::AreMemberDataIdenticalWith(
    const RelationshipMemberDataUnitSet& units, ZEM::ResultType* result) const {
  auto answer = [result](bool same, int code) {
    if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
    return same;
  };
  RelationshipMemberDataUnitSet own;
  // Merging into a set drops the grouping structure and repeated members: groupings {5, 7} and {7,
  // 9} give the three units 5, 7 and 9 when their instances agree.
  for (const auto& grouping : m_memberGroupings) own.insert(grouping.begin(), grouping.end());
  if (own.size() != units.size()) return answer(false, ZEM::ResultTypeFailure);
  // Both sets have the same size and order, so walking them in step is enough. The order ignores
  // the member type but equality does not, so two units differing only in type meet here and count
  // as different.
  for (auto a = own.begin(), b = units.begin(); a != own.end(); ++a, ++b) {
    if (!(*a == *b)) return answer(false, ZEM::ResultTypeMemberDataRepeated);
  }
  return answer(true, ZEM::ResultTypeSuccess);
}

void FoundRelationshipInformation::Clear() {
  ObjectModified();
  m_memberGroupings.clear();
  m_symmetryInfoData.clear();
  m_relationshipIndices.clear();
  m_auxiliaryInfo.clear();
  m_foundRelationshipType = ZEM::GeometricFindRelationshipTypeMax;
  m_modified = false;
  m_isSelfSymmetry = false;
  m_created = false;
  // Numbering starts from 0 again unless SetMaxIndex is called before the next SetMemberGroupings.
  m_maxIndex = 0;
  m_numberOfMemberData = 0;
}

}  // namespace ZEMUNIT015
