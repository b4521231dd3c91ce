// The options of setting a feature's unders, held by the session as an option object and filed in
// snapshots by its type code.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class FeatureSetUndersOptions : public OptionObject<FeatureSetUndersOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFeatureSetUndersOptions;

  explicit FeatureSetUndersOptions(Interaction* session) : FeatureSetUndersOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;

  const std::vector<int32_t>& GetDeleteLabels() const { return m_deleteLabels; }
  const std::vector<int32_t>& GetDeleteUnders() const { return m_deleteUnders; }
  const std::vector<int32_t>& GetNewUnders() const { return m_newUnders; }
  const std::vector<int32_t>& GetNewLabels() const { return m_newLabels; }
  // The setters are journalled; the faces they take are reported as seen to the session.
  void SetDeleteLabels(const std::vector<int32_t>& labels);
  void SetDeleteUnders(const std::vector<int32_t>& unders);
  // The new unders and their labels, one label per under.
  void SetNewUnders(const std::vector<int32_t>& unders, const std::vector<int32_t>& labels);
  // The toolkit's record over the lists (null for an empty list).
  const KWM_FEAT_set_unders_o_s& GetOptions();

 private:
  friend class OptionObject<FeatureSetUndersOptions>;
  FeatureSetUndersOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(FeatureSetUndersOptions& other) const;

  KWM_FEAT_set_unders_o_s m_record{1, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr};
  std::vector<int32_t> m_deleteLabels;
  std::vector<int32_t> m_deleteUnders;
  std::vector<int32_t> m_newUnders;
  std::vector<int32_t> m_newLabels;
};

}  // namespace ZEMUNIT015
