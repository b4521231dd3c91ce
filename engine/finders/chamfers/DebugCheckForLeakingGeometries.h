// A scope guard held while a face is tested for a chamfer: it keeps four empty tag sets and
// checks nothing; no behaviour depends on it.
#pragma once

#include <cstdint>
#include <set>

namespace ZEMUNIT015 {

class Interaction;

class DebugCheckForLeakingGeometries {
 public:
  explicit DebugCheckForLeakingGeometries(Interaction* session) : m_session(session) {}
  DebugCheckForLeakingGeometries(const DebugCheckForLeakingGeometries&) = delete;
  DebugCheckForLeakingGeometries& operator=(const DebugCheckForLeakingGeometries&) = delete;

  Interaction* GetInteraction() const { return m_session; }
  bool IsEmpty() const {
    return m_curves.empty() && m_surfaces.empty() && m_points.empty() && m_others.empty();
  }

 private:
  Interaction* m_session;
  std::set<int32_t> m_curves, m_surfaces, m_points, m_others;
};

}  // namespace ZEMUNIT015
