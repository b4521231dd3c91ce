// The toolkit's procedural features read and changed by the host: type, identifier, topologies,
// unders, dormancy, siblings, dependants in removal order, dependency cycles, the two values the
// engine keeps in a rigid feature's properties attribute, and what configure and the recreate
// callback recorded for a feature.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationToolkitFeatures : public ImplementationBase {
 public:
  // ---- Toolkit features (D-310 to D-317, D-321, D-344, D-445 to D-447, D-476, D-477, D-500,
  // D-535, D-536, D-576, D-685, D-686, D-771, D-873, D-917) ----
  static void FeatureComputeRigidPosition(ZEM::SessionHandle* handle, int feature,
                                          double* position, ZEM::ResultType* result);
  static void FeatureDeleteWithSiblings(ZEM::SessionHandle* handle, int feature,
                                        ZEM::ResultType* result);
  static bool FeatureFindCircularDependency(ZEM::SessionHandle* handle, int feature,
                                            ZEM::Array<int>& features,
                                            ZEM::Array<ZEM::Array<int>>& cycles,
                                            ZEM::ResultType* result);
  // The array is emptied first, also without a session.
  static int FeatureGetBodies(ZEM::SessionHandle* handle, int feature, const void* unread,
                              ZEM::Array<int>* bodies, ZEM::ResultType* result);
  // The canonical count and the toolkit's second canonical value of the first sibling with one.
  static void FeatureGetCanonicalTopols(ZEM::SessionHandle* handle, int feature, int& count,
                                        int& canonical, ZEM::ResultType* result);
  static bool FeatureGetContourFlangeBendPosition(ZEM::SessionHandle* handle, int key,
                                                  int& contourFlange, int& first, int& second,
                                                  ZEM::ResultType* result);
  // Removal order: the reverse of the recreate order. 42 on a dependency cycle.
  static void FeatureGetDependentFeatures(ZEM::SessionHandle* handle, int feature,
                                          ZEM::Array<int>& features, ZEM::ResultType* result);
  static void FeatureGetDependentFeaturesGeneric(ZEM::SessionHandle* handle, int feature,
                                                 ZEM::Array<int>& features,
                                                 ZEM::ResultType* result);
  static int FeatureGetFindInclusion(ZEM::SessionHandle* handle, int feature,
                                     ZEM::ResultType* result);
  static int FeatureGetIdentifier(ZEM::SessionHandle* handle, int feature,
                                  ZEM::ResultType* result);
  static int FeatureGetLabelledTopols(ZEM::SessionHandle* handle, int feature,
                                      ZEM::Array<int>* topols, ZEM::Array<int>* values,
                                      ZEM::Array<ZEM::FeatureLabelVariationalType>* types,
                                      ZEM::ResultType* result);
  static void FeatureGetTopols(ZEM::SessionHandle* handle, int feature, ZEM::Array<int>& topols,
                               ZEM::Array<int>& values, ZEM::ResultType* result);
  static ZEM::FeatureType FeatureGetType(ZEM::SessionHandle* handle, int feature,
                                         ZEM::ResultType* result);
  static void FeatureGetUnders(ZEM::SessionHandle* handle, int feature, ZEM::Array<int>& unders,
                               ZEM::Array<int>& labels, ZEM::ResultType* result);
  static ZEM::FeatureLabelVariationalType FeatureGetVariationalType(ZEM::SessionHandle* handle,
                                                                    int feature, int topol,
                                                                    ZEM::ResultType* result);
  static bool FeatureIsComplete(ZEM::SessionHandle* handle, int feature);
  static bool FeatureIsDormant(ZEM::SessionHandle* handle, int feature, ZEM::ResultType* result);
  static bool FeatureIsPristine(ZEM::SessionHandle* handle, int feature,
                                ZEM::Array<int>& entities, ZEM::ResultType* result);
  static bool FeatureIsPropertyFlagSet(ZEM::SessionHandle* handle, int feature,
                                       ZEM::ResultType* result);
  // The transform recorded for the feature, or the identity; a 4 x 4 matrix of doubles.
  static bool FeatureProcedureRecreateCallbackInformationGetTransform(ZEM::SessionHandle* handle,
                                                                      int information,
                                                                      int feature,
                                                                      double* matrix,
                                                                      ZEM::ResultType* result);
  static void FeatureSetDormant(ZEM::SessionHandle* handle, int feature, bool dormant,
                                ZEM::ResultType* result);
  static void FeatureSetFindInclusion(ZEM::SessionHandle* handle, int feature, int value,
                                      ZEM::ResultType* result);
  static void FeatureSetIdentifier(ZEM::SessionHandle* handle, int feature, int identifier,
                                   ZEM::ResultType* result);
  static void FeatureSetPropertyFlag(ZEM::SessionHandle* handle, int feature, bool flag,
                                     ZEM::ResultType* result);

 private:
  // The dependants of the feature in removal order; the generic query with kind 2.
  static void DependentFeatures(const char* name, ZEM::SessionHandle* handle, int feature,
                                bool generic, ZEM::Array<int>& features, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
