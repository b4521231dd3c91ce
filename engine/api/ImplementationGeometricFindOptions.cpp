// Entry points that read and set the session's geometric find options.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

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
    if (options != nullptr &&
        options->GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased &&
        session->PreventSettingChange(&frame.Result()))
      return 0;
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

}  // namespace ZEMUNIT015
