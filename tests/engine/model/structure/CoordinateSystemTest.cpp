// Coordinate systems filed in a session on a real block: the entity and its body, what rollback
// brings back, and the auxiliary body refused before a frame exists.
#include "RelationTestSupport.h"
#include "model/objects/Instance.h"
#include "model/structure/CoordinateSystem.h"

namespace modeltest {
namespace {

// Filed as creation files it; the frame comes with its own operations.
class FiledSystem : public CoordinateSystem {
 public:
  // Leaves a registered system with no entity, frame or attribute, the state that most checks
  // below start from. Instances are made with new and ended with Destroy, not with delete.
  explicit FiledSystem(Interaction* session) : CoordinateSystem(session) {
    ObjectCreated();
    RegisterWithInteraction();
  }
};

using CoordinateSystems = RelationSessionTest;

TEST_F(CoordinateSystems, EntityGivesTheBodyAndRollbackRestoresIt) {
  auto* system = new FiledSystem(m_session);
  EXPECT_EQ(system->GetCoordinateSystemEntity(), 0);
  EXPECT_FALSE(system->GetBody().IsValid());
  EXPECT_FALSE(system->GetAuxiliaryBody().IsValid());

  const int32_t face = fx::Faces(m_body).front();
  // The mark comes after the system's creation, so rolling back undoes the entity change and
  // leaves the system itself alive.
  const int32_t mark = m_session->CreateMark();
  // The setter takes a plain face without complaint, although CoordinateSystem::Create gives no
  // system for one. GetBody then finds the body that owns the face.
  system->SetCoordinateSystemEntity(face);
  EXPECT_EQ(system->GetCoordinateSystemEntity(), face);
  EXPECT_EQ(system->GetBody(), ZEMBody(m_body));
  m_session->RollToMark(mark);
  EXPECT_EQ(system->GetCoordinateSystemEntity(), 0);
  m_session->DeleteMark(mark);

  // No origin yet: neither setting nor clearing the auxiliary body is allowed.
  const int32_t other = fx::Block(1, 1, 1, fx::Vec(40, 0, 0));
  EXPECT_FALSE(system->SetAuxiliaryBody(other));
  // Clearing is refused too as long as there is no origin; once an origin is set, the same call
  // succeeds.
  EXPECT_FALSE(system->SetAuxiliaryBody(0));
  Instance* first = nullptr;
  Instance* second = nullptr;
  system->GetAuxiliaryBodyInstance(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  // With no instances set and a null argument there is nothing to remove, and the system can still
  // be destroyed normally.
  system->RemoveAuxiliaryBodyInstance(nullptr);
  system->Destroy();
  m_lx.EntityDelete(other);
}

TEST_F(CoordinateSystems, ValidityFollowsTheEntityAndAFrameLessSystemHasNothingToGive) {
  auto* system = new FiledSystem(m_session);
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_FALSE(system->CheckValidity(bad, kinds));
  EXPECT_EQ(bad, std::vector<TaggedEntity*>{system});
  // Code 5 is reported for a system whose entity is 0. The object and its code stand at the same
  // index of the two lists.
  EXPECT_EQ(kinds, std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(5)});

  const int32_t gone = fx::Block(1, 1, 1, fx::Vec(40, 0, 0));
  system->SetCoordinateSystemEntity(m_body);
  bad.clear();
  kinds.clear();
  EXPECT_TRUE(system->CheckValidity(bad, kinds));
  // The entity is deleted after it was set, so the system holds a tag that no longer names
  // anything. CheckValidity has to look the entity up and can't settle for a tag other than 0.
  system->SetCoordinateSystemEntity(gone);
  m_lx.EntityDelete(gone);
  EXPECT_FALSE(system->CheckValidity(bad, kinds));

  // The 7 is there to show that a system without a frame leaves the caller's list untouched.
  std::vector<int32_t> entities{7};
  system->AppendReferenceEntities(entities);
  EXPECT_EQ(entities, std::vector<int32_t>{7});
  Vec origin;
  Dir axis;
  EXPECT_EQ(system->GetOriginPoint(), 0);
  EXPECT_FALSE(system->GetOriginVec(origin));
  EXPECT_FALSE(system->GetZAxisDir(axis));
  // Both null clears.
  EXPECT_TRUE(system->SetAuxiliaryBodyInstance(nullptr, nullptr));

  const int32_t mark = m_session->CreateMark();
  // The 42 is only a number to store. It has to be rolled back before Destroy, which deletes the
  // entity that the attribute tag names.
  system->SetAttrib(42);
  EXPECT_EQ(system->GetAttrib(), 42);
  m_session->RollToMark(mark);
  EXPECT_EQ(system->GetAttrib(), 0);
  m_session->DeleteMark(mark);
  system->Destroy();
}

TEST_F(CoordinateSystems, ComparedByFrameAttributeAndBodies) {
  auto* a = new FiledSystem(m_session);
  auto* b = new FiledSystem(m_session);
  EXPECT_EQ(a->Compare(b, TaggedEntity::CompareModeByContent), 0);
  b->SetAttrib(m_body);
  EXPECT_EQ(a->Compare(b, TaggedEntity::CompareModeByContent), 1);
  // Both directions give 1, so the result says only that the systems differ and can't be used for
  // sorting.
  EXPECT_EQ(b->Compare(a, TaggedEntity::CompareModeByContent), 1);
  // An object of another type and a null pointer both count as different; neither may be read as a
  // coordinate system.
  EXPECT_NE(a->Compare(m_refs[0], TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(a->Compare(nullptr, TaggedEntity::CompareModeByContent), 0);
  // The tag is no attribute: Destroy would delete what it names.
  b->TestSetAttrib(0);
  a->Destroy();
  b->Destroy();
}

TEST_F(CoordinateSystems, BodyInstancesGiveTheAuxiliaryBodyAndGoWithTheInstance) {
  const int32_t other = fx::Block(1, 1, 1, fx::Vec(40, 0, 0));
  auto* system = new FiledSystem(m_session);
  system->SetCoordinateSystemEntity(m_body);
  Instance* first = Instance::Create(m_session, ZEMBody(other), nullptr);
  Instance* second = Instance::Create(m_session, ZEMBody(m_body), nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The instances come as a pair: one without the other is refused, and so is the swapped order.
  // The first has to place the auxiliary body and the second the system's own body.
  EXPECT_FALSE(system->SetAuxiliaryBodyInstance(first, nullptr));
  EXPECT_FALSE(system->SetAuxiliaryBodyInstance(second, first));
  // No origin is needed on this path, unlike in SetAuxiliaryBody.
  ASSERT_TRUE(system->SetAuxiliaryBodyInstance(first, second));
  EXPECT_EQ(system->GetAuxiliaryBody(), ZEMBody(other));
  std::vector<int32_t> faces;
  system->AppendAuxiliaryBodyFaces(faces);
  EXPECT_EQ(faces, fx::Faces(other));
  std::vector<RefDefPair> pairs;
  system->AppendAuxiliaryBodyFaceRefDefPairs(pairs);
  ASSERT_EQ(pairs.size(), faces.size());
  // Each face is paired with the instance of the auxiliary body, so a reference made from the pair
  // goes through that instance.
  EXPECT_EQ(pairs.front(), RefDefPair(faces.front(), first));

  // Losing either instance breaks the pair. The system drops both, and first has to forget the
  // system too, or it would keep a pointer to it after Destroy.
  second->Destroy();
  Instance* firstNow = nullptr;
  Instance* secondNow = nullptr;
  system->GetAuxiliaryBodyInstance(firstNow, secondNow);
  EXPECT_EQ(firstNow, nullptr);
  EXPECT_EQ(secondNow, nullptr);
  EXPECT_FALSE(system->GetAuxiliaryBody().IsValid());
  EXPECT_TRUE(first->GetCoordinateSystems().empty()) << "the other instance forgets it";
  first->Destroy();
  system->Destroy();
  m_lx.EntityDelete(other);
}

TEST_F(CoordinateSystems, AnUnknownFrameReferenceIsReportedWithCode1) {
  for (int which = 0; which < 4; ++which) {
    SCOPED_TRACE(which);
    CoordinateSystem* system = CoordinateSystem::CreateInvalid(m_session, which);
    std::vector<TaggedEntity*> bad;
    std::vector<ZEM::InvalidityType> kinds;
    EXPECT_FALSE(system->CheckValidity(bad, kinds));
    // The order matters in this comparison: the missing entity is reported first with 5, then the
    // frame reference with 1. Each of the four values of which gives the same two codes.
    EXPECT_EQ(kinds, (std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(5),
                                                       static_cast<ZEM::InvalidityType>(1)}));
    system->DestroyInvalid();
  }
}

}  // namespace
}  // namespace modeltest
