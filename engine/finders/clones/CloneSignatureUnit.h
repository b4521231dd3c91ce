// The signature of a found clone: which clone search it belongs to.
#pragma once

namespace ZEMUNIT015 {

class CloneSignatureUnit {
 public:
  explicit CloneSignatureUnit(int groupIdentifier) : m_groupIdentifier(groupIdentifier) {}
  ~CloneSignatureUnit() {}

  int GetGroupIdentifier() const { return m_groupIdentifier; }
  void SetGroupIdentifier(int groupIdentifier) { m_groupIdentifier = groupIdentifier; }

 private:
  int m_groupIdentifier;
};

}  // namespace ZEMUNIT015
