// A tagged object that carries a value and a string the host stores on it.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Object : public TaggedEntity {
 public:
  explicit Object(Interaction* session) : TaggedEntity(session) {}

  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  // Slot 11: objects that hold references drop this one.
  virtual void RemoveReference(Reference* reference);

  // Null when the string is empty.
  const char* GetApplicationString() const;
  // Records nothing when the text equals the current string (null equals empty).
  void SetApplicationString(const char* text);
  uint64_t GetApplicationData() const { return m_applicationData; }
  void SetApplicationData(uint64_t value);

  // A reference the session does not hold, or that is not a Reference, makes this object
  // invalid with kind 1.
  bool CheckValidityOfObject(Reference* reference, std::vector<TaggedEntity*>& objects,
                             std::vector<ZEM::InvalidityType>& kinds);

 private:
  uint64_t m_applicationData = 0;
  std::string m_applicationString;
};

}  // namespace ZEMUNIT015
