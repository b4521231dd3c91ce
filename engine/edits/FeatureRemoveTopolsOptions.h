// The options of removing topologies from a feature, held by the session as an option object and
// filed in snapshots by its type code.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class FeatureRemoveTopolsOptions : public OptionObject<FeatureRemoveTopolsOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFeatureRemoveTopolsOptions;

  explicit FeatureRemoveTopolsOptions(Interaction* session) : FeatureRemoveTopolsOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;

  const std::vector<int32_t>& GetBoundaryEdges() const { return m_edges; }
  // Journalled; every edge reported as seen to the session.
  void SetBoundaryEdges(const std::vector<int32_t>& edges);
  // The toolkit's record over the edge list (null for an empty list).
  const KWM_FEAT_remove_topols_o_s& GetOptions();

 private:
  friend class OptionObject<FeatureRemoveTopolsOptions>;
  FeatureRemoveTopolsOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(FeatureRemoveTopolsOptions& other) const;

  KWM_FEAT_remove_topols_o_s m_record{1, 0, 0, nullptr};
  std::vector<int32_t> m_edges;
};

}  // namespace ZEMUNIT015
