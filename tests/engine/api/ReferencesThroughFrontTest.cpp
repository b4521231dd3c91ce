// References of sessions the host made through the front: a tracked call that makes one is
// reported as one creation through the record readers; two sessions on one face, each with its
// interface, find only their own reference; the front's call that names the interface on the
// references makes a reference findable again.
#include <zem/Slots.h>

#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "api/ImplementationFrame.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using ReferencesThroughFront = fronttest::KernelFront;
using fronttest::Raw;

TEST_F(ReferencesThroughFront, ATrackedCallMakingAReferenceReportsOneCreation) {
  const int32_t body = fx::Block();
  int32_t made = 0;
  {
    ZEM::SessionHandle handle = HandleFor(session->GetTag(), false, true);
    ImplementationFrame frame(&handle);
    made = Reference::TestCreate(Engine(session), fx::Faces(body)[0], nullptr)->GetTag();
  }
  ZEM::SessionHandle keep = HandleFor(session->GetTag(), true);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> records;
  ASSERT_EQ(Raw<ZEM::slots::TrackingGetZEMData>()(&keep, &records, &result), 1);
  EXPECT_EQ(Raw<ZEM::slots::TrackingDataGetType>()(&keep, records[0], &result),
            ZEM::TrackingDataTypeCreated);
  ZEM::Array<int> tags;
  ASSERT_EQ(Raw<ZEM::slots::TrackingDataGetNewTags>()(&keep, records[0], &tags, &result), 1);
  EXPECT_EQ(tags[0], made);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  LXUtils lx;
  lx.EntityDelete(body);
}

TEST_F(ReferencesThroughFront, TwoInterfacesKeepTheirReferencesApart) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* second = NewSession(result);
  ASSERT_NE(second, nullptr);
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  Reference* mine = Reference::TestCreate(Engine(session), face, nullptr);
  Reference* theirs = Reference::TestCreate(Engine(second), face, nullptr);
  for (auto [iface, own] : {std::pair{session, mine}, std::pair{second, theirs}}) {
    std::vector<Reference*> found;
    Reference::FindInteractionReferences(Engine(iface), face, found, false);
    EXPECT_EQ(found, std::vector<Reference*>{own});
  }
  // An attribute that lost its interface is found again once the front asks the session to
  // name its interface on its references; the other session's stays as it is.
  ASSERT_TRUE(mine->SetAttributePointers(nullptr));
  std::vector<Reference*> found;
  Reference::FindInteractionReferences(Engine(session), face, found, false);
  EXPECT_TRUE(found.empty());
  result = ZEM::ResultTypeFailure;
  session->InteractionUpdateReferenceAttributes(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Reference::FindInteractionReferences(Engine(session), face, found, false);
  EXPECT_EQ(found, std::vector<Reference*>{mine});
  Reference::FindInteractionReferences(Engine(second), face, found, false);
  EXPECT_EQ(found, std::vector<Reference*>{theirs});
  LXUtils lx;
  lx.EntityDelete(body);
}

}  // namespace
