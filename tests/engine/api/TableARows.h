// Rows of (check, input, code) for the table-A checks through the front. Each row runs on the
// test's session and answers its code; run again on the interface of a destroyed session, every
// check answers 1.
#pragma once

#include <gtest/gtest.h>
#include <zem/Enums.h>
#include <zem/Interface.h>

#include <functional>
#include <vector>

namespace fronttest {

struct CheckRow {
  const char* what;
  ZEM::ResultType expected;
  std::function<void(ZEM::ResultType*)> check;
};

// The rows' checks read the interface through iface; it is pointed at the dead interface for
// the second run and set back after. A check starts from a result of 0.
inline void RunCheckRows(const std::vector<CheckRow>& rows, ZEM::Interface*& iface,
                         ZEM::Interface* dead) {
  ZEM::Interface* live = iface;
  for (const CheckRow& row : rows) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    row.check(&result);
    EXPECT_EQ(result, row.expected) << row.what;
    if (dead == nullptr) continue;
    iface = dead;
    result = ZEM::ResultTypeSuccess;
    row.check(&result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << row.what << ", without a session";
    iface = live;
  }
}

}  // namespace fronttest
