// Entry points the host calls from its found-relationship callback: the found relationships of
// the reporting finder by index, and the session's description of the candidate being reported,
// whose member groupings and symmetry records the host may replace.
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipMemberDataConversion.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr ZEM::GeometricFindRelationshipType kNoType = ZEM::GeometricFindRelationshipTypeMax;

// Unchecked rows: a tag naming no information (or another kind of object) answers 5.
FoundRelationshipInformation* Information(ImplementationFrame& frame, int tag) {
  return frame.LookupAs<FoundRelationshipInformation>(tag, ZEM::ResultTypeFailure);
}

// The found relationship at the index among those of the finder the session's information
// refers to: 5 without information or finder, 1 for an index outside the list.
const FoundRelationship* RelationshipAt(ImplementationFrame& frame, int index) {
  const FoundRelationshipInformation* information =
      frame.GetSession()->GetFoundRelationshipInformation();
  const GeometricFinder* finder =
      information != nullptr ? information->GetGeometricFinder() : nullptr;
  if (finder == nullptr) {
    frame.Result() = ZEM::ResultTypeFailure;
    return nullptr;
  }
  const std::vector<FoundRelationship*>& found = finder->GetFoundRelationships();
  if (index < 0 || index >= static_cast<int>(found.size()) || found[index] == nullptr) {
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return nullptr;
  }
  return found[index];
}

// The one reference the session files under the pair; null when there is none or several.
Reference* SoleReference(Interaction* session, const RefDefPair& pair) {
  std::vector<Reference*> references;
  session->FindInReferenceMap(pair.first, pair.second, references);
  return references.size() == 1 ? references.front() : nullptr;
}

int32_t TagOf(const TaggedEntity* entity) { return entity != nullptr ? entity->GetTag() : 0; }

ZEM::RelationshipMemberData ToRecord(const RelationshipMemberDataUnit& unit) {
  return ZEM::RelationshipMemberData(unit.index, unit.instance, unit.type);
}

// The host may reorder the current records, swap their sides and drop those of a group with
// itself, but add or change none.
bool SameSymmetryRecords(const std::vector<SymmetricMembersInfo>& current,
                         const std::vector<SymmetricMembersInfo>& proposed) {
  const SymmetricMembersInfoSet currentSet(current.begin(), current.end());
  const SymmetricMembersInfoSet proposedSet(proposed.begin(), proposed.end());
  for (const SymmetricMembersInfo& record : current)
    if (record.firstMember != record.secondMember && proposedSet.count(record) == 0) return false;
  for (const SymmetricMembersInfo& record : proposed)
    if (currentSet.count(record) == 0) return false;
  return true;
}

}  // namespace

void ImplementationOperation::FoundRelationshipGetMemberData(
    ZEM::SessionHandle* handle, int index, ZEM::Array<ZEM::RelationshipMemberData>& members,
    ZEM::ResultType* result) {
  Guarded("FoundRelationshipGetMemberData", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundRelationship* relationship = RelationshipAt(frame, index);
    if (relationship == nullptr) return 0;
    members.Reserve(members.GetSize() + relationship->GetMemberCount());
    for (const FoundRelationshipMember& member : relationship->GetMembers())
      members.Add(ToRecord(RelationshipMemberDataConversion::ToUnit(member)));
    return 0;
  });
}

ZEM::GeometricFindRelationshipType ImplementationOperation::FoundRelationshipGetType(
    ZEM::SessionHandle* handle, int index, ZEM::ResultType* result) {
  return Guarded("FoundRelationshipGetType", result, kNoType,
                 [&]() -> ZEM::GeometricFindRelationshipType {
                   ImplementationFrame frame(handle, result);
                   if (frame.NoSession()) return kNoType;
                   const FoundRelationship* relationship = RelationshipAt(frame, index);
                   return relationship != nullptr ? relationship->GetType() : kNoType;
                 });
}

void ImplementationOperation::FoundRelationshipInformationGetAuxiliaryInfo(
    ZEM::SessionHandle* handle, int informationTag, ZEM::Array<int>& references,
    ZEM::ResultType* result) {
  Guarded("FoundRelationshipInformationGetAuxiliaryInfo", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundRelationshipInformation* information = Information(frame, informationTag);
    if (information == nullptr) return 0;
    references.RemoveAll();
    for (const RefDefPair& pair : information->GetAuxiliaryInfo()) {
      const Reference* reference = SoleReference(frame.GetSession(), pair);
      if (reference == nullptr) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        break;
      }
      references.Add(reference->GetTag());
    }
    return 0;
  });
}

void ImplementationOperation::FoundRelationshipInformationGetCoplaxisPlaneData(
    ZEM::SessionHandle* handle, int informationTag, double* origin, double* direction,
    ZEM::ResultType* result) {
  Guarded("FoundRelationshipInformationGetCoplaxisPlaneData", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundRelationshipInformation* information = Information(frame, informationTag);
    if (information == nullptr) return 0;
    if (information->GetFoundRelationshipType() != ZEM::GeometricFindRelationshipTypeCoplaxis) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (frame.MissingPoints({origin, direction})) return 0;
    Vec point;
    Dir normal;
    information->GetCoplaxisPlaneData(point, normal);
    origin[0] = point.x, origin[1] = point.y, origin[2] = point.z;
    direction[0] = normal.x, direction[1] = normal.y, direction[2] = normal.z;
    frame.Result() = ZEM::ResultTypeSuccess;
    return 0;
  });
}

void ImplementationOperation::FoundRelationshipInformationGetFoundRelationshipIndices(
    ZEM::SessionHandle* handle, int informationTag, ZEM::Array<int>& indices,
    ZEM::ResultType* result) {
  Guarded("FoundRelationshipInformationGetFoundRelationshipIndices", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundRelationshipInformation* information = Information(frame, informationTag);
    if (information == nullptr) return 0;
    std::vector<int32_t> values;
    information->GetRelationshipIndices(values);
    FrontArrays::Refill(values, indices);
    return 0;
  });
}

bool ImplementationOperation::FoundRelationshipInformationGetIsPreConfigureFind(
    ZEM::SessionHandle* handle, int informationTag) {
  return Guarded("FoundRelationshipInformationGetIsPreConfigureFind", nullptr, false,
                 [&]() -> bool {
                   ImplementationFrame frame(handle);
                   if (frame.NoSession()) return false;
                   const FoundRelationshipInformation* information =
                       Information(frame, informationTag);
                   return information != nullptr && information->GetIsPreConfigureFind();
                 });
}

void ImplementationOperation::FoundRelationshipInformationGetMemberGroupings(
    ZEM::SessionHandle* handle, int informationTag,
    ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings, ZEM::ResultType* result) {
  Guarded("FoundRelationshipInformationGetMemberGroupings", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundRelationshipInformation* information = Information(frame, informationTag);
    if (information == nullptr) return 0;
    RelationshipMemberGroupings units;
    information->GetMemberGroupings(units);
    groupings.RemoveAll();
    groupings.Reserve(static_cast<int>(units.size()));
    for (const std::vector<RelationshipMemberDataUnit>& group : units) {
      ZEM::Array<ZEM::RelationshipMemberData> records;
      records.Reserve(static_cast<int>(group.size()));
      for (const RelationshipMemberDataUnit& unit : group) records.Add(ToRecord(unit));
      groupings.Add(records);
    }
    return 0;
  });
}

void ImplementationOperation::FoundRelationshipInformationGetSymmetryInfoData(
    ZEM::SessionHandle* handle, int informationTag,
    ZEM::Array<ZEM::RelationshipSymmetryData>& symmetry, ZEM::ResultType* result) {
  Guarded("FoundRelationshipInformationGetSymmetryInfoData", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundRelationshipInformation* information = Information(frame, informationTag);
    if (information == nullptr) return 0;
    std::vector<SymmetricMembersInfo> records;
    information->GetSymmetryInfoData(records);
    if (records.empty()) return 0;
    symmetry.RemoveAll();
    symmetry.Reserve(static_cast<int>(records.size()));
    for (const SymmetricMembersInfo& record : records) {
      const Reference* plane = SoleReference(frame.GetSession(), record.symmetryPlane.first);
      if (plane == nullptr) {
        frame.Result() = ZEM::ResultTypeFailure;
        break;
      }
      symmetry.Add(ZEM::RelationshipSymmetryData(plane->GetTag(), TagOf(record.symmetryPlane.second),
                                                 record.firstMember, record.secondMember));
    }
    return 0;
  });
}

ZEM::GeometricFindRelationshipType ImplementationOperation::FoundRelationshipInformationGetType(
    ZEM::SessionHandle* handle, int informationTag, ZEM::ResultType* result) {
  return Guarded("FoundRelationshipInformationGetType", result, kNoType,
                 [&]() -> ZEM::GeometricFindRelationshipType {
                   ImplementationFrame frame(handle, result);
                   if (frame.NoSession()) return kNoType;
                   const FoundRelationshipInformation* information =
                       Information(frame, informationTag);
                   return information != nullptr ? information->GetFoundRelationshipType()
                                                 : kNoType;
                 });
}

void ImplementationOperation::FoundRelationshipInformationSetMemberGroupings(
    ZEM::SessionHandle* handle, int informationTag,
    const ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings, ZEM::ResultType* result) {
  Guarded("FoundRelationshipInformationSetMemberGroupings", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    FoundRelationshipInformation* information = Information(frame, informationTag);
    if (information == nullptr) return 0;
    RelationshipMemberGroupings units;
    units.reserve(static_cast<size_t>(groupings.GetSize()));
    int count = 0;
    for (int g = 0; g < groupings.GetSize(); ++g) {
      const ZEM::Array<ZEM::RelationshipMemberData>& records = groupings.GetAt(g);
      std::vector<RelationshipMemberDataUnit> group;
      group.reserve(static_cast<size_t>(records.GetSize()));
      for (int m = 0; m < records.GetSize(); ++m) group.emplace_back(records.GetAt(m));
      count += static_cast<int>(group.size());
      units.push_back(std::move(group));
    }
    information->SetMemberGroupings(units, count);
    return 0;
  });
}

void ImplementationOperation::FoundRelationshipInformationSetSymmetryInfoData(
    ZEM::SessionHandle* handle, int informationTag,
    const ZEM::Array<ZEM::RelationshipSymmetryData>& symmetry, ZEM::ResultType* result) {
  Guarded("FoundRelationshipInformationSetSymmetryInfoData", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    FoundRelationshipInformation* information = Information(frame, informationTag);
    if (information == nullptr) return 0;
    frame.Result() = ZEM::ResultTypeSuccess;
    std::vector<SymmetricMembersInfo> proposed;
    proposed.reserve(static_cast<size_t>(symmetry.GetSize()));
    for (int i = 0; i < symmetry.GetSize() && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
      const ZEM::RelationshipSymmetryData& record = symmetry.GetAt(i);
      int referenceTag = 0, instanceTag = 0;
      record.GetSymmetryPlane(referenceTag, instanceTag);
      if (referenceTag == 0) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        break;
      }
      const Reference* reference = frame.Lookup(&TagManager::FindReferenceFromTag, referenceTag);
      if (reference == nullptr) break;
      Instance* instance = nullptr;
      if (instanceTag != 0) {
        instance = frame.Lookup(&TagManager::FindInstanceFromTag, instanceTag);
        if (instance == nullptr) break;
      }
      SymmetricMembersInfo entry;
      entry.firstMember = record.GetMemberGroupIdSideOne();
      entry.secondMember = record.GetMemberGroupIdSideTwo();
      entry.symmetryPlane = {reference->GetRefDefPair(), instance};
      proposed.push_back(entry);
    }
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    std::vector<SymmetricMembersInfo> current;
    information->GetSymmetryInfoData(current);
    if (!SameSymmetryRecords(current, proposed)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    information->SetSymmetryInfoData(proposed);
    return 0;
  });
}

}  // namespace ZEMUNIT015
