// A section's record of which source faces its section edges came from, on real blocks: the
// entity queries (a vertex standing for its first edge, or for all its edges), the latest
// addition replacing the source map only, unequal lists, and a roll back of an addition.
#include <gtest/gtest.h>

#include <algorithm>

#include "../model/base/ModelTestSupport.h"
#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// A block to cut and a small block standing in for a section body, each through an instance.
class SectionTest : public SessionTest {
 protected:
  void MakeBodies() {
    m_block = fx::Block();
    m_sectionBody = fx::Block(4, 4, 4, fx::Vec(0, 40, 0));
    m_faces = fx::Faces(m_block);
    m_edges = fx::Edges(m_sectionBody);
    m_cut = Instance::Create(m_session, ZEMBody(m_block), nullptr);
    m_made = Instance::Create(m_session, ZEMBody(m_sectionBody), nullptr);
  }
  // A reference on a free plane z = height; the plane's geometry comes out too.
  Reference* MakePlane(double height, int32_t& geometry) {
    const Vec origin(0, 0, height);
    const Dir up(0, 0, 1);
    geometry = LXUtils().CreatePlane(&origin, &up, nullptr, nullptr);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* plane = Reference::Create(m_session, geometry, nullptr, &result, nullptr);
    EXPECT_NE(plane, nullptr) << result;
    return plane;
  }
  void DeleteBodies() {
    LXUtils lx;
    lx.EntityDelete(m_block);
    lx.EntityDelete(m_sectionBody);
  }

  int32_t m_block = 0, m_sectionBody = 0;
  std::vector<int32_t> m_faces, m_edges;
  Instance* m_cut = nullptr;
  Instance* m_made = nullptr;
};

TEST_F(SectionTest, RecordsSourcesOfSectionEdgesAndRollsBack) {
  LXUtils lx;
  MakeBodies();
  Instance* other = Instance::Create(m_session, ZEMBody(m_block), nullptr);
  Section* section = Section::Create(m_session, nullptr);
  ASSERT_NE(section, nullptr);
  EXPECT_FALSE(section->IsASectionEntity(m_edges[0])) << "no mapping yet";

  // Face 0 gave edges 0 and 1, face 1 gave edge 1 too; the source list's extra face has no
  // section edge and is left out.
  ASSERT_TRUE(section->AddSectionGeometry(m_cut, m_made,
                                          {m_faces[0], m_faces[0], m_faces[1], m_faces[2]},
                                          {m_edges[0], m_edges[1], m_edges[1]}));
  EXPECT_TRUE(section->IsInstanceCut(m_cut));
  EXPECT_FALSE(section->IsInstanceCut(m_made));
  EXPECT_TRUE(section->IsASectionInstance(m_made));
  EXPECT_EQ(section->GetSectionInstance(m_cut), m_made);
  EXPECT_TRUE(section->IsASectionEntity(m_edges[1]));
  EXPECT_FALSE(section->IsASectionEntity(m_edges[2]));
  EXPECT_FALSE(section->IsASourceEntityForSection(m_faces[2]));
  std::vector<int32_t> out;
  section->GetSectionEntities(m_faces[0], out);
  EXPECT_EQ(out, (std::vector<int32_t>{std::min(m_edges[0], m_edges[1]),
                                       std::max(m_edges[0], m_edges[1])}));
  out.clear();
  section->GetSourceEntities(m_edges[1], out);
  EXPECT_EQ(out, (std::vector<int32_t>{std::min(m_faces[0], m_faces[1]),
                                       std::max(m_faces[0], m_faces[1])}));

  // A vertex of edge 0: all its edges stand for it as a source query, its first edge as a
  // section-entity query.
  std::vector<int32_t> ends, atVertex;
  lx.EdgeAskVertices(m_edges[0], ends);
  ASSERT_FALSE(ends.empty());
  lx.VertexAskEdges(ends[0], atVertex, nullptr);
  ASSERT_FALSE(atVertex.empty());
  const bool firstIsMapped = atVertex.front() == m_edges[0] || atVertex.front() == m_edges[1];
  EXPECT_EQ(section->IsASectionEntity(ends[0]), firstIsMapped);
  out.clear();
  section->GetSourceEntities(ends[0], out);
  EXPECT_NE(std::find(out.begin(), out.end(), m_faces[0]), out.end());
  EXPECT_TRUE(section->DoesReferToSections({m_edges[0], nullptr}));
  EXPECT_TRUE(section->DoesReferToSections({m_faces[5], m_made}));
  EXPECT_FALSE(section->DoesReferToSections({m_edges[0], m_cut}));

  // A second addition replaces the source map but adds to the entity sets.
  const int32_t mark = m_session->CreateMark();
  ASSERT_TRUE(section->AddSectionGeometry(other, m_made, {m_faces[3]}, {m_edges[3]}));
  out.clear();
  section->GetSectionEntities(m_faces[0], out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(section->IsASectionEntity(m_edges[0]));
  EXPECT_TRUE(section->IsASectionEntity(m_edges[3]));
  EXPECT_TRUE(m_session->IsASectionEntity(m_edges[3]));
  m_session->RollToMark(mark);
  m_session->DeleteMark(mark);
  EXPECT_FALSE(section->IsASectionEntity(m_edges[3]));
  EXPECT_FALSE(section->IsInstanceCut(other));
  out.clear();
  section->GetSectionEntities(m_faces[0], out);
  EXPECT_EQ(out.size(), 2u) << "the earlier source map is back";
  DeleteBodies();
}

// A sphere, a cylinder and a torus at the origin against the section plane z = 0, placed by
// the instance transform given: the centre on the plane, the axis on or along its normal, the
// torus spine plane on it; a transform that lifts or turns the entity changes the answer.
TEST_F(SectionTest, CentresAxesAndSpinePlanesAgainstTheSectionPlane) {
  LXUtils lx;
  int32_t planeGeometry = 0;
  Reference* plane = MakePlane(0, planeGeometry);
  ASSERT_NE(plane, nullptr);
  Section* section = Section::Create(m_session, plane);
  ASSERT_NE(section, nullptr);
  const int32_t sphere = fx::Sphere(3), cylinder = fx::SolidCylinder(2, 5), torus = fx::Torus();
  const int32_t ball = fx::FaceOfClass(sphere, LX_CLASS_sphere);
  const int32_t side = fx::FaceOfClass(cylinder, LX_CLASS_cyl);
  const int32_t ring = fx::FaceOfClass(torus, LX_CLASS_torus);
  ASSERT_TRUE(ball != 0 && side != 0 && ring != 0);
  Xform lifted;
  lifted.t[2] = 5;
  Xform turned;  // A quarter turn about x: the z axis goes to -y.
  Xform::SetRotationAxisSinCos(turned, Vec(1, 0, 0), 1, 0);
  Xform turnedAndLifted = turned;
  turnedAndLifted.t[2] = 5;
  struct Case {
    const char* what;
    int32_t entity;
    Xform transform;
    bool centreOn, axisOn, axisAlongNormal, spineOn;
  };
  // The kernel gives a sphere an axis along z too.
  const Case cases[] = {
      {"sphere", ball, Xform(), true, false, true, true},
      {"sphere lifted", ball, lifted, false, false, true, false},
      {"cylinder upright", side, Xform(), true, false, true, true},
      {"cylinder turned", side, turned, true, true, false, false},
      {"cylinder turned and lifted", side, turnedAndLifted, false, false, false, false},
      {"torus", ring, Xform(), true, false, true, true},
      {"torus lifted", ring, lifted, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(section->IsCentreOnSectionPlane(c.entity, c.transform), c.centreOn);
    EXPECT_EQ(section->IsTheAxisOnSectionPlane(c.entity, c.transform), c.axisOn);
    EXPECT_EQ(section->IsTheAxisParallelToSectionPlane(c.entity, c.transform), c.axisAlongNormal);
    EXPECT_EQ(section->IsTorusSpinePlaneCoincidentToSectionPlane(c.entity, c.transform), c.spineOn);
  }
  Section* planeless = Section::Create(m_session, nullptr);
  ASSERT_NE(planeless, nullptr);
  EXPECT_FALSE(planeless->IsCentreOnSectionPlane(ball, Xform()));
  for (int32_t body : {sphere, cylinder, torus}) lx.EntityDelete(body);
  lx.EntityDelete(planeGeometry);
}

// The faces and bodies to cut exclude each other; a deleted plane is reported once; the source
// lookups give each section edge with its vertices; an edge listed twice answers both sources.
TEST_F(SectionTest, SettersValidityAndSourceLookups) {
  LXUtils lx;
  MakeBodies();
  int32_t planeGeometry = 0;
  Reference* plane = MakePlane(15, planeGeometry);
  ASSERT_NE(plane, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Section* section = Section::Create(m_session, plane);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_TRUE(section->CheckValidity(objects, kinds));

  EXPECT_FALSE(section->SetFacesToCutForInstance(nullptr, {m_faces[0]}));
  ASSERT_TRUE(section->SetFacesToCutForInstance(m_cut, {m_faces[0]}));
  ASSERT_TRUE(section->SetBodiesToCutForInstance(m_cut, {ZEMBody(m_block)}));
  std::vector<int32_t> chosen;
  EXPECT_EQ(section->GetFaceSetFromInstanceToFacesTagMap(m_cut, chosen), 0)
      << "bodies replaced faces";
  ASSERT_TRUE(section->SetBodiesToCutForInstance(m_cut, {}));
  ASSERT_TRUE(section->SetFacesToCutForInstance(m_cut, {m_faces[1], m_faces[2]}));
  EXPECT_EQ(section->GetFaceSetFromInstanceToFacesTagMap(m_cut, chosen), 2);

  // Edge 0 from face 0, edge 1 from m_faces 1 and 2 (listed twice in a row).
  ASSERT_TRUE(section->AddSectionGeometry(m_cut, m_made, {m_faces[0], m_faces[1], m_faces[2]},
                                          {m_edges[0], m_edges[1], m_edges[1]}));
  std::vector<int32_t> out;
  section->GetSourceEntities(m_cut, m_edges[1], out);
  EXPECT_EQ(out, (std::vector<int32_t>{m_faces[1], m_faces[2]}));
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(m_edges[0], ends);
  std::vector<int32_t> expected = {m_edges[0]};
  expected.insert(expected.end(), ends.begin(), ends.end());
  out.clear();
  section->GetSectionEntitiesIncludingVertices(m_faces[0], out);
  EXPECT_EQ(out, expected);
  Instance* foundCut = nullptr;
  Instance* foundMade = nullptr;
  out.clear();
  section->GetSectionEntitiesForSourceEntity({m_faces[0], nullptr}, foundCut, foundMade, out);
  EXPECT_EQ(foundCut, m_cut);
  EXPECT_EQ(foundMade, m_made);
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(m_session->IsASourceEntityForSection(m_faces[2], nullptr));
  EXPECT_TRUE(section->IsASectionPlane({planeGeometry, m_made}));
  Section* resultOf = nullptr;
  EXPECT_TRUE(m_session->IsAResultEntityForSection(m_edges[1], &resultOf));
  EXPECT_EQ(resultOf, section);
  EXPECT_FALSE(m_session->IsAResultEntityForSection(m_faces[1], &resultOf));
  std::vector<Section*> cutBy;
  EXPECT_TRUE(m_session->IsACuttingPlaneForSection(planeGeometry, &cutBy));
  EXPECT_EQ(cutBy, std::vector<Section*>{section});
  EXPECT_FALSE(m_session->IsACuttingPlaneForSection(m_faces[0], nullptr));

  // A reference that is not the plane leaves it; deleting the plane's reference is reported once.
  Reference* other = Reference::Create(m_session, m_faces[3], nullptr, &result, nullptr);
  ASSERT_NE(other, nullptr);
  section->RemoveReference(other);
  EXPECT_EQ(section->GetSectionPlane(), plane);
  plane->Destroy();
  EXPECT_EQ(section->GetSectionPlane(), nullptr);
  EXPECT_FALSE(section->CheckValidity(objects, kinds));
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(static_cast<int>(kinds[0]), 1);
  EXPECT_EQ(objects[0], section);
  DeleteBodies();
  lx.EntityDelete(planeGeometry);
}

}  // namespace
}  // namespace modeltest
