// The session's cache of identical entities, a by-value member. Declared ahead of its own Part:
// it is given the session and holds nothing yet.
#pragma once

namespace ZEMUNIT015 {

class Interaction;

class IdenticalEntityCache {
 public:
  IdenticalEntityCache() = default;

  void SetInteraction(Interaction* session) { m_interaction = session; }

 private:
  Interaction* m_interaction = nullptr;
};

}  // namespace ZEMUNIT015
