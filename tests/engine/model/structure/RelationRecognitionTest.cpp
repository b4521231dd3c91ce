// What a relation is beyond its type, on the faces of a real block and on construction lines:
// between equivalence classes, tangent at an edge, a symmetry between mirror rigid relations,
// the pairs that satisfy it; and the one-off check that lists an invalid relation without
// solving.
#include "RelationTestSupport.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/objects/EquivalenceClass.h"

namespace modeltest {
namespace {

// Fixture over the faces of one block, with helpers that pick faces by how they lie to each other:
// opposite faces share no edge, adjacent ones do. The tests build relations on those faces, on
// class heads or on lines, and ask what kind of relation each one is.
class RelationRecognition : public RelationSessionTest {
 protected:
  void SetUp() override {
    // Has to run first, since the session and the body it provides are used on the next line.
    RelationSessionTest::SetUp();
    m_part = Part::Create(m_session, {ZEMBody(m_body)});
  }
  // The block face opposite face 0, and one next to it.
  Reference* Opposite(Reference* face) {
    Dir normal, other;
    m_lx.FaceAskPlaneNormal(face->GetEntityTag(), normal, nullptr);
    for (Reference* candidate : m_refs)
      if (candidate != face && m_lx.FaceAskPlaneNormal(candidate->GetEntityTag(), other, nullptr) &&
          Dir::IsParallel(normal, other))
        return candidate;
    return nullptr;
  }
  // Returns the first face in m_refs that shares an edge; a block face has four such neighbours,
  // so which one comes back depends on the order of the references.
  Reference* Adjacent(Reference* face) {
    for (Reference* candidate : m_refs)
      if (candidate != face &&
          m_lx.FaceHasCommonEdge(face->GetEntityTag(), candidate->GetEntityTag()))
        return candidate;
    return nullptr;
  }

  // A face next to the face and the one opposite it.
  std::pair<Reference*, Reference*> Neighbours(Reference* face) {
    Reference* adjacent = Adjacent(face);
    Reference* opposite = Opposite(face);
    EXPECT_NE(adjacent, nullptr);
    EXPECT_NE(opposite, nullptr);
    return {adjacent, opposite};
  }

  Part* m_part = nullptr;
};

// For a symmetry only the first two references, the sides, decide the answer. The third is the
// plane and is neither judged nor listed, whether it is a head or not.
TEST_F(RelationRecognition, BetweenEquivalenceClassesLeavesOutTheSymmetryPlane) {
  EquivalenceClass* first = EquivalenceClass::Create(m_session, {m_refs[0]});
  EquivalenceClass* second = EquivalenceClass::Create(m_session, {m_refs[1]});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Reference* headA = first->GetOrMakeHeadReference(true);
  Reference* headB = second->GetOrMakeHeadReference(true);
  ASSERT_NE(headA, nullptr);
  ASSERT_NE(headB, nullptr);
  struct Case {
    const char* what;
    ZEM::RelationType type;
    std::vector<Reference*> references;
    bool between;
    std::vector<EquivalenceClass*> classes;
  };
  // The expected classes follow the order of the references, with null for one that is not a head,
  // and are filled in even when the answer is false. In the third row headA is the plane, so first
  // does not appear.
  const Case cases[] = {
      {"a symmetry of two heads about a face",
       ZEM::RelationTypeSymmetric,
       {headA, headB, m_refs[2]},
       true,
       {first, second}},
      {"a head and a face",
       ZEM::RelationTypePerpendicular,
       {headA, m_refs[2]},
       false,
       {first, nullptr}},
      {"the plane a head, a side not",
       ZEM::RelationTypeSymmetric,
       {m_refs[2], headB, headA},
       false,
       {nullptr, second}},
      {"faces only", ZEM::RelationTypeParallel, {m_refs[2], m_refs[3]}, false, {nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relation* relation = Make(c.type, c.references);
    // Three entries for results of two, so leftovers would show.
    std::vector<EquivalenceClass*> classes{second, second, second};
    EXPECT_EQ(relation->IsBetweenEquivalenceClasses(&classes), c.between);
    EXPECT_EQ(classes, c.classes);
    EXPECT_FALSE(relation->IsBoundToEmptyEquivalenceClass());
    relation->Destroy();
  }
  // A head whose class has lost its only member.
  Relation* onHead = Make(ZEM::RelationTypePerpendicular, {m_refs[2], headB});
  // Comes last because the cases above need the class to have its member. The head stays bound to
  // the relation after the class is emptied.
  ASSERT_TRUE(second->RemoveAllMembers());
  EXPECT_TRUE(onHead->IsBoundToEmptyEquivalenceClass());
  onHead->Destroy();
}

// The question is about type and shared edge, not about the angle: two adjacent block faces meet
// at a right angle and still count.
TEST_F(RelationRecognition, TangentAtAnEdgeNeedsOnlyTouchingSides) {
  Reference* face = m_refs[0];
  const auto [adjacent, opposite] = Neighbours(face);
  Relation* touching = Make(ZEM::RelationTypeTangent, {face, adjacent});
  // The junk entry must be gone afterwards, which the size check of 1 confirms.
  std::vector<std::pair<RefDefPair, Reference*>> firsts{{RefDefPair(1, nullptr), nullptr}}, seconds;
  std::map<RefDefPair, RefDefPair> found;
  EXPECT_TRUE(touching->IsTangentAtEdgeRelation(&firsts, &seconds, false, &found))
      << "two faces sharing an edge, tangent there or not";
  ASSERT_EQ(firsts.size(), 1u);
  ASSERT_EQ(seconds.size(), 1u);
  EXPECT_EQ(firsts[0].second, face);
  EXPECT_EQ(seconds[0].second, adjacent);
  EXPECT_EQ(firsts[0].first, face->GetRefDefPair());
  // The short form returns the references themselves, each with a geometry subtype, instead of
  // pairs for the two sides.
  std::vector<std::pair<Reference*, GeometrySubtype>> shortForm;
  EXPECT_TRUE(touching->IsTangentAtEdgeRelation(shortForm));
  EXPECT_EQ(shortForm, (std::vector<std::pair<Reference*, GeometrySubtype>>{
                           {face, GeometrySubtypeNone}, {adjacent, GeometrySubtypeNone}}));

  Relation* apart = Make(ZEM::RelationTypeTangent, {face, opposite});
  // The lists still hold the touching pair from the earlier call, so finding them empty shows that
  // a refusal clears them.
  EXPECT_FALSE(apart->IsTangentAtEdgeRelation(&firsts, &seconds, false, nullptr));
  EXPECT_TRUE(firsts.empty()) << "cleared";
  // The same touching faces as in the first relation, so only the type can cause the refusal.
  Relation* parallel = Make(ZEM::RelationTypeParallel, {face, adjacent});
  EXPECT_FALSE(parallel->IsTangentAtEdgeRelation(shortForm));
  EXPECT_TRUE(shortForm.empty());
  for (Relation* relation : {parallel, apart, touching}) relation->Destroy();
}

// The relation is bound to the heads, which are not the touching faces themselves. The shared edge
// has to be found among the members of the two classes, here one face each.
TEST_F(RelationRecognition, TangentAtAnEdgeThroughTheMembersOfTwoIdenticalClasses) {
  Reference* face = m_refs[0];
  const auto [adjacent, opposite] = Neighbours(face);
  EquivalenceClass* faceClass = EquivalenceClass::Create(m_session, {face});
  EquivalenceClass* adjacentClass = EquivalenceClass::Create(m_session, {adjacent});
  EquivalenceClass* oppositeClass = EquivalenceClass::Create(m_session, {opposite});
  Reference* faceHead = faceClass->GetOrMakeHeadReference(true);
  Reference* adjacentHead = adjacentClass->GetOrMakeHeadReference(true);
  Reference* oppositeHead = oppositeClass->GetOrMakeHeadReference(true);
  ASSERT_NE(faceHead, nullptr);
  ASSERT_NE(adjacentHead, nullptr);
  ASSERT_NE(oppositeHead, nullptr);

  Relation* touching = Make(ZEM::RelationTypeTangent, {faceHead, adjacentHead});
  std::vector<std::pair<RefDefPair, Reference*>> firsts, seconds;
  std::map<RefDefPair, RefDefPair> found;
  EXPECT_TRUE(touching->IsTangentAtEdgeRelation(&firsts, &seconds, false, &found));
  ASSERT_EQ(firsts.size(), 1u);
  ASSERT_EQ(seconds.size(), 1u);
  EXPECT_EQ(firsts[0].first, face->GetRefDefPair());
  EXPECT_EQ(seconds[0].first, adjacent->GetRefDefPair());
  // Maps each head to the member that was found to touch, so a caller can get from the relation's
  // references back to the real faces.
  EXPECT_EQ(found, (std::map<RefDefPair, RefDefPair>{
                       {faceHead->GetRefDefPair(), face->GetRefDefPair()},
                       {adjacentHead->GetRefDefPair(), adjacent->GetRefDefPair()}}));
  // All outputs are optional; with nulls the call just answers the question.
  EXPECT_TRUE(touching->IsTangentAtEdgeRelation(nullptr, nullptr, false, nullptr));

  Relation* apart = Make(ZEM::RelationTypeTangent, {faceHead, oppositeHead});
  EXPECT_FALSE(apart->IsTangentAtEdgeRelation(&firsts, &seconds, false, &found));
  EXPECT_TRUE(found.empty());
  for (Relation* relation : {apart, touching}) relation->Destroy();
}

// Both lines belong to both rigid relations, each of which adds a face of its own. The symmetry
// takes the first rigid relation from one line and the last from the other, and so gets rigidA and
// rigidB and not the same one twice.
TEST_F(RelationRecognition, ASymmetryBetweenTwoMirrorRigidRelations) {
  const Vec o(0, 0, 0);
  Reference* first = Line(o, Dir(1, 0, 0));
  Reference* second = Line(o, Dir(0, 1, 0));
  Relation* symmetry = Make(ZEM::RelationTypeSymmetric, {first, second, m_refs[0]});
  Relation* rigidA = Make(ZEM::RelationTypeRigid, {first, second, m_refs[2]});
  Relation* rigidB = Make(ZEM::RelationTypeRigid, {first, second, m_refs[3]});
  // Two lines and a face make a rigid relation that can serve as a mirror, which the symmetry test
  // below depends on.
  ASSERT_TRUE(rigidA->IsRigidRelationForGeometricMirror(nullptr));

  std::vector<Relation*> rigids{symmetry, symmetry, symmetry};
  EXPECT_TRUE(symmetry->IsSymmetricRelationBetweenRigidRelations(&rigids));
  EXPECT_EQ(rigids, (std::vector<Relation*>{rigidA, rigidB}))
      << "the first rigid of line 1, the last of line 2; what the list held is gone";

  // Lines bound to no rigid relation, or a symmetry of faces, are no such symmetry.
  Reference* third = Line(Vec(0, 0, 5), Dir(1, 0, 0));
  Reference* fourth = Line(Vec(0, 0, 5), Dir(0, 1, 0));
  Relation* unbound = Make(ZEM::RelationTypeSymmetric, {third, fourth, m_refs[0]});
  Relation* faces = Make(ZEM::RelationTypeSymmetric, {m_refs[2], m_refs[3], m_refs[0]});
  // Three ways to fail: lines without a rigid relation, sides that are faces, and a relation that
  // is not a symmetry.
  for (Relation* relation : {unbound, faces, rigidA}) {
    // Set again for each case, because a refusal leaves the list alone, unlike the tangent check,
    // which clears its lists.
    rigids = {symmetry};
    EXPECT_FALSE(relation->IsSymmetricRelationBetweenRigidRelations(&rigids));
    EXPECT_EQ(rigids, std::vector<Relation*>{symmetry}) << "untouched on refusal";
  }
  for (Relation* relation : {faces, unbound, rigidB, rigidA, symmetry}) relation->Destroy();
}

// Lying on an edge needs both sides to come from a profile, whereas containing profile entities
// needs only one of them.
TEST_F(RelationRecognition, AProfilePointLiesOnAProfileEdge) {
  const int32_t wire = fx::LWire();
  m_geometry.push_back(wire);
  // The session is told of the wire before the profile is made from it.
  m_session->BodySeen(ZEMBody(wire));
  Profile* profile =
      Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  ASSERT_NE(profile, nullptr);
  const std::vector<int32_t> edges = fx::Edges(wire);
  ASSERT_GE(edges.size(), 2u);
  std::vector<int32_t> ends;
  ASSERT_EQ(m_lx.EdgeAskVertices(edges[0], ends), 2);
  // The far end of the first edge, on it and off the second.
  const int32_t shared = m_lx.EdgeFindCommonVertex(edges[0], edges[1]);
  // The edge's two ends are compared with the corner it shares with the second edge. If the corner
  // is ends[0] the far end is ends[1], and the other way round. The corner itself would lie on
  // both edges and could not tell them apart.
  const int32_t farEnd = ends[0] == shared ? ends[1] : ends[0];
  Reference* point = Reference::TestCreate(m_session, farEnd, nullptr);
  Reference* onEdge = Reference::TestCreate(m_session, edges[0], nullptr);
  Reference* offEdge = Reference::TestCreate(m_session, edges[1], nullptr);

  Relation* lying = Make(ZEM::RelationTypeCoincident, {onEdge, point});
  // Pairs in reference order: the edge's side first here.
  std::vector<RefDefPair> first, second;
  EXPECT_TRUE(lying->IsLiesOnEdgeRelation(first, second));
  EXPECT_EQ(first, std::vector<RefDefPair>{onEdge->GetRefDefPair()});
  EXPECT_EQ(second, std::vector<RefDefPair>{point->GetRefDefPair()});
  // The far end is not on the second edge, so the relation is refused, and the list filled by the
  // call before is cleared.
  Relation* apart = Make(ZEM::RelationTypeCoincident, {point, offEdge});
  EXPECT_FALSE(apart->IsLiesOnEdgeRelation(first, second));
  EXPECT_TRUE(first.empty());
  Relation* withFace = Make(ZEM::RelationTypeCoincident, {m_refs[0], point});
  EXPECT_FALSE(withFace->IsLiesOnEdgeRelation(first, second)) << "the face is on no profile";
  Relation* faces = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
  EXPECT_TRUE(lying->ContainsProfileEntities());
  EXPECT_TRUE(withFace->ContainsProfileEntities()) << "the vertex is on the profile's wire";
  EXPECT_FALSE(faces->ContainsProfileEntities());
  for (Relation* relation : {faces, withFace, apart, lying}) relation->Destroy();
}

// A relation of another type is refused, and the count and both lists are reset, not left at the
// values given here.
TEST_F(RelationRecognition, PairsOnlyForSymmetricTangentAndOffset) {
  Relation* parallel = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
  int count = 5;
  std::vector<RefDefPair> firsts{m_refs[0]->GetRefDefPair()}, seconds{m_refs[1]->GetRefDefPair()};
  EXPECT_FALSE(parallel->GetPairsThatSatisfyRelation(count, firsts, seconds));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(firsts.empty());
  EXPECT_TRUE(seconds.empty());
  EXPECT_FALSE(parallel->ContainsProfileEntities()) << "the session holds no profile";
  WrapCut* wrapCut = nullptr;
  EXPECT_FALSE(parallel->IsWrapCutRelation(wrapCut)) << "the session holds no wrap cut";
  parallel->Destroy();
}

TEST_F(RelationRecognition, AnInvalidRelationIsListedWithoutSolving) {
  // The session pointer and a null stand as two extra references.
  Relation* invalid = Relation::TestCreateInvalid(2, m_session, ZEM::RelationTypeParallel, 0.0,
                                                  m_refs[0], m_refs[1], nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<int32_t> tags{-1};
  std::vector<ZEM::InvalidityType> codes{ZEM::InvalidityTypeNone};
  EXPECT_FALSE(invalid->IsValidAndSatisfied(result, nullptr, &tags, &codes));
  // Entries are appended after the -1 already there, one for each bad reference. Both carry the
  // relation's own tag, since a bad reference has none to report, so the same tag can appear more
  // than once.
  EXPECT_EQ(tags, (std::vector<int32_t>{-1, invalid->GetTag(), invalid->GetTag()}));
  EXPECT_EQ(codes, (std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeNone,
                                                     ZEM::InvalidityTypeUnknownReference,
                                                     ZEM::InvalidityTypeUnknownReference}));
  // A caller can't read the failure from result here; only the return value and the lists tell.
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "not written";
  // The count must be the 2 given at creation.
  invalid->TestDestroyInvalid(2);
}

TEST_F(RelationRecognition, EffectiveGeometryOfASubtype) {
  const Vec o(0, 0, 0);
  const Dir z(0, 0, 1);
  const int32_t sphere = m_lx.CreateSphere(&o, 3, nullptr, nullptr, nullptr);
  const int32_t cylinder = m_lx.CreateCylinder(&o, &z, 2, nullptr, nullptr);
  // A face of the block and not a bare surface like the other two, so the call is tried with both
  // kinds of entity.
  const int32_t plane = m_refs[0]->GetEntityTag();
  m_geometry.insert(m_geometry.end(), {sphere, cylinder});
  struct Case {
    int32_t entity;
    ZEM::RelationSubtype subtype;
    int32_t effective;
  };
  // The boundary subtype gives 500 for plane and sphere alike. Centre has a result of its own only
  // for the sphere, and axis only for sphere and cylinder. The remaining combinations give 503,
  // and so does the subtype 7, which is cast in to stand for an unknown one.
  const Case cases[] = {
      {plane, ZEM::RelationSubtypeBoundary, 500},
      {sphere, ZEM::RelationSubtypeBoundary, 500},
      {sphere, ZEM::RelationSubtypeCentre, 2501},
      {cylinder, ZEM::RelationSubtypeCentre, 503},
      {plane, ZEM::RelationSubtypeCentre, 503},
      {sphere, ZEM::RelationSubtypeAxis, 3001},
      {cylinder, ZEM::RelationSubtypeAxis, 3001},
      {plane, ZEM::RelationSubtypeAxis, 503},
      {plane, static_cast<ZEM::RelationSubtype>(7), 503},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Relation::GetEffectiveGeomType(c.entity, c.subtype), c.effective)
        << c.entity << " subtype " << c.subtype;
}

}  // namespace
}  // namespace modeltest
