// The coordinate-system, coplaxis-plane, contour-flange and corner rows through the front's
// tables: coordinate systems of a plain block, of the bent plate's joint and of a boss labelled
// as a rigid feature, made with CreateCoordinateSystem and read back and changed; a coplaxis
// plane of two faces of a block; and the refusals of every row for dead tags, objects of another
// kind and handles without a session, each leaving the model as it was.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;
using ZEMUNIT015::CoordinateSystem;

constexpr ZEM::ResultType kUntouched = static_cast<ZEM::ResultType>(77);

class SheetMetalObjectsThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
  }
  void TearDown() override {
    for (LX_TAG_t body : m_bodies) LX_ENTITY_delete(1, &body);
    fronttest::KernelFront::TearDown();
  }
  // The body held by a part of the session, its volume noted.
  void Use(LX_TAG_t body) {
    ASSERT_NE(body, 0);
    m_bodies.push_back(body);
    m_volumes.push_back(kwmtest::Volume(body));
    ZEM::Array<int> bodies;
    bodies.Add(body);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, bodies, &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void ExpectBodiesValidWithTheirVolumes() {
    for (size_t i = 0; i < m_bodies.size(); ++i) {
      EXPECT_TRUE(kwmtest::Valid(m_bodies[i]));
      EXPECT_NEAR(kwmtest::Volume(m_bodies[i]), m_volumes[i], 1e-9 * m_volumes[i]);
    }
  }
  int System(int32_t entity) {
    // The front stores 0 before the call.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int system = Raw<slots::CreateCoordinateSystem>()(&m_handle, entity, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NE(system, 0);
    return system;
  }
  CoordinateSystem* Engined(int system) {
    return dynamic_cast<CoordinateSystem*>(
        Engine(session)->GetTagManager()->FindTaggedEntityFromTag(system));
  }
  // The frame's reference tags: origin, x, y and z axis, 0 for absent ones; each read answers 0.
  std::vector<int> Frame(int system) {
    std::vector<int> tags;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    tags.push_back(Raw<slots::CoordinateSystemGetOrigin>()(&m_handle, system, &result));
    tags.push_back(Raw<slots::CoordinateSystemGetXAxis>()(&m_handle, system, &result));
    tags.push_back(Raw<slots::CoordinateSystemGetYAxis>()(&m_handle, system, &result));
    tags.push_back(Raw<slots::CoordinateSystemGetZAxis>()(&m_handle, system, &result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return tags;
  }
  ZEM::ResultType SetAxes(int system, const ZEM::Direction* x, const ZEM::Direction* y,
                          const ZEM::Direction* z) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::CoordinateSystemSetAxes>()(&m_handle, system, x, y, z, &result);
    return result;
  }
  ZEM::ResultType SetOrigin(int system, const ZEM::Position& at, int& origin) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    origin = Raw<slots::CoordinateSystemSetOrigin>()(&m_handle, system, at, &result);
    return result;
  }
  // The auxiliary-body and constraining-type rows, each answering the code.
  void ExpectAuxiliaryRows(int system, ZEM::ResultType expected) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::CoordinateSystemGetAuxiliaryBody>()(&m_handle, system, &result);
    EXPECT_EQ(result, expected);
    result = ZEM::ResultTypeSuccess;
    Raw<slots::CoordinateSystemGetConstrainingType>()(&m_handle, system, &result);
    EXPECT_EQ(result, expected);
    result = ZEM::ResultTypeSuccess;
    Raw<slots::CoordinateSystemSetConstrainingType>()(
        &m_handle, system, ZEM::CoordinateSystemConstrainingTypeAxisLocking, &result);
    EXPECT_EQ(result, expected);
    result = ZEM::ResultTypeSuccess;
    Raw<slots::CoordinateSystemSetAuxiliaryBody>()(&m_handle, system, 0, &result);
    EXPECT_EQ(result, expected);
    result = ZEM::ResultTypeSuccess;
    int first = -1, second = -1;
    Raw<slots::CoordinateSystemGetAuxiliaryBodyInstance>()(&m_handle, system, first, second,
                                                           &result);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
  }

  ZEM::SessionHandle m_handle;
  std::vector<LX_TAG_t> m_bodies;
  std::vector<double> m_volumes;
};

// ---- A plain body's coordinate system ----

TEST_F(SheetMetalObjectsThroughFront, ABodySystemTakesAnOriginAndAxesButNoAuxiliaryData) {
  const LX_TAG_t block = fx::Block();
  Use(block);
  const int system = System(block);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::CoordinateSystemGetType>()(&m_handle, system, &result),
            CoordinateSystem::kBody);
  EXPECT_EQ(Raw<slots::CoordinateSystemGetCoordinateSystemEntity>()(&m_handle, system, &result),
            block);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Frame(system), (std::vector<int>{0, 0, 0, 0})) << "a body system starts bare";
  ExpectAuxiliaryRows(system, ZEM::ResultTypeNotApplicable);
  result = ZEM::ResultTypeSuccess;
  Raw<slots::CoordinateSystemSetAuxiliaryBodyInstance>()(&m_handle, system, 0, 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);

  const ZEM::Direction x(2, 0, 0), y(0, 1, 0), z(0, 0, 3);
  EXPECT_EQ(SetAxes(system, &x, &y, &z), ZEM::ResultTypeFailure) << "no origin to hang them on";

  int origin = 0;
  ASSERT_EQ(SetOrigin(system, ZEM::Position(1, 2, 3), origin), ZEM::ResultTypeSuccess);
  EXPECT_NE(origin, 0);
  ASSERT_EQ(SetAxes(system, &x, &y, &z), ZEM::ResultTypeSuccess);
  const std::vector<int> frame = Frame(system);
  EXPECT_EQ(frame[0], origin);
  for (int axis : {frame[1], frame[2], frame[3]}) EXPECT_NE(axis, 0);
  ZEMUNIT015::Dir along;
  ASSERT_TRUE(Engined(system)->GetZAxisDir(along));
  EXPECT_NEAR(along.z, 1.0, 1e-12) << "normalised";
  EXPECT_EQ(Engined(system)->GetAttrib(), 0) << "validated without writing an attribute";

  // Too short or not finite: refused with 1, nothing set.
  const ZEM::Direction tiny(0, 0, 1e-9);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ZEM::Direction broken(nan, 0, 1), huge(1e300, 1e300, 0);
  for (const ZEM::Direction* bad : {&tiny, &broken, &huge}) {
    EXPECT_EQ(SetAxes(system, nullptr, nullptr, bad), ZEM::ResultTypeObjectNotFound);
    EXPECT_EQ(Frame(system), frame);
  }
  EXPECT_EQ(SetAxes(system, &x, &tiny, nullptr), ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(SetOrigin(system, ZEM::Position(nan, 0, 0), origin), ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(Frame(system), frame);

  // Only z given: x and y go.
  ASSERT_EQ(SetAxes(system, nullptr, nullptr, &x), ZEM::ResultTypeSuccess);
  const std::vector<int> onlyZ = Frame(system);
  EXPECT_EQ(onlyZ[1], 0);
  EXPECT_EQ(onlyZ[2], 0);
  EXPECT_NE(onlyZ[3], 0);

  // Unset takes the frame away and keeps the system.
  result = ZEM::ResultTypeSuccess;
  Raw<slots::CoordinateSystemUnset>()(&m_handle, system, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Frame(system), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Raw<slots::CoordinateSystemGetType>()(&m_handle, system, &result),
            CoordinateSystem::kBody);
  ExpectBodiesValidWithTheirVolumes();
}

// ---- A joint's coordinate system ----

TEST_F(SheetMetalObjectsThroughFront, AJointSystemKeepsItsBendFrameAndItsConstrainingType) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body);
  const int system = System(plate.joint);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::CoordinateSystemGetType>()(&m_handle, system, &result),
            CoordinateSystem::kJoint);
  EXPECT_EQ(Raw<slots::CoordinateSystemGetCoordinateSystemEntity>()(&m_handle, system, &result),
            plate.joint);
  const std::vector<int> frame = Frame(system);
  EXPECT_NE(frame[0], 0);
  EXPECT_NE(frame[1], 0) << "the bend axis";
  EXPECT_EQ(frame[2], 0);
  EXPECT_EQ(frame[3], 0);

  EXPECT_EQ(Raw<slots::CoordinateSystemGetAuxiliaryBody>()(&m_handle, system, &result), 0);
  int first = -1, second = -1;
  Raw<slots::CoordinateSystemGetAuxiliaryBodyInstance>()(&m_handle, system, first, second, &result);
  EXPECT_EQ(first, -1) << "no instances, outputs untouched";
  EXPECT_EQ(second, -1);
  EXPECT_EQ(Raw<slots::CoordinateSystemGetConstrainingType>()(&m_handle, system, &result),
            ZEM::CoordinateSystemConstrainingTypeFree);
  Raw<slots::CoordinateSystemSetConstrainingType>()(
      &m_handle, system, ZEM::CoordinateSystemConstrainingTypeAxisLocking, &result);
  EXPECT_EQ(Raw<slots::CoordinateSystemGetConstrainingType>()(&m_handle, system, &result),
            ZEM::CoordinateSystemConstrainingTypeAxisLocking);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // A joint's frame is the bend's: neither origin nor axes nor instances are set from outside.
  int origin = 0;
  EXPECT_EQ(SetOrigin(system, ZEM::Position(0, 0, 0), origin), ZEM::ResultTypeFailure);
  const ZEM::Direction x(1, 0, 0);
  EXPECT_EQ(SetAxes(system, &x, nullptr, nullptr), ZEM::ResultTypeFailure);
  result = ZEM::ResultTypeSuccess;
  Raw<slots::CoordinateSystemSetAuxiliaryBodyInstance>()(&m_handle, system, 0, 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(Frame(system), frame);
  ExpectBodiesValidWithTheirVolumes();
}

// ---- A rigid feature's coordinate system ----

class RigidFeatureSystemThroughFront : public SheetMetalObjectsThroughFront {
 protected:
  void SetUp() override {
    SheetMetalObjectsThroughFront::SetUp();
    const LX_TAG_t boss = fx::BlockWithBoss();
    Use(boss);
    // The boss's faces above the block's top (z = 30), the top as the under face.
    std::vector<int> topols;
    int under = 0;
    for (LX_TAG_t face : fx::Faces(boss)) {
      const LX_VECTOR_t centre = kwmtest::Centre(face);
      if (centre.coord[2] > 30 + 1e-6)
        topols.push_back(face);
      else if (std::fabs(centre.coord[2] - 30) < 1e-6 &&
               kwmtest::SurfaceClass(face) == LX_CLASS_plane)
        under = face;
    }
    ASSERT_FALSE(topols.empty());
    ASSERT_NE(under, 0);
    std::vector<int> labels(topols.size(), 1);
    int underLabel = 2;
    KWM_TOPOL_make_feat_o_s options{4, KWM_VERSION,      1, &under,  &underLabel,
                                    0, KWM_feat_rigid_c, 0, nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(), 0,
                                  0, &options, &m_feature),
              0);
  }
  int m_feature = 0;
};

TEST_F(RigidFeatureSystemThroughFront, TheOriginMustLieOnTheUnderFaceAndDeadInstancesAreRefused) {
  const int system = System(m_feature);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::CoordinateSystemGetType>()(&m_handle, system, &result),
            CoordinateSystem::kRigidFeature);
  EXPECT_EQ(Raw<slots::CoordinateSystemGetCoordinateSystemEntity>()(&m_handle, system, &result),
            m_feature);
  int origin = 0;
  EXPECT_EQ(SetOrigin(system, ZEM::Position(0, 0, 31), origin), ZEM::ResultTypeFailure)
      << "off the under face";
  EXPECT_EQ(origin, 0);
  ASSERT_EQ(SetOrigin(system, ZEM::Position(1, 2, 30), origin), ZEM::ResultTypeSuccess);
  EXPECT_NE(origin, 0);
  EXPECT_NE(Engined(system)->GetAttrib(), 0) << "a rigid feature keeps its frame on the feature";
  const ZEM::Direction x(1, 0, 0), z(0, 0, 1);
  ASSERT_EQ(SetAxes(system, &x, nullptr, &z), ZEM::ResultTypeSuccess);
  const std::vector<int> frame = Frame(system);

  // Instance tags that name nothing would clear the pair: refused, nothing changed.
  result = ZEM::ResultTypeSuccess;
  Raw<slots::CoordinateSystemSetAuxiliaryBodyInstance>()(&m_handle, system, 999999, 999998,
                                                         &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  result = ZEM::ResultTypeSuccess;
  Raw<slots::CoordinateSystemSetAuxiliaryBodyInstance>()(&m_handle, system, 0, 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "none for both clears them";

  // An auxiliary body must be another body of the same part: a loose block is refused.
  const LX_TAG_t loose = fx::Block(1, 1, 1, fx::Vec(80, 0, 0));
  m_bodies.push_back(loose);
  m_volumes.push_back(kwmtest::Volume(loose));
  Raw<slots::CoordinateSystemSetAuxiliaryBody>()(&m_handle, system, loose, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::CoordinateSystemGetAuxiliaryBody>()(&m_handle, system, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Raw<slots::CoordinateSystemSetConstrainingType>()(
      &m_handle, system, ZEM::CoordinateSystemConstrainingTypeRigidToNCS, &result);
  EXPECT_EQ(Raw<slots::CoordinateSystemGetConstrainingType>()(&m_handle, system, &result),
            ZEM::CoordinateSystemConstrainingTypeRigidToNCS);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Frame(system), frame);
  ExpectBodiesValidWithTheirVolumes();
}

// ---- Coplaxis planes ----

TEST_F(SheetMetalObjectsThroughFront, ACoplaxisPlaneGivesItsPlaneAndDirectionReferences) {
  const LX_TAG_t block = fx::Block();
  Use(block);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> references;
  for (LX_TAG_t face : {kwmtest::FaceNear(block, 0, 10, 15), kwmtest::FaceNear(block, 10, 10, 15)})
    references.Add(session->CreateReference(face, 0, result));
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const int plane = Raw<slots::CreateCoplaxisPlane>()(
      &m_handle, references, ZEM::Position(5, 10, 15), ZEM::Direction(1, 0, 0), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(plane, 0);

  ZEM::Array<int> directions;
  directions.Add(7);
  EXPECT_EQ(
      Raw<slots::CoplaxisPlaneGetDirectionReferences>()(&m_handle, plane, directions, &result), 2);
  ASSERT_EQ(directions.GetSize(), 2) << "emptied first";
  EXPECT_EQ(directions[0], references[0]);
  EXPECT_EQ(directions[1], references[1]);
  const int planeReference =
      Raw<slots::CoplaxisPlaneGetPlaneReference>()(&m_handle, plane, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(planeReference, 0);
  const int32_t entity = Raw<slots::ReferenceGetEntity>()(&m_handle, planeReference, &result);
  ZEMUNIT015::Vec point;
  ZEMUNIT015::Dir normal;
  EXPECT_EQ(ZEMUNIT015::LXUtils().GetAnalyticData(entity, nullptr, nullptr, &point, &normal,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr),
            LX_CLASS_plane);
  EXPECT_NEAR(std::fabs(normal.x), 1.0, 1e-12);
  EXPECT_NEAR(point.x, 5.0, 1e-9);
  ExpectBodiesValidWithTheirVolumes();
}

// ---- Contour flanges and corners ----

// Filed in the session as creation files them, without data of their own: the rows below
// refuse before they would read any.
template <class T>
class Filed : public T {
 public:
  explicit Filed(ZEMUNIT015::Interaction* session) : T(session) {
    this->SetObjectType(T::kObjectType);
    this->ObjectCreated();
    this->RegisterWithInteraction();
  }
  // Not rolled back in these tests.
  ZEMUNIT015::RollableEntity* RollbackCreateState() override { return nullptr; }
  void RollbackRestoreState(ZEMUNIT015::RollableEntity*) override {}
};

TEST_F(SheetMetalObjectsThroughFront,
       AFlangeOutsideConfigureHasNoEditTypeAndCornerValuesAreBounded) {
  const LX_TAG_t block = fx::Block();
  Use(block);
  auto* flange = new Filed<ZEMUNIT015::ContourFlange>(Engine(session));
  auto* corner = new Filed<ZEMUNIT015::Corner>(Engine(session));
  const int flangeTag = static_cast<int>(flange->GetTag());
  const int cornerTag = static_cast<int>(corner->GetTag());

  ZEM::ResultType result = kUntouched;
  EXPECT_EQ(Raw<slots::ContourFlangeGetEditType>()(&m_handle, flangeTag, &result),
            ZEM::ContourFlangeEditTypeNone);
  EXPECT_EQ(result, ZEM::ResultTypeOperationNotConfigured) << "no edit has been configured";
  result = kUntouched;
  Raw<slots::ContourFlangeGetEditType>()(&m_handle, cornerTag, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "a corner is no flange";

  // Refused before the corner is touched: a gap of 1e-8 or less, a ratio outside [0, 1], and
  // values that are no numbers.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double gap : {1e-8, 0.0, -2.0, nan, inf}) {
    SCOPED_TRACE(gap);
    result = kUntouched;
    Raw<slots::CornerSetGapSize>()(&m_handle, cornerTag, gap, &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  }
  for (double ratio : {-0.1, 1.1, nan}) {
    SCOPED_TRACE(ratio);
    result = kUntouched;
    Raw<slots::CornerSetOverlapRatio>()(&m_handle, cornerTag, ratio, &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  }
  int first = -1, second = -1;
  result = kUntouched;
  Raw<slots::CornerGetBasePlateLayerReferences>()(&m_handle, flangeTag, first, second, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "a flange is no corner";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  flange->Destroy();
  corner->Destroy();
  ExpectBodiesValidWithTheirVolumes();
}

// ---- Refusals ----

// One row called with a tag; its result, starting from kUntouched.
using RowCall = std::function<void(ZEM::SessionHandle*, int, ZEM::ResultType*)>;

struct Row {
  const char* name;
  RowCall call;
  ZEM::ResultType noObject;   // a dead tag or one of another kind
  ZEM::ResultType noSession;  // a handle whose tag names no session
};

std::vector<Row> Rows() {
  using AA = ZEM::Array<ZEM::Array<int>>;
  const ZEM::ResultType one = ZEM::ResultTypeObjectNotFound, five = ZEM::ResultTypeFailure;
  const ZEM::Direction z(0, 0, 1);
  return {
      {"ContourFlangeGetBaseFaceReferenceForColumn",
       [](auto h, int t, auto r) {
         EXPECT_EQ(Raw<slots::ContourFlangeGetBaseFaceReferenceForColumn>()(h, t, 0, r), 0);
       },
       one, one},
      {"ContourFlangeGetColumns",
       [](auto h, int t, auto r) {
         AA columns;
         columns.Add(ZEM::Array<int>());
         Raw<slots::ContourFlangeGetColumns>()(h, t, columns, r);
         EXPECT_EQ(columns.GetSize(), 1) << "untouched";
       },
       one, one},
      {"ContourFlangeGetEditType",
       [](auto h, int t, auto r) {
         EXPECT_EQ(Raw<slots::ContourFlangeGetEditType>()(h, t, r), ZEM::ContourFlangeEditTypeNone);
       },
       one, one},
      {"ContourFlangeGetIsOpen",
       [](auto h, int t, auto r) { EXPECT_FALSE(Raw<slots::ContourFlangeGetIsOpen>()(h, t, r)); },
       one, one},
      {"ContourFlangeGetTopRowThicknessFaces",
       [](auto h, int t, auto r) {
         AA faces;
         Raw<slots::ContourFlangeGetTopRowThicknessFaces>()(h, t, faces, r);
       },
       one, one},
      {"CoordinateSystemGetAuxiliaryBody",
       [](auto h, int t, auto r) { Raw<slots::CoordinateSystemGetAuxiliaryBody>()(h, t, r); }, one,
       five},
      {"CoordinateSystemGetAuxiliaryBodyInstance",
       [](auto h, int t, auto r) {
         int first = -1, second = -1;
         Raw<slots::CoordinateSystemGetAuxiliaryBodyInstance>()(h, t, first, second, r);
         EXPECT_EQ(first, -1);
         EXPECT_EQ(second, -1);
       },
       kUntouched, five},
      {"CoordinateSystemGetConstrainingType",
       [](auto h, int t, auto r) { Raw<slots::CoordinateSystemGetConstrainingType>()(h, t, r); },
       one, five},
      {"CoordinateSystemGetCoordinateSystemEntity",
       [](auto h, int t, auto r) {
         EXPECT_EQ(Raw<slots::CoordinateSystemGetCoordinateSystemEntity>()(h, t, r), 0);
       },
       one, five},
      {"CoordinateSystemGetOrigin",
       [](auto h, int t, auto r) {
         EXPECT_EQ(Raw<slots::CoordinateSystemGetOrigin>()(h, t, r), 0);
       },
       one, five},
      {"CoordinateSystemGetType",
       [](auto h, int t, auto r) { EXPECT_EQ(Raw<slots::CoordinateSystemGetType>()(h, t, r), 0); },
       one, five},
      {"CoordinateSystemGetXAxis",
       [](auto h, int t, auto r) { Raw<slots::CoordinateSystemGetXAxis>()(h, t, r); }, one, five},
      {"CoordinateSystemGetYAxis",
       [](auto h, int t, auto r) { Raw<slots::CoordinateSystemGetYAxis>()(h, t, r); }, one, five},
      {"CoordinateSystemGetZAxis",
       [](auto h, int t, auto r) { Raw<slots::CoordinateSystemGetZAxis>()(h, t, r); }, one, five},
      {"CoordinateSystemSetAuxiliaryBody",
       [](auto h, int t, auto r) { Raw<slots::CoordinateSystemSetAuxiliaryBody>()(h, t, 0, r); },
       one, five},
      {"CoordinateSystemSetAuxiliaryBodyInstance",
       [](auto h, int t, auto r) {
         Raw<slots::CoordinateSystemSetAuxiliaryBodyInstance>()(h, t, 0, 0, r);
       },
       one, five},
      {"CoordinateSystemSetAxes",
       [z](auto h, int t, auto r) {
         Raw<slots::CoordinateSystemSetAxes>()(h, t, nullptr, nullptr, &z, r);
       },
       one, five},
      {"CoordinateSystemSetConstrainingType",
       [](auto h, int t, auto r) {
         Raw<slots::CoordinateSystemSetConstrainingType>()(
             h, t, ZEM::CoordinateSystemConstrainingTypeRigidToNCS, r);
       },
       one, five},
      {"CoordinateSystemSetOrigin",
       [](auto h, int t, auto r) {
         EXPECT_EQ(Raw<slots::CoordinateSystemSetOrigin>()(h, t, ZEM::Position(1, 1, 1), r), 0);
       },
       one, five},
      {"CoordinateSystemUnset",
       [](auto h, int t, auto r) { Raw<slots::CoordinateSystemUnset>()(h, t, r); }, kUntouched,
       five},
      {"CoplaxisPlaneGetDirectionReferences",
       [](auto h, int t, auto r) {
         ZEM::Array<int> references;
         references.Add(3);
         EXPECT_EQ(Raw<slots::CoplaxisPlaneGetDirectionReferences>()(h, t, references, r), 0);
         EXPECT_EQ(references.GetSize(), 1) << "untouched";
       },
       one, five},
      {"CoplaxisPlaneGetPlaneReference",
       [](auto h, int t, auto r) {
         EXPECT_EQ(Raw<slots::CoplaxisPlaneGetPlaneReference>()(h, t, r), 0);
       },
       one, five},
      {"CornerGetBasePlateLayerReferences",
       [](auto h, int t, auto r) {
         int first = -1, second = -1;
         Raw<slots::CornerGetBasePlateLayerReferences>()(h, t, first, second, r);
         EXPECT_EQ(first, 0) << "zeroed first";
         EXPECT_EQ(second, 0);
       },
       one, one},
      {"CornerGetGapSize",
       [](auto h, int t, auto r) { EXPECT_EQ(Raw<slots::CornerGetGapSize>()(h, t, r), 0.0); }, one,
       one},
      {"CornerGetOverlapRatio",
       [](auto h, int t, auto r) { EXPECT_EQ(Raw<slots::CornerGetOverlapRatio>()(h, t, r), 0.0); },
       one, one},
      {"CornerGetThicknessFaces",
       [](auto h, int t, auto r) {
         AA first, second;
         Raw<slots::CornerGetThicknessFaces>()(h, t, first, second, r);
       },
       one, one},
      {"CornerGetType", [](auto h, int t, auto r) { Raw<slots::CornerGetType>()(h, t, r); }, one,
       one},
      {"CornerSetGapSize",
       [](auto h, int t, auto r) { Raw<slots::CornerSetGapSize>()(h, t, 2.0, r); }, one, one},
      {"CornerSetOverlapRatio",
       [](auto h, int t, auto r) { Raw<slots::CornerSetOverlapRatio>()(h, t, 0.5, r); }, one, one},
      {"CornerSetType",
       [](auto h, int t, auto r) {
         Raw<slots::CornerSetType>()(h, t, ZEM::CornerTypeFixedGapSizeWithOverlap, r);
       },
       one, one},
  };
}

TEST_F(SheetMetalObjectsThroughFront, EveryRowRefusesDeadTagsOtherKindsAndMissingSessions) {
  const LX_TAG_t block = fx::Block();
  Use(block);
  const int system = System(block);
  int origin = 0;
  ASSERT_EQ(SetOrigin(system, ZEM::Position(1, 2, 3), origin), ZEM::ResultTypeSuccess);
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  const int reference = session->CreateReference(kwmtest::FaceNear(block, 0, 10, 15), 0, made);
  ASSERT_EQ(made, ZEM::ResultTypeSuccess);
  ZEM::SessionHandle gone = HandleFor(session->GetTag() + 100000);

  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    const bool systemRow = std::string(row.name).rfind("CoordinateSystem", 0) == 0;
    // No tag, a dead tag, and an object of another kind.
    for (int tag : {0, 999999, systemRow ? reference : system}) {
      SCOPED_TRACE(tag);
      ZEM::ResultType result = kUntouched;
      row.call(&m_handle, tag, &result);
      EXPECT_EQ(result, row.noObject == kUntouched ? kUntouched : row.noObject);
    }
    ZEM::ResultType result = kUntouched;
    row.call(&gone, system, &result);
    EXPECT_EQ(result, row.noSession);
  }
  // The system and its body as they were.
  EXPECT_EQ(Frame(system), (std::vector<int>{origin, 0, 0, 0}));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::CoordinateSystemGetCoordinateSystemEntity>()(&m_handle, system, &result),
            block);
  ExpectBodiesValidWithTheirVolumes();
}

}  // namespace
