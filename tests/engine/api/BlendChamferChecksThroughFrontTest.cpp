// The table-A checks of blend and chamfer records through the front: one row per (check, input,
// code) on a filleted block and a chamfered block. The checks change nothing of the model.
#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "TableARows.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Doubles;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::Raw;
using fronttest::RunCheckRows;

int g_busy = 0;  // the entity or partition that another session uses
constexpr ZEM::ResultType kBusy = ZEM::ResultTypeEntityNotAllowed;
ZEM::ResultType RefuseBusy(int, int tag) {
  return tag == g_busy ? kBusy : ZEM::ResultTypeSuccess;
}

// The faces that share an edge with the face.
std::vector<int> Neighbours(int body, int face) {
  const std::vector<LX_TAG_t> edges = fx::FaceEdges(face);
  const std::set<int> own(edges.begin(), edges.end());
  std::vector<int> out;
  for (int other : fx::Faces(body)) {
    if (other == face) continue;
    for (int e : fx::FaceEdges(other))
      if (own.count(e) != 0) {
        out.push_back(other);
        break;
      }
  }
  return out;
}

// The first face of the body whose surface has the class; for planes, the first one whose normal
// is along no axis when slanted is set.
int FaceOfClass(int body, int geometryClass, bool slanted = false) {
  ZEMUNIT015::LXUtils lx;
  for (int face : fx::Faces(body)) {
    if (lx.TopolAskGeometryClass(face) != geometryClass) continue;
    if (!slanted) return face;
    ZEMUNIT015::Vec point;
    ZEMUNIT015::Dir normal;
    lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    if (std::abs(normal.x) < 0.99 && std::abs(normal.y) < 0.99 && std::abs(normal.z) < 0.99)
      return face;
  }
  return 0;
}

ZEMUNIT015::Dir Normal(int face) {
  ZEMUNIT015::LXUtils lx;
  ZEMUNIT015::Vec point;
  ZEMUNIT015::Dir normal;
  lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  return normal;
}

class BlendChamferChecksThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_filleted = fx::FilletedBlock(2);
    m_chamfered = fx::ChamferedBlock(1);
    m_block = fx::Block(5, 5, 5, fx::Vec(50, 0, 0));
    ASSERT_NE(m_filleted, 0);
    ASSERT_NE(m_chamfered, 0);
    m_fillet = FaceOfClass(m_filleted, LX_CLASS_cyl);
    m_chamfer = FaceOfClass(m_chamfered, LX_CLASS_plane, true);
    ASSERT_NE(m_fillet, 0);
    ASSERT_NE(m_chamfer, 0);
    m_filletSides = Neighbours(m_filleted, m_fillet);
    // The two faces the chamfer cuts between, slanted to it; its end faces stand square to it.
    for (int side : Neighbours(m_chamfered, m_chamfer))
      if (std::abs(ZEMUNIT015::Vec::Dot(Normal(side), Normal(m_chamfer))) > 0.1) m_chamferSides.push_back(side);
    m_filletSides.resize(std::min<std::size_t>(m_filletSides.size(), 2));
    ASSERT_GE(m_filletSides.size(), 2u);
    ASSERT_GE(m_chamferSides.size(), 2u);
    m_volumes = {kwmtest::Volume(m_filleted), kwmtest::Volume(m_chamfered)};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_dead = NewSession(result);
    ASSERT_NE(m_dead, nullptr);
    m_dead->DestroyInteraction();
  }
  void TearDown() override {
    LX_TAG_t bodies[3] = {m_filleted, m_chamfered, m_block};
    LX_ENTITY_delete(3, bodies);
    KernelFront::TearDown();
  }
  // The fillet between two of its neighbours, of radius 2.
  ZEM::BlendData Fillet(const std::vector<std::vector<int>>& unders, double first = 2.0,
                        double second = 2.0) const {
    ZEM::BlendData blend;
    blend.SetBlendFace(m_fillet);
    blend.SetBlendUnders(Groups(unders));
    ZEM::Array<ZEM::BlendOrientationType> orientations;
    orientations.Add(ZEM::BlendOrientationTypeInFront);
    orientations.Add(ZEM::BlendOrientationTypeInFront);
    blend.SetBlendOrientationTypes(orientations);
    blend.SetBlendCrossSectionType(ZEM::BlendCrossSectionTypeConic);
    blend.SetBlendParameterType(ZEM::BlendParameterTypeFaceOffset);
    blend.SetBlendParameters(Doubles({first, second}));
    blend.SetBlendConvexityType(ZEM::BlendConvexityTypeAny);
    return blend;
  }
  ZEM::BlendData Fillet() const { return Fillet({{m_filletSides[0]}, {m_filletSides[1]}}); }
  static ZEM::Array<ZEM::BlendData> Blends(const std::vector<ZEM::BlendData>& records) {
    ZEM::Array<ZEM::BlendData> out;
    for (const ZEM::BlendData& record : records) out.Add(record);
    return out;
  }
  ZEM::ChamferData Chamfer(ZEM::ChamferType type, const std::vector<std::vector<int>>& unders,
                           const std::vector<ZEM::ChamferOrientationType>& orientations,
                           const std::vector<double>& params) const {
    ZEM::ChamferData chamfer;
    chamfer.SetChamferFace(m_chamfer);
    chamfer.SetChamferType(type);
    chamfer.SetUnders(Groups(unders));
    ZEM::Array<ZEM::ChamferOrientationType> o;
    for (ZEM::ChamferOrientationType value : orientations) o.Add(value);
    chamfer.SetOrientations(o);
    chamfer.SetParams(Doubles(params));
    return chamfer;
  }
  ZEM::ChamferData Chamfer() const {
    return Chamfer(ZEM::ChamferTypeEdgeOffset, {{m_chamferSides[0]}, {m_chamferSides[1]}},
                   {ZEM::ChamferOrientationTypeSide0, ZEM::ChamferOrientationTypeSide0}, {1, 1});
  }
  static ZEM::Array<ZEM::ChamferData> Chamfers(const std::vector<ZEM::ChamferData>& records) {
    ZEM::Array<ZEM::ChamferData> out;
    for (const ZEM::ChamferData& record : records) out.Add(record);
    return out;
  }
  static ZEM::Array<ZEM::Array<ZEM::ChamferData>> ChamferGroups(
      const std::vector<std::vector<ZEM::ChamferData>>& groups) {
    ZEM::Array<ZEM::Array<ZEM::ChamferData>> out;
    for (const std::vector<ZEM::ChamferData>& group : groups) out.Add(Chamfers(group));
    return out;
  }
  ZEM::BlendCapData Cap(int blend, int capping, ZEM::BlendCapDeleteType type) const {
    ZEM::BlendCapData cap;
    cap.SetBlendTag(blend);
    cap.SetCappingEntityTag(capping);
    cap.SetDeleteType(type);
    return cap;
  }
  void ExpectModelUnchanged() {
    EXPECT_TRUE(kwmtest::Valid(m_filleted));
    EXPECT_TRUE(kwmtest::Valid(m_chamfered));
    EXPECT_NEAR(kwmtest::Volume(m_filleted), m_volumes[0], 1e-9 * m_volumes[0]);
    EXPECT_NEAR(kwmtest::Volume(m_chamfered), m_volumes[1], 1e-9 * m_volumes[1]);
  }

  int m_filleted = 0, m_chamfered = 0, m_block = 0;
  int m_fillet = 0, m_chamfer = 0;
  std::vector<int> m_filletSides, m_chamferSides;
  std::vector<double> m_volumes;
  ZEM::Interface* m_dead = nullptr;
};

TEST_F(BlendChamferChecksThroughFront, BlendChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  const int a = m_filletSides[0], b = m_filletSides[1];
  const int edge = fx::FaceEdges(m_fillet)[0];
  const int vertex = fx::Vertices(m_filleted)[0];
  const auto caps = [&](const std::vector<ZEM::BlendCapData>& records) {
    ZEM::Array<ZEM::BlendCapData> out;
    for (const ZEM::BlendCapData& record : records) out.Add(record);
    return out;
  };
  ZEM::BlendData emptySecond = Fillet({{a}, {}});
  ZEM::BlendData withNull = Fillet({{a}, {0, b}});
  ZEM::BlendData onEdge = Fillet({{a}, {edge}});
  ZEM::BlendData unequal = Fillet({{a}, {b}}, 2.0, 2.0000001);
  ZEM::BlendData nearlyEqual = Fillet({{a}, {b}}, 2.0, 2.000000001);
  ZEM::BlendData negative = Fillet({{a}, {b}}, -1.0, -1.0);
  ZEM::BlendData unoriented = Fillet();
  unoriented.SetBlendOrientationTypes(ZEM::Array<ZEM::BlendOrientationType>());
  ZEM::BlendData unknownSide = Fillet();
  ZEM::Array<ZEM::BlendOrientationType> unknown;
  unknown.Add(ZEM::BlendOrientationTypeUnknown);
  unknown.Add(ZEM::BlendOrientationTypeInFront);
  unknownSide.SetBlendOrientationTypes(unknown);
  ZEM::BlendData convex3 = Fillet();
  convex3.SetBlendConvexityType(static_cast<ZEM::BlendConvexityType>(3));
  ZEM::BlendData otherBody = Fillet({{fx::Faces(m_block)[0]}, {b}});
  ZEM::BlendData elsewhere = Fillet();
  elsewhere.SetBlendFace(fx::Faces(m_block)[0]);
  const ZEM::Array<ZEM::BlendData> none;

  RunCheckRows({
      {"no cap at all", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBlendCaps>()(iface, caps({}), r); }},
      {"caps on an edge and a vertex", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendCaps>()(
             iface,
             caps({Cap(m_fillet, edge, ZEM::BlendCapDeleteTypeKeep),
                   Cap(m_fillet, vertex, ZEM::BlendCapDeleteTypeDelete)}),
             r);
       }},
      {"a face capping", ZEM::ResultTypeInconsistentFeatureData,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendCaps>()(
             iface, caps({Cap(m_fillet, edge, ZEM::BlendCapDeleteTypeKeep),
                          Cap(m_fillet, a, ZEM::BlendCapDeleteTypeKeep)}),
             r);
       }},
      {"a cap whose blend is an edge", ZEM::ResultTypeInconsistentFeatureData,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendCaps>()(iface, caps({Cap(edge, vertex, ZEM::BlendCapDeleteTypeKeep)}),
                                         r);
       }},
      {"a delete type 2", ZEM::ResultTypeInconsistentFeatureData,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendCaps>()(
             iface, caps({Cap(m_fillet, edge, static_cast<ZEM::BlendCapDeleteType>(2))}), r);
       }},
      {"usage: a fillet between its faces", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({Fillet()}), r); }},
      {"usage: an empty second under array", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({emptySecond}), r);
       }},
      {"usage: a null under and an edge under", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({withNull, onEdge}), r);
       }},
      {"usage: parameters 1e-7 apart", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({unequal}), r); }},
      {"usage: parameters 1e-9 apart", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({nearlyEqual}), r);
       }},
      {"usage: no orientations with two under arrays", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({unoriented}), r);
       }},
      {"usage: an under of another body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({otherBody}), r); }},
      {"usage: a second blend on another body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({Fillet(), elsewhere}), r);
       }},
      {"usage: convexity 3", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({convex3}), r); }},
      {"candidates: an empty second under array", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCandidateBlends>()(iface, Blends({emptySecond}), 0, r);
       }},
      {"candidates: none", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCandidateBlends>()(iface, none, 0, r); }},
      {"candidates: a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCandidateBlends>()(iface, Blends({Fillet()}), 1, r); }},
      {"candidates: an unknown orientation", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCandidateBlends>()(iface, Blends({unknownSide}), 0, r);
       }},
      {"candidates: negative parameters", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCandidateBlends>()(iface, Blends({negative}), 0, r); }},
      {"candidates: a second blend on another body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCandidateBlends>()(iface, Blends({Fillet(), elsewhere}), 0, r);
       }},
      {"defined: a fillet between its faces", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateDefinedBlends>()(iface, Blends({Fillet()}), 0, r); }},
      {"defined: a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateDefinedBlends>()(iface, Blends({Fillet()}), 1, r); }},
      {"defined: a null under", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateDefinedBlends>()(iface, Blends({withNull}), 0, r); }},
      {"defined: an edge under", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateDefinedBlends>()(iface, Blends({onEdge}), 0, r); }},
      {"defined: none", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateDefinedBlends>()(iface, none, 0, r); }},
      {"labelled: an unlabelled fillet", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateEachBlendLabelledFace>()(iface, Ints({m_fillet}), 0, r);
       }},
      {"labelled: no face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEachBlendLabelledFace>()(iface, Ints({}), 0, r); }},
  }, iface, m_dead);

  // Another session uses an under, or the blend's partition.
  ZEM::InterfaceManager::SetEntityUsageCheck(&RefuseBusy);
  g_busy = a;
  RunCheckRows({
      {"usage: the first under is busy, the second free", kBusy,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBlendDataArrayUsage>()(iface, Blends({Fillet()}), r); }},
      {"defined: unders are asked by partition only", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateDefinedBlends>()(iface, Blends({Fillet()}), 0, r); }},
  }, iface, m_dead);
  g_busy = 0;
  LX_TAG_t partition = 0;
  ASSERT_EQ(LX_ENTITY_ask_partition(m_filleted, &partition), 0);
  ZEM::InterfaceManager::SetPartitionUsageCheck(&RefuseBusy);
  g_busy = partition;
  RunCheckRows({
      {"defined: the partition is busy", kBusy,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateDefinedBlends>()(iface, Blends({Fillet()}), 0, r); }},
  }, iface, m_dead);
  ExpectModelUnchanged();
}

TEST_F(BlendChamferChecksThroughFront, ChamferChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  const int a = m_chamferSides[0], b = m_chamferSides[1];
  const ZEM::ChamferOrientationType side0 = ZEM::ChamferOrientationTypeSide0;
  const ZEM::ChamferOrientationType side1 = ZEM::ChamferOrientationTypeSide1;
  const ZEM::ChamferData good = Chamfer();
  const ZEM::ChamferData vertexWithOrientations =
      Chamfer(ZEM::ChamferTypeVertex, {{a}, {b}}, {side0, side0}, {});
  const ZEM::ChamferData type4 =
      Chamfer(static_cast<ZEM::ChamferType>(4), {{a}, {b}}, {side0, side0}, {1, 1});
  const ZEM::ChamferData twoTags = Chamfer(ZEM::ChamferTypeEdgeOffset, {{a, b}, {b}}, {side0, side0}, {1, 1});
  const ZEM::ChamferData mixed = Chamfer(ZEM::ChamferTypeEdgeOffset, {{a}, {b}}, {side0, side1}, {1, 1});
  const ZEM::ChamferData oneParam = Chamfer(ZEM::ChamferTypeEdgeOffset, {{a}, {b}}, {side0, side0}, {1});
  const ZEM::ChamferData threeUnders =
      Chamfer(ZEM::ChamferTypeEdgeOffset, {{a}, {b}, {a}}, {side0, side0, side0}, {1, 1});
  std::vector<int> ends;
  for (int side : Neighbours(m_chamfered, m_chamfer))
    if (side != a && side != b) ends.push_back(side);
  ASSERT_EQ(ends.size(), 2u);
  const ZEM::ChamferData wrongSides =
      Chamfer(ZEM::ChamferTypeEdgeOffset, {{ends[0]}, {ends[1]}}, {side0, side0}, {1, 1});
  // The engine sees the block's chamfer from the second side of its faces.
  const ZEM::ChamferData identified =
      Chamfer(ZEM::ChamferTypeEdgeOffset, {{b}, {a}}, {side1, side1}, {1, 1});
  ZEM::ChamferData onEdge = Chamfer();
  onEdge.SetChamferFace(fx::FaceEdges(m_chamfer)[0]);

  RunCheckRows({
      {"a chamfer between its faces", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, good, r); }},
      {"a vertex chamfer with orientations", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, vertexWithOrientations, r); }},
      {"chamfer type 4", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, type4, r); }},
      {"an under array of two tags", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, twoTags, r); }},
      {"orientations that differ", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, mixed, r); }},
      {"one parameter", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, oneParam, r); }},
      {"a chamfer face that is an edge", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, onEdge, r); }},
      {"array: none", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataArray>()(iface, Chamfers({}), r); }},
      {"array: a bad second record", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataArray>()(iface, Chamfers({good, mixed}), r); }},
      {"groups: an empty group", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChamferDataGroups>()(iface, ChamferGroups({{good}, {}}), r);
       }},
      {"groups: a bad record", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataGroups>()(iface, ChamferGroups({{oneParam}}), r); }},
      {"groups: an unlabelled chamfer while no geometric chamfer is found",
       ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataGroups>()(iface, ChamferGroups({{good}}), r); }},
      {"unique: no group", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataGroupsUnique>()(iface, ChamferGroups({}), r); }},
      {"unique: a chamfer between its faces", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataGroupsUnique>()(iface, ChamferGroups({{good}}), r); }},
      {"unique: the same chamfer in two groups", ZEM::ResultTypeRepeatedEntity,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChamferDataGroupsUnique>()(iface, ChamferGroups({{good}, {good}}), r);
       }},
      {"unique: three under arrays", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChamferDataGroupsUnique>()(iface, ChamferGroups({{threeUnders}}), r);
       }},
  }, iface, m_dead);

  // The engine's identification now finds unlabelled chamfers by their geometry.
  ZEM::SessionHandle handle = HandleFor(session->GetTag());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Raw<slots::OptionSetConfigureFindGeometricChamfers>()(&handle, true, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  RunCheckRows({
      {"groups: a chamfer as the engine identifies it", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChamferDataGroups>()(iface, ChamferGroups({{identified}}), r);
       }},
      {"groups: the chamfer turned the other way", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataGroups>()(iface, ChamferGroups({{good}}), r); }},
      {"groups: a chamfer on the wrong faces", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferDataGroups>()(iface, ChamferGroups({{wrongSides}}), r); }},
  }, iface, m_dead);

  ZEM::InterfaceManager::SetEntityUsageCheck(&RefuseBusy);
  g_busy = b;
  RunCheckRows({
      {"an under that another session uses", kBusy,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateChamferData>()(iface, good, r); }},
  }, iface, m_dead);
  ExpectModelUnchanged();
}

}  // namespace
