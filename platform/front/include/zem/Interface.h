// The front's object for one session: the engine receives it with table A and C calls and keeps
// its address in kernel attributes of references. Made and ended by InterfaceManager.
#pragma once

#include <zem/Enums.h>

namespace ZEM {

class Interface {
 public:
  Interface(int tag, Version version);
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  int GetTag() const { return m_tag; }
  Version GetVersion() const { return m_version; }
  // Whether the table-A argument checks run for this session's calls.
  bool GetCheckArguments() const { return m_checkArguments; }
  void SetCheckArguments(bool on) { m_checkArguments = on; }

 private:
  int m_tag;
  Version m_version;
  bool m_checkArguments;
};

}  // namespace ZEM
