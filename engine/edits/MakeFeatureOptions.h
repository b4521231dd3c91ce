// The options of making a toolkit feature from topology: the toolkit's record with the feature
// type token, the unders with their labels, the number of canonical unders, and the variational
// labels with their partner tokens. Held by the session as an option object and filed in
// snapshots by its type code.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class MakeFeatureOptions : public OptionObject<MakeFeatureOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeMakeFeatureOptions;

  explicit MakeFeatureOptions(Interaction* session) : MakeFeatureOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;

  // 4 stores the rigid token, 5 the complex one, every other value the simple one. The setters
  // store without a journal notice and report nothing as seen.
  void SetType(ZEM::FeatureType type);
  void SetUnders(const std::vector<int32_t>& unders, const std::vector<int32_t>& labels,
                 int32_t canonicalCount);
  // The variational count becomes the number of labels.
  void SetVariationalLabels(const std::vector<int32_t>& labels, const std::vector<int32_t>& types);
  // The record's counts and pointers refreshed from the lists (null for an empty list).
  const KWM_TOPOL_make_feat_o_s& GetOptions();

  static constexpr int32_t kSimpleToken = 50520;
  static constexpr int32_t kRigidToken = 50521;
  static constexpr int32_t kComplexToken = 50522;
  static constexpr int32_t kRemainVariationalToken = 50681;

 private:
  friend class OptionObject<MakeFeatureOptions>;
  MakeFeatureOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(MakeFeatureOptions& other) const;

  KWM_TOPOL_make_feat_o_s m_record{4, 0, 0, nullptr, nullptr, 0, kSimpleToken, 0, nullptr, nullptr};
  std::vector<int32_t> m_unders;
  std::vector<int32_t> m_labels;
  std::vector<int32_t> m_variationalLabels;
  std::vector<int32_t> m_variationalTypes;
};

}  // namespace ZEMUNIT015
