// Most-normal faces of directed-distance relations on a real block: vertex ends, end data, the
// choice among normals and axes with its tie rule, the folded angle and the list comparison.
#include <cmath>
#include <numbers>

#include "../../model/structure/RelationTestSupport.h"
#include "finders/support/MostNormal.h"

namespace modeltest {
namespace {

using Map = MostNormalTester::DirectionMap;

// Checks how a directed-distance relation gets a most-normal face for each of its two ends.
// GetMostNormalFaces runs the whole path, while the MostNormalTester hooks reach single steps:
// classifying an end, collecting its faces, axes or end data, and choosing among them. Candidates
// are scored by angle and the smallest score wins; a tie gives no answer. The fixture supplies a
// block, its face references and relations that are bound but never measured. Outputs are set to
// marker values where a test must show that a failed call left them alone.
class MostNormalTest : public RelationSessionTest {
 protected:
  // The block's vertex at the position, and the face whose outward normal is the direction.
  Reference* VertexAt(const Vec& p) {
    // Gives null when no vertex lies at the position, so the tests assert the result before using
    // it.
    for (int32_t vertex : fx::Vertices(m_body))
      if (Vec::IsEqual(m_lx.VertexAskPosition(vertex), p))
        return Reference::TestCreate(m_session, vertex, nullptr);
    return nullptr;
  }
  Reference* FacingRef(const Dir& d) {
    for (Reference* reference : m_refs) {
      Dir normal;
      m_lx.FaceAskPlaneNormal(reference->GetEntityTag(), normal, nullptr);
      // The sign matters here: the face looking along -x is not accepted for +x, so opposite faces
      // can be told apart.
      if (Vec::IsEqual(normal, d)) return reference;
    }
    return nullptr;
  }
  // Bound without measuring: measuring a distance belongs to the solver interface.
  Relation* Unmeasured(ZEM::RelationType type, std::vector<Reference*> references) {
    // Padding with null lets callers list only the references they have. A directed distance built
    // from two references therefore has a null direction, which one test relies on.
    references.resize(3, nullptr);
    Relation* relation = Relation::TestCreateInvalid(0, m_session, type, 0.0, references[0],
                                                     references[1], references[2]);
    relation->RegisterWithInteraction();
    return relation;
  }
  Relation* Directed(Reference* a, Reference* b, Reference* direction) {
    return Unmeasured(ZEM::RelationTypeDirectedDistance, {a, b, direction});
  }
  LXUtils m_lx;
};

TEST_F(MostNormalTest, VertexEndsTakeTheFaceAlongTheDirection) {
  // Block() runs from the origin to (10, 20, 30).
  Reference* low = VertexAt(Vec(0, 0, 0));
  Reference* high = VertexAt(Vec(10, 20, 30));
  Reference* plusX = FacingRef(Dir(1, 0, 0));
  Reference* minusX = FacingRef(Dir(-1, 0, 0));
  ASSERT_TRUE(low && high && plusX && minusX);
  RefDefPair face1{0, nullptr}, normal1{0, nullptr}, face2{0, nullptr}, normal2{0, nullptr};
  // A normal against the direction counts as along it.
  ASSERT_TRUE(MostNormal::GetMostNormalFaces(Directed(low, high, plusX), face1, normal1, face2,
                                             normal2));
  EXPECT_EQ(face1, low->GetRefDefPair());
  EXPECT_EQ(face2, high->GetRefDefPair());
  // The faces at the low corner look along -x, -y and -z. Against +x their folded angles are 0,
  // pi/2 and pi/2, so the -x face wins; at the high corner the +x face wins in the same way.
  EXPECT_EQ(normal1, minusX->GetRefDefPair());
  EXPECT_EQ(normal2, plusX->GetRefDefPair());

  // Another kind of relation touches nothing.
  const RefDefPair untouched{-1, nullptr};
  face1 = normal1 = face2 = normal2 = untouched;
  EXPECT_FALSE(MostNormal::GetMostNormalFaces(
      Unmeasured(ZEM::RelationTypeDistance, {low, high}), face1, normal1, face2, normal2));
  EXPECT_EQ(normal1, untouched);
  EXPECT_FALSE(MostNormal::GetMostNormalFaces(nullptr, face1, normal1, face2, normal2));

  // A face as an end has no most-normal face; the vertex end is written all the same.
  EXPECT_FALSE(MostNormal::GetMostNormalFaces(Directed(low, minusX, plusX), face1, normal1,
                                              face2, normal2));
  EXPECT_EQ(normal1, minusX->GetRefDefPair());
  // The call failed although normal1 was written, so the outputs mean something as a set only when
  // the answer is true.
  EXPECT_EQ(face1, untouched);
  // No direction reference: neither end can decide.
  normal1 = untouched;
  // The two references are padded with a null direction. normal1 was reset first because the
  // previous call had written it.
  EXPECT_FALSE(MostNormal::GetMostNormalFaces(
      Unmeasured(ZEM::RelationTypeDirectedDistance, {low, high}), face1, normal1, face2, normal2));
  EXPECT_EQ(normal1, untouched);

  EXPECT_TRUE(MostNormalTester::TestRelationEndIsVertex(low));
  EXPECT_FALSE(MostNormalTester::TestRelationEndIsVertex(plusX));
  EXPECT_FALSE(MostNormalTester::TestRelationEndIsVirtualVertex(low));
  EXPECT_FALSE(MostNormalTester::TestRelationEndIsConstructionPoint(low));
  Map normals;
  EXPECT_TRUE(MostNormalTester::TestRelationEndVertexGetDefiningFaces(low, normals));
  // Three faces of the block meet at a corner.
  EXPECT_EQ(normals.size(), 3u);
  Map none;
  EXPECT_FALSE(MostNormalTester::TestRelationEndVertexGetDefiningFaces(plusX, none))
      << "not a vertex: the check fails and the answer is false";
  Dir direction;
  EXPECT_TRUE(MostNormalTester::TestRelationEndGetDefiningDirection(plusX, direction));
  EXPECT_TRUE(Dir::IsParallel(direction, Dir(1, 0, 0)));
  EXPECT_FALSE(MostNormalTester::TestRelationEndGetDefiningDirection(nullptr, direction));
}

// Supports attached to an end decide its normal in place of the geometry. The same relation
// without end data succeeds in the test above, so the rows expected to fail also show that there
// is no fall-back to the vertex's own faces.
TEST_F(MostNormalTest, EndDataNamesASingleSupportingReference) {
  Reference* low = VertexAt(Vec(0, 0, 0));
  Reference* high = VertexAt(Vec(10, 20, 30));
  Reference* plusX = FacingRef(Dir(1, 0, 0));
  Reference* a = m_refs[2];
  Reference* b = m_refs[3];
  ASSERT_TRUE(low && high && plusX);
  struct Row {
    const char* name;
    std::vector<std::pair<Reference*, Behaviour>> supports;
    bool found;
    Reference* chosen;
    size_t collected;  // potentially fixed ones are not
  };
  const Row rows[] = {
      {"one moving", {{a, kMoving}}, true, a, 1},
      {"one fixed", {{b, kFixed}}, true, b, 1},
      {"one moving and one fixed", {{a, kMoving}, {b, kFixed}}, false, nullptr, 2},
      {"potentially fixed alone", {{a, kMaybe}}, false, nullptr, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new relation for each row keeps one row's end data from reaching the next.
    Relation* relation = Directed(low, high, plusX);
    // Only the low end gets data; the high end is still resolved from its vertex, so the row's
    // outcome depends on the low end alone.
    relation->SetEndData(low, Supports(row.supports));
    EXPECT_TRUE(MostNormalTester::TestRelationEndDataPresentForEndReference(relation, low));
    EXPECT_FALSE(MostNormalTester::TestRelationEndDataPresentForEndReference(relation, high));
    RefDefPair face1{0, nullptr}, normal1{0, nullptr}, face2{0, nullptr}, normal2{0, nullptr};
    EXPECT_EQ(MostNormal::GetMostNormalFaces(relation, face1, normal1, face2, normal2), row.found);
    if (row.found) { EXPECT_EQ(normal1, row.chosen->GetRefDefPair()); }
    std::vector<Reference*> moving, fixed;
    EXPECT_EQ(MostNormalTester::TestCanFindMostNormalBehaviourFromRelationEndData(relation, low,
                                                                                  moving, fixed),
              row.found);
    // Collecting and choosing are separate: one moving and one fixed support are both collected,
    // making two, and the choice then fails because there is more than one.
    EXPECT_EQ(moving.size() + fixed.size(), row.collected);
  }
}

// Calls the choice directly with made-up directions. A normal scores its folded angle to d, an
// axis scores how far it is from being perpendicular to d, and both compete in one comparison.
TEST_F(MostNormalTest, TheChoiceAmongNormalsAndAxes) {
  const Dir d(1, 0, 0);
  // The pairs serve as distinct keys only; the directions come from the maps, not from these
  // faces.
  const RefDefPair p1{m_refs[0]->GetEntityTag(), nullptr};
  const RefDefPair p2{m_refs[1]->GetEntityTag(), nullptr};
  const RefDefPair p3{m_refs[2]->GetEntityTag(), nullptr};
  // A unit direction in the xy plane, so its angle to d is the argument itself: turned(0.3) and
  // turned(-0.3) both score 0.3.
  const auto turned = [](double angle) { return Dir(std::cos(angle), std::sin(angle), 0); };
  struct Row {
    const char* name;
    Map normals;
    Map axes;
    bool found;
    RefDefPair chosen;
  };
  // In the second row the scores 0.3 and 0.3 + 1e-12 differ by less than 1e-11, so neither wins. A
  // third at 0.2 is below both and settles it. In the fourth row pi - 0.1 folds to 0.1 and beats
  // 0.3. In the last row both axes are across d and score about 0, so there is no winner.
  const Row rows[] = {
      {"nothing to choose from", {}, {}, false, {}},
      {"a tie within 1e-11", {{p1, turned(0.3)}, {p2, turned(-0.3 - 1e-12)}}, {}, false, {}},
      {"a tie resolved by a closer third",
       {{p1, turned(0.3)}, {p2, turned(-0.3)}, {p3, turned(0.2)}}, {}, true, p3},
      {"against the direction counts as along it", {{p1, turned(0.3)}, {p2, turned(std::numbers::pi - 0.1)}},
       {}, true, p2},
      // An axis across the direction scores 0 and beats a normal 0.1 off.
      {"an axis across the direction", {{p1, turned(0.1)}}, {{p2, Dir(0, 0, 1)}}, true, p2},
      {"axes tie within 1e-8", {}, {{p1, turned(std::numbers::pi / 2)}, {p2, Dir(0, std::sin(1e-9), std::cos(1e-9))}},
       false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RefDefPair out{-1, nullptr};
    EXPECT_EQ(MostNormalTester::TestMostNormalRDPToReferenceDir(d, row.normals, row.axes, out),
              row.found);
    // Without a winner the output must still hold the marker pair.
    EXPECT_EQ(out, row.found ? row.chosen : RefDefPair(-1, nullptr));
  }
}

TEST_F(MostNormalTest, ConstructionPointsTakeTheFacesAndAxesTheyAreCoincidentWith) {
  // A hole of radius 2 along z through a block, its axis through (5, 10); the point lies on
  // that axis and on the top face z = 30 of the plain block.
  const int32_t holed = fx::BlockWithHole();
  // Zero means not found, and the assertion after the loop stops the test before a reference is
  // made from it.
  int32_t bore = 0;
  for (int32_t face : fx::Faces(holed))
    if (m_lx.EntityAskGeometryClass(face) == 4002) bore = face;
  ASSERT_NE(bore, 0);
  const Vec at(5, 10, 30);
  Reference* point = Free(m_lx.CreatePoint(&at, nullptr));
  Reference* axis = Reference::TestCreate(m_session, bore, nullptr);
  Reference* top = FacingRef(Dir(0, 0, 1));
  Reference* high = VertexAt(Vec(10, 20, 30));
  Reference* alongX = Line(Vec(0, 0, 0), Dir(1, 0, 0));
  Reference* alongZ = Line(Vec(0, 0, 0), Dir(0, 0, 1));
  ASSERT_TRUE(top && high);
  // A free point is accepted as a construction point only once a coincidence ties it to something,
  // as the rows below do.
  EXPECT_FALSE(MostNormalTester::TestRelationEndIsConstructionPoint(point)) << "no coincidence yet";

  // The subtype is set on the other reference's side of the coincidence and tells whether the
  // point lies on that face's axis, on its boundary or at its centre.
  const auto coincident = [&](Reference* other, ZEM::RelationSubtype subtype) {
    Relation* relation = Unmeasured(ZEM::RelationTypeCoincident, {point, other});
    EXPECT_TRUE(relation->SetRelationSubtype(other, subtype, false));
    return relation;
  };
  const std::vector<std::pair<Reference*, ZEM::RelationSubtype>> axisAndTop = {
      {axis, ZEM::RelationSubtypeAxis}, {top, ZEM::RelationSubtypeBoundary}};
  struct Row {
    const char* name;
    std::vector<std::pair<Reference*, ZEM::RelationSubtype>> ties;
    Reference* direction;
    bool found;
    Reference* chosen;
  };
  // Along z the scores swap: the top's normal is parallel to the direction and scores 0, while the
  // bore's axis scores pi/2. In the centre row the point still counts as a construction point, but
  // no face or axis is collected for it.
  const Row rows[] = {
      // The axis across the direction scores 0 against the top's pi/2.
      {"an axis across the direction beats a face", axisAndTop, alongX, true, axis},
      {"a face along the direction beats an axis along it", axisAndTop, alongZ, true, top},
      {"a centre ties nothing", {{axis, ZEM::RelationSubtypeCentre}}, alongX, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Relation*> made;
    for (const auto& [other, subtype] : row.ties) made.push_back(coincident(other, subtype));
    EXPECT_TRUE(MostNormalTester::TestRelationEndIsConstructionPoint(point));
    std::vector<RefDefPair> bendFaces;
    EXPECT_FALSE(MostNormalTester::TestRelationEndConstructionPointIsCoiToBendGeom(point, made,
                                                                                  bendFaces));
    RefDefPair face1{0, nullptr}, normal1{0, nullptr}, face2{0, nullptr}, normal2{0, nullptr};
    // The coincidences are not passed in, so they have to be found through the point. The high
    // vertex always has a face along the direction, so only the point can make a row fail.
    EXPECT_EQ(MostNormal::GetMostNormalFaces(Directed(point, high, row.direction), face1, normal1,
                                             face2, normal2),
              row.found);
    if (row.found) {
      EXPECT_EQ(normal1, row.chosen->GetRefDefPair());
      EXPECT_EQ(face1, point->GetRefDefPair());
    }
    // All rows share one point. Left in place, the axis tie of an earlier row would give the
    // centre row an answer.
    for (Relation* relation : made) relation->Destroy();
  }
  // This block was made by the test beside the fixture's own, so it is deleted here, after the
  // coincidences on its bore are gone.
  m_lx.EntityDelete(holed);
}

TEST_F(MostNormalTest, FoldedAnglesAndListComparison) {
  EXPECT_DOUBLE_EQ(MostNormalTester::TestAbsoluteMinRadAngleBetweenDirs(Dir(1, 0, 0), Dir(-1, 0, 0)),
                   0.0);
  // The direction (-1, 1, 0) is 3 pi/4 away from +x, and folding takes that to pi - 3 pi/4 = pi/4.
  EXPECT_NEAR(MostNormalTester::TestAbsoluteMinRadAngleBetweenDirs(Dir(1, 0, 0), Dir(-1, 1, 0)),
              std::numbers::pi / 4, 1e-12);
  // A unit direction whose dot product with itself rounds above 1 answers 0.
  bool seen = false;
  // Rounding decides which directions exceed 1, so the loop searches for one. The arc cosine of a
  // value above 1 is not a number, which is why the exact answer 0 is asked for.
  for (int i = 1; i < 200 && !seen; ++i) {
    const Dir d(1.0, i * 0.37, i * 0.11);
    if (Vec::Dot(d, d) <= 1.0) continue;
    seen = true;
    EXPECT_EQ(MostNormalTester::TestAbsoluteMinRadAngleBetweenDirs(d, d), 0.0);
  }
  // Without this check the test would pass even if no such direction had turned up.
  EXPECT_TRUE(seen);

  EXPECT_TRUE(IntegerListsHaveSameElements({1, 2, 2}, {2, 1, 2}));
  EXPECT_FALSE(IntegerListsHaveSameElements({1, 2}, {1, 2, 2}));
  // Same length and same distinct values, but 1 occurs twice on one side and once on the other:
  // order is ignored, counts are not.
  EXPECT_FALSE(IntegerListsHaveSameElements({1, 1, 2}, {1, 2, 2}));
  EXPECT_TRUE(IntegerListsHaveSameElements({}, {}));
}

}  // namespace
}  // namespace modeltest
