// The drags and edits of the first milestones run under both configure algorithms, each in a
// session of its own on a body made afresh: where both keep the same relationships the second
// algorithm gives the body the first gives, valid, of the same volume (the one its faces give),
// with the moved faces' tags kept on the same geometry. The short drags and the one-shot edits
// update at once, which always configures with the first algorithm: the setting leaves them be.
#include <lithocore/lx_testing.h>
#include <zem/Slots.h>
#include <zem/StaticData.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"

namespace {

using namespace fronttest;
using ZEM::ResultType;
using ZEMUNIT015::Dir;
using ZEMUNIT015::LXUtils;
using ZEMUNIT015::Vec;
namespace slots = ZEM::slots;

const double kUp[3] = {0, 0, 1};
const double kAcross[3] = {1, 0, 0};

// What a row does to its body in a session set up for one algorithm: the code of the edit.
using Edit = std::function<ResultType(ZEM::Interface*, int body)>;

struct Row {
  const char* name;
  std::function<int()> body;
  // The faces whose geometry both algorithms must leave the same.
  std::function<std::vector<int>(int body)> faces;
  Edit edit;
  // The volume its faces give after the edit; NaN for a real model, which may refuse.
  double volume;
  // What the second algorithm does not do yet for the row, when there is something.
  const char* stops = nullptr;
  // The volume of the second algorithm where it keeps other relationships than the first (its
  // faces then are not compared with the first's); NaN where both keep the same.
  double secondVolume = std::nan("");
  // The code the first algorithm refuses with where it does not take the row's relation (its
  // body then stays as built, of the row's volume); 0 where it takes it.
  ResultType firstRefusal = ZEM::ResultTypeSuccess;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// A linear drag of the face from the point to the point moved by the distance along the
// direction: configured, started, stepped, updated and ended; the first code that is not 0.
ResultType DragLinear(ZEM::Interface* s, int face, const double point[3], const double along[3],
                      double distance) {
  ResultType result = ZEM::ResultTypeSuccess;
  s->AddSelectedReference(s->CreateReference(face, 0, result), result);
  if (result != 0) return result;
  s->OperationSetDragLinear(point, along, point, result);
  if (result != 0) return result;
  if (!s->OperationConfigure(result) || result != 0) return result;
  s->OperationStart(result);
  if (result != 0) return result;
  const double to[3] = {point[0] + distance * along[0], point[1] + distance * along[1],
                        point[2] + distance * along[2]};
  s->OperationStepDragLinear(to, result);
  if (result != 0) return result;
  s->OperationUpdate(result);
  if (result != 0) return result;
  s->OperationEnd(result);
  return result;
}

int Top(int body) { return kwmtest::FaceNear(body, 50, 30, 40, LX_CLASS_plane); }
std::vector<int> TopOnly(int body) { return {Top(body)}; }
int Round(int body) { return fx::FaceOfClass(body, LX_CLASS_cyl); }
std::vector<int> RoundOnly(int body) { return {Round(body)}; }

// The top of the block 100 x 60 x 40 (or of a body built on it) up by 10 from (x, 30, 40).
Edit TopUp10(double x = 50) {
  return [x](ZEM::Interface* s, int body) {
    const double point[3] = {x, 30, 40};
    return DragLinear(s, Top(body), point, kUp, 10);
  };
}

// The session's find set, its identical planes found at level one, coplanar planes asked of the
// relation-based find.
void UseFind(ZEM::Interface* s, ZEM::GeometricFindAlgorithm algorithm) {
  ResultType result = ZEM::ResultTypeSuccess;
  s->OptionSetGeometricFindAlgorithm(algorithm, result);
  ZEM::GeometricFindData levels;
  s->OptionGetGeometricFindData(levels, result);
  levels.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                      ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelOne);
  s->OptionSetGeometricFindData(levels, result);
  s->OptionSetFindRelationGeometryOption(ZEM::FindRelationTypeCoPlanar, ZEM::FindGeometryTypePlane,
                                         ZEM::FindGeometryTypePlane, 1, result);
}

// One boss top of the block with two bosses of radius 10 up by 10, under the find.
Edit BossTopUp10(ZEM::GeometricFindAlgorithm algorithm) {
  return [algorithm](ZEM::Interface* s, int body) {
    UseFind(s, algorithm);
    const double point[3] = {25, 30, 50};
    return DragLinear(s, kwmtest::FaceNear(body, 25, 30, 50, LX_CLASS_plane), point, kUp, 10);
  };
}
std::vector<int> BossTops(int body) {
  return {kwmtest::FaceNear(body, 25, 30, 50, LX_CLASS_plane),
          kwmtest::FaceNear(body, 75, 30, 50, LX_CLASS_plane)};
}

// The fillets of the block's four top edges with the top at 40.
std::vector<int> TopAndFillets(int body) {
  const double near = 5 - 5 / std::sqrt(2.0);
  const double at[4][2] = {{50, near}, {50, 60 - near}, {near, 30}, {100 - near, 30}};
  std::vector<int> faces = TopOnly(body);
  for (const auto& xy : at)
    faces.push_back(kwmtest::FaceNear(body, xy[0], xy[1], 40 - near, LX_CLASS_cyl));
  return faces;
}
double FilletedBlockVolume(double dz, double hole) {
  const double r = 5;
  return 100.0 * 60 * dz - r * r * (1 - kPi / 4) * 2 * (100 + 60) +
         4 * r * r * r * (5.0 / 3 - kPi / 2) - kPi * hole * hole * dz;
}

// The top dragged within the plane x = 50, turned about its middle line and moved by a
// transform; a real model's largest planar face, dragged by 1% of its size along its normal.
enum class Kind { Planar, Rotate, ByTransform };
ResultType DragOther(ZEM::Interface* s, int face, Kind kind, double distance, double angle) {
  LXUtils lx;
  const Dir normal = lx.PlaneAskOrientedNormal(face);
  Vec at;
  Dir outward;
  lx.FaceEvalMidPointAndNormal(face, at, outward);
  const Dir across = Dir::AnyPerpendicular(normal);
  const double point[3] = {at.x, at.y, at.z}, along[3] = {across.x, across.y, across.z};
  ResultType result = ZEM::ResultTypeSuccess;
  s->AddSelectedReference(s->CreateReference(face, 0, result), result);
  if (result != 0) return result;
  if (kind == Kind::Planar)
    s->OperationSetDragPlanar(point, along, point, result);
  else if (kind == Kind::Rotate)
    s->OperationSetDragRotate(point, along, result);
  else
    s->OperationSetDragByTransform(result);
  if (result != 0) return result;
  if (!s->OperationConfigure(result) || result != 0) return result;
  s->OperationStart(result);
  if (result != 0) return result;
  const double to[3] = {at.x + distance * normal.x, at.y + distance * normal.y,
                        at.z + distance * normal.z};
  const double move[4][4] = {{1, 0, 0, distance * normal.x},
                             {0, 1, 0, distance * normal.y},
                             {0, 0, 1, distance * normal.z},
                             {0, 0, 0, 1}};
  if (kind == Kind::Planar)
    s->OperationStepDragPlanar(to, result);
  else if (kind == Kind::Rotate)
    s->OperationStepDragRotate(angle, result);
  else
    s->OperationStepDragByTransform(move, result);
  if (result != 0) return result;
  s->OperationUpdate(result);
  if (result != 0) return result;
  s->OperationEnd(result);
  return result;
}
Edit TopOther(Kind kind) {
  return [kind](ZEM::Interface* s, int body) { return DragOther(s, Top(body), kind, 10, 0.005); };
}

// The largest planar face of the first body of a real model, and the model's body.
int LargestPlane(int body) {
  LXUtils lx;
  int largest = 0;
  double most = 0;
  for (int face : fx::Faces(body)) {
    double area = 0;
    if (lx.TopolAskGeometryClass(face) == LX_CLASS_plane &&
        lx.FaceEvalMassProps(face, area, 1e-9) && area > most)
      largest = face, most = area;
  }
  return largest;
}
std::vector<int> LargestPlaneOnly(int body) { return {LargestPlane(body)}; }
std::function<int()> Model(const char* name) {
  return [name] {
    const std::vector<LX_TAG_t> bodies = ImportCorpusModel(name);
    return bodies.empty() ? 0 : bodies.front();
  };
}
Edit LargestOther(Kind kind) {
  return [kind](ZEM::Interface* s, int body) {
    const int face = LargestPlane(body);
    double area = 0;
    LXUtils().FaceEvalMassProps(face, area, 1e-9);
    return DragOther(s, face, kind, 0.01 * std::sqrt(area), 0.005);
  };
}

// The short drags: a linear drag stepped to 50 then 45, a distance between top and bottom
// dragged to 55.
ResultType ShortLinear(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  s->AddSelectedReference(s->CreateReference(Top(body), 0, result), result);
  const double point[3] = {50, 30, 40};
  s->DragLinearStart(point, kUp, point, result);
  if (result != 0) return result;
  for (double z : {50.0, 45.0}) {
    const double to[3] = {50, 30, z};
    s->DragLinearStep(to, result);
    if (result != 0) return result;
  }
  s->DragLinearEnd(result);
  return result;
}
ResultType ShortPlanar(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  s->AddSelectedReference(s->CreateReference(Top(body), 0, result), result);
  const double point[3] = {50, 30, 40}, to[3] = {50, 30, 52};
  s->DragPlanarStart(point, kAcross, point, result);
  if (result != 0) return result;
  s->DragPlanarStep(to, result);
  if (result != 0) return result;
  s->DragPlanarEnd(result);
  return result;
}
// A distance from the bottom to the top made through the front.
int TopToBottom(ZEM::Interface* s, int body, ResultType& result) {
  const int top = s->CreateReference(Top(body), 0, result);
  const int bottom = s->CreateReference(kwmtest::FaceNear(body, 50, 30, 0), 0, result);
  return Raw<slots::CreateRelation>()(s->GetHandle(), ZEM::RelationTypeDistance,
                                      Ints({bottom, top}), &result);
}
ResultType RelationValue(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  const int relation = TopToBottom(s, body, result);
  if (result != 0) return result;
  s->DragRelationValueStart(relation, result);
  if (result != 0) return result;
  s->DragRelationValue(55, result);
  if (result != 0) return result;
  s->DragRelationValueEnd(result);
  return result;
}

// A relation of the kind between the top and the face near the point made through the front,
// then the top up by 10.
Edit RelatedTopUp10(ZEM::RelationType type, double x, double y, double z) {
  return [=](ZEM::Interface* s, int body) {
    ResultType result = ZEM::ResultTypeSuccess;
    const int top = s->CreateReference(Top(body), 0, result);
    const int other = s->CreateReference(kwmtest::FaceNear(body, x, y, z), 0, result);
    Raw<slots::CreateRelation>()(s->GetHandle(), type, Ints({top, other}), &result);
    if (result != 0) return result;
    return TopUp10()(s, body);
  };
}

// The other boss top fixed, or made coplanar with the first, through the front; then the first
// up by 10 under the find.
Edit RelatedBossTopUp10(ZEM::RelationType type, ZEM::GeometricFindAlgorithm algorithm) {
  return [=](ZEM::Interface* s, int body) {
    ResultType result = ZEM::ResultTypeSuccess;
    std::vector<int> references;
    for (int top : BossTops(body))
      if (type != ZEM::RelationTypeFixed || top != BossTops(body).front())
        references.push_back(s->CreateReference(top, 0, result));
    Raw<slots::CreateRelation>()(s->GetHandle(), type, Ints(references), &result);
    if (result != 0) return result;
    return BossTopUp10(algorithm)(s, body);
  };
}

// The distance between top and bottom driven to 55 and the round of FilletedBlock to 3, each
// through the operation's configure, start, step and update.
ResultType Through(ZEM::Interface* s, const std::function<void(ResultType&)>& step) {
  ResultType result = ZEM::ResultTypeSuccess;
  if (!s->OperationConfigure(result) || result != 0) return result;
  s->OperationStart(result);
  if (result != 0) return result;
  step(result);
  if (result != 0) return result;
  s->OperationUpdate(result);
  if (result != 0) return result;
  s->OperationEnd(result);
  return result;
}
ResultType RelationValueOperation(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  const int relation = TopToBottom(s, body, result);
  if (result != 0) return result;
  s->OperationSetDragRelationValue(relation, result);
  if (result != 0) return result;
  return Through(s, [&](ResultType& r) { s->OperationStepDragRelationValue(relation, 55, r); });
}
ResultType BlendRadiusOperation(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  s->OperationSetDragBlendRadius(Ints({Round(body)}), result);
  if (result != 0) return result;
  return Through(s, [&](ResultType& r) { s->OperationStepDragBlendRadius(3, r); });
}

// The one-shot edits: a hole deleted, a round's radius changed, a side tapered.
ResultType DeleteHole(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  const int options = s->CreateDeleteFacesOptions(result);
  s->DeleteFaces(Ints({Round(body)}), options, result);
  return result;
}
ResultType RoundTo3(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  s->EditBlendRadius(Ints({Round(body)}), 3, result);
  return result;
}
constexpr double kTaper = kPi / 180;
ResultType TaperSide(ZEM::Interface* s, int body) {
  ResultType result = ZEM::ResultTypeSuccess;
  const int side = kwmtest::FaceNear(body, 0, 30, 20);
  const double pull[3] = {0, 0, 1};
  s->TaperFaces(Ints({side}), pull, kTaper,
                Groups({{kwmtest::EdgeBetween(side, kwmtest::FaceNear(body, 50, 30, 0))}}),
                s->CreateTaperOptions(result), result);
  return result;
}

const double kNaN = std::nan("");

// The geometry of a face as text, to 1e-9: a plane's normal and offset, a cylinder's axis line
// and radius, and the face's area and centre.
std::string Geometry(int face) {
  LXUtils lx;
  Vec point;
  Dir axis;
  double radius = 0;
  const int type = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  if (type == LX_CLASS_plane || type == LX_CLASS_cyl)
    lx.GetAnalyticData(face, nullptr, nullptr, &point, &axis,
                       type == LX_CLASS_cyl ? &radius : nullptr, nullptr, nullptr, nullptr,
                       nullptr);
  double offset = Vec::Dot(point, axis);
  if (type == LX_CLASS_cyl) {
    point = point - axis * offset;  // the axis line's point nearest the origin
    offset = 0;
  } else {
    point = Vec();
  }
  double area = 0;
  LX_VECTOR_t centre{};
  LX_TOPOL_eval_mass_props_o_t options;
  LX_TOPOL_eval_mass_props(1, &face, 1e-9, &options, &area, nullptr, &centre, nullptr, nullptr);
  auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
  char text[320];
  std::snprintf(
      text, sizeof text,
      "%d axis (%.9f %.9f %.9f) at (%.9f %.9f %.9f) %.9f r %.9f area %.6f (%.6f %.6f %.6f)", type,
      r(axis.x), r(axis.y), r(axis.z), r(point.x), r(point.y), r(point.z), r(offset), r(radius),
      area, centre.coord[0], centre.coord[1], centre.coord[2]);
  return text;
}

struct Outcome {
  ResultType result = ZEM::ResultTypeFailure;
  bool valid = false;
  double volume = 0;
  std::vector<int> faces;  // the tags before the edit
  std::vector<bool> live;
  std::vector<std::string> geometry;
};

class Algorithm2ThroughFront : public KernelFront, public ::testing::WithParamInterface<Row> {
 protected:
  // The host lets the solver read the kernel's geometry, as the relation-based find needs.
  void SetUp() override {
    KernelFront::SetUp();
    ZEM::StaticData::SetLoadLibraryCallback(&ZEM::StaticData::LoadLibrarySymbol);
  }
  void TearDown() override {
    ZEM::StaticData::SetLoadLibraryCallback(nullptr);
    KernelFront::TearDown();
  }
  // The row in a session of its own under the algorithm, without a find unless the row sets
  // one, on its body made afresh; the session and the body gone after.
  Outcome Run(ZEM::ConfigureAlgorithm algorithm) {
    const Row& row = GetParam();
    Outcome out;
    ResultType result = ZEM::ResultTypeSuccess;
    ZEM::Interface* s = NewSession(result);
    EXPECT_EQ(result, 0);
    if (s == nullptr) return out;
    s->OptionSetConfigureAlgorithm(algorithm, result);
    EXPECT_EQ(result, 0);
    s->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    EXPECT_EQ(result, 0);
    const int body = row.body();
    EXPECT_NE(body, 0);
    if (body == 0) return out;
    out.faces = row.faces(body);
    out.result = row.edit(s, body);
    out.valid = kwmtest::Valid(body);
    out.volume = kwmtest::Volume(body);
    for (int face : out.faces) {
      out.live.push_back(Live(face));
      out.geometry.push_back(out.live.back() ? Geometry(face) : "");
    }
    s->DestroyInteraction();
    LXUtils().EntityDelete(body);
    return out;
  }
};

TEST_P(Algorithm2ThroughFront, TheSecondAlgorithmGivesTheBodyTheFirstGives) {
  const Row& row = GetParam();
  if (row.stops != nullptr) GTEST_SKIP() << "not yet: " << row.stops;
  const Outcome first = Run(ZEM::ConfigureAlgorithm1);
  if (HasFatalFailure()) return;
  const Outcome second = Run(ZEM::ConfigureAlgorithm2);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(first.valid);
  EXPECT_TRUE(second.valid) << "never an invalid body";
  if (row.firstRefusal != ZEM::ResultTypeSuccess) {
    EXPECT_EQ(first.result, row.firstRefusal);
    EXPECT_EQ(second.result, 0);
    EXPECT_NEAR(first.volume, row.volume, 1e-9 * row.volume) << "a refusal leaves the body be";
    EXPECT_NEAR(second.volume, row.secondVolume, 1e-9 * row.secondVolume);
    ASSERT_EQ(second.geometry.size(), first.geometry.size());
    for (size_t i = 0; i < first.geometry.size(); ++i)
      EXPECT_NE(second.geometry[i], first.geometry[i]) << "the second moves the face";
    return;
  }
  EXPECT_EQ(second.result, first.result);
  if (!std::isnan(row.volume)) {
    EXPECT_EQ(first.result, 0);
    EXPECT_NEAR(first.volume, row.volume, 1e-9 * row.volume);
  }
  if (!std::isnan(row.secondVolume)) {
    EXPECT_NEAR(second.volume, row.secondVolume, 1e-9 * row.secondVolume);
    return;
  }
  EXPECT_NEAR(second.volume, first.volume, 1e-9 * std::fabs(first.volume));
  ASSERT_EQ(second.faces.size(), first.faces.size());
  for (size_t i = 0; i < first.faces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(first.faces[i], 0);
    EXPECT_TRUE(first.live[i]) << "the tag is kept";
    EXPECT_TRUE(second.live[i]) << "the tag is kept";
    EXPECT_EQ(second.geometry[i], first.geometry[i]);
  }
}

const double kBlock = 100.0 * 60 * 40;
// The block with two bosses of radius 10 and height 10, one of them or both risen by 10.
const double kBossesOneUp = kBlock + 100 * kPi * (20 + 10);
const double kBossesBothUp = kBlock + 100 * kPi * (20 + 20);
const double kBossesAsBuilt = kBlock + 100 * kPi * 20;
// The 10 x 20 x 30 block whose edge of length 10 is rounded by 3.
const double kRound3 = 10.0 * 20 * 30 - 10 * 9 * (1 - kPi / 4);
const Row kRows[] = {
    {"BlockTopUp10", [] { return fx::Block(100, 60, 40); }, TopOnly, TopUp10(), 100.0 * 60 * 50},
    {"BlockTopUp10ReadBackFromStep", [] { return fx::ReadBackFromStep(fx::Block(100, 60, 40)); },
     TopOnly, TopUp10(), 100.0 * 60 * 50},
    {"HoleFollowsTheTop", [] { return fx::BlockWithHole(100, 60, 40, 5); },
     [](int body) {
       return std::vector<int>{Top(body), kwmtest::FaceNear(body, 50, 30, 20, LX_CLASS_cyl)};
     },
     TopUp10(20), (6000 - 25 * kPi) * 50},
    {"FilletsFollowTheTop", [] { return fx::FilletedTopBlock(100, 60, 40, 5, 0); }, TopAndFillets,
     TopUp10(20), FilletedBlockVolume(50, 0)},
    {"FilletsAndHoleFollowTheTop", [] { return fx::FilletedTopBlock(100, 60, 40, 5, 5); },
     TopAndFillets, TopUp10(20), FilletedBlockVolume(50, 5)},
    {"BossTopsWithoutAFind", [] { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); },
     BossTops, BossTopUp10(ZEM::GeometricFindAlgorithmNone), kBossesOneUp},
    {"BossTopsClassBasedFind", [] { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); },
     BossTops, BossTopUp10(ZEM::GeometricFindAlgorithmEquivalenceClassBased), kBossesBothUp},
    {"BossTopsRelationBasedFind", [] { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); },
     BossTops, BossTopUp10(ZEM::GeometricFindAlgorithmRelationBased), kBossesBothUp, nullptr,
     // The second algorithm finds equivalence classes only: the other top stays.
     kBossesOneUp},
    {"BlockTopPlanar", [] { return fx::Block(100, 60, 40); }, TopOnly, TopOther(Kind::Planar),
     100.0 * 60 * 50},
    {"BlockTopRotate", [] { return fx::Block(100, 60, 40); }, TopOnly, TopOther(Kind::Rotate),
     kBlock},
    {"BlockTopByTransform", [] { return fx::Block(100, 60, 40); }, TopOnly,
     TopOther(Kind::ByTransform), 100.0 * 60 * 50},
    {"RefrigeratorPlanar", Model("MODERN_Refrigerator_1"), LargestPlaneOnly,
     LargestOther(Kind::Planar), kNaN},
    {"TablePlanar", Model("MODERN_Table_1"), LargestPlaneOnly, LargestOther(Kind::Planar), kNaN},
    {"RefrigeratorRotate", Model("MODERN_Refrigerator_1"), LargestPlaneOnly,
     LargestOther(Kind::Rotate), kNaN},
    {"RefrigeratorByTransform", Model("MODERN_Refrigerator_1"), LargestPlaneOnly,
     LargestOther(Kind::ByTransform), kNaN},
    {"TableRotate", Model("MODERN_Table_1"), LargestPlaneOnly, LargestOther(Kind::Rotate), kNaN},
    {"TableByTransform", Model("MODERN_Table_1"), LargestPlaneOnly, LargestOther(Kind::ByTransform),
     kNaN},
    {"TopParallelToTheBottom", [] { return fx::Block(100, 60, 40); }, TopOnly,
     RelatedTopUp10(ZEM::RelationTypeParallel, 50, 30, 0), 100.0 * 60 * 50},
    {"TopPerpendicularToASide", [] { return fx::Block(100, 60, 40); }, TopOnly,
     RelatedTopUp10(ZEM::RelationTypePerpendicular, 0, 30, 20), 100.0 * 60 * 50},
    {"TopAtAnAngleToASide", [] { return fx::Block(100, 60, 40); }, TopOnly,
     RelatedTopUp10(ZEM::RelationTypeAngle, 0, 30, 20), 100.0 * 60 * 50},
    {"TopRigidToASide", [] { return fx::Block(100, 60, 40); }, TopOnly,
     RelatedTopUp10(ZEM::RelationTypeRigid, 0, 30, 20), 100.0 * 60 * 50},
    // The distance takes the bottom along: the block goes up whole.
    {"TopAtADistanceFromTheBottom", [] { return fx::Block(100, 60, 40); }, TopOnly,
     RelatedTopUp10(ZEM::RelationTypeDistance, 50, 30, 0), kBlock},
    // The first algorithm takes no offset relation; the second keeps the offset, so the bottom
    // follows the top and the block goes up whole.
    {"TopAtAnOffsetFromTheBottom", [] { return fx::Block(100, 60, 40); }, TopOnly,
     RelatedTopUp10(ZEM::RelationTypeOffset, 50, 30, 0), kBlock, nullptr, kBlock,
     ZEM::ResultTypeNotApplicable},
    // The other top, fixed, holds the first through their identical class.
    {"OtherBossTopFixedClassBasedFind",
     [] { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); }, BossTops,
     RelatedBossTopUp10(ZEM::RelationTypeFixed, ZEM::GeometricFindAlgorithmEquivalenceClassBased),
     kBossesAsBuilt},
    {"OtherBossTopFixedWithoutAFind",
     [] { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); }, BossTops,
     RelatedBossTopUp10(ZEM::RelationTypeFixed, ZEM::GeometricFindAlgorithmNone), kBossesOneUp},
    {"BossTopsCoplanarWithoutAFind",
     [] { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); }, BossTops,
     RelatedBossTopUp10(ZEM::RelationTypeCoPlanar, ZEM::GeometricFindAlgorithmNone), kBossesBothUp},
    {"BossTopsCoplanarClassBasedFind",
     [] { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); }, BossTops,
     RelatedBossTopUp10(ZEM::RelationTypeCoPlanar,
                        ZEM::GeometricFindAlgorithmEquivalenceClassBased),
     kBossesBothUp},
    {"RelationValueThroughTheOperation", [] { return fx::Block(100, 60, 40); }, TopOnly,
     RelationValueOperation, 100.0 * 60 * 55},
    {"BlendRadiusThroughTheOperation", [] { return fx::FilletedBlock(2); }, RoundOnly,
     BlendRadiusOperation, kRound3},
    {"ShortLinearDrag", [] { return fx::Block(100, 60, 40); }, TopOnly, ShortLinear,
     100.0 * 60 * 45},
    {"ShortPlanarDrag", [] { return fx::Block(100, 60, 40); }, TopOnly, ShortPlanar,
     100.0 * 60 * 52},
    {"RelationValueDrag", [] { return fx::Block(100, 60, 40); }, TopOnly, RelationValue,
     100.0 * 60 * 55},
    {"HoleDeleted", [] { return fx::BlockWithHole(100, 60, 40, 5); }, TopOnly, DeleteHole, kBlock},
    {"RoundMade3", [] { return fx::FilletedBlock(2); }, RoundOnly, RoundTo3, kRound3},
    {"SideTapered", [] { return fx::Block(100, 60, 40); }, TopOnly, TaperSide,
     kBlock - 60 * 40 * 40 * std::tan(kTaper) / 2},
};

INSTANTIATE_TEST_SUITE_P(Rows, Algorithm2ThroughFront, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
