// A session object grouping the parent bodies of one modelled part, with the instances through
// which it is seen and the profiles and 3D sketches that belong to it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Instance;
class Profile;
class ThreeDSketch;

class Part : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypePart;

  // An empty part, not reported: the snapshot reader and journal copies start from it.
  explicit Part(Interaction* session);
  // Takes ownership of the listed profiles and sketches and reports the creation.
  Part(Interaction* session, const std::vector<ZEMBody>& bodies,
       const std::vector<Profile*>& profiles, const std::vector<ThreeDSketch*>& sketches);

  // Null when there is nothing to group.
  static Part* Create(Interaction* session, const std::vector<ZEMBody>& bodies);
  static Part* Create(Interaction* session, const std::vector<ZEMBody>& bodies,
                      const std::vector<Profile*>& profiles);
  static Part* Create(Interaction* session, const std::vector<ZEMBody>& bodies,
                      const std::vector<Profile*>& profiles,
                      const std::vector<ThreeDSketch*>& sketches);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void SwapToAlternate() override {}
  void RemoveReference(Reference*) override {}

  void SwapToAlternate(const std::map<ZEMBody, ZEMBody>& alternates);

  // "InteractionPart": bodies by their part record and index, then profiles and sketches by id.
  bool Serialize(SnapshotXMLIO& io) override;
  // Only when reading: an empty part read from the next "InteractionPart", reported and filed;
  // null, the object destroyed, when it cannot be read.
  static Part* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  const std::vector<ZEMBody>& GetParentBodies() const { return m_bodies; }
  const std::vector<Instance*>& GetInstances() const { return m_instances; }
  const std::vector<Profile*>& GetProfiles() const { return m_profiles; }
  const std::vector<ThreeDSketch*>& GetSketches() const { return m_sketches; }

  void AddInstance(Instance* instance);
  void RemoveInstance(Instance* instance);
  void RemoveProfile(Profile* profile);
  void RemoveSketch(ThreeDSketch* sketch);

  // Overwrite the element at the index, unchecked and unrecorded.
  void TestSetBody(size_t index, const ZEMBody& body);
  void TestSetInstance(size_t index, Instance* instance);
  void TestSetProfile(size_t index, Profile* profile);
  void TestSetSketch(size_t index, ThreeDSketch* sketch);

 private:
  std::vector<ZEMBody> m_bodies;
  std::vector<Instance*> m_instances;
  std::vector<Profile*> m_profiles;
  std::vector<ThreeDSketch*> m_sketches;
};

}  // namespace ZEMUNIT015
