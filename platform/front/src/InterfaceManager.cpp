#include <zem/InterfaceManager.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace ZEM {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, Interface*> byTag;
  std::set<const void*> live;
  std::vector<std::unique_ptr<Interface>> all;  // live and ended, freed by ClearInterfaces
  InterfaceManager::UsageCheck entityCheck = nullptr;
  InterfaceManager::UsageCheck partitionCheck = nullptr;
  std::set<int> seenBodies;
};

Registry& R() {
  static Registry registry;
  return registry;
}

bool EndLocked(Registry& r, Interface* iface) {
  if (iface == nullptr || r.live.erase(iface) == 0) return false;
  auto it = r.byTag.find(iface->GetTag());
  if (it != r.byTag.end() && it->second == iface) r.byTag.erase(it);
  return true;
}

}  // namespace

Interface* InterfaceManager::CreateInterface(int sessionTag, Version version) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.byTag.find(sessionTag);
  // An ended interface never addresses a session again, even one that gets the tag later.
  if (it != r.byTag.end()) {
    Interface* earlier = it->second;
    if (EndLocked(r, earlier)) earlier->m_handle.tag = 0;
  }
  r.all.push_back(std::make_unique<Interface>(sessionTag, version));
  Interface* iface = r.all.back().get();
  r.byTag[sessionTag] = iface;
  r.live.insert(iface);
  return iface;
}

void InterfaceManager::DestroyInterface(Interface* iface) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (EndLocked(r, iface)) iface->m_handle.tag = 0;
}

void InterfaceManager::ClearInterfaces() {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.byTag.clear();
  r.live.clear();
  r.all.clear();
}

Interface* InterfaceManager::FindInterface(int sessionTag) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.byTag.find(sessionTag);
  return it != r.byTag.end() ? it->second : nullptr;
}

bool InterfaceManager::IsInterfacePointer(void* pointer) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.live.count(pointer) != 0;
}

ResultType InterfaceManager::CheckEntityForInteractionUsage(int sessionTag, int entity) {
  const UsageCheck check = R().entityCheck;
  return check != nullptr ? check(sessionTag, entity) : ResultTypeSuccess;
}

ResultType InterfaceManager::CheckPartitionForInteractionUsage(int sessionTag, int partition) {
  const UsageCheck check = R().partitionCheck;
  return check != nullptr ? check(sessionTag, partition) : ResultTypeSuccess;
}

void InterfaceManager::SetEntityUsageCheck(UsageCheck check) { R().entityCheck = check; }
void InterfaceManager::SetPartitionUsageCheck(UsageCheck check) { R().partitionCheck = check; }

bool InterfaceManager::IsSeenBody(int body) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.seenBodies.count(body) != 0;
}

void InterfaceManager::SetSeenBody(int body, bool seen) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (seen)
    r.seenBodies.insert(body);
  else
    r.seenBodies.erase(body);
}

void InterfaceManager::ResetPolicies() {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.entityCheck = nullptr;
  r.partitionCheck = nullptr;
  r.seenBodies.clear();
}

}  // namespace ZEM
