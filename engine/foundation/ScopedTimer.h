// ScopedTimer: a named timer of one scope. It records its id, its name, the counter reading
// and the running total of timed sections when it is made, and has no other effect.
#pragma once

#include <cstdint>
#include <string>

namespace ZEMUNIT015 {

class ScopedTimer {
 public:
  ScopedTimer(int32_t id, const char* name);
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;

  int32_t GetId() const { return m_id; }
  const std::string& GetName() const { return m_name; }
  double GetStart() const { return m_start; }
  double GetTotalAtStart() const { return m_totalAtStart; }

 private:
  int32_t m_id;
  std::string m_name;
  double m_start;
  double m_totalAtStart;
};

}  // namespace ZEMUNIT015
