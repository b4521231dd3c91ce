// The connection of two side faces of a block 10 x 20 x 30 that mirror each other in the plane
// x = 5: a transform of one becomes the mirrored transform of the other, dependent offsets and
// blend changes are copied (a blend's partner recorded), other requests, other faces and an
// impure connection give nothing; its walk and its copy into another array.
#include <gtest/gtest.h>

#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Faces = std::vector<int32_t>;
using FaceSetMap = ConfigureConnection::FaceSetMap;

// Builds a mirror in the model from two opposite faces of a block and a separate plane between
// them, then hands requests on one face to a pair connection and examines what comes out for the
// other. The connections under test are local objects that are never added to m_connections; that
// array is only the context the changer and the propagation calls require. The changer also
// creates the incoming requests, so it must exist before the helpers are used.
class MirrorSymmetryPairConnectionTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block();
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    m_left = kwmtest::FaceNear(m_body, 0, 10, 15);
    m_right = kwmtest::FaceNear(m_body, 10, 10, 15);
    // The block spans x = 0 to 10, so a plane through x = 5 with its normal along x maps the left
    // face at x = 0 onto the right one at x = 10.
    const Vec at(5, 0, 0);
    const Dir along(1, 0, 0);
    m_plane = m_lx.CreatePlane(&at, &along, nullptr, nullptr);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* plane = Reference::Create(m_session, m_plane, nullptr, &result, nullptr);
    ASSERT_NE(plane, nullptr) << result;
    m_leftRef = Reference::TestCreate(m_session, m_left, nullptr);
    m_rightRef = Reference::TestCreate(m_session, m_right, nullptr);
    std::vector<Object*> side1{m_leftRef}, side2{m_rightRef};
    m_mirror = Mirror::Create(m_session, plane, side1, side2, &result);
    ASSERT_NE(m_mirror, nullptr) << result;
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(m_body)}, false,
                                              nullptr, m_connections, m_controls, ZEM::StepFaceOff,
                                              ZEM::StepFaceOff, true);
  }
  void TearDown() override {
    m_changer.reset();
    m_lx.EntityDelete(m_body);
    // The plane is an entity of its own and not part of the body, so deleting the body does not
    // cover it.
    m_lx.EntityDelete(m_plane);
    ReferenceSessionTest::TearDown();
  }
  // The left reference comes first, and the connection lists its entities in the same order.
  ConfigureConnectionMirrorSymmetryPair::Key Key() const {
    return {m_mirror, {m_leftRef, m_rightRef}};
  }
  KWMFaceChangeData* Translation(double x) {
    KWMFaceChangeData* request = KWMFaceChangeData::Create(*m_changer);
    m_changer->FillTransformOperation(request, kwmtest::Translation(x, 0, 0), ZEM::StepFaceOff);
    return request;
  }
  // The dependent offset, blend and taper requests are all filled by the same generator with the
  // same values. Their different outcomes in the table can therefore come only from the type.
  KWMFaceChangeData* OfType(KWMFaceChangeType type) {
    KWMFaceChangeData* request = KWMFaceChangeData::Create(*m_changer);
    KWMFaceChangeData::GenerateDependentOffsetDataOperation(request, 1.0, 0, m_left, type);
    return request;
  }

  int32_t m_body = 0;
  int32_t m_left = 0;
  int32_t m_right = 0;
  int32_t m_plane = 0;
  Reference* m_leftRef = nullptr;
  Reference* m_rightRef = nullptr;
  Mirror* m_mirror = nullptr;
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

TEST_F(MirrorSymmetryPairConnectionTest, TheLeftSidesRequestReachesTheRightSide) {
  ConfigureConnectionMirrorSymmetryPair connection(Key());
  // Purity is a precondition for the table below; a connection marked impure passes nothing on.
  connection.SetPurity(true);
  Vec location;
  Dir normal;
  ASSERT_TRUE(connection.GetMirrorPlane(location, normal));
  // Only x is compared, since a point anywhere on the plane is a valid location and its y and z
  // may differ.
  EXPECT_NEAR(location.x, 5, 1e-12);
  Faces entities;
  connection.GetEntities(entities);
  EXPECT_EQ(entities, (Faces{m_left, m_right}));

  struct Case {
    const char* what;
    int32_t face;
    KWMFaceChangeData* request;
    KWMFaceChangeType madeType;  // KWMFaceChangeTypeUnset: nothing made
    bool partnered;
  };
  const Case cases[] = {
      {"a transform, mirrored", m_left, Translation(-2), KWMFaceChangeTypeTransform, false},
      {"a dependent offset, copied", m_left, OfType(KWMFaceChangeTypeDependentOffset),
       KWMFaceChangeTypeDependentOffset, false},
      {"a blend change, copied and partnered", m_left, OfType(KWMFaceChangeTypeBlend),
       KWMFaceChangeTypeBlend, true},
      {"a taper, not mirrored", m_left, OfType(KWMFaceChangeTypeTaper), KWMFaceChangeTypeUnset,
       false},
      {"a face outside the pair", m_plane, Translation(-2), KWMFaceChangeTypeUnset, false},
      {"no request", m_left, nullptr, KWMFaceChangeTypeUnset, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Faces faces;
    std::vector<KWMFaceChangeData*> requests;
    FaceSetMap groups, partners;
    connection.ConfigureConnectionKWMPropagationWithoutChainOperations(
        *m_changer, c.face, c.request, faces, requests, m_connections, groups, partners);
    EXPECT_TRUE(groups.empty());
    // The count is tested first because indexing the map directly would insert an empty entry. The
    // partner is filed under the face that changed, with the opposite face as the value.
    EXPECT_EQ(partners.count(m_left) != 0 && partners[m_left].count(m_right) != 0, c.partnered);
    if (c.madeType == KWMFaceChangeTypeUnset) {
      EXPECT_TRUE(faces.empty() && requests.empty());
      continue;
    }
    ASSERT_EQ(faces, Faces{m_right});
    ASSERT_EQ(requests.size(), 1u);
    // Even a request that is merely copied must be an object of its own, not the incoming pointer
    // handed on.
    EXPECT_NE(requests[0], c.request);
    EXPECT_EQ(requests[0]->GetType(), c.madeType);
    // The transform member read below has a meaning only for a transform request, so the copied
    // kinds stop here.
    if (c.madeType != KWMFaceChangeTypeTransform) continue;
    LX_TRANSF_sf_t matrix{};
    ASSERT_TRUE(m_lx.TransfAsk(requests[0]->GetFaceChange().data.transform.transform, matrix));
    // Mirroring maps x to 10 - x. The left face moves from 0 to -2, so the right one must move
    // from 10 to 12, a shift of +2.
    EXPECT_NEAR(matrix.matrix[0][3], 2, 1e-9) << "-2 seen in the plane x = 5";
    // The mirrored transform has to remain a plain translation; a reflection left in it would show
    // as -1 here.
    EXPECT_NEAR(matrix.matrix[0][0], 1, 1e-12);
  }

  // Not pure: nothing.
  ConfigureConnectionMirrorSymmetryPair impure(Key());
  impure.SetPurity(false);
  Faces faces;
  std::vector<KWMFaceChangeData*> requests;
  FaceSetMap groups, partners;
  impure.ConfigureConnectionKWMPropagationWithoutDependentOperations(
      *m_changer, m_left, Translation(-2), faces, requests, m_connections, groups, partners);
  EXPECT_TRUE(faces.empty() && requests.empty());

  // The walk goes to the other face; the copy is indexed under both.
  for (const auto& [from, to] : std::vector<std::pair<int32_t, Faces>>{
           {m_left, {m_right}}, {m_right, {m_left}}, {m_plane, {}}}) {
    // The plane is in neither side of the pair: its walk succeeds but yields no face.
    Faces next;
    EXPECT_TRUE(connection.ConfigureConnectionGetNextSteps(from, next, nullptr));
    EXPECT_EQ(next, to) << from;
  }
  ConfigureConnectionArray target;
  connection.CloneInto(target);
  // With a null list only the count is asked for. One hit under each face shows that the clone was
  // indexed on both sides.
  EXPECT_EQ(target.GetDependentObjects(m_left, nullptr), 1);
  EXPECT_EQ(target.GetDependentObjects(m_right, nullptr), 1);
}

}  // namespace
}  // namespace modeltest
