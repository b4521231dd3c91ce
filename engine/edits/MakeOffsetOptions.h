// The options of a make-offset edit: the toolkit's maximum deviation, and per face set the
// dominance of its pair of face lists and its alignment token (51120 opposed, 51121 aligned).
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class MakeOffsetOptions : public OptionObject<MakeOffsetOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeMakeOffsetOptions;
  static constexpr double kDefaultMaxDeviation = 1e-5;

  explicit MakeOffsetOptions(Interaction* session) : MakeOffsetOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Slot 13: the dominances and the alignments.
  virtual void CopyTo(MakeOffsetOptions& target) const;

  double GetMaxDeviation() const { return m_maxDeviation; }
  // Each setter does nothing, no report either, when the value is the one held.
  void SetMaxDeviation(double deviation);
  int GetAlignments(std::vector<int32_t>* alignments) const;
  void SetAlignments(const std::vector<int32_t>& alignments);
  int GetOffsetDominances(ZEM::Array<ZEM::OffsetDominanceType>* dominances) const;
  void SetOffsetDominances(const ZEM::Array<ZEM::OffsetDominanceType>& dominances);
  // 50500 none, 50501 first, 50502 second, 50503 symmetric; 50500 for any other value.
  static int32_t DominanceToken(ZEM::OffsetDominanceType type);

 private:
  friend class OptionObject<MakeOffsetOptions>;
  MakeOffsetOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(MakeOffsetOptions& other) const;

  double m_maxDeviation = kDefaultMaxDeviation;
  ZEM::Array<ZEM::OffsetDominanceType> m_dominances;
  std::vector<int32_t> m_alignments;
};

}  // namespace ZEMUNIT015
