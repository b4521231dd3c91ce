// The options of restoring a feature's topologies, held by the session as an option object and
// filed in snapshots by its type code.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class FeatureRestoreTopolsOptions : public OptionObject<FeatureRestoreTopolsOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFeatureRestoreTopolsOptions;

  explicit FeatureRestoreTopolsOptions(Interaction* session) : FeatureRestoreTopolsOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;

  const std::vector<int32_t>& GetNonBoundaryEdges() const { return m_edges; }
  // Journalled; every edge reported as seen to the session.
  void SetNonBoundaryEdges(const std::vector<int32_t>& edges);
  // The toolkit's record over the edge list (null for an empty list).
  const KWM_FEAT_restore_topols_o_s& GetOptions();

 private:
  friend class OptionObject<FeatureRestoreTopolsOptions>;
  FeatureRestoreTopolsOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(FeatureRestoreTopolsOptions& other) const;

  KWM_FEAT_restore_topols_o_s m_record{1, 0, 0, nullptr};
  std::vector<int32_t> m_edges;
};

}  // namespace ZEMUNIT015
