// The check of structure items on some entities (plate and bend constructions, corners, wrap
// cuts, relations, equivalence classes) for invalidities, each failure an issue record.
#include <map>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool ImplementationInstancesAndChecks::IssueOfFailure(int item, ZEM::InvalidityType code,
                                                      ZEM::CheckResultIssueData& issue) {
  // Each accepted case sets the kind, so its start value is never the answer by itself, whereas
  // Invalid is the default type and stays unless a case replaces it. Corner2 becomes a corner that
  // is invalid, CornerNotSatisfied a corner that is not satisfied.
  ZEM::CheckItemType kind = ZEM::CheckItemTypePlateConstruction;
  ZEM::CheckResultIssueType type = ZEM::CheckResultIssueTypeInvalid;
  switch (code) {
    case ZEM::InvalidityTypePlateConstruction1:
    case ZEM::InvalidityTypePlateConstruction2:
    case ZEM::InvalidityTypePlateConstruction3:
    case ZEM::InvalidityTypePlateConstruction4:
    case ZEM::InvalidityTypePlateConstruction5:
      kind = ZEM::CheckItemTypePlateConstruction;
      break;
    case ZEM::InvalidityTypeBendConstruction1:
    case ZEM::InvalidityTypeBendConstruction2:
    case ZEM::InvalidityTypeBendConstruction3:
    case ZEM::InvalidityTypeBendConstruction4:
      kind = ZEM::CheckItemTypeBendConstruction;
      break;
    case ZEM::InvalidityTypeWrapCut1:
    case ZEM::InvalidityTypeWrapCut2:
    case ZEM::InvalidityTypeWrapCut3:
    case ZEM::InvalidityTypeWrapCut4:
    case ZEM::InvalidityTypeWrapCut5:
    case ZEM::InvalidityTypeWrapCut6:
    case ZEM::InvalidityTypeWrapCut7:
    case ZEM::InvalidityTypeWrapCut8:
      kind = ZEM::CheckItemTypeWrapCut;
      break;
    case ZEM::InvalidityTypeCorner1:
    case ZEM::InvalidityTypeCorner2:
    case ZEM::InvalidityTypeCorner3:
      kind = ZEM::CheckItemTypeCorner;
      break;
    case ZEM::InvalidityTypeCornerNotSatisfied:
      kind = ZEM::CheckItemTypeCorner;
      type = ZEM::CheckResultIssueTypeNotSatisfied;
      break;
    // A check that could not be made is reported on a relation as not satisfied, while a relation
    // found not to hold, in the next case, keeps the type Invalid.
    case ZEM::InvalidityTypeCannotCheck:
      kind = ZEM::CheckItemTypeRelation;
      type = ZEM::CheckResultIssueTypeNotSatisfied;
      break;
    case ZEM::InvalidityTypeRelationNotHolding:
      kind = ZEM::CheckItemTypeRelation;
      break;
    case ZEM::InvalidityTypeEquivalenceClassNotSatisfied1:
    case ZEM::InvalidityTypeEquivalenceClassNotSatisfied2:
      kind = ZEM::CheckItemTypeEquivalenceClass;
      type = ZEM::CheckResultIssueTypeNotSatisfied;
      break;
    case ZEM::InvalidityTypeEquivalenceClassInvalid:
      kind = ZEM::CheckItemTypeEquivalenceClass;
      break;
    default:
      // Leaves before the setters, so `issue` is unchanged for an unknown code and the caller can
      // discard it.
      return false;
  }
  issue.SetItemTag(item);
  issue.SetItemType(kind);
  issue.SetResultIssueType(type);
  return true;
}

bool ImplementationInstancesAndChecks::CheckItems(ZEM::SessionHandle* handle,
                                                  const ZEM::Array<int>& entities,
                                                  const ZEM::Array<ZEM::CheckItemType>& kinds,
                                                  const void*, ZEM::CheckResult* check,
                                                  ZEM::ResultType* result) {
  return Guarded("CheckItems", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entities);
    if (frame.NoSession()) return false;
    Interaction* session = frame.GetSession();
    ZEM::ResultType& code = frame.Result();
    const std::vector<int32_t> tags = FrontArrays::ToVector<int32_t>(entities);
    const std::vector<ZEM::CheckItemType> types = FrontArrays::ToVector<ZEM::CheckItemType>(kinds);
    std::map<ZEM::CheckItemType, std::vector<int32_t>> tagItems;
    std::map<ZEM::CheckItemType, std::vector<Object*>> objectItems;
    // A count of 0 replaces whatever code the search stored; a refusal returned with a count above
    // 0 keeps its own code and is caught by the next test.
    if (session->FindItemsToCheck(tags, types, tagItems, objectItems, code) == 0)
      code = ZEM::ResultTypeInconsistentOptions;
    if (code != ZEM::ResultTypeSuccess) return false;
    std::vector<int32_t> failed;
    std::vector<ZEM::InvalidityType> codes;
    const size_t failures = session->CheckItems(tagItems, objectItems, failed, codes);
    // The loop below indexes both lists up to `failures`, so all three numbers must agree. With 3
    // failures and 2 codes, codes[2] would be read past the end.
    if (failed.size() != failures || codes.size() != failures) {
      code = ZEM::ResultTypeFailure;
      return false;
    }
    // Without a check result no records are built, so a code IssueOfFailure does not know shows up
    // only when the host passes one.
    if (check != nullptr) {
      ZEM::Array<ZEM::CheckResultIssueData> issues;
      for (size_t i = 0; i < failures; ++i) {
        ZEM::CheckResultIssueData issue;
        if (!IssueOfFailure(failed[i], codes[i], issue)) {
          code = ZEM::ResultTypeFailure;
          // The records made so far are still handed over. With three failures of which the second
          // has an unknown code, the check result gets one issue and the call answers a failure.
          break;
        }
        issues.Add(issue);
      }
      check->SetIssueDataArray(issues);
    }
    // Failed items are not an error: the result stays success and only the return value is false,
    // which separates a check that found something from one that could not be carried out.
    return code == ZEM::ResultTypeSuccess && failures == 0;
  });
}

}  // namespace ZEMUNIT015
