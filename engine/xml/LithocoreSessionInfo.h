// One copy of the kernel session settings that bodies depend on: precision, checking switches,
// threading and the behaviour switches (software options) that keep older kernel behaviour.
#pragma once

#include <lithocore/lx_state.h>

#include <cstdint>
#include <map>

namespace ZEMUNIT015 {

// The kernel's software option codes in code order, each with its token name.
struct LithocoreSoftwareOption {
  int code;
  const char* name;
};

}  // namespace ZEMUNIT015

class LithocoreSessionInfo {
 public:
  LithocoreSessionInfo() = default;
  virtual ~LithocoreSessionInfo() = default;

  // Every software option of the kernel's table; `count` receives their number.
  static const ZEMUNIT015::LithocoreSoftwareOption* SoftwareOptions(int& count);
  // The code of the option named exactly `name`, or 0.
  static int SoftwareOptionCode(const char* name);
  // The name of option `code`, or null when it is not in the table.
  static const char* SoftwareOptionName(int code);
  // The name of threading format `format`, or "" when it is none of the three.
  static const char* ThreadFormatName(int format);
  // The format named exactly `name`, or 0.
  static int ThreadFormatCode(const char* name);

  // Fills every field from the running kernel session; the settings become valid unless the
  // kernel does not answer its precision.
  bool TakeFromKernel();
  // Hands every setting to the kernel; false when the kernel refuses any of them (the others
  // are still handed). A threading format that is none of the three is not handed.
  bool HandToKernel() const;
  // Same settings, compared exactly.
  bool SameSettings(const LithocoreSessionInfo& other) const;

  LX_SESSION_smp_t m_smp{};
  bool m_generalTopology = false;
  bool m_checkArguments = true;
  bool m_sweptSpunSurfs = false;
  bool m_checkSelfInt = true;
  bool m_valid = false;
  double m_precision = 0.0;
  double m_anglePrecision = 0.0;
  std::map<int32_t, int32_t> m_softwareOptions;
};
