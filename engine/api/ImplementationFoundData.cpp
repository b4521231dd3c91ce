// Entry points of configure's view of a model: which faces lie on the two sides of an offset of
// a face, and the found data of the session (their type, state and member states, level, flags,
// found object and the offset, shell and chamfer-chain data they carry), with the found data of
// a parent equivalence class made on request. A found-data tag naming nothing, or an object of
// another kind, answers 1 and is not read.
#include <zem/ChamferData.h>
#include <zem/OffsetClusterData.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/ShellSides.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/ZEMOffsetData.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// The offset sides of the face from its first opposed offset data; false, with both sides
// emptied, when the face has none.
bool OpposedSides(Interaction& session, int32_t face, ZEM::Array<int>& faceSide,
                  ZEM::Array<int>& otherSide, double* thickness,
                  ZEM::OffsetDominanceType* dominance) {
  std::vector<ZEMOffsetData> data;
  const bool found = session.FaceGetOpposedOffsetData(face, data);
  const ZEMOffsetData offset = !data.empty() ? data.front() : ZEMOffsetData();
  std::vector<int32_t> same;
  std::vector<int32_t> other;
  offset.GetFaces(face, same, other);
  if (data.empty()) {
    same.clear();
    other.clear();
  }
  FrontArrays::Refill(same, faceSide);
  FrontArrays::Refill(other, otherSide);
  if (thickness != nullptr) *thickness = offset.GetThickness();
  if (dominance != nullptr) *dominance = offset.GetDominanceType();
  return found;
}

// The member object named by the entity and instance tags; null, with 1 stored, when either the
// found data or the member is missing.
Object* MemberOf(ImplementationFrame& frame, FoundData* data, int member, int instance) {
  Object* object = data != nullptr ? EquivalenceClassMemberAnalyser::FindMemberObject(
                                         frame.GetSession(), member, instance)
                                   : nullptr;
  if (object == nullptr) frame.Result() = ZEM::ResultTypeObjectNotFound;
  return object;
}

// One unchecked getter of a found data: the value, or the neutral value with 1.
template <class Value, class Getter>
Value FoundDataRow(ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result, Value neutral,
                   Getter&& get) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return neutral;
  const FoundData* found = frame.LookupAs<FoundData>(tag);
  return found != nullptr ? get(*found) : neutral;
}

}  // namespace

bool ImplementationSessionQueries::FindFaceOffsetFaces(ZEM::SessionHandle* handle, int face,
                                                       ZEM::Array<int>& faceSide,
                                                       ZEM::Array<int>& otherSide,
                                                       double* thickness, ZEM::ResultType* result) {
  return Guarded("FindFaceOffsetFaces", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(face);
    if (frame.NoSession()) return false;
    return OpposedSides(*frame.GetSession(), face, faceSide, otherSide, thickness, nullptr);
  });
}

bool ImplementationSessionQueries::FindOffsetFaces(ZEM::SessionHandle* handle, int face,
                                                   ZEM::Array<int>& faceSide,
                                                   ZEM::Array<int>& otherSide, double* thickness,
                                                   ZEM::OffsetDominanceType* dominance,
                                                   ZEM::ResultType* result) {
  return Guarded("FindOffsetFaces", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(face);
    if (frame.NoSession()) return false;
    OpposedSides(*frame.GetSession(), face, faceSide, otherSide, thickness, dominance);
    return false;
  });
}

int ImplementationSessionQueries::FindOffsetFacesClusterData(
    ZEM::SessionHandle* handle, int face, int second, ZEM::Array<ZEM::OffsetClusterData>* clusters,
    ZEM::ResultType* result) {
  return Guarded("FindOffsetFacesClusterData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(face);
    frame.Inputs().ProcessInputLithocoreTags(second);
    if (frame.NoSession()) return 0;
    std::vector<ZEMOffsetData> data;
    frame.GetSession()->FaceGetOffsetData(face, data);
    if (clusters != nullptr)
      for (const ZEMOffsetData& offset : data) {
        std::vector<int32_t> same;
        std::vector<int32_t> other;
        offset.GetFaces(face, same, other);
        ZEM::Array<int> a;
        ZEM::Array<int> b;
        FrontArrays::Refill(same, a);
        FrontArrays::Refill(other, b);
        clusters->Add(ZEM::OffsetClusterData(a, b, offset.GetThickness(), offset.GetDominanceType(),
                                             offset.GetAllignmentType()));
      }
    return static_cast<int>(data.size());
  });
}

void ImplementationSessionQueries::FindShellSides(ZEM::SessionHandle* handle, int face,
                                                  ZEM::Array<int>& sideOne,
                                                  ZEM::Array<int>& sideTwo, double* thickness,
                                                  ZEM::ResultType* result) {
  Guarded<int>("FindShellSides", result, 0, [&] {
    sideOne.RemoveAll();
    sideTwo.RemoveAll();
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(face);
    if (frame.NoSession()) return 0;
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    double found = 0.0;
    frame.Result() = static_cast<ZEM::ResultType>(
        ZEMUNIT015::FindShellSides(frame.GetSession(), face, a, b, &found));
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    FrontArrays::Refill(a, sideOne);
    FrontArrays::Refill(b, sideTwo);
    if (thickness != nullptr) *thickness = found;
    return 0;
  });
}

int ImplementationSessionQueries::FoundDataCreateParent(ZEM::SessionHandle* handle, int foundData,
                                                        ZEM::EquivalenceClassType type,
                                                        const void* unread,
                                                        ZEM::ResultType* result) {
  (void)unread;
  return Guarded("FoundDataCreateParent", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    FoundData* found = frame.LookupAs<FoundData>(foundData);
    if (found == nullptr) return 0;
    // Only the found data of a class has a parent class.
    auto* child = found->GetType() == ZEM::FoundDataTypeEquivalenceClass
                      ? dynamic_cast<EquivalenceClass*>(found->GetZEMObject())
                      : nullptr;
    if (child == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<EquivalenceClass*> parents;
    std::vector<Instance*> instances;
    child->GetParents(parents, instances);
    EquivalenceClass* parent = nullptr;
    for (std::size_t i = 0; i < parents.size() && parent == nullptr; ++i)
      if (parents[i] != nullptr && parents[i]->GetType() == type &&
          (i >= instances.size() || instances[i] == nullptr))
        parent = parents[i];
    if (parent == nullptr) {
      parent = EquivalenceClass::Create(frame.GetSession(), type,
                                        std::vector<EquivalenceClass*>{child}, &frame.Result());
      if (parent == nullptr) {
        frame.Result() = ZEM::ResultTypeFailure;
        return 0;
      }
    }
    if (const FoundData* existing = parent->GetFoundData())
      return static_cast<int>(existing->GetTag());
    const FoundData* made =
        FoundData::Create(frame.GetSession(), ZEM::FoundDataTypeEquivalenceClass,
                          ZEM::FoundDataStateApply, parent, found->GetFoundLevel(), false);
    if (made == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    return static_cast<int>(made->GetTag());
  });
}

int ImplementationSessionQueries::FoundDataGetCallbackFeature(ZEM::SessionHandle* handle,
                                                              int foundData,
                                                              ZEM::ResultType* result) {
  return Guarded("FoundDataGetCallbackFeature", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundData* found = frame.LookupAs<FoundData>(foundData);
    if (found == nullptr) return 0;
    if (found->GetCallbackFeature() == 0) frame.Result() = ZEM::ResultTypeObjectNotFound;
    return found->GetCallbackFeature();
  });
}

void ImplementationSessionQueries::FoundDataGetChamferChainData(ZEM::SessionHandle* handle,
                                                                int foundData,
                                                                ZEM::Array<ZEM::ChamferData>& chain,
                                                                ZEM::ResultType* result) {
  Guarded<int>("FoundDataGetChamferChainData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundData* found = frame.LookupAs<FoundData>(foundData);
    if (found == nullptr) return 0;
    if (found->GetType() != ZEM::FoundDataTypeChamferChain) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    chain.RemoveAll();
    for (const ChamferDataUnit& unit : found->GetChamferChain()) {
      ZEM::ChamferData record;
      unit.PopulateChamferData(record);
      chain.Add(record);
    }
    return 0;
  });
}

bool ImplementationSessionQueries::FoundDataGetIsImpure(ZEM::SessionHandle* handle, int foundData,
                                                        ZEM::ResultType* result) {
  return Guarded("FoundDataGetIsImpure", result, false, [&] {
    return FoundDataRow(handle, foundData, result, false,
                        [](const FoundData& f) { return f.GetIsImpure(); });
  });
}

int ImplementationSessionQueries::FoundDataGetLevel(ZEM::SessionHandle* handle, int foundData,
                                                    ZEM::ResultType* result) {
  return Guarded("FoundDataGetLevel", result, 0, [&] {
    return FoundDataRow(handle, foundData, result, 0,
                        [](const FoundData& f) { return f.GetFoundLevel(); });
  });
}

ZEM::FoundDataState ImplementationSessionQueries::FoundDataGetMemberState(
    ZEM::SessionHandle* handle, int foundData, int member, int instance, ZEM::ResultType* result) {
  const auto neutral = static_cast<ZEM::FoundDataState>(0);
  return Guarded("FoundDataGetMemberState", result, neutral, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return neutral;
    auto* found = frame.LookupAs<FoundData>(foundData);
    Object* object = MemberOf(frame, found, member, instance);
    if (object == nullptr) return neutral;
    frame.Result() = ZEM::ResultTypeSuccess;
    return found->GetMemberState(object);
  });
}

int ImplementationSessionQueries::FoundDataGetObject(ZEM::SessionHandle* handle, int foundData,
                                                     ZEM::ResultType* result) {
  return Guarded("FoundDataGetObject", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundData* found = frame.LookupAs<FoundData>(foundData);
    if (found == nullptr) return 0;
    const int tag = found->GetZEMObject() != nullptr
                        ? static_cast<int>(found->GetZEMObject()->GetTag())
                        : found->GetFoundEntity();
    if (tag == 0) frame.Result() = ZEM::ResultTypeNotApplicable;
    return tag;
  });
}

void ImplementationSessionQueries::FoundDataGetOffsetData(ZEM::SessionHandle* handle, int foundData,
                                                          ZEM::OffsetClusterData& data,
                                                          ZEM::ResultType* result) {
  Guarded<int>("FoundDataGetOffsetData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundData* found = frame.LookupAs<FoundData>(foundData);
    if (found == nullptr) return 0;
    if (found->GetType() != ZEM::FoundDataTypeOffset) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<int> a;
    std::vector<int> b;
    double thickness = 0.0;
    found->GetShellData(a, b, thickness);
    ZEM::AlignmentType alignment = ZEM::AlignmentTypeOpposed;
    if (!KWMUtils::OffsetTypeFromKWMChecked(found->GetAlignment(), alignment)) {
      frame.Result() = ZEM::ResultTypeFailure;
      alignment = ZEM::AlignmentTypeCurrent;
    }
    ZEM::Array<int> sideOne;
    ZEM::Array<int> sideTwo;
    FrontArrays::Refill(a, sideOne);
    FrontArrays::Refill(b, sideTwo);
    data = ZEM::OffsetClusterData(sideOne, sideTwo, thickness, ZEM::OffsetDominanceTypeNone,
                                  alignment);
    return 0;
  });
}

void ImplementationSessionQueries::FoundDataGetShellData(ZEM::SessionHandle* handle, int foundData,
                                                         ZEM::Array<int>& sideOne,
                                                         ZEM::Array<int>& sideTwo,
                                                         double* thickness,
                                                         ZEM::ResultType* result) {
  Guarded<int>("FoundDataGetShellData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const FoundData* found = frame.LookupAs<FoundData>(foundData);
    if (found == nullptr) return 0;
    std::vector<int> a;
    std::vector<int> b;
    double value = 0.0;
    const ZEM::FoundDataType type = found->GetType();
    if (type == ZEM::FoundDataTypeShell || type == ZEM::FoundDataTypeOffset)
      found->GetShellData(a, b, value);
    else
      frame.Result() = ZEM::ResultTypeObjectNotFound;
    FrontArrays::Refill(a, sideOne);
    FrontArrays::Refill(b, sideTwo);
    if (thickness != nullptr) *thickness = value;
    return 0;
  });
}

ZEM::FoundDataState ImplementationSessionQueries::FoundDataGetState(ZEM::SessionHandle* handle,
                                                                    int foundData,
                                                                    ZEM::ResultType* result) {
  const auto neutral = static_cast<ZEM::FoundDataState>(0);
  return Guarded("FoundDataGetState", result, neutral, [&] {
    return FoundDataRow(handle, foundData, result, neutral,
                        [](const FoundData& f) { return f.GetState(); });
  });
}

ZEM::FoundDataType ImplementationSessionQueries::FoundDataGetType(ZEM::SessionHandle* handle,
                                                                  int foundData,
                                                                  ZEM::ResultType* result) {
  const auto neutral = static_cast<ZEM::FoundDataType>(0);
  return Guarded("FoundDataGetType", result, neutral, [&] {
    return FoundDataRow(handle, foundData, result, neutral,
                        [](const FoundData& f) { return f.GetType(); });
  });
}

bool ImplementationSessionQueries::FoundDataGetWasFound(ZEM::SessionHandle* handle, int foundData,
                                                        ZEM::ResultType* result) {
  return Guarded("FoundDataGetWasFound", result, false, [&] {
    return FoundDataRow(handle, foundData, result, false,
                        [](const FoundData& f) { return f.GetFoundInLastConfigure(); });
  });
}

void ImplementationSessionQueries::FoundDataSetMemberState(ZEM::SessionHandle* handle,
                                                           int foundData, int member, int instance,
                                                           ZEM::FoundDataState state,
                                                           ZEM::ResultType* result) {
  Guarded<int>("FoundDataSetMemberState", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<FoundData>(foundData);
    Object* object = MemberOf(frame, found, member, instance);
    if (object == nullptr) return 0;
    if (state != ZEM::FoundDataStateApply && state != ZEM::FoundDataStateRelax) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    found->SetMemberState(object, state, &frame.Result());
    return 0;
  });
}

void ImplementationSessionQueries::FoundDataSetState(ZEM::SessionHandle* handle, int foundData,
                                                     ZEM::FoundDataState state,
                                                     ZEM::ResultType* result) {
  Guarded<int>("FoundDataSetState", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    FoundData* found = frame.LookupAs<FoundData>(foundData);
    if (found == nullptr) return 0;
    bool allowed = false;
    switch (found->GetType()) {
      case ZEM::FoundDataTypeShell:
      case ZEM::FoundDataTypeEquivalenceClass:
      case ZEM::FoundDataTypeOffset:
      case ZEM::FoundDataTypeChamferChain:
      case ZEM::FoundDataTypeVirtualVertex:
        allowed = true;
        break;
      case ZEM::FoundDataTypeRelation:
        allowed = found->HasUsableObject();
        break;
      default:
        break;
    }
    if (found->GetCallbackFeature() != 0 || !allowed) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    if (state != ZEM::FoundDataStateApply && state != ZEM::FoundDataStateRelax) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    found->SetState(state, &frame.Result());
    return 0;
  });
}

}  // namespace ZEMUNIT015
