// The front's record of a check of structure items: one issue per item that failed, with the
// item's tag, its kind and whether it is invalid or only not satisfied.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class CheckResultIssueData {
 public:
  bool operator==(const CheckResultIssueData& o) const {
    return m_ItemTag == o.m_ItemTag && m_ItemType == o.m_ItemType &&
           m_ResultIssueType == o.m_ResultIssueType;
  }

  ZEM_FIELD(int, ItemTag);
  ZEM_FIELD(CheckItemType, ItemType);
  ZEM_FIELD(CheckResultIssueType, ResultIssueType);
};

class CheckResult {
 public:
  ZEM_FIELD(Array<CheckResultIssueData>, IssueDataArray);
};

}  // namespace ZEM
