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

}  // namespace ZEMUNIT015
