// Registry of the live session interfaces and the front's usage policies.
#pragma once

#include <zem/Enums.h>
#include <zem/Interface.h>

namespace ZEM {

class InterfaceManager {
 public:
  InterfaceManager() = delete;

  static Version GetCurrentVersion() { return Version_15_03; }

  // Makes and registers the interface of a session; an earlier live one of the tag ends.
  static Interface* CreateInterface(int sessionTag, Version version);
  // Ends an interface: FindInterface and IsInterfacePointer forget it, but its memory stays
  // until ClearInterfaces, so an address kept in an old kernel attribute is never reused.
  static void DestroyInterface(Interface* iface);
  // Ends every interface and frees them all.
  static void ClearInterfaces();

  // The live interface of a session, or null.
  static Interface* FindInterface(int sessionTag);
  // Whether the pointer is a live interface; the pointer is never dereferenced.
  static bool IsInterfacePointer(void* pointer);

  // 0 when the session may use the kernel entity or partition; the host's policy when set.
  static ResultType CheckEntityForInteractionUsage(int sessionTag, int entity);
  static ResultType CheckPartitionForInteractionUsage(int sessionTag, int partition);
  using UsageCheck = ResultType (*)(int sessionTag, int entityOrPartition);
  static void SetEntityUsageCheck(UsageCheck check);
  static void SetPartitionUsageCheck(UsageCheck check);

  // Bodies the front has recorded as seen.
  static bool IsSeenBody(int body);
  static void SetSeenBody(int body, bool seen);

  // Usage checks and seen bodies back to their defaults; interfaces stay.
  static void ResetPolicies();
};

}  // namespace ZEM
