// The table-A kind check that the host's calls run on an option object's tag first, when the
// interface checks its arguments.
#pragma once

#include <zem/Interface.h>
#include <zem/Slots.h>

#include "SlotCall.h"

namespace ZEM::detail {

// True when the call may go on: argument checking is off, or table A accepts the tag as an
// object of the kind; otherwise the refusal is in the result.
inline bool Checked(Interface& iface, ObjectType kind, int tag, ResultType& result) {
  if (!iface.GetCheckArguments()) return true;
  CallSlot<slots::ValidateTypedTag, IfMissing::Skip>(&result, &iface, kind, tag, &result);
  return result == ResultTypeSuccess;
}

}  // namespace ZEM::detail
