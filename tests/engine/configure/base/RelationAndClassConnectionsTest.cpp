// The connections of an offset relation and of an identical class, on a block with a row of
// three bosses whose tops are coplanar: the requests each propagation makes for the faces that
// follow, the groups and partners it records, their walks and their copies into another array;
// and a scaled edge, which links only itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/ConfigureConnectionScaledEdge.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Faces = std::vector<int32_t>;
using FaceSetMap = ConfigureConnection::FaceSetMap;

// Each test starts from its own body: SetUp finds the faces by points on them and hands
// m_connections and m_controls to a FaceChanger. The tests then call a connection's propagation
// directly, with no solver run in between, and compare the lists, groups and partners it fills.
// The m_connections array also goes into those calls as an argument, so what one block of a test
// writes there is still present in the next unless it is cleared.
class RelationAndClassConnectionsTest : public ReferenceSessionTest {
 protected:
  // The base session has to exist before the part and the changer, which both take it. A failed
  // ASSERT_NE leaves SetUp early; GoogleTest then skips the test body but still runs TearDown,
  // where m_changer is still null and its reset does nothing.
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::BlockWithBossRow(3, 10, 3, 4, 30);
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    // The lookup points are x = 5, 15 and 25 at y = 10, z = 34, so m_tops follows the row along x
    // and the three faces share the plane z = 34. The scaling cases below depend on that height.
    for (int i = 0; i < 3; ++i) m_tops.push_back(kwmtest::FaceNear(m_body, 5 + 10 * i, 10, 34));
    m_bottom = kwmtest::FaceNear(m_body, 15, 10, 0);
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(m_body)},
                                              false, nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
  }
  // The changer was built on the body and the session, so it goes first, then the body, then the
  // session. Left to the member destructors, it would outlive both.
  void TearDown() override {
    m_changer.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  Reference* RefOf(int32_t face) { return Reference::TestCreate(m_session, face, nullptr); }
  // With head set, the head reference is made here, before a connection is built on the class.
  // Without it the class has no head, and a connection built on it reports head entity 0.
  EquivalenceClass* TopsClass(bool head) {
    std::vector<Reference*> references;
    for (int32_t top : m_tops) references.push_back(RefOf(top));
    EquivalenceClass* tops = EquivalenceClass::Create(m_session, references);
    EXPECT_NE(tops, nullptr);
    if (head) {
      EXPECT_NE(tops->GetOrMakeHeadReference(true), nullptr);
    }
    return tops;
  }
  // The reference face of each request's dependent offset (0 for another kind), and its type.
  static std::vector<std::pair<int32_t, int32_t>> Requests(
      const std::vector<KWMFaceChangeData*>& requests) {
    // The options pointer is read as offset options only after the kind has been checked and the
    // pointer found non-null; other kinds may keep something else there. A transform request thus
    // gives {0, type}, and a dependent offset on the bottom face gives {m_bottom, type}.
    std::vector<std::pair<int32_t, int32_t>> out;
    for (KWMFaceChangeData* request : requests) {
      const auto* options =
          static_cast<const KWM_FACE_change_offset_o_s*>(request->GetFaceChange().options);
      out.emplace_back(request->GetKind() == KWMFaceChangeKindOffset && options != nullptr
                           ? options->reference_face
                           : 0,
                       request->GetType());
    }
    return out;
  }
  // The transform is made first and the changer then fills the request from its tag, as in
  // Translation, so tests can compare the tags of outgoing requests with the incoming one.
  KWMFaceChangeData* Scaling(double factor, const Vec& centre) {
    KWMFaceChangeData* request = KWMFaceChangeData::Create(*m_changer);
    m_changer->FillTransformOperation(request, m_lx.TransfCreateEqualScaleAt(factor, centre),
                                      ZEM::StepFaceOff);
    return request;
  }
  KWMFaceChangeData* Translation(double x, double y, double z) {
    KWMFaceChangeData* request = KWMFaceChangeData::Create(*m_changer);
    m_changer->FillTransformOperation(request, kwmtest::Translation(x, y, z), ZEM::StepFaceOff);
    return request;
  }

  int32_t m_body = 0;
  Faces m_tops;
  int32_t m_bottom = 0;
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  // Declared after the two arrays passed to its constructor, so by the reverse order of
  // destruction it would go before them even without the reset in TearDown.
  std::unique_ptr<FaceChanger> m_changer;
};

TEST_F(RelationAndClassConnectionsTest, AnOffsetRelationMakesBothFacesDependentOffsetsOfEachOther) {
  // The order of the two references matters: the bottom comes first and the first boss top second,
  // and GetEntities returns them in that order.
  Relation* offset =
      Relation::CreateBinary(m_session, ZEM::RelationTypeOffset, RefOf(m_bottom), RefOf(m_tops[0]));
  ASSERT_NE(offset, nullptr);
  ConfigureConnectionOffsetRelation connection(offset);
  Faces entities;
  connection.GetEntities(entities);
  EXPECT_EQ(entities, (Faces{m_bottom, m_tops[0]}));
  // Whatever the request, none included: two dependent offsets crosswise, and partners.
  for (KWMFaceChangeData* incoming : {static_cast<KWMFaceChangeData*>(nullptr), Translation(0, 0, 2)}) {
    // The outputs are declared inside the loop so that the pass with a translation starts as empty
    // as the pass with no request, and both must meet the same expectations.
    Faces faces;
    std::vector<KWMFaceChangeData*> requests;
    FaceSetMap groups, partners;
    connection.ConfigureConnectionKWMPropagationWithoutDependentOperations(
        *m_changer, m_tops[0], incoming, faces, requests, m_connections, groups, partners);
    // Entry i of faces belongs to entry i of requests. The top, where the propagation starts, is
    // listed first and refers to the bottom; the bottom follows and refers to the top. The
    // starting face therefore gets a request of its own as well.
    EXPECT_EQ(faces, (Faces{m_tops[0], m_bottom}));
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {m_bottom, KWMFaceChangeTypeConnection6}, {m_tops[0], KWMFaceChangeTypeConnection6}};
    EXPECT_EQ(Requests(requests), expected);
    // Indexing a map with a missing key inserts an empty set, so a partner that was not recorded
    // shows up here as a plain mismatch with the one-element set.
    EXPECT_EQ(partners[m_bottom], std::set<int32_t>{m_tops[0]});
    EXPECT_EQ(partners[m_tops[0]], std::set<int32_t>{m_bottom});
    EXPECT_TRUE(groups.empty());
  }
  // A face the entity check rejects: no request, the partners still recorded.
  ConfigureConnectionOffsetRelation dangling(connection);
  // The face number is read while the second block still exists; deleting the block then leaves a
  // tag with no live entity behind it.
  const int32_t dead = fx::Block();
  const int32_t deadFace = fx::Faces(dead).front();
  m_lx.EntityDelete(dead);
  dangling.SetEntityList({m_bottom, deadFace});
  // The check is switched on in the array that the propagation receives, and it stays on for the
  // rest of this test.
  m_connections.SetValidateEntities(true);
  Faces faces;
  std::vector<KWMFaceChangeData*> requests;
  FaceSetMap groups, partners;
  dangling.ConfigureConnectionKWMPropagationWithoutChainOperations(
      *m_changer, m_bottom, nullptr, faces, requests, m_connections, groups, partners);
  // One rejected face stops both requests: m_bottom is live and is the starting face, yet it is
  // not listed either.
  EXPECT_TRUE(faces.empty());
  EXPECT_EQ(partners[m_bottom], std::set<int32_t>{deadFace});
  // Only the first two entities lead to each other.
  dangling.SetEntityList({m_bottom, m_tops[0], m_tops[1]});
  // The third entity, m_tops[1], is in the list but leads nowhere. The call still returns true for
  // it, so an empty step list is a valid answer and not a failure.
  for (const auto& [from, to] : std::vector<std::pair<int32_t, Faces>>{
           {m_bottom, {m_tops[0]}}, {m_tops[0], {m_bottom}}, {m_tops[1], {}}}) {
    Faces next;
    EXPECT_TRUE(dangling.ConfigureConnectionGetNextSteps(from, next, nullptr));
    EXPECT_EQ(next, to) << from;
  }
  EXPECT_FALSE(connection.ConfigureConnectionIsRelaxed(m_session)) << "no found data holds it";
  ConfigureConnectionArray target;
  connection.CloneInto(target);
  // The copy is looked up by the same Relation pointer, so cloning a connection keeps the relation
  // it stands for.
  EXPECT_NE(target.GetConfigureConnectionRepresentingOffsetRelation(offset), nullptr);
}

TEST_F(RelationAndClassConnectionsTest, AnIdenticalClassCarriesAChangeToItsOtherMembers) {
  EquivalenceClass* tops = TopsClass(true);
  ConfigureConnectionIdenticalEC connection(tops);
  const int32_t head = connection.GetHeadEntity();
  ASSERT_NE(head, 0);
  Faces entities;
  connection.GetEntities(entities);
  // Members come in the order in which the class was given them, and the head is appended last.
  EXPECT_EQ(entities, (Faces{m_tops[0], m_tops[1], m_tops[2], head}));
  RefDefPair representative(0, nullptr);
  // The class chooses its representative, and the test takes that choice instead of assuming one.
  // If it were m_tops[1], target would be m_tops[1] and others {m_tops[0], m_tops[2]}, still in
  // row order.
  ASSERT_TRUE(tops->GetRepresentativeMember(representative));
  const int32_t target = representative.first;
  Faces others;
  for (int32_t top : m_tops)
    if (top != target) others.push_back(top);
  // Holds what a single propagation writes, with faces[i] belonging to requests[i]. Starting from
  // a new Run each time keeps the results of one case out of the next.
  struct Run {
    Faces faces;
    std::vector<KWMFaceChangeData*> requests;
    FaceSetMap groups, partners;
  };
  // Only the starting face and the request vary between cases. The connection and m_connections
  // are captured by reference, so purity and recorded representatives carry over from one call to
  // the next.
  auto propagate = [&](int32_t face, KWMFaceChangeData* request) {
    Run run;
    connection.ConfigureConnectionKWMPropagationWithoutDependentOperations(
        *m_changer, face, request, run.faces, run.requests, m_connections, run.groups,
        run.partners);
    return run;
  };
  {
    SCOPED_TRACE("purity undetermined: only the head's copy");
    // Cleared first so that the entry for the head found below must come from this run; at()
    // throws if it is missing, which fails the test.
    m_connections.ClearRepresentativeFaces();
    const Run run = propagate(target, Translation(0, 0, 2));
    EXPECT_EQ(run.faces, Faces{head});
    EXPECT_EQ(m_connections.GetRepresentativeFaces().at(head), target);
  }
  // Purity stays set for all the cases below, so the undetermined case has to run before this
  // line.
  connection.SetPurity(true);
  // The transform tag has a meaning only in a transform request, so the kind is checked before
  // each read.
  auto transformsOf = [](const Run& run) {
    std::vector<int32_t> out;
    for (KWMFaceChangeData* request : run.requests) {
      EXPECT_EQ(request->GetKind(), KWMFaceChangeKindTransform);
      out.push_back(request->GetFaceChange().data.transform.transform);
    }
    return out;
  };
  {
    SCOPED_TRACE("a move of a plane with no scale of values: the move for every other member");
    KWMFaceChangeData* moved = Translation(0, 0, 2);
    const Run run = propagate(target, moved);
    EXPECT_EQ(run.faces, (Faces{head, others[0], others[1]}));
    const int32_t move = moved->GetFaceChange().data.transform.transform;
    // Tags are compared, not geometry: the three requests carry the very transform that came in.
    EXPECT_EQ(transformsOf(run), (std::vector<int32_t>{move, move, move}));
    // The group is expected under m_tops[0] whichever face is the representative, with the other
    // two tops as its set.
    EXPECT_EQ(run.groups.at(m_tops[0]), (std::set<int32_t>{m_tops[1], m_tops[2]}));
  }
  {
    SCOPED_TRACE("a scale about a point of the plane maps the face onto itself");
    // The centre lies in the plane of the tops: z = 34 goes to 34 + 2 * (34 - 34) = 34. The plane
    // stays where it is, so the other tops need no change and just the head gets a request.
    const Run run = propagate(target, Scaling(2, Vec(15, 10, 34)));
    EXPECT_EQ(run.faces, Faces{head});
    EXPECT_TRUE(run.groups.empty());
  }
  {
    SCOPED_TRACE("a scale about a point off the plane: a copy for every other member, a group");
    // With the centre at z = 0 the plane moves from 34 to 0 + 2 * 34 = 68, so the other coplanar
    // tops have to follow to stay identical.
    KWMFaceChangeData* scaling = Scaling(2, Vec(15, 10, 0));
    const Run run = propagate(target, scaling);
    EXPECT_EQ(run.faces, (Faces{head, others[0], others[1]}));
    const int32_t moved = scaling->GetFaceChange().data.transform.transform;
    EXPECT_EQ(transformsOf(run), (std::vector<int32_t>{moved, moved, moved}));
    EXPECT_EQ(run.groups.at(m_tops[0]), (std::set<int32_t>{m_tops[1], m_tops[2]}));
  }
  {
    SCOPED_TRACE("under a scale of values: every other member a translation of its own");
    OperationsManager& operations = *m_session->GetOperationsManager();
    // The scale of values is not passed to the propagation; it is an operation in the session's
    // manager. The translation below equals that of the plain move case, so the different result
    // comes from this operation alone.
    ASSERT_GE(operations.CreateSolverDragScaleValue(m_session, {target}, Vec(15, 10, 0)), 0);
    ASSERT_EQ(operations.GetFirstOperation()->SetNewValue(1.5), ZEM::ResultTypeSuccess);
    KWMFaceChangeData* moved = Translation(0, 0, 2);
    const Run run = propagate(target, moved);
    // Cleared straight after the run, before the expectations, so that the offset case below works
    // without a scale of values.
    operations.Clear();
    EXPECT_EQ(run.faces, (Faces{head, others[0], others[1]}));
    const std::vector<int32_t> transforms = transformsOf(run);
    ASSERT_EQ(transforms.size(), 3u);
    // The head still takes the incoming transform unchanged, while the two members share a single
    // new one. Unlike the plain move, no group is recorded.
    EXPECT_EQ(transforms[0], moved->GetFaceChange().data.transform.transform);
    EXPECT_NE(transforms[1], transforms[0]);
    EXPECT_EQ(transforms[2], transforms[1]) << "one translation for every member";
    EXPECT_TRUE(run.groups.empty());
  }
  {
    SCOPED_TRACE("any other change: dependent offsets across the target");
    KWMFaceChangeData* offset = KWMFaceChangeData::Create(*m_changer);
    m_changer->FillOffsetOperation(offset, 1.0, KWM_alignment_opposed_c, nullptr);
    const Run run = propagate(target, offset);
    // The target is listed once per other member, because each pair is linked crosswise: target
    // from others[0], others[0] from target, then the same with others[1]. The head comes first,
    // keeps the incoming type and names no reference face.
    EXPECT_EQ(run.faces, (Faces{head, target, others[0], target, others[1]}));
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {0, offset->GetType()},
        {others[0], KWMFaceChangeTypeConvertedOffset},
        {target, KWMFaceChangeTypeConvertedOffset},
        {others[1], KWMFaceChangeTypeConvertedOffset},
        {target, KWMFaceChangeTypeConvertedOffset}};
    EXPECT_EQ(Requests(run.requests), expected);
  }
  {
    SCOPED_TRACE("an evaluate of the class: every other member and the head follow");
    m_connections.ClearRepresentativeFaces();
    Faces faces;
    std::vector<KWMFaceChangeData*> requests;
    FaceSetMap groups, partners;
    // No starting face is passed: the connection starts from the representative, which itself gets
    // no request. The head comes last here, whereas the propagations above list it first.
    connection.GenerateEvaluateOperations(*m_changer, faces, requests, m_connections, groups,
                                          partners);
    EXPECT_EQ(faces, (Faces{others[0], others[1], head}));
    for (const auto& [reference, type] : Requests(requests)) {
      EXPECT_EQ(reference, target);
      EXPECT_EQ(type, KWMFaceChangeTypeConnection2);
    }
    // Here the group is filed under the representative, not under m_tops[0] as in the move cases.
    EXPECT_EQ(groups.at(target).size(), 2u);
    EXPECT_EQ(m_connections.GetRepresentativeFaces().at(head), target);
  }
  // Without a head only the members are linked and walked.
  ConfigureConnectionIdenticalEC headless(TopsClass(false));
  EXPECT_EQ(headless.GetHeadEntity(), 0);
  Faces next;
  EXPECT_TRUE(headless.ConfigureConnectionGetNextSteps(m_tops[1], next, nullptr));
  // The walk starts at the middle top and leaves it out; the remaining members keep their order.
  EXPECT_EQ(next, (Faces{m_tops[0], m_tops[2]}));
  ConfigureConnectionArray copy;
  connection.CloneInto(copy);
  EXPECT_NE(copy.GetConfigureConnectionRepresentingIdenticalEquivalentClass(tops), nullptr);
}

TEST_F(RelationAndClassConnectionsTest, AScaledEdgeLinksOnlyItselfAndPropagatesNothing) {
  const Faces edges = fx::Edges(m_body);
  // Calling front() on an empty vector is undefined, so the test has to stop here if the body gave
  // no edges.
  ASSERT_FALSE(edges.empty());
  const int32_t edge = edges.front();
  ConfigureConnectionScaledEdge connection(edge);
  EXPECT_EQ(connection.GetConfigureConnectionType(), ConfigureConnectionTypeScaledEdge);
  Faces entities, masters;
  connection.GetEntities(entities);
  connection.GetAllMasterFaces(masters);
  EXPECT_EQ(entities, Faces{edge});
  EXPECT_EQ(masters, Faces{edge});
  // Set before cloning, so that the last expectation can show that the purity is copied along with
  // the edge.
  connection.SetPurity(true);
  // Both lists start with one entry, so the checks below would also notice a propagation that
  // cleared or replaced them, not just one that added to them.
  Faces faces{m_bottom};
  KWMFaceChangeData* kept = Translation(0, 0, 1);
  std::vector<KWMFaceChangeData*> requests{kept};
  FaceSetMap groups, partners;
  connection.ConfigureConnectionKWMPropagationWithoutDependentOperations(
      *m_changer, edge, Translation(0, 0, 2), faces, requests, m_connections, groups, partners);
  // The second variant runs on the same lists and with no request, so one set of expectations
  // covers both calls.
  connection.ConfigureConnectionKWMPropagationWithoutChainOperations(
      *m_changer, edge, nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_EQ(faces, Faces{m_bottom});
  EXPECT_EQ(requests, std::vector<KWMFaceChangeData*>{kept});
  EXPECT_TRUE(groups.empty());
  EXPECT_TRUE(partners.empty());
  Faces next;
  // The bottom face is not part of this connection, yet the step from it leads to the edge: the
  // answer does not depend on the starting entity being a member.
  EXPECT_TRUE(connection.ConfigureConnectionGetNextSteps(m_bottom, next, nullptr));
  EXPECT_EQ(next, Faces{edge});
  EXPECT_TRUE(connection.ConfigureConnectionIsConfigured(nullptr));
  EXPECT_FALSE(connection.ConfigureConnectionIsRelaxed(m_session));
  EXPECT_TRUE(connection.IsOperationConnection(m_session));
  EXPECT_TRUE(connection.IsSupportedForPathEvaluation());
  EXPECT_TRUE(connection.IsFullyDefiningConnection());
  EXPECT_FALSE(connection.IsSupportedForRedundancySearch());
  ConfigureConnectionArray copy;
  connection.CloneInto(copy);
  const ConfigureConnection* cloned = copy.GetConfigureConnectionRepresentingScaledEdge(edge);
  // The clone is dereferenced below, so a missing one must end the test here.
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->GetConfigureConnectionType(), ConfigureConnectionTypeScaledEdge);
  EXPECT_EQ(cloned->GetPurity(), ConfigureConnectionPurityStatusPure);
}

}  // namespace
}  // namespace modeltest
