// Declared ahead of its own subsystem: the base chain, its type code and its snapshot factory,
// so that snapshots can name the class. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class CutOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCutOptions;

  explicit CutOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  ZEM::CutOptionsHealAction GetHealAction() const;
  // Only Auto and Laminar are stored; any other value changes nothing.
  void SetHealAction(ZEM::CutOptionsHealAction action);
  bool GetReportMethods() const;
  void SetReportMethods(bool report);
  bool GetIncludeDependentBlends() const;
  void SetIncludeDependentBlends(bool include);
  void GetMappings(std::vector<int>& mappings, std::vector<int>& methods) const;
  // 1, and nothing stored, when exactly one of the lists is empty; else 0.
  int SetMappings(const std::vector<int>& mappings, const std::vector<int>& methods);
};

}  // namespace ZEMUNIT015
