// Entry points that read and set the session's geometric find options.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The session's find options; null, with 5 stored, when the session has none.
GeometricFindOptions* FindOptions(ImplementationFrame& frame) {
  GeometricFindOptions* options = frame.GetSession()->GetGeometricFindOptions();
  if (options == nullptr) frame.Result() = ZEM::ResultTypeFailure;
  return options;
}

// The update manager's state may refuse a change of the options under algorithm 3.
bool RefusedUnderClassFind(ImplementationFrame& frame, GeometricFindOptions& options) {
  return options.GetGeometricFindAlgorithm() ==
             ZEM::GeometricFindAlgorithmEquivalenceClassBased &&
         frame.GetSession()->PreventSettingChange(&frame.Result());
}

}  // namespace

void Implementation::OptionSetGeometricFindAlgorithm(ZEM::SessionHandle* handle,
                                                     ZEM::GeometricFindAlgorithm algorithm,
                                                     ZEM::ResultType* result) {
  Guarded("OptionSetGeometricFindAlgorithm", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.RefusedWhileOperationSet()) return 0;
    GeometricFindOptions* options = frame.GetSession()->GetGeometricFindOptions();
    if (options == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    options->SetGeometricFindAlgorithm(algorithm);
    return 0;
  });
}

ZEM::GeometricFindAlgorithm Implementation::OptionGetGeometricFindAlgorithm(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("OptionGetGeometricFindAlgorithm", result, ZEM::GeometricFindAlgorithmNone, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return ZEM::GeometricFindAlgorithmNone;
    GeometricFindOptions* options = frame.GetSession()->GetGeometricFindOptions();
    if (options == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return ZEM::GeometricFindAlgorithmNone;
    }
    return options->GetGeometricFindAlgorithm();
  });
}

void Implementation::OptionSetGeometricFindData(ZEM::SessionHandle* handle,
                                                const ZEM::GeometricFindData& data,
                                                ZEM::ResultType* result) {
  Guarded("OptionSetGeometricFindData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    GeometricFindOptions* options = session->GetGeometricFindOptions();
    if (options != nullptr && RefusedUnderClassFind(frame, *options)) return 0;
    session->SetGeometricFindData(data, frame.Result());
    return 0;
  });
}

void Implementation::OptionGetGeometricFindData(ZEM::SessionHandle* handle,
                                                ZEM::GeometricFindData& data,
                                                ZEM::ResultType* result) {
  Guarded("OptionGetGeometricFindData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.GetSession()->GetGeometricFindData(data, frame.Result());
    return 0;
  });
}


void Implementation::OptionSetFindRelationGeometryOption(ZEM::SessionHandle* handle,
                                                         ZEM::FindRelationType relation,
                                                         ZEM::FindGeometryType from,
                                                         ZEM::FindGeometryType to, int level,
                                                         ZEM::ResultType* result) {
  Guarded("OptionSetFindRelationGeometryOption", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options != nullptr && options->SetRelationGeometryOption(relation, from, to, level) == -1)
      frame.Result() = ZEM::ResultTypeNotApplicable;
    return 0;
  });
}

int Implementation::OptionGetFindRelationGeometryOption(ZEM::SessionHandle* handle,
                                                        ZEM::FindRelationType relation,
                                                        ZEM::FindGeometryType from,
                                                        ZEM::FindGeometryType to,
                                                        ZEM::ResultType* result) {
  return Guarded("OptionGetFindRelationGeometryOption", result, -1, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return -1;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return -1;
    const int level = options->GetRelationGeometryOption(relation, from, to);
    if (level == -1) frame.Result() = ZEM::ResultTypeNotApplicable;
    return level;
  });
}

void Implementation::OptionResetAllRelationGeometryOptions(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result) {
  Guarded("OptionResetAllRelationGeometryOptions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    if (GeometricFindOptions* options = FindOptions(frame)) options->ResetAllRelationGeometryOptions();
    return 0;
  });
}

void Implementation::OptionSetFindSymmetryPlanes(ZEM::SessionHandle* handle,
                                                 const ZEM::Array<int>& references,
                                                 ZEM::ResultType* result) {
  Guarded("OptionSetFindSymmetryPlanes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr || RefusedUnderClassFind(frame, *options)) return 0;
    std::vector<Reference*> planes;
    for (int i = 0; i < references.GetSize(); ++i) {
      Reference* reference = frame.LookupAs<Reference>(references[i]);
      if (reference == nullptr) return 0;
      planes.push_back(reference);
    }
    options->SetSymmetryPlanes(planes);
    return 0;
  });
}

int Implementation::OptionGetFindSymmetryPlanes(ZEM::SessionHandle* handle,
                                                ZEM::Array<int>* references,
                                                ZEM::ResultType* result) {
  return Guarded("OptionGetFindSymmetryPlanes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    const std::vector<Reference*>& planes = options->GetSymmetryPlanes();
    const int count = static_cast<int>(planes.size());
    if (references != nullptr) {
      references->Reserve(count);
      references->RemoveAll();
      for (Reference* plane : planes) references->Add(plane->GetTag());
    }
    return count;
  });
}

}  // namespace ZEMUNIT015
