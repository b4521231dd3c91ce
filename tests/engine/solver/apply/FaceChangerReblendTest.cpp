// The fillets resting on a moved face follow it: the dependent reblend chain configure registers
// for the face gives the face changer a blend operation for each fillet, and the toolkit rebuilds
// them at their radius against the moved face.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "../operations/OperationsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendChain.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "kernel/LXUtils.h"
#include "SolvedChangeSupport.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

// The block dx x dy x dz with its four top edges rounded by r and a through hole of radius h:
// each edge takes away r^2 (1 - pi/4) along its length, and the corners, where two of those
// regions overlap, give back r^3 (5/3 - pi/2) each.
double FilletedBlockVolume(double dx, double dy, double dz, double r, double h) {
  return dx * dy * dz - r * r * (1 - kPi / 4) * 2 * (dx + dy) + 4 * r * r * r * (5.0 / 3 - kPi / 2) -
         kPi * h * h * dz;
}

ChangedGeomData Moved(double z) { return applytest::Moved(0, 0, z); }

class FaceChangerReblendTest : public modeltest::SessionTest {
 public:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
  }
  void TearDown() override {
    m_changer.reset();
    SessionTest::TearDown();
  }
  FaceChanger& MakeChanger(int body) {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(body)}, false,
                                              nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }

  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

TEST_F(FaceChangerReblendTest, TheTopUpByTenKeepsItsFilletsAtTheirRadius) {
  const double r = 5;
  for (double hole : {0.0, 5.0}) {
    SCOPED_TRACE(hole > 0 ? "with the through hole" : "plain");
    const int body = fx::FilletedTopBlock(100, 60, 40, r, hole);
    ASSERT_NE(body, 0);
    ASSERT_TRUE(kwmtest::Valid(body));
    ASSERT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(100, 60, 40, r, hole), 1e-6);
    const int top = kwmtest::FaceNear(body, 50, 30, 40, 4001);
    ASSERT_NE(top, 0);
    std::vector<int32_t> fillets;
    ASSERT_TRUE(m_session->EntityGetDependentBlends(top, fillets));
    ASSERT_EQ(fillets.size(), 4u);
    const std::vector<int> tags = kwmtest::AllTags(body);

    m_connections.Clear();
    ASSERT_TRUE(m_connections.AddDependentReblendChain(top, fillets));
    FaceChanger::ChangeMap changes{{top, Moved(10)}};
    FaceChanger& fc = MakeChanger(body);
    ASSERT_TRUE(fc.Setup(changes, nullptr, m_session->GetUpdateManager(), nullptr));
    const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
    ASSERT_EQ(packet.faces.size(), 5u) << "the top and its four fillets";
    EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetBlend],
              std::set<int32_t>(fillets.begin(), fillets.end()));

    ASSERT_EQ(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(kwmtest::Valid(body));
    const double expected = FilletedBlockVolume(100, 60, 50, r, hole);
    EXPECT_NEAR(kwmtest::Volume(body), expected, 1e-9 * expected);
    EXPECT_NEAR(kwmtest::Volume(body) - FilletedBlockVolume(100, 60, 40, r, hole),
                (6000 - kPi * hole * hole) * 10, 1e-6);
    EXPECT_TRUE(kwmtest::AllLive(tags)) << "every tag kept";
    kwmtest::ExpectPlane(top, 0, 0, 1, 50);

    LXUtils& lx = m_session->GetLXUtils();
    for (int32_t fillet : fillets) {
      Vec point;
      Dir axis;
      double radius = 0;
      ASSERT_EQ(lx.GetAnalyticData(fillet, nullptr, nullptr, &point, &axis, &radius, nullptr,
                                   nullptr, nullptr, nullptr),
                4002);
      EXPECT_NEAR(radius, r, 1e-9);
      // Tangent to the top: the axis runs level at r below it. Tangent to its side face: the
      // axis lies r inside that face's plane.
      EXPECT_NEAR(axis.z, 0, 1e-12);
      EXPECT_NEAR(point.z, 50 - r, 1e-9);
      const bool alongX = std::fabs(axis.x) > 0.5;
      const double across = alongX ? point.y : point.x;
      const double extent = alongX ? 60 : 100;
      EXPECT_NEAR(std::min(across, extent - across), r, 1e-9);
    }
  }
}

// The set-up's step for a changed blend whose chain is not propagated yet: the chain makes the
// blend operations of all its faces; those that keep the chain's radius are deferred as rebuilt
// blends, a new radius is stored as a blend change. The chain is asked once.
TEST_F(FaceChangerReblendTest, AChangedBlendHandsItsChainToTheSetup) {
  struct Case {
    const char* name;
    double radiusChange;
    KWMFaceChangeType type;
    double newRadius;
  };
  for (const Case& c : {Case{"radius kept", 0.0, KWMFaceChangeTypeBlendFlagged, 0.0},
                        Case{"radius grown by 2", 2.0, KWMFaceChangeTypeBlend, 7.0}}) {
    SCOPED_TRACE(c.name);
    const int body = fx::FilletedTopBlock(100, 60, 40, 5, 0);
    const int top = kwmtest::FaceNear(body, 50, 30, 40, 4001);
    std::vector<int32_t> fillets;
    ASSERT_TRUE(m_session->EntityGetDependentBlends(top, fillets));
    ASSERT_EQ(fillets.size(), 4u);
    m_connections.Clear();
    std::vector<int32_t> added;
    ASSERT_TRUE(
        m_connections.AddReblendChain(ReblendChain({fillets[0], fillets[1]}, 5.0), added));
    // Only a scaled change of a blend is reblended by its chain.
    ChangedGeomData change = Moved(0);
    LX_TRANSF_sf_t scaled = change.GetTransform();
    scaled.matrix[3][3] = 0.8;
    change.SetTransform(scaled);
    change.SetChange(ChangedGeomData::kTransform | ChangedGeomData::kRadius);
    change.SetRadius(c.radiusChange);
    FaceChanger::ChangeMap changes{{fillets[0], change}};
    FaceChanger& fc = MakeChanger(body);
    ASSERT_TRUE(fc.Setup(changes, nullptr, m_session->GetUpdateManager(), nullptr));
    EXPECT_TRUE(m_connections.GetReblendChainArray().GetChains()[0]->IsUsedInKWMPropagation());
    const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
    ASSERT_EQ(packet.faces, (std::vector<int32_t>{fillets[0], fillets[1]}));
    for (size_t i = 0; i < packet.faces.size(); ++i) {
      const KWMFaceChangeData* op = packet.operations[static_cast<size_t>(packet.entryIndices[i])];
      EXPECT_EQ(op->GetKind(), KWMFaceChangeKindBlend);
      EXPECT_EQ(op->GetType(), c.type);
      EXPECT_FALSE(op->GetIsFromZEMOperation());
      EXPECT_DOUBLE_EQ(
          static_cast<const KWM_FACE_change_blend_o_s*>(op->GetFaceChange().options)->radius,
          c.newRadius);
    }
    m_changer.reset();
  }
}

// A face of a reblend chain brings blend operations for the whole chain at the chain's radius;
// a radius change (the minor one on a torus) within 1e-8 of 0 keeps that radius. A face already
// among the blends answers at once.
TEST_F(FaceChangerReblendTest, AReblendChainFaceBringsTheWholeChain) {
  const int body = fx::FilletedTopBlock(100, 60, 40, 5, 0);
  const int torusBody = fx::Torus(10, 2);
  const int torus = fx::FaceOfClass(torusBody, 4005);
  ASSERT_NE(torus, 0);
  const int top = kwmtest::FaceNear(body, 50, 30, 40, 4001);
  std::vector<int32_t> fillets;
  ASSERT_TRUE(m_session->EntityGetDependentBlends(top, fillets));
  std::vector<int32_t> added;
  m_connections.AddReblendChain(ReblendChain({fillets[0], fillets[1]}, 5.0), added);
  m_connections.AddReblendChain(ReblendChain({torus}, 2.0), added);
  struct Case {
    const char* name;
    int32_t face;
    double radius, minor;
    std::vector<int32_t> blends;
    double initial;
  };
  const std::vector<Case> cases{
      {"a fillet unchanged", fillets[0], 0.0, 2.0, {fillets[0], fillets[1]}, 5.0},
      {"a fillet grown by 1e-9", fillets[1], 1e-9, 0.0, {fillets[0], fillets[1]}, 5.0},
      {"a torus with a minor change of 1e-9", torus, 3.0, 1e-9, {torus}, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceChanger& fc = MakeChanger(body);
    ChangedGeomData change;
    change.SetChange(ChangedGeomData::kRadius | ChangedGeomData::kMinorRadius);
    change.SetRadius(c.radius);
    change.SetRadiusMinor(c.minor);
    EXPECT_TRUE(fc.AddReblendChainOperations(c.face, change));
    const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
    EXPECT_EQ(packet.faces, c.blends);
    for (const KWMFaceChangeData* op : packet.operations) {
      EXPECT_EQ(op->GetKind(), KWMFaceChangeKindBlend);
      EXPECT_EQ(op->GetEntityChange().reblendInitialRadius, c.initial);
      EXPECT_EQ(op->GetEntityChange().reblendRadiusChange, 0.0);
    }
    EXPECT_TRUE(fc.AddReblendChainOperations(c.face, change));
    EXPECT_EQ(packet.faces.size(), c.blends.size()) << "asked again, nothing more";
    m_changer.reset();
  }
  // A face of no chain is no blend of the packet.
  FaceChanger& fc = MakeChanger(body);
  EXPECT_FALSE(fc.AddReblendChainOperations(top, ChangedGeomData()));
  EXPECT_TRUE(fc.TestGetOperationPacket().faces.empty());
}

// The direct-edit step: every face of the packet brings the chains resting on it, each blend
// once, at the chain's radius; a blend with an entry already gets none.
TEST_F(FaceChangerReblendTest, DependentChainsOfThePacketFacesAddTheirBlends) {
  const int body = fx::FilletedTopBlock(100, 60, 40, 5, 0);
  const int top = kwmtest::FaceNear(body, 50, 30, 40, 4001);
  const int front = kwmtest::FaceNear(body, 50, 0, 20, 4001);
  std::vector<int32_t> fillets;
  ASSERT_TRUE(m_session->EntityGetDependentBlends(top, fillets));
  std::vector<int32_t> onTop = fillets;
  ASSERT_TRUE(m_connections.AddDependentReblendChain(top, onTop));
  std::vector<int32_t> onFront{fillets[0]};
  ASSERT_TRUE(m_connections.AddDependentReblendChain(front, onFront));
  m_connections.GetReblendChainArray().UpdateBlendRadius(m_session);
  FaceChanger& fc = MakeChanger(body);
  fc.AddUnchangedFaceOperation(fillets[1]);
  fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 10), ZEM::StepFaceOff);
  fc.AddTransformOperation(front, kwmtest::Translation(0, -10, 0), ZEM::StepFaceOff);
  fc.AddDependentChamferAndReblendOperations();
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  EXPECT_EQ(packet.faces.size(), 6u) << "three blends added, each once";
  const std::set<int32_t> blends(fillets.begin(), fillets.end());
  std::set<int32_t> expected = blends;
  expected.erase(fillets[1]);
  EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetBlend], expected);
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    if (expected.count(packet.faces[i]) == 0) continue;
    const KWMFaceChangeData* op = packet.operations[static_cast<size_t>(packet.entryIndices[i])];
    EXPECT_NEAR(op->GetEntityChange().reblendInitialRadius, 5.0, 1e-9);
    EXPECT_EQ(op->GetEntityChange().reblendRadiusChange, 0.0);
  }
}

}  // namespace
