#include "xml/XMLLithocoreSessionInfo.h"

#include <charconv>
#include <cmath>
#include <string>

#include "xml/SnapshotXMLIO.h"

using ZEMUNIT015::SnapshotXMLIO;

namespace {

// More threads than any machine the kernel runs on: a larger count is a damaged snapshot.
constexpr int kMaxThreads = 4096;

}  // namespace

XMLLithocoreSessionInfo::XMLLithocoreSessionInfo() { TakeFromKernel(); }

void XMLLithocoreSessionInfo::ReadBool(SnapshotXMLIO& io, const char* name, bool& value) {
  bool read = value;
  io.DoIO(name, read, value);
  value = read;
}

// A missing, non-positive or non-finite value keeps the current one.
void XMLLithocoreSessionInfo::ReadPositive(SnapshotXMLIO& io, const char* name, double& value) {
  double read = 0.0;
  io.DoIO(name, read, 0.0, 16);
  if (std::isfinite(read) && read > 0.0) value = read;
}

void XMLLithocoreSessionInfo::DoIOThreading(SnapshotXMLIO& io) {
  if (!io.BeginElement("SMP", -1)) return;
  if (!io.IsReading()) {
    int threads = m_smp.n_threads;
    bool single = m_smp.single_processor != 0;
    io.DoIO("threads", threads);
    io.DoIO("onSingleProcessor", single, false);
    io.DoIO("threadFormat", ThreadFormatName(m_smp.thread_format));
  } else {
    std::string threads;
    bool single = false;
    std::string format;
    io.DoIO("threads", threads);
    io.DoIO("onSingleProcessor", single, false);
    io.DoIO("threadFormat", format);
    // None is 0; a text that is no count in range keeps the current one.
    int count = 0;
    const char* end = threads.data() + threads.size();
    const auto [stop, error] = std::from_chars(threads.data(), end, count);
    if (threads.empty()) {
      m_smp.n_threads = 0;
    } else if (error == std::errc() && stop == end && count >= 0 && count <= kMaxThreads) {
      m_smp.n_threads = count;
    }
    m_smp.single_processor = single ? 1 : 0;
    m_smp.thread_format = ThreadFormatCode(format.c_str());
  }
  io.EndElement(true, true);
}

void XMLLithocoreSessionInfo::DoIOSoftwareOptions(SnapshotXMLIO& io) {
  if (!io.IsReading()) {
    for (const auto& [code, value] : m_softwareOptions) {
      const char* name = SoftwareOptionName(code);
      if (value == 0 || name == nullptr) continue;
      int v = value;
      io.BeginElement("SoftwareOption", -1);
      io.DoIO("option", name);
      io.DoIO("value", v);
      io.EndElement(true, true);
    }
    return;
  }
  while (io.BeginElement("SoftwareOption", -1)) {
    std::string name;
    int value = 0;
    io.DoIO("option", name);
    io.DoIO("value", value);
    io.EndElement(true, true);
    if (const int code = SoftwareOptionCode(name.c_str())) m_softwareOptions[code] = value;
  }
}

bool XMLLithocoreSessionInfo::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("LithocoreSessionInfo", -1)) return false;
  const bool reading = io.IsReading();
  if (reading) {
    ReadBool(io, "generalTopology", m_generalTopology);
    ReadBool(io, "checkArguments", m_checkArguments);
    ReadBool(io, "sweptSpunSurfs", m_sweptSpunSurfs);
    ReadBool(io, "checkSelfInt", m_checkSelfInt);
    ReadPositive(io, "precision", m_precision);
    ReadPositive(io, "anglePrecision", m_anglePrecision);
  } else {
    io.DoIO("generalTopology", m_generalTopology, m_generalTopology);
    io.DoIO("checkArguments", m_checkArguments, m_checkArguments);
    io.DoIO("sweptSpunSurfs", m_sweptSpunSurfs, m_sweptSpunSurfs);
    io.DoIO("checkSelfInt", m_checkSelfInt, m_checkSelfInt);
    io.DoIO("precision", m_precision, 16);
    io.DoIO("anglePrecision", m_anglePrecision, 16);
  }
  DoIOThreading(io);
  DoIOSoftwareOptions(io);
  io.EndElement(true, true);

  if (!reading || !m_valid) return true;
  // Keep what the kernel has now, so that it can be put back; without it nothing is changed.
  LithocoreSessionInfo before;
  if (!before.TakeFromKernel()) return false;
  if (!m_changedKernel) m_before = before;
  m_changedKernel = true;
  if (HandToKernel()) return true;
  RestoreKernel();
  return false;
}

bool XMLLithocoreSessionInfo::RestoreKernel() {
  if (!m_changedKernel) return true;
  m_changedKernel = false;
  return m_before.HandToKernel();
}
