// Equivalence classes and face patterns: the members, using objects, head reference and type of
// a class, its members added, removed and split off and two classes merged; the occurrences of a
// face pattern, the transform between two of them, and its spacing behaviour. A nested class
// crosses the front as a pair: the class's tag and the tag of the instance it is seen in.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationEquivalenceClasses : public ImplementationBase {
 public:
  // ---- Equivalence classes ----
  static void EquivalenceClassAddMember(ZEM::SessionHandle* handle, int equivalenceClass,
                                        int member, int instance, ZEM::ResultType* result);
  static int EquivalenceClassGetHeadReference(ZEM::SessionHandle* handle, int equivalenceClass,
                                              ZEM::ResultType* result);
  static int EquivalenceClassGetHeadReferenceIfExists(ZEM::SessionHandle* handle,
                                                      int equivalenceClass,
                                                      ZEM::ResultType* result);
  static int EquivalenceClassGetMembers(ZEM::SessionHandle* handle, int equivalenceClass,
                                        ZEM::Array<int>* members, ZEM::Array<int>* instances,
                                        ZEM::ResultType* result);
  // The fourth argument is reserved: anything but null is refused.
  static int EquivalenceClassGetRedundantMembers(ZEM::SessionHandle* handle, int equivalenceClass,
                                                 ZEM::Array<int>* entities, const void* reserved,
                                                 ZEM::ResultType* result);
  static ZEM::EquivalenceClassType EquivalenceClassGetType(ZEM::SessionHandle* handle,
                                                           int equivalenceClass,
                                                           ZEM::ResultType* result);
  static int EquivalenceClassGetUsingObjects(ZEM::SessionHandle* handle, int object,
                                             ZEM::Array<int>* classes, ZEM::Array<int>* instances,
                                             ZEM::ResultType* result);
  static int EquivalenceClassGetUsingObjectsNonPersistent(ZEM::SessionHandle* handle, int object,
                                                          ZEM::Array<int>* classes,
                                                          ZEM::Array<int>* instances,
                                                          ZEM::ResultType* result);
  static void EquivalenceClassMerge(ZEM::SessionHandle* handle, int equivalenceClass, int other,
                                    ZEM::ResultType* result);
  static void EquivalenceClassRemoveMember(ZEM::SessionHandle* handle, int equivalenceClass,
                                           int member, int instance, ZEM::ResultType* result);
  static int EquivalenceClassSplit(ZEM::SessionHandle* handle, int equivalenceClass,
                                   const ZEM::Array<int>& members,
                                   const ZEM::Array<int>& instances, ZEM::ResultType* result);

  // ---- Face patterns ----
  static void FacePatternGetClassifiedOccurrence(ZEM::SessionHandle* handle, int pattern,
                                                 int occurrence, ZEM::Array<int>& objects,
                                                 ZEM::Array<int>& ignored,
                                                 ZEM::ResultType* result);
  static void FacePatternGetOccurrence(ZEM::SessionHandle* handle, int pattern, int occurrence,
                                       ZEM::Array<int>& objects, ZEM::ResultType* result);
  static int FacePatternGetOccurrenceCount(ZEM::SessionHandle* handle, int pattern,
                                           ZEM::ResultType* result);
  static void FacePatternGetOccurrenceTransform(ZEM::SessionHandle* handle, int pattern, int from,
                                                int to, double (*transform)[4],
                                                ZEM::ResultType* result);
  static bool FacePatternGetRigidOccurrences(ZEM::SessionHandle* handle, int pattern,
                                             ZEM::ResultType* result);
  static void FacePatternSetChangeSpacing(ZEM::SessionHandle* handle, int pattern,
                                          bool allowChange, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
