#include "edits/FeatureOptionsXML.h"

#include "kernel/LXUtils.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {
namespace featureoptionsxml {

bool DoIOEntityChildren(SnapshotXMLIO& io, const char* name, std::vector<int32_t>& tags,
                        bool force, const char* valueName, std::vector<int32_t>* values) {
  if (io.IsReading()) {
    const size_t count = static_cast<size_t>(io.GetChildElementCount(name));
    tags.assign(count, 0);
    if (values != nullptr) values->assign(count, 0);
  }
  for (size_t i = 0; i < tags.size(); ++i) {
    if (!io.BeginElement(name)) return false;
    bool ok = DoIOEntity(io, tags[i], nullptr, name, "class", "bodyId", force);
    if (ok && values != nullptr) {
      int value = i < values->size() ? (*values)[i] : 0;
      ok = io.DoIO(valueName, value);
      if (ok && io.IsReading()) (*values)[i] = value;
    }
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

bool DoIOIntChildren(SnapshotXMLIO& io, const char* name, std::vector<int32_t>& values) {
  if (io.IsReading()) values.assign(static_cast<size_t>(io.GetChildElementCount(name)), 0);
  for (int32_t& value : values) {
    if (!io.BeginElement(name)) return false;
    int read = value;
    const bool ok = io.DoIO(name, read);
    if (ok) value = read;
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

int CompareEntityIdentifiers(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  if (a.size() != b.size()) return static_cast<int>(a.size()) - static_cast<int>(b.size());
  LXUtils lx;
  for (size_t i = 0; i < a.size(); ++i)
    if (const int d = lx.EntityAskIdentifier(a[i]) - lx.EntityAskIdentifier(b[i])) return d;
  return 0;
}

}  // namespace featureoptionsxml
}  // namespace ZEMUNIT015
