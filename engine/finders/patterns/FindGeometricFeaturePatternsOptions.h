// The options of a feature-pattern search: whether patterns of patterns are wanted, which makes
// the first pass divide its patterns into their regular parts and a second pass search them.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class FindGeometricFeaturePatternsOptions
    : public OptionObject<FindGeometricFeaturePatternsOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFindGeometricFeaturePatternsOptions;

  // Registered as created when there is a session.
  explicit FindGeometricFeaturePatternsOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

  // The flag, without reporting.
  void CopyTo(FindGeometricFeaturePatternsOptions& other) const;

  bool GetFindPatternsOfPatterns() const { return m_findPatternsOfPatterns; }
  // Reports a change, even to the value held.
  void SetFindPatternsOfPatterns(bool find);

 private:
  friend class OptionObject<FindGeometricFeaturePatternsOptions>;
  FindGeometricFeaturePatternsOptions(Interaction* session, bool announce)
      : OptionObject(session, announce) {}
  void CopyFields(FindGeometricFeaturePatternsOptions& other) const { CopyTo(other); }

  bool m_findPatternsOfPatterns = false;
};

}  // namespace ZEMUNIT015
