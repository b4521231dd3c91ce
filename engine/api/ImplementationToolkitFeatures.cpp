#include "api/ImplementationToolkitFeatures.h"

#include <kwm/kwm.h>
#include <zem/APISupport.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/FeatureProcedureRecreateCallbackInformation.h"
#include "edits/FeatureSort.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "model/base/ZEMPart.h"
#include "model/structure/ContourFlange.h"
#include "session/FeatureProperties.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

FeatureMultipleBodyParameters& Parameters(Interaction* session, int feature) {
  return *session->GetFeatureMultipleBodyParameters(feature);
}

// The write on the rigid feature and each sibling in order; a failing write stores 5 and ends
// the loop, the features before it keeping the new value.
void WriteOnRigidSiblings(Interaction* session, int feature, ZEM::ResultType& result,
                          const std::function<bool(FeatureProperties&)>& write) {
  const ZEM::Version version = session->GetVersion();
  if (!KWMUtils::FeatIsOfType(version, feature, KWM_feat_rigid_c)) {
    result = ZEM::ResultTypeObjectNotFound;
    return;
  }
  std::vector<int32_t> siblings;
  KWMUtils::FindRPFSiblingFeatures(Parameters(session, feature), feature, siblings);
  const int32_t definition = session->GetFeaturePropertiesAttDefTag();
  for (int32_t sibling : siblings) {
    FeatureProperties properties(definition, version, sibling);
    if (!write(properties)) {
      result = ZEM::ResultTypeFailure;
      return;
    }
  }
}

// The feature's properties when it is rigid; 1 in the result otherwise.
bool ReadRigidProperties(Interaction* session, int feature, ZEM::ResultType& result,
                         const std::function<void(const FeatureProperties&)>& read) {
  const ZEM::Version version = session->GetVersion();
  if (!KWMUtils::FeatIsOfType(version, feature, KWM_feat_rigid_c)) {
    result = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  read(FeatureProperties(session->GetFeaturePropertiesAttDefTag(), version, feature));
  return true;
}

}  // namespace

void ImplementationToolkitFeatures::FeatureComputeRigidPosition(ZEM::SessionHandle* handle,
                                                                int feature, double* position,
                                                                ZEM::ResultType* result) {
  Guarded<int>("FeatureComputeRigidPosition", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    if (KWMUtils::FeatAskType(session->GetVersion(), feature) != KWM_feat_rigid_c) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<int32_t> unders;
    if (!KWMUtils::FeatAskUnders(feature, Parameters(session, feature), unders, nullptr) ||
        unders.empty()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    Vec at;
    if (!RigidFeatureCSys::ComputePosition(session, unders.front(), feature, at)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    if (position != nullptr) {
      position[0] = at.x;
      position[1] = at.y;
      position[2] = at.z;
    }
    frame.Result() = ZEM::ResultTypeSuccess;
    return 0;
  });
}

void ImplementationToolkitFeatures::FeatureDeleteWithSiblings(ZEM::SessionHandle* handle,
                                                              int feature,
                                                              ZEM::ResultType* result) {
  Guarded<int>("FeatureDeleteWithSiblings", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    if (!KWMUtils::FeatDeleteWithSiblings(feature, Parameters(frame.GetSession(), feature)))
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

bool ImplementationToolkitFeatures::FeatureFindCircularDependency(
    ZEM::SessionHandle* handle, int feature, ZEM::Array<int>& features,
    ZEM::Array<ZEM::Array<int>>& cycles, ZEM::ResultType* result) {
  return Guarded("FeatureFindCircularDependency", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    std::vector<int> inCycle;
    std::vector<std::vector<int>> found;
    const bool cycle = FeatureSort::FindCircularDependency(
        session->GetVersion(), feature, 0, Parameters(session, feature), inCycle, found,
        frame.Result());
    FrontArrays::Refill(inCycle, features);
    cycles.RemoveAll();
    cycles.Reserve(static_cast<int>(found.size()));
    for (const std::vector<int>& one : found) {
      ZEM::Array<int> row;
      FrontArrays::Refill(one, row);
      cycles.Add(row);
    }
    return cycle;
  });
}

int ImplementationToolkitFeatures::FeatureGetBodies(ZEM::SessionHandle* handle, int feature,
                                                    const void*, ZEM::Array<int>* bodies,
                                                    ZEM::ResultType* result) {
  return Guarded("FeatureGetBodies", result, 0, [&] {
    if (bodies != nullptr) bodies->RemoveAll();
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    std::vector<int32_t> found;
    ZEMPart::FeatureGetBodies(frame.GetSession(), feature, found);
    if (bodies != nullptr) FrontArrays::Refill(found, *bodies);
    return static_cast<int>(found.size());
  });
}

void ImplementationToolkitFeatures::FeatureGetCanonicalTopols(ZEM::SessionHandle* handle,
                                                              int feature, int& count,
                                                              int& canonical,
                                                              ZEM::ResultType* result) {
  Guarded<int>("FeatureGetCanonicalTopols", result, 0, [&] {
    ZEM::ResultType unused = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, &unused);
    if (frame.GetSession() == nullptr) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    int32_t n = 0;
    int32_t second = 0;
    KWMUtils::FeatAskCanonical(session->GetVersion(), feature, Parameters(session, feature), n,
                               second, result);
    count = n;
    canonical = second;
    return 0;
  });
}

bool ImplementationToolkitFeatures::FeatureGetContourFlangeBendPosition(
    ZEM::SessionHandle* handle, int key, int& contourFlange, int& first, int& second,
    ZEM::ResultType* result) {
  return Guarded("FeatureGetContourFlangeBendPosition", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Result() = ZEM::ResultTypeSuccess;
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return false;
    Interaction* session = frame.GetSession();
    session->CreateUpdateManager();
    UpdateManager* update = session->GetUpdateManager();
    if (update == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return false;
    }
    ContourFlangeDataCache::Position record;
    ConfigureManagerBase* configure = update->GetConfigureManager();
    if (ZEM::APISupport::GetApiLevel() > 1 && configure != nullptr &&
        configure->IsCPFConstructionCallbackInProgress()) {
      ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
      if (!configure->GetContourFlangeBendPositions(key, &positions) || positions == nullptr ||
          positions->size() != 1)
        return false;
      record = positions->front();
    } else if (!update->GetContourFlangeBendPosition(key, record, frame.Result())) {
      return false;
    }
    contourFlange = record.first != nullptr ? record.first->GetTag() : 0;
    first = record.second.first;
    second = record.second.second;
    return true;
  });
}

void ImplementationToolkitFeatures::DependentFeatures(const char* name,
                                                      ZEM::SessionHandle* handle, int feature,
                                                      bool generic, ZEM::Array<int>& features,
                                                      ZEM::ResultType* result) {
  Guarded<int>(name, result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    const ZEM::Version version = session->GetVersion();
    FeatureMultipleBodyParameters& parameters = Parameters(session, feature);
    std::vector<int> inCycle;
    std::vector<std::vector<int>> cycles;
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    if (FeatureSort::FindCircularDependency(version, feature, generic ? 2 : 1, parameters,
                                            inCycle, cycles, asked)) {
      frame.Result() = ZEM::ResultTypeFeatureDependencyCycle;
      return 0;
    }
    std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(features);
    const bool answered =
        generic ? KWMUtils::FeatAskDependentFeatsGeneric(version, feature, parameters, list)
                : KWMUtils::FeatAskDependentFeats(version, feature, parameters, list);
    if (answered) {
      FeatureSort::SortFeaturesInRecreateOrder(session, list);
      std::reverse(list.begin(), list.end());
    }
    FrontArrays::Refill(list, features);
    return 0;
  });
}

void ImplementationToolkitFeatures::FeatureGetDependentFeatures(ZEM::SessionHandle* handle,
                                                                int feature,
                                                                ZEM::Array<int>& features,
                                                                ZEM::ResultType* result) {
  DependentFeatures("FeatureGetDependentFeatures", handle, feature, false, features, result);
}

void ImplementationToolkitFeatures::FeatureGetDependentFeaturesGeneric(
    ZEM::SessionHandle* handle, int feature, ZEM::Array<int>& features, ZEM::ResultType* result) {
  DependentFeatures("FeatureGetDependentFeaturesGeneric", handle, feature, true, features,
                    result);
}

int ImplementationToolkitFeatures::FeatureGetFindInclusion(ZEM::SessionHandle* handle,
                                                           int feature,
                                                           ZEM::ResultType* result) {
  return Guarded("FeatureGetFindInclusion", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    if (frame.RefusedWhileOperationSet()) return 0;
    int value = 0;
    ReadRigidProperties(frame.GetSession(), feature, frame.Result(),
                        [&](const FeatureProperties& read) { value = read.GetFindMode(); });
    return value;
  });
}

int ImplementationToolkitFeatures::FeatureGetIdentifier(ZEM::SessionHandle* handle, int feature,
                                                        ZEM::ResultType* result) {
  return Guarded("FeatureGetIdentifier", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    return static_cast<int>(KWMUtils::FeatAskIdentifier(feature));
  });
}

int ImplementationToolkitFeatures::FeatureGetLabelledTopols(
    ZEM::SessionHandle* handle, int feature, ZEM::Array<int>* topols, ZEM::Array<int>* values,
    ZEM::Array<ZEM::FeatureLabelVariationalType>* types, ZEM::ResultType* result) {
  return Guarded("FeatureGetLabelledTopols", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    Interaction* session = frame.GetSession();
    std::vector<int32_t> topolList;
    std::vector<int32_t> valueList;
    std::vector<int32_t> roles;
    const int32_t count = KWMUtils::FeatAskAllTopols(
        session->GetVersion(), feature, Parameters(session, feature),
        topols != nullptr ? &topolList : nullptr, values != nullptr ? &valueList : nullptr,
        types != nullptr ? &roles : nullptr);
    if (topols != nullptr) FrontArrays::Refill(topolList, *topols);
    if (values != nullptr) FrontArrays::Refill(valueList, *values);
    if (frame.Result() == ZEM::ResultTypeSuccess && types != nullptr) {
      types->RemoveAll();
      types->Reserve(count);
      for (int32_t role : roles)
        types->Add(role == KWM_role_variational_c
                       ? ZEM::FeatureLabelVariationalTypeRemainVariational
                       : ZEM::FeatureLabelVariationalTypeNotVariational);
    }
    return static_cast<int>(count);
  });
}

void ImplementationToolkitFeatures::FeatureGetTopols(ZEM::SessionHandle* handle, int feature,
                                                     ZEM::Array<int>& topols,
                                                     ZEM::Array<int>& values,
                                                     ZEM::ResultType* result) {
  Guarded<int>("FeatureGetTopols", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    std::vector<int32_t> topolList;
    std::vector<int32_t> valueList;
    if (!KWMUtils::FeatAskTopols(feature, Parameters(frame.GetSession(), feature), topolList,
                                 valueList))
      frame.Result() = ZEM::ResultTypeFailure;
    FrontArrays::Refill(topolList, topols);
    FrontArrays::Refill(valueList, values);
    return 0;
  });
}

ZEM::FeatureType ImplementationToolkitFeatures::FeatureGetType(ZEM::SessionHandle* handle,
                                                               int feature,
                                                               ZEM::ResultType* result) {
  return Guarded("FeatureGetType", result, ZEM::FeatureTypeNone, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::FeatureTypeNone;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    const ZEM::Version version = frame.GetSession()->GetVersion();
    if (!KWMUtils::ItemIsFeature(version, feature)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return ZEM::FeatureTypeNone;
    }
    switch (KWMUtils::FeatAskType(version, feature)) {
      case KWM_feat_rigid_c:
        return ZEM::FeatureTypeRigid;
      case KWM_feat_complex_c:
        return ZEM::FeatureTypeComplex;
      default:
        frame.Result() = ZEM::ResultTypeFailure;
        return ZEM::FeatureTypeNone;
    }
  });
}

void ImplementationToolkitFeatures::FeatureGetUnders(ZEM::SessionHandle* handle, int feature,
                                                     ZEM::Array<int>& unders,
                                                     ZEM::Array<int>& labels,
                                                     ZEM::ResultType* result) {
  Guarded<int>("FeatureGetUnders", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    std::vector<int32_t> underList;
    std::vector<int32_t> labelList;
    if (!KWMUtils::FeatAskUnders(feature, Parameters(frame.GetSession(), feature), underList,
                                 &labelList))
      frame.Result() = ZEM::ResultTypeFailure;
    FrontArrays::Refill(underList, unders);
    FrontArrays::Refill(labelList, labels);
    return 0;
  });
}

ZEM::FeatureLabelVariationalType ImplementationToolkitFeatures::FeatureGetVariationalType(
    ZEM::SessionHandle* handle, int feature, int topol, ZEM::ResultType* result) {
  constexpr ZEM::FeatureLabelVariationalType kNot = ZEM::FeatureLabelVariationalTypeNotVariational;
  return Guarded("FeatureGetVariationalType", result, kNot, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return kNot;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    const int32_t token = KWMUtils::TopolAskVariational(
        session->GetVersion(), topol, feature, Parameters(session, feature), &frame.Result());
    if (frame.Result() == ZEM::ResultTypeSuccess && token != KWM_role_fixed_c &&
        token != KWM_role_variational_c)
      frame.Result() = ZEM::ResultTypeNotApplicable;
    return token == KWM_role_variational_c ? ZEM::FeatureLabelVariationalTypeRemainVariational
                                           : kNot;
  });
}

bool ImplementationToolkitFeatures::FeatureIsComplete(ZEM::SessionHandle* handle, int feature) {
  return Guarded("FeatureIsComplete", nullptr, false, [&] {
    ZEM::ResultType unused = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, &unused);
    if (frame.GetSession() == nullptr) return false;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    return KWMUtils::FeatIsComplete(feature, Parameters(frame.GetSession(), feature));
  });
}

bool ImplementationToolkitFeatures::FeatureIsDormant(ZEM::SessionHandle* handle, int feature,
                                                     ZEM::ResultType* result) {
  return Guarded("FeatureIsDormant", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    return KWMUtils::FeatIsDormant(feature);
  });
}

bool ImplementationToolkitFeatures::FeatureIsPristine(ZEM::SessionHandle* handle, int feature,
                                                      ZEM::Array<int>& entities,
                                                      ZEM::ResultType* result) {
  return Guarded("FeatureIsPristine", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    std::vector<int32_t> list;
    int32_t error = 0;
    const bool pristine =
        KWMUtils::FeatIsPristine(feature, Parameters(frame.GetSession(), feature), &list, &error);
    FrontArrays::Refill(list, entities);
    if (error != 0) frame.Result() = ZEM::ResultTypeFailure;
    return pristine;
  });
}

bool ImplementationToolkitFeatures::FeatureIsPropertyFlagSet(ZEM::SessionHandle* handle,
                                                             int feature,
                                                             ZEM::ResultType* result) {
  return Guarded("FeatureIsPropertyFlagSet", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    bool flag = false;
    ReadRigidProperties(frame.GetSession(), feature, frame.Result(),
                        [&](const FeatureProperties& read) { flag = read.GetFirstFlag(); });
    return flag;
  });
}

bool ImplementationToolkitFeatures::FeatureProcedureRecreateCallbackInformationGetTransform(
    ZEM::SessionHandle* handle, int information, int feature, double* matrix,
    ZEM::ResultType* result) {
  return Guarded("FeatureProcedureRecreateCallbackInformationGetTransform", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    auto* found =
        frame.LookupAs<FeatureProcedureRecreateCallbackInformation>(information,
                                                                    ZEM::ResultTypeFailure);
    if (found == nullptr) return false;
    Xform transform;
    const bool recorded = found->GetFeatureXform(feature, transform);
    if (!recorded) transform = Xform();
    if (matrix != nullptr) Xform::ToMatrix4x4(transform, matrix);
    return recorded;
  });
}

void ImplementationToolkitFeatures::FeatureSetDormant(ZEM::SessionHandle* handle, int feature,
                                                      bool dormant, ZEM::ResultType* result) {
  Guarded<int>("FeatureSetDormant", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    if (!KWMUtils::FeatSetDormant(feature, dormant, Parameters(frame.GetSession(), feature)))
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

void ImplementationToolkitFeatures::FeatureSetFindInclusion(ZEM::SessionHandle* handle,
                                                            int feature, int value,
                                                            ZEM::ResultType* result) {
  Guarded<int>("FeatureSetFindInclusion", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    if (frame.RefusedWhileOperationSet()) return 0;
    WriteOnRigidSiblings(frame.GetSession(), feature, frame.Result(),
                         [&](FeatureProperties& write) { return write.SetFindMode(value); });
    return 0;
  });
}

void ImplementationToolkitFeatures::FeatureSetIdentifier(ZEM::SessionHandle* handle, int feature,
                                                         int identifier,
                                                         ZEM::ResultType* result) {
  Guarded<int>("FeatureSetIdentifier", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    if (!KWMUtils::FeatSetIdentifier(session->GetVersion(), feature, identifier,
                                     Parameters(session, feature)))
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

void ImplementationToolkitFeatures::FeatureSetPropertyFlag(ZEM::SessionHandle* handle,
                                                           int feature, bool flag,
                                                           ZEM::ResultType* result) {
  Guarded<int>("FeatureSetPropertyFlag", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    WriteOnRigidSiblings(frame.GetSession(), feature, frame.Result(),
                         [&](FeatureProperties& write) { return write.SetFirstFlag(flag); });
    return 0;
  });
}

}  // namespace ZEMUNIT015
