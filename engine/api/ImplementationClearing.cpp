// Entry points that clean a body of the engine's attributes and clear the found relationships.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/ZEMBody.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void ImplementationObjectCreation::CleanBody(ZEM::SessionHandle* handle, int body,
                                             ZEM::ResultType* result) {
  Guarded("CleanBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(body);
    if (frame.NoSession()) return 0;
    frame.GetSession()->CleanBody(ZEMBody(body));
    return 0;
  });
}

void ImplementationObjectCreation::ClearAndDestroyFoundRelationships(ZEM::SessionHandle* handle,
                                                                     bool destroy,
                                                                     ZEM::ResultType* result) {
  Guarded("ClearAndDestroyFoundRelationships", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    const GeometricFindOptions* options = session->GetGeometricFindOptions();
    if (options == nullptr) return 0;
    switch (options->GetGeometricFindAlgorithm()) {
      case ZEM::GeometricFindAlgorithmRelationBased:
        session->GetRelationFinder().Clear(destroy);
        break;
      case ZEM::GeometricFindAlgorithmEquivalenceClassBased:
        session->ClearAndDestroyFoundRelationships(destroy);
        break;
      default:
        break;
    }
    return 0;
  });
}

}  // namespace ZEMUNIT015
