// A kernel result record held together with its release call: leaving the scope releases it.
#pragma once

#include <lithocore/lx.h>

namespace ZEMUNIT015 {

template <typename Record>
class ScopedKernelRecord {
 public:
  using ReleaseCall = LX_ERROR_t (*)(Record*);

  explicit ScopedKernelRecord(ReleaseCall release) : m_record{}, m_release(release) {}
  ~ScopedKernelRecord() { Release(); }
  ScopedKernelRecord(const ScopedKernelRecord&) = delete;
  ScopedKernelRecord& operator=(const ScopedKernelRecord&) = delete;

  Record& Get() { return m_record; }
  const Record& Get() const { return m_record; }
  Record* operator->() { return &m_record; }
  ReleaseCall GetReleaseCall() const { return m_release; }

  // Hands the record over to the caller, who releases it; this holder is left empty.
  Record Detach() {
    Record out = m_record;
    m_record = Record{};
    return out;
  }

  // Releases the held record and takes the other one in its place.
  void Replace(const Record& other) {
    Release();
    m_record = other;
  }

 private:
  void Release() {
    if (m_release) m_release(&m_record);
    m_record = Record{};
  }

  Record m_record;
  ReleaseCall m_release;
};

}  // namespace ZEMUNIT015
