// The kernel session settings of a snapshot, element "LithocoreSessionInfo": taken from the
// kernel when made, written or read through one routine, and handed to the kernel after
// reading. The settings the kernel had before are kept, so that a load that fails later can
// put them back (RestoreKernel): they are process-wide and other sessions depend on them.
#pragma once

#include "xml/LithocoreSessionInfo.h"

namespace ZEMUNIT015 {
class SnapshotXMLIO;
}

class XMLLithocoreSessionInfo : public LithocoreSessionInfo {
 public:
  XMLLithocoreSessionInfo();
  ~XMLLithocoreSessionInfo() override = default;

  // False when the element is missing (nothing changes), or when the kernel refused a setting
  // read (the kernel then has its earlier settings back).
  bool Serialize(ZEMUNIT015::SnapshotXMLIO& io);
  // Puts back the settings the kernel had before this object handed it the snapshot's; true
  // when there was nothing to put back or the kernel took them.
  bool RestoreKernel();
  // Whether the kernel now holds settings this object handed it.
  bool HasChangedKernel() const { return m_changedKernel; }

 private:
  void ReadBool(ZEMUNIT015::SnapshotXMLIO& io, const char* name, bool& value);
  void ReadPositive(ZEMUNIT015::SnapshotXMLIO& io, const char* name, double& value);
  void DoIOThreading(ZEMUNIT015::SnapshotXMLIO& io);
  void DoIOSoftwareOptions(ZEMUNIT015::SnapshotXMLIO& io);

  LithocoreSessionInfo m_before;
  bool m_changedKernel = false;
};
