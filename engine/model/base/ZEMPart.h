// ZEMPart: the value naming the Part, Profile or sketch an entity's body belongs to, with its
// parent bodies. The reads are here; making one from an entity comes with the part objects.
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
  ZEMPart(Interaction* session, const ZEMBody& body, bool bodyIsParent);
  bool operator==(const ZEMPart& other) const;
  // False, out unchanged, when the feature lies in no part of the session.
  static bool FeatureGetBodiesInSameZEMPart(Interaction* session, int32_t feature,
                                            std::vector<ZEMBody>& out);
  Part* GetPart() const { return m_part; }
  Profile* GetProfile() const { return m_profile; }
  ThreeDSketch* GetSketch() const { return m_sketch; }
  Interaction* GetInteraction() const { return m_interaction; }
  const std::vector<ZEMBody>& GetParentBodies() const { return m_bodies; }
  // Distinct kernel partitions of the parent bodies, in first-seen order.
  void GetPartitions(std::vector<int32_t>& partitions) const;

 private:
  Interaction* m_interaction = nullptr;
  Part* m_part = nullptr;
  Profile* m_profile = nullptr;
  ThreeDSketch* m_sketch = nullptr;
  std::vector<ZEMBody> m_bodies;
};

}  // namespace ZEMUNIT015
