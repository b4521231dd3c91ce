#include "finders/identify/RepeatedElementsXML.h"

namespace ZEMUNIT015 {

bool DoIODoubleElements(SnapshotXMLIO& io, const char* name, std::vector<double>& values) {
  if (io.IsReading()) values.assign(static_cast<size_t>(io.GetChildElementCount(name)), 0.0);
  for (double& value : values) {
    if (!io.BeginElement(name, -1)) return false;
    const bool ok = io.DoIO("element", value, 16);
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

bool DoIOIntElements(SnapshotXMLIO& io, const char* name, std::vector<int>& values) {
  if (io.IsReading()) values.assign(static_cast<size_t>(io.GetChildElementCount(name)), 0);
  for (int& value : values) {
    if (!io.BeginElement(name, -1)) return false;
    const bool ok = io.DoIO("element", value);
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
