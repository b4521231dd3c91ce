// The signature a found clone carries: the identifier of the clone search it belongs to.
#pragma once

namespace ZEM {

class CloneSignature {
 public:
  CloneSignature() = default;
  explicit CloneSignature(int groupIdentifier) : m_GroupIdentifier(groupIdentifier) {}

  int GetCloneSignatureGroupIdentifier() const { return m_GroupIdentifier; }

 private:
  int m_GroupIdentifier = 0;
};

}  // namespace ZEM
