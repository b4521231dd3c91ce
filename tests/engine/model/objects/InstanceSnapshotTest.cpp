// Instances of a two-body part and of a loose body, with a reference seen through one of them,
// written with their session and read back into a new one.
#include <map>

#include "../../xml/SnapshotTestSupport.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

// The last column is the translation (5, 0, -2), and the upper left 3x3 is a quarter turn about z.
// The point (1, 0, 0) therefore lands on (5, 1, -2).
const double kPlaced[4][4] = {{0, -1, 0, 5}, {1, 0, 0, 0}, {0, 0, 1, -2}, {0, 0, 0, 1}};

class InstanceSnapshot : public LoadingSessionTest {};

TEST_F(InstanceSnapshot, InstancesAndTheirReferencesReadBackByContent) {
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t loose = fx::Block(2, 2, 2, fx::Vec(30, 0, 0));
  const LX_TAG_t beside = fx::Block(3, 3, 3, fx::Vec(-30, 0, 0));
  // Both of the part's bodies are known to the session, as the host's registration makes them.
  for (LX_TAG_t body : {block, beside}) m_session->BodySeen(ZEMBody(body));
  Part* part = Part::Create(m_session, {ZEMBody(block), ZEMBody(beside)});
  ASSERT_NE(part, nullptr);
  // The two instances cover both ways to make one: from a Part with a transform, and from a body
  // with a null transform.
  Instance* ofPart = Instance::Create(m_session, part, kPlaced);
  Instance* ofBody = Instance::Create(m_session, ZEMBody(loose), nullptr);
  // Passing ofPart makes this a reference seen through the instance, so it has to come back in the
  // instance's own list.
  Reference* through = Reference::TestCreate(m_session, fx::Faces(block)[1], ofPart);
  ASSERT_NE(through, nullptr);

  const std::string path = m_folder.File("session.xml");
  XMLData data;
  ASSERT_TRUE(data.SaveToFile(m_session, path.c_str()))
      << ::testing::PrintToString(data.GetErrors());
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);

  std::map<int32_t, Instance*> byId;
  for (Instance* instance : read->GetInstances()) byId[instance->GetEntityId()] = instance;
  ASSERT_EQ(byId.size(), 2u);
  for (Instance* mine : {ofPart, ofBody}) {
    // The count is checked first because operator[] would insert a null instance for a missing id.
    ASSERT_EQ(byId.count(mine->GetEntityId()), 1u);
    Instance* theirs = byId[mine->GetEntityId()];
    EXPECT_EQ(mine->Compare(theirs, TaggedEntity::CompareModeByContent), 0) << mine->GetEntityId();
    EXPECT_EQ(theirs->GetZEMPart().GetParentBodies().size(),
              mine->GetZEMPart().GetParentBodies().size());
  }
  EXPECT_EQ(ofPart->GetZEMPart().GetParentBodies().size(), 2u);
  Instance* readOfPart = byId[ofPart->GetEntityId()];
  ASSERT_NE(readOfPart->TestGetPart(), nullptr);
  // Loading must rebuild the Part's list with exactly one entry, the read instance.
  EXPECT_EQ(readOfPart->TestGetPart()->GetInstances(), std::vector<Instance*>{readOfPart});
  ASSERT_EQ(readOfPart->GetReferenceCount(), 1);
  EXPECT_EQ(readOfPart->GetReferences()[0]->GetInstance(), readOfPart);
  EXPECT_TRUE(Xform::IsEqual(readOfPart->GetXform(), ofPart->GetXform()));
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  // Checks the read session as a whole, beyond the links tested one by one above.
  EXPECT_TRUE(read->CheckValidity(objects, codes));
}

}  // namespace
}  // namespace snapshottest
