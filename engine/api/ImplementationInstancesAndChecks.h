// What an instance stands for, the comparison of two sessions for the host's tests, the
// session's yes-or-no tests, and the check of structure items for invalidities.
#pragma once

#include <zem/CheckResult.h>

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationInstancesAndChecks : public ImplementationBase {
 public:
  // ---- Instances (D-244, D-698, D-245, D-246, D-128) ----
  // A tag naming no instance answers 5; none of these registers input tags.
  // The only parent body of a part that is no part object; 0, the result left, otherwise.
  static int InstanceGetBody(ZEM::SessionHandle* handle, int instance, ZEM::ResultType* result);
  // The instance's part object; 0 when its part is none.
  static int InstanceGetPart(ZEM::SessionHandle* handle, int instance, ZEM::ResultType* result);
  static void InstanceGetTransform(ZEM::SessionHandle* handle, int instance,
                                   ZEM::Double4x4& matrix, ZEM::ResultType* result);
  // The rotation and the translation column are read; the last row is not.
  static void InstanceSetTransform(ZEM::SessionHandle* handle, int instance,
                                   const ZEM::Double4x4& matrix, ZEM::ResultType* result);
  // Whether a section of the session has the instance as a section instance.
  static bool IsASectionInstance(ZEM::SessionHandle* handle, int instance,
                                 ZEM::ResultType* result);

  // ---- The session's tests (C-3, C-8, C-9, B-5) ----
  // No handle: 1 and false when either tag names no session; else true when the sessions
  // compare equal, the comparison's code stored.
  static bool InteractionCompare(int first, int second, ZEM::InteractionCompareType type,
                                 ZEM::ResultType* result);
  // 1 and false when the interface's tag names no session.
  static bool IsRPFRemoveRecreateCallbacksSet(ZEM::Interface* iface, ZEM::ResultType* result);
  static bool IsSurfaceExtensionCallbackSet(ZEM::Interface* iface, ZEM::ResultType* result);
  // True, with 5, without a session; the body is not registered as seen by asking.
  static bool IsSeenBody(ZEM::SessionHandle* handle, int body, ZEM::ResultType* result);

  // ---- Checking items (D-941) ----
  // True only when the items of the kinds on the entities were collected and none failed; each
  // failure becomes one issue record of the check result when one is given. 62 when nothing was
  // collected, 1 for an entity tag naming nothing, 5 for failure lists the session reports
  // inconsistently or a failure code without an issue record.
  static bool CheckItems(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
                         const ZEM::Array<ZEM::CheckItemType>& kinds, const void* unread,
                         ZEM::CheckResult* check, ZEM::ResultType* result);
  // The issue record of one failure; false for a code that no kind of item reports.
  static bool IssueOfFailure(int item, ZEM::InvalidityType code, ZEM::CheckResultIssueData& issue);
};

}  // namespace ZEMUNIT015
