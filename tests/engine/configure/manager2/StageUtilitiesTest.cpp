// Small steps of the configure stages on a 10 x 20 x 30 block: the finder's visited pairs kept to
// the configured ones, and which directions suit a relation.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class StageUtilitiesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_faces = fx::Faces(m_body);
    ASSERT_EQ(m_faces.size(), 6u);
  }
  RelationshipFinder& Finder() { return m_session->GetRelationshipFinder(); }

  std::vector<int32_t> m_faces;
};

TEST_F(StageUtilitiesTest, OnlyConfiguredVisitedPairsStayInTheirOrder) {
  for (int i : {3, 1, 4, 5}) Finder().TestVisitSeed({m_faces[i], nullptr});
  m_manager->TestGetConfiguredRdpsForUpdate() = {{m_faces[5], nullptr}, {m_faces[3], nullptr},
                                                 {m_faces[0], nullptr}};
  m_manager->RetainConfiguredVisitedRDPs();
  EXPECT_EQ(Finder().TestGetVisitedRDPs(),
            (std::vector<RefDefPair>{{m_faces[3], nullptr}, {m_faces[5], nullptr}}))
      << "the survivors keep their visiting order; a configured pair never visited is not added";
  Finder().TestVisitSeed({m_faces[1], nullptr});
  EXPECT_EQ(Finder().TestGetVisitedRDPs().back(), (RefDefPair{m_faces[1], nullptr}))
      << "a dropped pair left the look-up set too: it is visited afresh";
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

TEST_F(StageUtilitiesTest, DirectionsSuitARelationByItsType) {
  // A directed distance takes its direction, a planar angle its plane, from a third reference.
  auto relation = [&](ZEM::RelationType type) {
    std::vector<Reference*> references{Ref(m_faces[0]), Ref(m_faces[1])};
    if (type == ZEM::RelationTypeDirectedDistance || type == ZEM::RelationTypePlanarAngle)
      references.push_back(Ref(m_faces[2]));
    auto* made = new Relation(m_session, type, references);
    made->RegisterWithInteraction();
    return made;
  };
  Relation* distance = relation(ZEM::RelationTypeDirectedDistance);
  Relation* symmetric = relation(ZEM::RelationTypeSymmetric);
  Relation* angle = relation(ZEM::RelationTypePlanarAngle);
  Relation* coincident = relation(ZEM::RelationTypeCoincident);
  const Dir x = Dir::XAxis(), y = Dir::YAxis(), minusX(-1, 0, 0);
  const struct {
    const char* what;
    Object* object;
    Dir second;
    bool valid;
  } rows[] = {
      {"a directed distance across", distance, y, true},
      {"a directed distance along", distance, x, false},
      {"a symmetry across", symmetric, y, true},
      {"a symmetry with parallel directions", symmetric, minusX, false},
      {"a planar angle with opposite directions", angle, minusX, true},
      {"a planar angle across", angle, y, false},
      {"another relation type", coincident, y, false},
      {"a reference is no relation", Ref(m_faces[2]), y, false},
      {"no object", nullptr, y, false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ConfigureManager2::AreDirectionsValidForRelation(x, row.object, row.second),
              row.valid)
        << row.what;
}

}  // namespace
}  // namespace modeltest
