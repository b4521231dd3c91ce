// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Rule : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRule;

  explicit Rule(Interaction* session) : SerializableObject(session) {}
  // The "lateRule" flag: late rules are filed apart.
  bool GetLateRule() const;
  // The application made the rule (XML "appDefined").
  bool IsApplicationDefined() const;
  const std::vector<Reference*>& GetReferences() const;
};

}  // namespace ZEMUNIT015
