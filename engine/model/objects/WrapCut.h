// A wrap cut of a sheet-metal part: held, filed and destroyed by the session through its base
// chain and type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/Xform.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Reference;

class WrapCut : public SerializableObject {
 public:
  // Collects the issues a check finds; its operations come with the wrap cut's checks.
  class ValidityIssueTracker;
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Stores 0 and returns the wrap cut, or 5 and null.
  static WrapCut* Create(Interaction* session, const std::vector<Reference*>& references,
                         ZEM::ResultType* result);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeWrapCut;

  explicit WrapCut(Interaction* session) : SerializableObject(session) {}

  void GetConnectors(std::vector<int32_t>& connectors) const;
  size_t GetCutFaces(std::vector<int32_t>& faces) const;
  const std::vector<Reference*>& GetCutFaceRefs() const;
  int GetPlates(std::vector<int32_t>& plates) const;
  // True when the wrap cut's references give no invalidity; findings are counted and appended
  // when asked for.
  bool IsSatisfied(Interaction* session, int* issueCount, std::vector<int32_t>* badTags,
                   std::vector<ZEM::InvalidityType>* invalidityTypes) const;

  // Exactly one wrap cut is bound to every one of the references; written to `out` when given.
  static bool AreReferencesInSingleWrapCut(const std::vector<Reference*>& references,
                                           WrapCut** out);
  // 0 when every connector of the references has its neutral factor set.
  static ZEM::ResultType CheckNeutralFactorSetOnAllConnectors(
      const std::vector<Reference*>& references);
  // 0 when every face and its partners coincide across the bend.
  static ZEM::ResultType CheckIsContinuousAcrossBend(Interaction* session,
                                                     const std::map<int, std::vector<int>>& partners,
                                                     ValidityIssueTracker* tracker);
  // From the space of face1's plate into the unfolded space of face2's plate.
  static bool FacesGetTransformBetweenPlateSpace(Interaction* session, int32_t face1,
                                                 int32_t face2, Xform& transform,
                                                 ZEM::ResultType& result);
};

}  // namespace ZEMUNIT015
