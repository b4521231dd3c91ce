// The per-call tracking of one session. Declared ahead of its own Part: creation with its
// defaults, destruction, the registry test the session's known-object check asks, and the
// settings the session copies.
#pragma once

#include <cstdint>
#include <set>

#include "model/base/Entity.h"

namespace ZEMUNIT015 {

class Interaction;
class TrackingData;

class TrackingManager : public Entity {
 public:
  static TrackingManager* Create(Interaction* session);
  // ClearData, then deletes the manager.
  void Destroy();
  void ClearData();
  // Compares addresses only.
  bool ContainsRecord(const void* record) const;
  bool GetTrackChanges() const { return m_trackChanges; }

 private:
  explicit TrackingManager(Interaction* session) : m_session(session) {}
  ~TrackingManager() override = default;

  Interaction* m_session;
  std::set<TrackingData*> m_registry;
  bool m_trackChanges = true;
  bool m_mergeCallbackData = false;
  bool m_reportUpdateData = false;
  bool m_trackThisCall = false;
  int32_t m_markTag = 0;
  int32_t m_callDepth = 0;
};

}  // namespace ZEMUNIT015
