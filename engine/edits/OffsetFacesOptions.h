// The options of an offset-faces edit: the toolkit's offset record, fixed at construction, and
// per face a point and a direction that overrides the direction the solver would take. Entered
// in the session's list of options objects, whose clean-up drops units of faces gone.
#pragma once

#include <zem/Enums.h>

#include <array>
#include <cstdint>
#include <vector>

#include "finders/identify/OffsetDirectionDataUnit.h"
#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class OffsetFacesOptions : public OptionObject<OffsetFacesOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeOffsetFacesOptions;
  static constexpr int kRecordVersion = 3;

  // Registered with the session as an object that holds kernel entities.
  explicit OffsetFacesOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The records, the unit counts, then the units in kernel-identifier order of their entities.
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Units whose entity is no longer a live kernel entity are dropped, the order kept.
  void RemoveInvalidEntities() override;

  const std::vector<OffsetDirectionDataUnit>& GetOffsetDirectionData() const { return m_units; }
  void SetOffsetDirectionData(const std::vector<OffsetDirectionDataUnit>& units);
  // The toolkit offset options record: four ints, {3, 0, 51080, 51120} at construction.
  std::array<int32_t, 4> GetKWMOffsetOptions() const { return m_record; }

 private:
  friend class OptionObject<OffsetFacesOptions>;
  OffsetFacesOptions(Interaction* session, bool announce);
  void CopyFields(OffsetFacesOptions& other) const;

  std::array<int32_t, 4> m_record{};
  std::vector<OffsetDirectionDataUnit> m_units;
};

}  // namespace ZEMUNIT015
