// ZEMPart: the value naming the Part, Profile or 3D sketch an entity's body belongs to, with the
// resulting parent bodies. It keys maps and never owns anything.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Interaction;
class Part;
class Profile;
class ThreeDSketch;

class ZEMPart {
 public:
  ZEMPart() = default;
  ZEMPart(const ZEMPart&) = default;
  ZEMPart& operator=(const ZEMPart&) = default;
  ZEMPart(Interaction* session, const ZEMBody& body, bool bodyIsParent);
  // From the entity's parent body; empty when it has none.
  ZEMPart(Interaction* session, int32_t entity);
  explicit ZEMPart(Part* part);

  static const ZEMPart ZEMPartNull;

  static ZEMPart EntityGetZEMPart(Interaction* session, int32_t entity);
  static ZEMPart FeatureGetZEMPart(Interaction* session, int32_t feature);
  static bool FeatureGetBodies(Interaction* session, int32_t feature, std::vector<int32_t>& out);
  // False, out unchanged, when the feature's part is the null value or there is no session.
  static bool FeatureGetBodiesInSameZEMPart(Interaction* session, int32_t feature,
                                            std::vector<ZEMBody>& out);

  Part* GetPart() const { return m_part; }
  Profile* GetProfile() const { return m_profile; }
  ThreeDSketch* GetSketch() const { return m_sketch; }
  Interaction* GetInteraction() const { return m_interaction; }
  // The part's own list while it has neither profiles nor sketches, else this value's.
  const std::vector<ZEMBody>& GetParentBodies() const;
  // The toolkit features of the parent bodies, ascending; the count.
  int GetFeatures(std::vector<int32_t>& out) const;
  // Distinct kernel partitions of the parent bodies, in first-seen order.
  void GetPartitions(std::vector<int32_t>& partitions) const;

  bool operator==(const ZEMPart& other) const;
  bool operator!=(const ZEMPart& other) const { return !(*this == other); }
  // By the holders' tags (null first), then the body lists: never by address, so that maps
  // keyed by it iterate the same way in every run.
  bool operator<(const ZEMPart& other) const;
  bool IsNull() const;
  bool IsNotNull() const { return !IsNull(); }

  void TestSetInvalidPartTag(Part* part);

 private:
  void SetFromBody(const ZEMBody& body, bool bodyIsParent);
  void RecomputeBodies();

  Interaction* m_interaction = nullptr;
  Part* m_part = nullptr;
  Profile* m_profile = nullptr;
  ThreeDSketch* m_sketch = nullptr;
  std::vector<ZEMBody> m_bodies;
};

}  // namespace ZEMUNIT015
