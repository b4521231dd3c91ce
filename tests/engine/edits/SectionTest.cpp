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

class SectionTest : public SessionTest {};

TEST_F(SectionTest, RecordsSourcesOfSectionEdgesAndRollsBack) {
  LXUtils lx;
  const int32_t block = fx::Block();
  const int32_t sectionBody = fx::Block(4, 4, 4, fx::Vec(0, 40, 0));
  const std::vector<int32_t> faces = fx::Faces(block);
  const std::vector<int32_t> edges = fx::Edges(sectionBody);
  Instance* cut = Instance::Create(m_session, ZEMBody(block), nullptr);
  Instance* made = Instance::Create(m_session, ZEMBody(sectionBody), nullptr);
  Instance* other = Instance::Create(m_session, ZEMBody(block), nullptr);
  Section* section = Section::Create(m_session, nullptr);
  ASSERT_NE(section, nullptr);
  EXPECT_FALSE(section->IsASectionEntity(edges[0])) << "no mapping yet";

  // Face 0 gave edges 0 and 1, face 1 gave edge 1 too; the source list's extra face has no
  // section edge and is left out.
  ASSERT_TRUE(section->AddSectionGeometry(cut, made, {faces[0], faces[0], faces[1], faces[2]},
                                          {edges[0], edges[1], edges[1]}));
  EXPECT_TRUE(section->IsInstanceCut(cut));
  EXPECT_FALSE(section->IsInstanceCut(made));
  EXPECT_TRUE(section->IsASectionInstance(made));
  EXPECT_EQ(section->GetSectionInstance(cut), made);
  EXPECT_TRUE(section->IsASectionEntity(edges[1]));
  EXPECT_FALSE(section->IsASectionEntity(edges[2]));
  EXPECT_FALSE(section->IsASourceEntityForSection(faces[2]));
  std::vector<int32_t> out;
  section->GetSectionEntities(faces[0], out);
  EXPECT_EQ(out,
            (std::vector<int32_t>{std::min(edges[0], edges[1]), std::max(edges[0], edges[1])}));
  out.clear();
  section->GetSourceEntities(edges[1], out);
  EXPECT_EQ(out,
            (std::vector<int32_t>{std::min(faces[0], faces[1]), std::max(faces[0], faces[1])}));

  // A vertex of edge 0: all its edges stand for it as a source query, its first edge as a
  // section-entity query.
  std::vector<int32_t> ends, atVertex;
  lx.EdgeAskVertices(edges[0], ends);
  ASSERT_FALSE(ends.empty());
  lx.VertexAskEdges(ends[0], atVertex, nullptr);
  ASSERT_FALSE(atVertex.empty());
  const bool firstIsMapped = atVertex.front() == edges[0] || atVertex.front() == edges[1];
  EXPECT_EQ(section->IsASectionEntity(ends[0]), firstIsMapped);
  out.clear();
  section->GetSourceEntities(ends[0], out);
  EXPECT_NE(std::find(out.begin(), out.end(), faces[0]), out.end());
  EXPECT_TRUE(section->DoesReferToSections({edges[0], nullptr}));
  EXPECT_TRUE(section->DoesReferToSections({faces[5], made}));
  EXPECT_FALSE(section->DoesReferToSections({edges[0], cut}));

  // A second addition replaces the source map but adds to the entity sets.
  const int32_t mark = m_session->CreateMark();
  ASSERT_TRUE(section->AddSectionGeometry(other, made, {faces[3]}, {edges[3]}));
  out.clear();
  section->GetSectionEntities(faces[0], out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(section->IsASectionEntity(edges[0]));
  EXPECT_TRUE(section->IsASectionEntity(edges[3]));
  EXPECT_TRUE(m_session->IsASectionEntity(edges[3]));
  m_session->RollToMark(mark);
  m_session->DeleteMark(mark);
  EXPECT_FALSE(section->IsASectionEntity(edges[3]));
  EXPECT_FALSE(section->IsInstanceCut(other));
  out.clear();
  section->GetSectionEntities(faces[0], out);
  EXPECT_EQ(out.size(), 2u) << "the earlier source map is back";
  lx.EntityDelete(block);
  lx.EntityDelete(sectionBody);
}

// A sphere, a cylinder and a torus at the origin against the section plane z = 0, placed by
// the instance transform given: the centre on the plane, the axis on or along its normal, the
// torus spine plane on it; a transform that lifts or turns the entity changes the answer.
TEST_F(SectionTest, CentresAxesAndSpinePlanesAgainstTheSectionPlane) {
  LXUtils lx;
  const Vec origin(0, 0, 0);
  const Dir up(0, 0, 1);
  const int32_t planeGeometry = lx.CreatePlane(&origin, &up, nullptr, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Reference* plane = Reference::Create(m_session, planeGeometry, nullptr, &result, nullptr);
  ASSERT_NE(plane, nullptr) << result;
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

}  // namespace
}  // namespace modeltest
