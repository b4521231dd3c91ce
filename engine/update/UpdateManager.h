// The update pipeline of one session, made on first use. Declared ahead of its own subsystem:
// construction, destruction and the state the session reads.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

class UpdateManager {
 public:
  explicit UpdateManager(Interaction* session);
  ~UpdateManager();
  UpdateManager(const UpdateManager&) = delete;
  UpdateManager& operator=(const UpdateManager&) = delete;

  // The update-manager state, 0 (idle) to 14 (update failed).
  int32_t GetState() const { return m_state; }
  // Drops the solver and the marks without rolling back; state 0.
  void Clear();

 private:
  Interaction* m_session;
  int32_t m_state = 0;
};

}  // namespace ZEMUNIT015
