// The host's questions about a session, asked through the front's tables alone: a relation
// between two faces of a block made, read, changed and checked; what the last solve changed
// after a drag; the chamfers of a chamfered block identified with the cache configure installs
// and with one made for the call; and every entry point of these families answering its code for
// input that does not fit, with the model as it was.
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "EditShapes.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;
using fronttest::Values;

// The prose in these tests names result codes by number: where it says 1 the assertion beside it
// expects kMissing, and where it says 5 it expects kFailed. kRefused is the answer for a live
// object of a fitting kind whose type or present state does not allow the request, such as a
// centre subtype on an offset relation.
constexpr ZEM::ResultType kOk = ZEM::ResultTypeSuccess;
constexpr ZEM::ResultType kMissing = ZEM::ResultTypeObjectNotFound;
constexpr ZEM::ResultType kRefused = ZEM::ResultTypeNotApplicable;
constexpr ZEM::ResultType kFailed = ZEM::ResultTypeFailure;

// Appends in the order given, which matters to callers: a relation made of {m_topRef, m_bottomRef}
// answers the top at index 0 and the bottom at index 1. An empty list gives an empty array, which
// the tests use both to clear data and as input to be refused.
ZEM::Array<int> Ints(const std::vector<int>& values) {
  ZEM::Array<int> array;
  for (int value : values) array.Add(value);
  return array;
}

// Fixture for calls made through the slot tables. Setup steps mostly use the session's own
// methods, while the entry point under test is fetched with Raw and called with the handle or the
// interface pointer. A test either calls UseBlock for the plain block or builds another body into
// m_body itself, so that ExpectBlockOf can check it at the end.
class QueriesThroughFront : public fronttest::KernelFront {
 protected:
  // The base SetUp runs first because it provides the session used right after it. Geometric find
  // is then switched off, so a drag is governed by the relations and classes a test makes itself.
  // The test that needs found classes turns it on again before it configures. A failed assertion
  // here keeps the test body from running.
  void SetUp() override {
    KernelFront::SetUp();
    ZEM::ResultType result = kOk;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, kOk);
  }
  // Asked from the session at each use, so the fixture keeps no second copy of the handle. Entry
  // points of the table-A checks take the interface pointer instead of this handle.
  ZEM::SessionHandle* H() { return session->GetHandle(); }
  // The block 100 x 60 x 40 and the references of four of its faces.
  void UseBlock() {
    // The block has one corner at the origin and spans 0 to 100 in x, 0 to 60 in y and 0 to 40 in
    // z. Faces are therefore picked by their centres: (50, 30, 40) lies on the top, (0, 30, 20) on
    // the left side. The front and back, at y = 0 and y = 60, get neither a tag member nor a
    // reference here, and the virtual vertex test depends on that.
    m_body = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
    m_left = kwmtest::FaceNear(m_body, 0, 30, 20);
    m_right = kwmtest::FaceNear(m_body, 100, 30, 20);
    ASSERT_NE(m_top, 0);
    ZEM::ResultType result = kOk;
    // Each pair carries the face tag by value and the address of the member that receives its
    // reference, so writing through the pointer fills m_topRef and its siblings. Exactly four
    // references exist afterwards, the number two tests expect when they count the objects of that
    // type.
    for (auto [face, reference] :
         {std::pair{m_top, &m_topRef}, std::pair{m_bottom, &m_bottomRef},
          std::pair{m_left, &m_leftRef}, std::pair{m_right, &m_rightRef}}) {
      *reference = session->CreateReference(face, 0, result);
      ASSERT_EQ(result, kOk);
    }
  }
  // Clears the caller's result before the call, so the code seen afterwards belongs to this
  // creation and not to an earlier refusal. The returned tag is 0 for no relation, which is why
  // callers compare it with 0. The order of the references is the order in which the relation
  // gives them back.
  int MakeRelation(ZEM::RelationType type, const std::vector<int>& references,
                   ZEM::ResultType& result) {
    result = kOk;
    return Raw<slots::CreateRelation>()(H(), type, Ints(references), &result);
  }
  // The tolerance is relative to the volume: for the 240000 of the plain block it allows a
  // difference of 0.00024. The volume shows that the faces lie where expected in sum, and the
  // validity check covers a body that has the right volume but is broken. It works for any body
  // held in m_body, not just blocks.
  void ExpectBlockOf(double volume) {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
  }
  // The result code stays local and is dropped, so a count can be taken in the middle of a test
  // without disturbing the code that test is following.
  int RelationCount() {
    ZEM::ResultType result = kOk;
    return Raw<slots::GetRelationCount>()(H(), &result);
  }

  // A tag taken to name no object, for the calls that must refuse it. The large test of unfitting
  // input declares a local constant of the same name and value, which hides this function there.
  static int dead() { return 987654; }

  // All tags start at 0, meaning none. Tests that build a body with bosses, chamfers or fillets
  // fill m_body alone and leave the face and reference members at 0, so those members may be used
  // only after UseBlock.
  int m_body = 0, m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
  int m_topRef = 0, m_bottomRef = 0, m_leftRef = 0, m_rightRef = 0;
};

// An offset relation between the top and the bottom of the block: made, found by index and by
// kind, its references and alignment read and changed, the changes its kind refuses refused,
// and the table-A checks of relations answering for it.
TEST_F(QueriesThroughFront, AnOffsetRelationOfTheBlockIsMadeReadChangedAndChecked) {
  UseBlock();
  const double volume = 100.0 * 60.0 * 40.0;
  ZEM::ResultType result = kOk;
  // The offset relation ties two parallel planes 40 apart. It is the object that the rest of the
  // test reads, changes and checks, so both its code and its tag are asserted before going on.
  const int relation = MakeRelation(ZEM::RelationTypeOffset, {m_topRef, m_bottomRef}, result);
  ASSERT_EQ(result, kOk);
  ASSERT_NE(relation, 0);

  // Found by index, count and kind.
  EXPECT_EQ(RelationCount(), 1);
  // Indices start at 0. With one relation in the session index 0 is the last that fits, so index 1
  // tests the first position past the end, which gives tag 0 together with kFailed.
  EXPECT_EQ(Raw<slots::GetRelation>()(H(), 0, &result), relation);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::GetRelation>()(H(), 1, &result), 0);
  EXPECT_EQ(result, kFailed);
  // One result variable is passed through the whole test, and a call that succeeds may leave it
  // untouched. It has to be set back to kOk after an expected refusal, or the next check for
  // success would read the old code.
  result = kOk;
  EXPECT_EQ(Raw<slots::GetObjectType>()(H(), relation, &result), ZEM::ObjectTypeRelation);
  // The session is itself a tagged object, and its type is Interaction. A tag that names nothing
  // gets the type Unknown with the result still kOk, so a caller must look at the returned type
  // and not at the code to learn that a tag is dead.
  EXPECT_EQ(Raw<slots::GetObjectType>()(H(), session->GetTag(), &result),
            ZEM::ObjectTypeInteraction);
  EXPECT_EQ(Raw<slots::GetObjectType>()(H(), 987654, &result), ZEM::ObjectTypeUnknown);
  EXPECT_EQ(result, kOk) << "a tag naming nothing is no failure";
  ZEM::Array<int> relations;
  // The return value is the number of objects, and the array receives their tags. Passing null for
  // the array, as in the call for references, asks for the number alone. The four references are
  // those of UseBlock: making the relation added none.
  EXPECT_EQ(Raw<slots::GetObjectsOfType>()(H(), ZEM::ObjectTypeRelation, &relations, &result), 1);
  EXPECT_EQ(Values(relations), std::vector<int>{relation});
  EXPECT_EQ(Raw<slots::GetObjectsOfType>()(H(), ZEM::ObjectTypeReference, nullptr, &result), 4);
  EXPECT_EQ(Raw<slots::GetReference>()(H(), m_top, 0, &result), m_topRef);
  // A tag far above that of the top serves as an entity without a reference. Finding no reference
  // is an ordinary answer here, in contrast to the lookup of a relation past the end, which sets a
  // failure code.
  EXPECT_EQ(Raw<slots::GetReference>()(H(), m_top + 100000, 0, &result), 0);
  EXPECT_EQ(result, kOk) << "no reference: 0 and the result untouched";

  // Its kind, references and alignment.
  EXPECT_EQ(Raw<slots::RelationGetType>()(H(), relation, &result), ZEM::RelationTypeOffset);
  EXPECT_EQ(Raw<slots::RelationGetReferenceCount>()(H(), relation, &result), 2);
  EXPECT_EQ(Raw<slots::RelationGetReference>()(H(), relation, 0, &result), m_topRef);
  EXPECT_EQ(Raw<slots::RelationGetReference>()(H(), relation, 1, &result), m_bottomRef);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::RelationGetReference>()(H(), relation, 2, &result), 0);
  EXPECT_EQ(result, kFailed);
  result = kOk;
  const ZEM::AlignmentType before = Raw<slots::RelationGetAlignment>()(H(), relation, &result);
  EXPECT_EQ(result, kOk);
  // The new alignment is chosen from the one just read, so the set is a real change whatever the
  // relation started with: Aligned becomes Opposed, and any other value becomes Aligned. Setting a
  // fixed value could pass without the setter doing anything.
  const ZEM::AlignmentType other =
      before == ZEM::AlignmentTypeAligned ? ZEM::AlignmentTypeOpposed : ZEM::AlignmentTypeAligned;
  Raw<slots::RelationSetAlignment>()(H(), relation, other, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::RelationGetAlignment>()(H(), relation, &result), other);
  EXPECT_EQ(result, kOk);

  // What an offset relation refuses: a centre subtype, and the pairs of another kind.
  Raw<slots::RelationSetRelationSubtype>()(H(), relation, m_topRef, ZEM::RelationSubtypeCentre,
                                           false, &result);
  EXPECT_EQ(result, kRefused);
  result = kOk;
  // Reading the subtype after the refused set shows that the refusal wrote nothing: it is still
  // Boundary and not Centre.
  EXPECT_EQ(Raw<slots::RelationGetRelationSubtype>()(H(), relation, m_topRef, &result),
            ZEM::RelationSubtypeBoundary);
  ZEM::Array<ZEM::Array<int>> firsts;
  ZEM::Array<ZEM::Array<int>> seconds;
  // Asking an offset relation for symmetric pairs gives a count of 0, the code kMissing and an
  // array still empty. The two pair arrays are reused for the lies-on-edge question, which carries
  // its answer in the code alone.
  EXPECT_EQ(Raw<slots::RelationGetSymmetricPairs>()(H(), relation, firsts, seconds, &result), 0);
  EXPECT_EQ(result, kMissing);
  EXPECT_EQ(firsts.GetSize(), 0);
  result = kOk;
  Raw<slots::RelationGetLiesOnEdgePairs>()(H(), relation, firsts, seconds, &result);
  EXPECT_EQ(result, kMissing) << "no lies-on-edge relation";
  result = kOk;

  // End data: none on a reference of the relation, 8 for a reference it does not hold; set
  // and read back, and cleared again.
  ZEM::Array<int> first = Ints({99});
  ZEM::Array<int> second = Ints({98});
  ZEM::Array<ZEM::RelationEndBehaviourType> behaviours;
  Raw<slots::RelationGetEndData>()(H(), relation, m_topRef, first, second, behaviours, &result);
  EXPECT_EQ(result, kOk);
  // The arrays went in holding 99 and 98. Sizes cannot be negative, so a sum of 0 shows that all
  // three are empty and that the getter removed the planted values instead of appending to them.
  EXPECT_EQ(first.GetSize() + second.GetSize() + behaviours.GetSize(), 0);
  // The left reference belongs to the session but not to this relation, and that has a code of its
  // own. A reference of another session gets kMissing from the same entry point, as the table of
  // unfitting input shows.
  Raw<slots::RelationGetEndData>()(H(), relation, m_leftRef, first, second, behaviours, &result);
  EXPECT_EQ(result, ZEM::ResultTypeReferenceNotInRelation);
  result = kOk;
  ZEM::Array<ZEM::RelationEndBehaviourType> fixed;
  fixed.Add(ZEM::RelationEndBehaviourTypeFixed);
  // The behaviours must match the listed entities in number: here none in the first list and one
  // in the second, so one behaviour. The same call with one entity and no behaviour is among the
  // refused inputs further down.
  Raw<slots::RelationSetEndData>()(H(), relation, m_topRef, Ints({}), Ints({m_leftRef}), fixed,
                                   &result);
  EXPECT_EQ(result, kOk);
  Raw<slots::RelationGetEndData>()(H(), relation, m_topRef, first, second, behaviours, &result);
  EXPECT_EQ(Values(second), std::vector<int>{m_leftRef});
  ASSERT_EQ(behaviours.GetSize(), 1);
  EXPECT_EQ(behaviours[0], ZEM::RelationEndBehaviourTypeFixed);
  // Setting three empty lists is how end data are removed. The read that follows must find the
  // second list empty, although the array passed in still holds the left reference from the read
  // before.
  Raw<slots::RelationSetEndData>()(H(), relation, m_topRef, Ints({}), Ints({}),
                                   ZEM::Array<ZEM::RelationEndBehaviourType>(), &result);
  Raw<slots::RelationGetEndData>()(H(), relation, m_topRef, first, second, behaviours, &result);
  EXPECT_EQ(second.GetSize(), 0);
  EXPECT_EQ(result, kOk);

  // The relation holds on the block as it stands.
  EXPECT_TRUE(Raw<slots::DebugIsSatisfied>()(H(), relation, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_TRUE(Raw<slots::ObjectIsSatisfied>()(H(), relation, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_FALSE(Raw<slots::DebugIsSatisfied>()(H(), 987654, &result));
  EXPECT_EQ(result, kFailed);
  result = kOk;

  // The table-A checks of relations.
  ZEM::Interface* iface = session;
  // The table-A checks report through the result pointer alone. Starting from kOk for every call
  // keeps one verdict from leaking into the next, and makes a check that writes nothing count as a
  // pass.
  const auto check = [&](auto&& call) {
    ZEM::ResultType verdict = kOk;
    call(&verdict);
    return verdict;
  };
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateSourceRelationReference>()(iface, relation, m_bottomRef, r);
            }),
            kOk);
  // The left reference is no source of the relation, and this check answers plain kMissing. The
  // end-data calls report the same situation as ReferenceNotInRelation, so the two families cannot
  // be compared by code.
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateSourceRelationReference>()(iface, relation, m_leftRef, r);
            }),
            kMissing);
  EXPECT_EQ(
      check([&](ZEM::ResultType* r) { Raw<slots::ValidateGroupObject>()(iface, relation, r); }),
      kOk);
  EXPECT_EQ(
      check([&](ZEM::ResultType* r) { Raw<slots::ValidateGroupObject>()(iface, m_topRef, r); }),
      kMissing);

  // Equal offsets: a second offset relation of the sides; values 2 and -2 are equal, 2 and
  // 2.00000002 are not.
  const int sides = MakeRelation(ZEM::RelationTypeOffset, {m_leftRef, m_rightRef}, result);
  ASSERT_EQ(result, kOk);
  // Gives both relations their values and then asks for the verdict on the pair. The values are
  // stored without a solve, so the block keeps its size even with offsets of 2 or -2 on faces that
  // lie 40 and 100 apart; the volume check at the end relies on this.
  const auto equalOffsets = [&](double a, double b) {
    ZEM::ResultType r = kOk;
    Raw<slots::RelationSetValue>()(H(), relation, a, &r);
    Raw<slots::RelationSetValue>()(H(), sides, b, &r);
    EXPECT_EQ(r, kOk);
    return check([&](ZEM::ResultType* v) {
      Raw<slots::ValidateEqualOffsetRelations>()(iface, Ints({relation, sides}), v);
    });
  };
  // The sign is ignored: 2 and -2 have the same magnitude and pass. The next pair differs by
  // 0.00000002 and is refused, so whatever tolerance the comparison uses must lie below that.
  EXPECT_EQ(equalOffsets(2.0, -2.0), kOk);
  EXPECT_EQ(equalOffsets(2.0, 2.00000002), kMissing);
  EXPECT_EQ(check([&](ZEM::ResultType* v) {
              Raw<slots::ValidateEqualOffsetRelations>()(iface, Ints({}), v);
            }),
            kMissing);
  // The offset of top and bottom and the offset of the two sides. The checks in between, refused
  // or not, must not have made or removed a relation.
  EXPECT_EQ(RelationCount(), 2);
  ExpectBlockOf(volume);
}

// After the top of the block is dragged up by 5, the rows of the last solution name the moved
// face alone with its translation; an unmoved face answers false with the identity.
TEST_F(QueriesThroughFront, TheSolutionChangeOfADragNamesTheMovedFacesAlone) {
  UseBlock();
  ZEM::ResultType result = kOk;
  // The mode is switched on before the drag, so that the solve whose changes are read below
  // already runs with it.
  session->OptionSetSolutionDataMode(ZEM::SolutionDataModeOn, result);
  ASSERT_EQ(result, kOk);
  // Nothing solved yet: no change, and the array as it was.
  ZEM::Array<int> changed = Ints({-1});
  // The array holds a marker of -1. It must come back unchanged when there is nothing to report,
  // and the same array is passed again after the drag to show that new entries are added behind
  // it.
  EXPECT_FALSE(Raw<slots::DebugGetChangedEntities>()(H(), &changed, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Values(changed), std::vector<int>{-1});

  const double point[3] = {50, 30, 40};
  const double up[3] = {0, 0, 1};
  StartDragLinear(m_top, point, up);
  // The target lies 5 above the starting point of the drag, so the top moves from z = 40 to z = 45
  // and the volume becomes 100 * 60 * 45 = 270000.
  const double to[3] = {50, 30, 45};
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, kOk);
  // The step hands over the target and the update solves for it and reports that the model
  // changed. The operation is ended before the questions are put, so the rows of the last solution
  // must still be readable after OperationEnd. OperationClear comes only when all of them have
  // been read.
  ASSERT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, kOk);
  session->OperationEnd(result);
  ASSERT_EQ(result, kOk);
  ExpectBlockOf(100.0 * 60.0 * 45.0);

  // The changed entities are appended to what the array holds.
  EXPECT_TRUE(Raw<slots::DebugGetChangedEntities>()(H(), &changed, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Values(changed), (std::vector<int>{-1, m_top}));
  EXPECT_TRUE(Raw<slots::DebugGetChangedEntities>()(H(), nullptr, &result)) << "count only";

  double transform[4][4] = {};
  // The matrix starts as all zeros, so the ones found on the diagonal below must have been written
  // by the call.
  EXPECT_TRUE(Raw<slots::DebugEntityIsTransformed>()(H(), m_top, transform, &result));
  EXPECT_EQ(result, kOk);
  // A pure translation leaves the upper left 3 by 3 block as the identity. The distance itself may
  // stand in the last column or in the last row, depending on the convention, so the two possible
  // places are added: one holds 5 and the other 0.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(transform[i][j], i == j ? 1.0 : 0.0, 1e-12);
  // The translation of 5 along z, wherever the matrix keeps it.
  EXPECT_NEAR(std::fabs(transform[2][3]) + std::fabs(transform[3][2]), 5.0, 1e-9);

  for (int unmoved : {m_bottom, m_left, m_right}) {
    double identity[4][4];
    // Filling the matrix with 7 first shows that the call writes all sixteen entries even when it
    // answers false. The comparison is exact because an identity that is simply written needs no
    // tolerance.
    for (auto& row : identity)
      for (double& value : row) value = 7.0;
    EXPECT_FALSE(Raw<slots::DebugEntityIsTransformed>()(H(), unmoved, identity, &result));
    EXPECT_EQ(result, kOk);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(identity[i][j], i == j ? 1.0 : 0.0);
    double change = 0;
    EXPECT_FALSE(Raw<slots::DebugEntityIsReblended>()(H(), unmoved, &change, &result));
    // Both flags start as true, so finding them false afterwards means that the call cleared them.
    // With false starting values an entry point that wrote nothing would pass as well.
    bool major = true, minor = true;
    double a = 0, b = 0;
    EXPECT_FALSE(
        Raw<slots::DebugEntityIsRadiusChanged>()(H(), unmoved, &major, &a, &minor, &b, &result));
    EXPECT_FALSE(major || minor);
  }
  session->OperationClear(result);
  ExpectBlockOf(100.0 * 60.0 * 45.0);
}

// The chamfer of a chamfered block identified while configure's cache is installed and again
// with a cache made for the one call: the same chains, and the session as before the call.
TEST_F(QueriesThroughFront, TheChamfersOfABlockAreTheSameWithAnInstalledAndATemporaryCache) {
  m_body = fx::ChamferedBlock(1);
  ASSERT_NE(m_body, 0);
  const double volume = kwmtest::Volume(m_body);
  ZEM::ResultType result = kOk;
  const int options = session->CreateIdentifyChamfersOptions(result);
  ASSERT_EQ(result, kOk);
  // Labelled and unlabelled chamfers are both asked for, so the result does not depend on whether
  // the body carries chamfer data. The second setting matters again at the end of the test, where
  // it is what makes identify type 2 unacceptable.
  Raw<slots::IdentifyChamfersOptionsSetIdentifyLabelledChamfers>()(H(), options, true, &result);
  Raw<slots::IdentifyChamfersOptionsSetIdentifyUnlabelledChamfers>()(H(), options, true, &result);
  EXPECT_TRUE(
      Raw<slots::IdentifyChamfersOptionsGetIdentifyUnlabelledChamfers>()(H(), options, &result));
  ASSERT_EQ(result, kOk);
  const ZEM::Array<int> faces = Ints(fx::Faces(m_body));
  // Runs the same question for both cache situations, with the same faces, type and options. Only
  // the state of the session differs between the two calls, so any difference in the chains must
  // come from the cache.
  const auto identify = [&](ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains) {
    ZEM::ResultType r = kOk;
    const int n = Raw<slots::IdentifyChamfers>()(H(), faces, ZEM::ChamferIdentifyType(0), options,
                                                 chains, &r);
    EXPECT_EQ(r, kOk);
    return n;
  };
  // Flattens the chains into one list, chain by chain and then along each chain. Comparing two
  // such lists therefore checks the order as well as the set of chamfer faces.
  const auto chamferFaces = [](const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains) {
    std::vector<int> out;
    for (int c = 0; c < chains.GetSize(); ++c)
      for (int u = 0; u < chains[c].GetSize(); ++u) out.push_back(chains[c][u].GetChamferFace());
    return out;
  };

  // Installed: configure of a drag of a face far from the chamfer installs the cache.
  const int bottom = kwmtest::FaceNear(m_body, 5, 10, 0);
  const double point[3] = {5, 10, 0};
  const double down[3] = {0, 0, -1};
  // The drag is started but gets no step or update, so the body is not moved. The identification
  // has to run between this start and the abort below, while the cache of configure is in place.
  StartDragLinear(bottom, point, down, false);
  ZEM::Array<ZEM::Array<ZEM::ChamferData>> installed;
  const int n = identify(installed);
  // Abort, end and clear take the operation down completely before the second identification.
  // Without this the second call would find a cache installed as well, and the test would compare
  // the same path with itself.
  session->OperationAbort(result);
  session->OperationEnd(result);
  session->OperationClear(result);
  ASSERT_EQ(result, kOk);

  // Temporary: no operation, so the call makes its own cache and leaves nothing behind.
  ZEM::SnapshotRepresentation before;
  // The snapshot is taken after the operation is gone and immediately before the call, so the
  // comparison covers the effect of that one identification and nothing else.
  ASSERT_TRUE(Raw<slots::GetSnapshotRepresentation>()(session, before, &result));
  ZEM::Array<ZEM::Array<ZEM::ChamferData>> temporary;
  EXPECT_EQ(identify(temporary), n);
  ZEM::SnapshotRepresentation after;
  ASSERT_TRUE(Raw<slots::GetSnapshotRepresentation>()(session, after, &result));
  // The snapshot's own element ids are numbered anew by each writing.
  const auto text = [](const ZEM::SnapshotRepresentation& snapshot) {
    // Replaces the numbers by a common text, so that for example id12 and id40 both become id. The
    // rest of the text is still compared character by character.
    return std::regex_replace(std::string(snapshot.GetCharRep()), std::regex("id[0-9]+"), "id");
  };
  EXPECT_EQ(text(before), text(after));

  // These must be fatal: the comparison below takes the first element of the first chain, which
  // exists only if a chain was found.
  ASSERT_EQ(n, 1);
  ASSERT_EQ(installed.GetSize(), 1);
  EXPECT_EQ(chamferFaces(installed), chamferFaces(temporary));
  EXPECT_EQ(installed[0][0].GetParams(), temporary[0][0].GetParams());
  const int chamfer = chamferFaces(temporary).front();
  // The identified face is a real tag and not the bottom, which was merely dragged to get a cache
  // installed.
  EXPECT_NE(chamfer, 0);
  EXPECT_NE(chamfer, bottom);
  ExpectBlockOf(volume);

  // A result already refused, and an options tag of another kind, identify nothing.
  result = kMissing;
  ZEM::Array<ZEM::Array<ZEM::ChamferData>> none;
  // The call is entered with kMissing and comes back with kFailed, so the incoming code is
  // replaced by the entry point's own and not just handed back. A caller who needs the earlier
  // code must keep a copy.
  EXPECT_EQ(Raw<slots::IdentifyChamfers>()(H(), faces, ZEM::ChamferIdentifyType(0), options, none,
                                           &result),
            0);
  EXPECT_EQ(result, kFailed);
  result = kOk;
  EXPECT_EQ(Raw<slots::IdentifyChamfers>()(H(), faces, ZEM::ChamferIdentifyType(0), m_body, none,
                                           &result),
            0);
  EXPECT_EQ(result, kFailed);
  // Type 2 with unlabelled chamfers asked for is refused.
  result = kOk;
  EXPECT_EQ(Raw<slots::IdentifyChamfers>()(H(), faces, ZEM::ChamferIdentifyType(2), options, none,
                                           &result),
            0);
  EXPECT_EQ(result, kRefused);
  // One array was used for the three refused calls, so its being empty now covers all of them.
  EXPECT_EQ(none.GetSize(), 0);
  ExpectBlockOf(volume);
}

// The fillets of the top of a block identified with the session's defaults and with an options
// object that asks for no blends; the options object's settings read back as set.
TEST_F(QueriesThroughFront, TheFilletsOfABlockAreIdentifiedAsTheOptionsAsk) {
  m_body = fx::FilletedTopBlock(100, 60, 40, 5);
  ASSERT_NE(m_body, 0);
  const double volume = kwmtest::Volume(m_body);
  const ZEM::Array<int> faces = Ints(fx::Faces(m_body));
  ZEM::ResultType result = kOk;
  ZEM::Array<ZEM::Array<ZEM::BlendData>> chains;
  // The options tag 0 stands for the session's defaults here. The chamfer call has no such
  // default: with 0 for its options it answers kFailed, as the table of unfitting input shows.
  const int n =
      Raw<slots::IdentifyBlends>()(H(), faces, ZEM::BlendIdentifyType(0), 0, chains, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_GT(n, 0);
  // The blend faces are counted over all chains, since the number of chains depends on how the
  // roundings are linked together. That number is therefore only required to be positive, while
  // the number of faces must be four.
  std::vector<int> blends;
  for (int c = 0; c < chains.GetSize(); ++c)
    for (int u = 0; u < chains[c].GetSize(); ++u) blends.push_back(chains[c][u].GetBlendFace());
  EXPECT_EQ(blends.size(), 4u) << "the four rounded top edges";
  // A search that ends at the end pointer means not found, so each reported blend face must be one
  // of the faces that were passed in.
  for (int blend : blends)
    EXPECT_NE(std::find(faces.GetData(), faces.GetData() + faces.GetSize(), blend),
              faces.GetData() + faces.GetSize());

  // A fresh options object: the radius ratio is off where the session's defaults have it on.
  const int options = session->CreateIdentifyBlendsOptions(result);
  ASSERT_EQ(result, kOk);
  EXPECT_FALSE(Raw<slots::IdentifyBlendsOptionsGetUseRadiusRatioForMutualDependency>()(H(), options,
                                                                                       &result));
  EXPECT_TRUE(Raw<slots::IdentifyBlendsOptionsGetIdentifyLabelledBlends>()(H(), options, &result));
  EXPECT_EQ(Raw<slots::IdentifyBlendsOptionsGetBlendRecognitionMethod>()(H(), options, &result),
            ZEM::BlendRecognitionMethodNormal);
  EXPECT_EQ(result, kOk);
  // The setters take plain integers, and the getters below give them back as enumerators: 2 reads
  // as InferConsumedUnders and 1 as ForDelete. Being an integer, a value outside the enumeration
  // can reach the setter; the table below passes 7 and expects kMissing.
  Raw<slots::IdentifyBlendsOptionsSetBlendRecognitionMethod>()(H(), options, 2, &result);
  Raw<slots::IdentifyBlendsOptionsSetOptimiseChainType>()(H(), options, 1, &result);
  Raw<slots::IdentifyBlendsOptionsSetUseRadiusRatioForMutualDependency>()(H(), options, true,
                                                                          &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::IdentifyBlendsOptionsGetBlendRecognitionMethod>()(H(), options, &result),
            ZEM::BlendRecognitionMethodInferConsumedUnders);
  EXPECT_EQ(Raw<slots::IdentifyBlendsOptionsGetOptimiseChainType>()(H(), options, &result),
            ZEM::IdentifyBlendsOptimiseChainTypeForDelete);
  EXPECT_TRUE(Raw<slots::IdentifyBlendsOptionsGetUseRadiusRatioForMutualDependency>()(H(), options,
                                                                                      &result));
  // Missing options: 1 and the neutral value.
  EXPECT_EQ(Raw<slots::IdentifyBlendsOptionsGetBlendRecognitionMethod>()(H(), 987654, &result),
            ZEM::BlendRecognitionMethodNormal);
  // The neutral Normal is returned although the live options object now holds another method, so
  // nothing of it leaks into the answer for a dead tag.
  EXPECT_EQ(result, kMissing);
  result = kOk;

  // Neither labelled nor unlabelled blends asked for: none found, the output emptied.
  Raw<slots::IdentifyBlendsOptionsSetBlendRecognitionMethod>()(H(), options, 1, &result);
  Raw<slots::IdentifyBlendsOptionsSetIdentifyLabelledBlends>()(H(), options, false, &result);
  Raw<slots::IdentifyBlendsOptionsSetIdentifyUnLabelledBlends>()(H(), options, false, &result);
  ASSERT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::IdentifyBlendsOptionsGetIdentifyUnLabelledBlends>()(H(), options, &result),
            false);
  // The array still holds the chains of the first identification. Its size of 0 shows that the
  // call empties its output before it reports that nothing was found; an appending call would
  // leave the old chains there.
  Raw<slots::IdentifyBlends>()(H(), faces, ZEM::BlendIdentifyType(0), options, chains, &result);
  EXPECT_EQ(chains.GetSize(), 0);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
}

// Faces of the block offset through the front: one distance for two faces, the options' per-face
// directions stored as units, and distances that do not fit refused with the block kept.
TEST_F(QueriesThroughFront, FacesOfTheBlockAreOffsetByTheirDistance) {
  UseBlock();
  ZEM::ResultType result = kOk;
  const int options = session->CreateOffsetFacesOptions(result);
  ASSERT_EQ(result, kOk);
  ZEM::Array<ZEM::OffsetDirectionData> records;
  const double position[3] = {50, 30, 40};
  const double longUp[3] = {0, 0, 2};
  // The direction has length 2 on purpose. (0, 0, 2) must be read back as (0, 0, 1), so the
  // options normalise a direction when it is set and callers need not do it.
  records.Add(ZEM::OffsetDirectionData(m_top, position, longUp));
  Raw<slots::OffsetFacesOptionsSetOffsetDirectionData>()(H(), options, records, &result);
  ASSERT_EQ(result, kOk);
  // A null array asks for the number of records alone, as with the other list getters. The same
  // form is used after the refused set to show that the earlier record is still there.
  EXPECT_EQ(Raw<slots::OffsetFacesOptionsGetOffsetDirectionData>()(H(), options, nullptr, &result),
            1);
  ZEM::Array<ZEM::OffsetDirectionData> read;
  ASSERT_EQ(Raw<slots::OffsetFacesOptionsGetOffsetDirectionData>()(H(), options, &read, &result),
            1);
  double direction[3];
  read[0].GetDirection(direction);
  EXPECT_EQ(read[0].GetEntityTag(), m_top);
  EXPECT_NEAR(direction[2], 1.0, 1e-12) << "stored as a unit direction";
  // A single component that is not a number makes the whole list unacceptable. The set is refused
  // as a unit: the count stays at 1 because the list stored before is kept and not emptied first.
  const double notFinite[3] = {0, std::nan(""), 1};
  ZEM::Array<ZEM::OffsetDirectionData> bad;
  bad.Add(ZEM::OffsetDirectionData(m_top, position, notFinite));
  Raw<slots::OffsetFacesOptionsSetOffsetDirectionData>()(H(), options, bad, &result);
  EXPECT_EQ(result, kMissing);
  EXPECT_EQ(Raw<slots::OffsetFacesOptionsGetOffsetDirectionData>()(H(), options, nullptr, &result),
            1)
      << "the stored list kept";
  result = kOk;

  // Distances that do not fit the faces: refused, nothing changed.
  const std::string before = kwmtest::Partition();
  const ZEM::Array<double> two = [] {
    ZEM::Array<double> a;
    a.Add(1.0);
    a.Add(2.0);
    return a;
  }();
  // There may be one distance for all faces or one for each. Two distances for three faces are
  // neither, so the call reports a failed update as well as kMissing.
  EXPECT_EQ(Raw<slots::OffsetFaces>()(H(), Ints({m_top, m_right, m_left}), two, 0, &result),
            ZEM::UpdateStatusFailed);
  EXPECT_EQ(result, kMissing);
  result = kOk;
  Raw<slots::OffsetFaces>()(H(), Ints({m_top}), two, dead(), &result);
  EXPECT_EQ(result, kMissing) << "options of no object";
  result = kOk;
  // The model's text is compared after both refusals, so neither of them may have offset even the
  // faces that would have had a distance.
  EXPECT_EQ(kwmtest::Partition(), before);

  // One distance for both faces.
  ZEM::Array<double> five;
  five.Add(5.0);
  // The single distance applies to both faces: the top goes from z = 40 to 45 and the right side
  // from x = 100 to 105. The expected volume is 105 * 60 * 45 = 283500, which also covers the
  // strip along their common edge.
  EXPECT_EQ(Raw<slots::OffsetFaces>()(H(), Ints({m_top, m_right}), five, 0, &result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, kOk);
  ExpectBlockOf(105.0 * 60.0 * 45.0);
}

// The session's lists and marks as the host reads them: partitions appended, tagged objects by
// count and kind, marks, the selection, and a face with no offset.
TEST_F(QueriesThroughFront, TheSessionsListsAndMarksAreReadByIndexAndCount) {
  UseBlock();
  ZEM::ResultType result = kOk;
  ZEM::Array<int> partitions = Ints({-7});
  // The array already holds the marker -7, so with n partitions it ends up with n + 1 entries and
  // the last one stands at index n. With one partition it reads {-7, p} and p is at index 1.
  const int n = Raw<slots::GetKernelPartitions>()(H(), partitions, &result);
  EXPECT_EQ(result, kOk);
  ASSERT_GE(n, 1);
  EXPECT_EQ(partitions.GetSize(), n + 1) << "appended";
  EXPECT_EQ(partitions[0], -7);
  EXPECT_EQ(Raw<slots::GetZEMPartition>()(session, &result), partitions[n]);
  EXPECT_EQ(result, kOk);

  ZEM::Array<int> all = Ints({-1});
  // This list behaves the other way round from the partitions: the marker -1 is gone, and the size
  // equals the returned count. A caller who collects over several calls can do so with the
  // partitions but not with this one.
  const int count = Raw<slots::GetAllTaggedEntities>()(H(), &all, &result);
  EXPECT_EQ(all.GetSize(), count) << "emptied first";
  EXPECT_EQ(Raw<slots::GetAllTaggedEntities>()(H(), nullptr, &result), count);
  EXPECT_EQ(Raw<slots::GetObjectsOfType>()(H(), ZEM::ObjectTypeReference, nullptr, &result), 4);
  EXPECT_EQ(Raw<slots::GetBodyOfEntity>()(H(), m_top, &result), m_body);

  // The number of marks is taken first, so the test does not assume that the session starts
  // without any. Since indices start at 0, the old count is also the index of the new mark.
  const int marks = Raw<slots::GetMarkCount>()(H(), &result);
  const int mark = session->CreateMark(result);
  ASSERT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::GetMarkCount>()(H(), &result), marks + 1);
  EXPECT_EQ(Raw<slots::GetMark>()(H(), marks, &result), mark);
  bool upToDate = false;
  EXPECT_EQ(Raw<slots::GetCurrentMark>()(H(), &upToDate, &result), mark);
  EXPECT_EQ(result, kOk);

  EXPECT_EQ(Raw<slots::GetSelectedReferenceCount>()(H(), &result), 0);
  // The reference of the right side is chosen although it was the last one made. Index 0 must
  // answer it, so the index runs over the selection and not over all references.
  session->AddSelectedReference(m_rightRef, result);
  ASSERT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::GetSelectedReferenceCount>()(H(), &result), 1);
  EXPECT_EQ(Raw<slots::GetSelectedReference>()(H(), 0, &result), m_rightRef);
  EXPECT_EQ(result, kOk);

  // A face of a solid block has no offset of its own.
  ZEM::Array<int> side = Ints({1});
  ZEM::Array<int> opposed = Ints({2});
  double thickness = 9;
  // The arrays and the thickness go in with planted values of 1, 2 and 9. Answering false must
  // still empty the arrays and set the thickness to 0, so a caller never reads left-over values as
  // an offset.
  EXPECT_FALSE(Raw<slots::FindFaceOffsetFaces>()(H(), m_top, side, opposed, &thickness, &result));
  EXPECT_EQ(side.GetSize() + opposed.GetSize(), 0);
  EXPECT_EQ(thickness, 0.0);
  EXPECT_EQ(Raw<slots::FindOffsetFacesClusterData>()(H(), m_top, 0, nullptr, &result), 0);
  EXPECT_EQ(result, kOk);
  ExpectBlockOf(100.0 * 60.0 * 40.0);
}

// The class of the two coplanar boss tops that configure keeps as found data: its type, object
// and members read, its parent made once, its state changed, and the class checks of table A
// answering for it; the drag moves both tops.
TEST_F(QueriesThroughFront, TheFoundClassOfTwoBossTopsIsReadChangedAndChecked) {
  constexpr double kPi = 3.14159265358979323846;
  // Two bosses of radius 10 and height 10 stand on the block, so their tops lie at z = 50 with
  // centres at x = 25 and x = 75. Being coplanar, the two tops are identical planes, the
  // relationship the search is set to find.
  m_body = fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10);
  ASSERT_NE(m_body, 0);
  const int tops[2] = {kwmtest::FaceNear(m_body, 25, 30, 50, LX_CLASS_plane),
                       kwmtest::FaceNear(m_body, 75, 30, 50, LX_CLASS_plane)};
  const int bottom = kwmtest::FaceNear(m_body, 50, 30, 0, LX_CLASS_plane);
  ZEM::ResultType result = kOk;
  // Undoes the setting of SetUp for this test. It has to come before the configure below, which is
  // when the class is found.
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased,
                                           result);
  ZEM::GeometricFindData levels;
  session->OptionGetGeometricFindData(levels, result);
  // The levels are read, changed in one place and written back, so the settings of the other
  // relationships and geometry types stay as the session had them.
  levels.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                      ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelOne);
  session->OptionSetGeometricFindData(levels, result);
  ASSERT_EQ(result, kOk);
  const int topRef = session->CreateReference(tops[0], 0, result);
  const int bottomRef = session->CreateReference(bottom, 0, result);
  // Only the first top is selected. That the second moves too is what shows the found class at
  // work.
  session->AddSelectedReference(topRef, result);
  const double point[3] = {25, 30, 50}, up[3] = {0, 0, 1}, to[3] = {25, 30, 60};
  // The order is fixed: define the drag, configure, start, step, update, end. Configure finds the
  // class and must succeed before the operation may start. The same result is passed through all
  // the calls and checked once at the end, so it also covers the steps in between.
  session->OperationSetDragLinear(point, up, point, result);
  ASSERT_TRUE(session->OperationConfigure(result));
  session->OperationStart(result);
  session->OperationStepDragLinear(to, result);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  session->OperationEnd(result);
  ASSERT_EQ(result, kOk);
  // Both bosses grow from 10 to 20 high, each with the cross-section 100 * pi. The sum is 240000 +
  // 4000 * pi, about 252566. Had the second top stayed behind, the volume would be smaller by 1000
  // * pi.
  const double volume = 100.0 * 60 * 40 + 2 * 100 * kPi * 20;
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);

  // The class and its found data, each naming the other.
  ASSERT_GE(Raw<slots::GetEquivalenceClassCount>()(H(), &result), 1);
  const int equivalenceClass = Raw<slots::GetEquivalenceClass>()(H(), 0, &result);
  ASSERT_EQ(result, kOk);
  // The class and its found data are two objects with tags of their own. The links are followed in
  // both directions, so the class found at index 0 has to come back from its found data.
  const int found = Raw<slots::ObjectGetFoundData>()(H(), equivalenceClass, &result);
  ASSERT_EQ(result, kOk);
  ASSERT_NE(found, 0);
  EXPECT_EQ(Raw<slots::FoundDataGetType>()(H(), found, &result),
            ZEM::FoundDataTypeEquivalenceClass);
  EXPECT_EQ(Raw<slots::FoundDataGetObject>()(H(), found, &result), equivalenceClass);
  EXPECT_EQ(result, kOk);
  double thickness = 9;
  ZEM::Array<int> a, b;
  // The shell question does not fit a class and is refused, yet the thickness is reset from 9 to
  // 0. A caller may not count on the old value surviving a refusal.
  Raw<slots::FoundDataGetShellData>()(H(), found, a, b, &thickness, &result);
  EXPECT_EQ(result, kMissing) << "a class carries no shell";
  EXPECT_EQ(thickness, 0.0);
  result = kOk;
  ZEM::Array<ZEM::ChamferData> chain;
  Raw<slots::FoundDataGetChamferChainData>()(H(), found, chain, &result);
  EXPECT_EQ(result, kMissing);
  result = kOk;

  // The class checks: the selected top is a member, the bottom is not, a class is not merged
  // with itself; SamePlane may replace Identical on planes, SameDirection may not.
  ZEM::Interface* iface = session;
  const auto check = [&](auto&& call) {
    ZEM::ResultType verdict = kOk;
    call(&verdict);
    return verdict;
  };
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateEquivalenceClassHasMember>()(iface, equivalenceClass, topRef, 0,
                                                              r);
            }),
            kOk);
  // The bottom has a valid reference in the same session and is a plane like the tops, so
  // membership is the sole thing that does not fit. The code is NotAMember and not the general
  // kMissing.
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateEquivalenceClassHasMember>()(iface, equivalenceClass, bottomRef, 0,
                                                              r);
            }),
            ZEM::ResultTypeNotAMember);
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateEquivalenceClassMerge>()(iface, equivalenceClass, equivalenceClass,
                                                          0, r);
            }),
            kMissing);
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateFoundDataClassType>()(iface, found,
                                                       ZEM::EquivalenceClassTypeSamePlane, 0, r);
            }),
            kOk);
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateFoundDataClassType>()(
                  iface, found, ZEM::EquivalenceClassTypeSameDirection, 0, r);
            }),
            ZEM::ResultTypeClassTypeChangeNotAllowed);
  EXPECT_EQ(check([&](ZEM::ResultType* r) {
              Raw<slots::ValidateGroupObject>()(iface, equivalenceClass, r);
            }),
            kOk);

  // The parent SamePlane class made once: asked again, the same found data.
  const int classes = Raw<slots::GetEquivalenceClassCount>()(H(), &result);
  // The parent is asked for twice, and the number of classes may grow by one in all. A second call
  // that made another class would show up both as a different tag and in the count.
  const int parent = Raw<slots::FoundDataCreateParent>()(
      H(), found, ZEM::EquivalenceClassTypeSamePlane, nullptr, &result);
  ASSERT_EQ(result, kOk);
  EXPECT_NE(parent, 0);
  EXPECT_EQ(Raw<slots::FoundDataCreateParent>()(H(), found, ZEM::EquivalenceClassTypeSamePlane,
                                                nullptr, &result),
            parent);
  EXPECT_EQ(Raw<slots::GetEquivalenceClassCount>()(H(), &result), classes + 1);
  EXPECT_EQ(Raw<slots::FoundDataGetType>()(H(), parent, &result),
            ZEM::FoundDataTypeEquivalenceClass);

  // Relaxed and applied again.
  Raw<slots::FoundDataSetState>()(H(), found, ZEM::FoundDataStateRelax, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::FoundDataGetState>()(H(), found, &result), ZEM::FoundDataStateRelax);
  // Putting the state back to Apply undoes the relaxing. Neither change triggers a solve, so the
  // body must still have the volume the drag gave it.
  Raw<slots::FoundDataSetState>()(H(), found, ZEM::FoundDataStateApply, &result);
  EXPECT_EQ(Raw<slots::FoundDataGetState>()(H(), found, &result), ZEM::FoundDataStateApply);
  EXPECT_EQ(result, kOk);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
}

// One call of an entry point with input that does not fit, and the code it answers.
struct BadInput {
  // Text for the trace of a failure. All rows run through the same two assertions, so without it a
  // failure could not be told from that of another row.
  const char* what;
  // The call is stored and not made while the table is built. It runs inside the loop, under its
  // own trace and followed at once by the comparison of the model, so a side effect is pinned to
  // the row that caused it.
  std::function<ZEM::ResultType()> call;
  ZEM::ResultType code;
};

// Every entry point of these families given dead tags, objects of another kind or of another
// An over-defined configure under the second algorithm with auto-relax on: the block's bottom is
// fixed and its height held by two distances that clash; a drag of its left face, tied to the
// top, relaxes the two heights.
// The regions of that configure are read as the front's records, the solver's own regions now
// (after the relaxed configure) are none, and both answer 5 without a session.
TEST_F(QueriesThroughFront, TheOverdefinedRegionsOfARelaxedConfigureAreRead) {
  UseBlock();
  ZEM::ResultType result = kOk;
  // The algorithm and the auto-relax setting are both made before the operation starts, because it
  // is its configure that has to meet the clash and resolve it.
  session->OptionSetConfigureAlgorithm(ZEM::ConfigureAlgorithm2, result);
  ASSERT_EQ(result, kOk);
  Raw<slots::DebugOverdefinedRegionsSetAutoRelax>()(H(), true, &result);
  ASSERT_EQ(result, kOk);
  MakeRelation(ZEM::RelationTypeFixed, {m_bottomRef}, result);
  ASSERT_EQ(result, kOk);
  const int first = MakeRelation(ZEM::RelationTypeDistance, {m_topRef, m_bottomRef}, result);
  ASSERT_EQ(result, kOk);
  // The same kind of relation on the same two references is accepted a second time as an object of
  // its own. It is then set to 70 while the block is 40 high, so the two distances cannot both
  // hold.
  const int second = MakeRelation(ZEM::RelationTypeDistance, {m_topRef, m_bottomRef}, result);
  ASSERT_EQ(result, kOk);
  ASSERT_NE(first, second);
  Raw<slots::RelationSetValue>()(H(), second, 70.0, &result);
  ASSERT_EQ(result, kOk);
  // The left face is tied to the top, so the drag reaches the clash.
  MakeRelation(ZEM::RelationTypePerpendicular, {m_leftRef, m_topRef}, result);
  ASSERT_EQ(result, kOk);

  const double point[3] = {0, 30, 20};
  const double left[3] = {-1, 0, 0};
  StartDragLinear(m_left, point, left);
  // The left side goes from x = 0 to x = -5, which makes the block 105 long. The heights play no
  // part in this movement, so the update can succeed once the clash is relaxed.
  const double to[3] = {-5, 30, 20};
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, kOk);
  ASSERT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, kOk);

  ZEM::Array<ZEM::OverdefinedRegion> regions;
  // The regions are read while the operation is still open, before OperationEnd.
  Raw<slots::DebugOverdefinedRegionsFromLastSolve>()(H(), regions, &result);
  EXPECT_EQ(result, kOk);
  ASSERT_EQ(regions.GetSize(), 1);
  std::vector<int> relaxed;
  // Collects the relaxed objects over all groups of the one region. The test does not depend on
  // whether the two heights share a group or have one each, but it does require iteration number 0
  // for every group.
  for (int g = 0; g < regions[0].GetGroups().GetSize(); ++g) {
    const ZEM::OverdefinedGroup& group = regions[0].GetGroups()[g];
    EXPECT_EQ(group.GetIterationNumber(), 0);
    for (int i = 0; i < group.GetFoundDataArray().GetSize(); ++i)
      relaxed.push_back(group.GetFoundDataArray()[i]);
  }
  // The two heights are the candidates of the least priority; the fixed bottom is kept.
  EXPECT_EQ(relaxed.size(), 2u);
  // A set drops duplicates, so equal sizes mean that the two entries are different objects and not
  // one height reported twice.
  EXPECT_EQ(std::set<int>(relaxed.begin(), relaxed.end()).size(), relaxed.size());
  ZEM::Array<ZEM::OverdefinedRegion> now;
  Raw<slots::DebugOverdefinedRegionsFromSolver>()(H(), now, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(now.GetSize(), 0);
  session->OperationEnd(result);
  EXPECT_EQ(result, kOk);
  // The length grew by 5 and the height stayed at 40: 105 * 60 * 40 = 252000. The distance of 70
  // was not imposed on the block.
  ExpectBlockOf(105.0 * 60.0 * 40.0);

  ZEM::SessionHandle gone = HandleFor(dead());
  // The two entry points have the same signature, so they can stand in one list and be put through
  // the same call with a handle that names no session.
  for (auto row : {Raw<slots::DebugOverdefinedRegionsFromLastSolve>(),
                   Raw<slots::DebugOverdefinedRegionsFromSolver>()}) {
    result = kOk;
    row(&gone, now, &result);
    EXPECT_EQ(result, kFailed);
  }
}

// A virtual vertex where three faces of the block meet: the position is the corner, whatever
// point near it is given; a face the session holds no reference of gives 5 and the given point.
TEST_F(QueriesThroughFront, AVirtualVertexOfThreeFacesIsTheirCorner) {
  UseBlock();
  const int front = kwmtest::FaceNear(m_body, 50, 0, 20);
  ZEM::ResultType result = kOk;
  // UseBlock makes no reference for the front, and the vertex is computed only from faces the
  // session holds a reference of. The return value is not needed, since the call below names the
  // face and not its reference.
  session->CreateReference(front, 0, result);
  ASSERT_EQ(result, kOk);
  // The point lies 1, 2 and 1 away from the corner (0, 0, 40). It differs from the corner in all
  // three coordinates, so an answer that merely repeats it would fail.
  const double near[3] = {1, 2, 39};
  double out[3] = {0, 0, 0};
  EXPECT_TRUE(Raw<slots::GenerateVirtualVertexPosition>()(H(), Ints({m_top, m_left, front}), near,
                                                          out, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_NEAR(out[0], 0.0, 1e-9);
  EXPECT_NEAR(out[1], 0.0, 1e-9);
  EXPECT_NEAR(out[2], 40.0, 1e-9);
  const int back = kwmtest::FaceNear(m_body, 50, 60, 20);
  // The back of the block has no reference, which makes the whole call fail although the other two
  // faces have one. The output still holds the corner from the first call; it must now be
  // overwritten with the given (1, 2, 39).
  EXPECT_FALSE(Raw<slots::GenerateVirtualVertexPosition>()(H(), Ints({m_top, m_left, back}), near,
                                                           out, &result));
  EXPECT_EQ(result, kFailed);
  EXPECT_EQ(std::vector<double>(out, out + 3), std::vector<double>(near, near + 3));
  ExpectBlockOf(100.0 * 60.0 * 40.0);
}

// The head of a class of two boss tops rides along: the class made through the front with a head
// reference, a drag of one top moves the other with it and the head's plane comes to their height.
TEST_F(QueriesThroughFront, TheHeadOfAClassMovesWithItsMembers) {
  constexpr double kPi = 3.14159265358979323846;
  m_body = fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10);
  ASSERT_NE(m_body, 0);
  const int tops[2] = {kwmtest::FaceNear(m_body, 25, 30, 50, LX_CLASS_plane),
                       kwmtest::FaceNear(m_body, 75, 30, 50, LX_CLASS_plane)};
  ZEM::ResultType result = kOk;
  const int topRefs[2] = {session->CreateReference(tops[0], 0, result),
                          session->CreateReference(tops[1], 0, result)};
  // The class is made by hand, and geometric find is still off from SetUp. The second top
  // therefore follows the dragged one because of this class and not because a search linked them.
  const int equivalenceClass = Raw<slots::CreateEquivalenceClass>()(
      H(), ZEM::EquivalenceClassTypeIdentical, Ints({topRefs[0], topRefs[1]}), nullptr, &result);
  ASSERT_EQ(result, kOk);
  ASSERT_NE(equivalenceClass, 0);
  const int head = Raw<slots::EquivalenceClassGetHeadReference>()(H(), equivalenceClass, &result);
  ASSERT_EQ(result, kOk);
  ASSERT_NE(head, 0);
  session->AddSelectedReference(topRefs[0], result);
  // The drag raises the selected top by 15, from z = 50 to z = 65. Both bosses are then 25 high,
  // which gives 240000 + 5000 * pi, about 255708, for the volume.
  const double point[3] = {25, 30, 50}, up[3] = {0, 0, 1}, target[3] = {25, 30, 65};
  session->OperationSetDragLinear(point, up, point, result);
  ASSERT_TRUE(session->OperationConfigure(result));
  session->OperationStart(result);
  session->OperationStepDragLinear(target, result);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  session->OperationEnd(result);
  ASSERT_EQ(result, kOk);
  const double volume = 100.0 * 60 * 40 + 2 * 100 * kPi * 25;
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
  // The head refers to a plane and not to one of the two top faces, so its position is read from
  // the plane's own form. The plane is horizontal, so the z coordinate of its location is its
  // height and must match the 65 of the tops.
  const int plane = Raw<slots::ReferenceGetEntity>()(H(), head, &result);
  ASSERT_EQ(result, kOk);
  LX_PLANE_sf_t form{};
  ASSERT_EQ(LX_PLANE_ask(plane, &form), 0);
  EXPECT_NEAR(form.basis_set.location.coord[2], 65.0, 1e-9);
}

// session, and null or mismatched arrays: its code, and the model as it was.
TEST_F(QueriesThroughFront, EachEntryPointAnswersItsCodeForInputThatDoesNotFit) {
  UseBlock();
  ZEM::ResultType made = kOk;
  const int relation = MakeRelation(ZEM::RelationTypeOffset, {m_topRef, m_bottomRef}, made);
  ASSERT_EQ(made, kOk);
  ZEM::ResultType other = kOk;
  // A second session provides objects that are alive but belong elsewhere. Its references name
  // faces of the same block, so what does not fit in those rows is the owner of the object and not
  // the geometry.
  ZEM::Interface* second = NewSession(other);
  ASSERT_NE(second, nullptr);
  ZEM::SessionHandle* H2 = second->GetHandle();
  const int foreignRef = second->CreateReference(m_left, 0, other);
  ZEM::ResultType r2 = kOk;
  const int foreign = Raw<slots::CreateRelation>()(
      H2, ZEM::RelationTypeParallel, Ints({foreignRef, second->CreateReference(m_right, 0, other)}),
      &r2);
  ASSERT_NE(foreign, 0);
  const int dead = 987654;
  ZEM::Interface* iface = session;
  ZEM::SessionHandle* h = H();
  // A live options object, so that the row which sets a method outside the enumeration is refused
  // for the value and not for the tag.
  const int blendOptions = session->CreateIdentifyBlendsOptions(other);
  ASSERT_NE(blendOptions, 0);
  // Taken after all objects of both sessions have been made, because it is the state that every
  // row is compared with.
  const std::string before = kwmtest::Partition();
  // Returns the code alone and ignores what the entry point returns. It starts from kOk, so a call
  // that silently accepts its input shows up as kOk against the expected refusal.
  const auto code = [](auto&& call) {
    ZEM::ResultType result = kOk;
    call(&result);
    return result;
  };
  // Shared scratch space for outputs. The rows capture it by reference and some pass the same
  // array for two outputs, which is fine here because nothing reads the contents. It must stay in
  // scope until the loop has run.
  ZEM::Array<int> ints;
  ZEM::Array<ZEM::Array<int>> pairs, pairs2;
  ZEM::Array<ZEM::RelationEndBehaviourType> behaviours;
  ZEM::ReferenceHelpData help;
  double out[3] = {0, 0, 0};
  const double at[3] = {1, 2, 3};

  // Most rows change one thing: a dead tag, a live object of another kind, an object of the second
  // session, an index out of range, or a value that does not fit. The remaining arguments are then
  // valid, so the code can be put down to that one thing. A new row should keep to this and must
  // not alter the model, even when its call is refused.
  const std::vector<BadInput> rows = {
      // Relations and rules.
      {"relation type, dead tag",
       [&] { return code([&](auto r) { Raw<slots::RelationGetType>()(h, dead, r); }); }, kMissing},
      {"relation type, a reference",
       [&] { return code([&](auto r) { Raw<slots::RelationGetType>()(h, m_topRef, r); }); },
       kMissing},
      {"relation type, another session's",
       [&] { return code([&](auto r) { Raw<slots::RelationGetType>()(h, foreign, r); }); },
       kMissing},
      {"reference count, dead tag",
       [&] { return code([&](auto r) { Raw<slots::RelationGetReferenceCount>()(h, dead, r); }); },
       kMissing},
      {"reference at -1",
       [&] {
         // An index below the range gives the same kFailed as one past the end, while a tag that
         // does not fit gives kMissing.
         return code([&](auto r) { Raw<slots::RelationGetReference>()(h, relation, -1, r); });
       },
       kFailed},
      {"alignment of a reference",
       [&] { return code([&](auto r) { Raw<slots::RelationGetAlignment>()(h, m_topRef, r); }); },
       kMissing},
      {"alignment set outside the enumeration",
       [&] {
         return code([&](auto r) {
           Raw<slots::RelationSetAlignment>()(h, relation, ZEM::AlignmentType(9), r);
         });
       },
       kMissing},
      {"value set not finite",
       [&] {
         return code([&](auto r) { Raw<slots::RelationSetValue>()(h, relation, std::nan(""), r); });
       },
       kMissing},
      {"value set on a reference",
       [&] { return code([&](auto r) { Raw<slots::RelationSetValue>()(h, m_topRef, 1.0, r); }); },
       kMissing},
      {"subtype of a dead reference",
       [&] {
         return code([&](auto r) {
           Raw<slots::RelationSetRelationSubtype>()(h, relation, dead, ZEM::RelationSubtypeBoundary,
                                                    false, r);
         });
       },
       kMissing},
      {"sense of a relation's own reference on an offset of no class",
       [&] {
         // The tags are all good here: the reference belongs to the relation. It is the state of
         // the relation that does not allow a sense, hence kRefused.
         return code([&](auto r) {
           Raw<slots::RelationSetReferenceSense>()(h, relation, m_topRef, false, r);
         });
       },
       kRefused},
      {"sense read for a dead relation",
       [&] {
         return code(
             [&](auto r) { Raw<slots::RelationGetReferenceSense>()(h, dead, m_topRef, r); });
       },
       kMissing},
      {"end data of a foreign reference",
       [&] {
         // The reference is alive in the other session. It is treated as no object at all, while a
         // reference of this session that the relation does not hold gets ReferenceNotInRelation.
         return code([&](auto r) {
           Raw<slots::RelationGetEndData>()(h, relation, foreignRef, ints, ints, behaviours, r);
         });
       },
       kMissing},
      {"end data set, mismatched arrays",
       [&] {
         return code([&](auto r) {
           Raw<slots::RelationSetEndData>()(h, relation, m_topRef, Ints({}), Ints({m_leftRef}),
                                            ZEM::Array<ZEM::RelationEndBehaviourType>(), r);
         });
       },
       kMissing},
      {"end data set on a reference not held",
       [&] {
         // Three empty lists are a valid request on a reference the relation holds, where they
         // clear the end data. That leaves the reference as the one thing to refuse.
         return code([&](auto r) {
           Raw<slots::RelationSetEndData>()(h, relation, m_leftRef, Ints({}), Ints({}),
                                            ZEM::Array<ZEM::RelationEndBehaviourType>(), r);
         });
       },
       ZEM::ResultTypeReferenceNotInRelation},
      {"help data of a dead relation",
       [&] {
         return code([&](auto r) {
           Raw<slots::RelationGetReferenceHelpData>()(h, dead, m_topRef, help, r);
         });
       },
       kMissing},
      {"help data set on a foreign relation",
       [&] {
         return code([&](auto r) {
           Raw<slots::RelationSetReferenceHelpData>()(h, foreign, m_topRef, help, r);
         });
       },
       kMissing},
      {"offset pairs of a dead relation",
       [&] {
         // For the pair getters a tag that is no relation gives kFailed, while a live relation of
         // another kind gives kMissing, as the tangent row shows. Most other getters answer
         // kMissing for the tag itself.
         return code(
             [&](auto r) { Raw<slots::RelationGetOffsetPairs>()(h, dead, pairs, pairs2, r); });
       },
       kFailed},
      {"tangent pairs of an offset",
       [&] {
         return code(
             [&](auto r) { Raw<slots::RelationGetTangentPairs>()(h, relation, pairs, pairs2, r); });
       },
       kMissing},
      {"lies-on-edge pairs of a reference",
       [&] {
         return code([&](auto r) {
           Raw<slots::RelationGetLiesOnEdgePairs>()(h, m_topRef, pairs, pairs2, r);
         });
       },
       kFailed},
      {"defunct property read",
       [&] {
         // The relation passed is alive and valid, so the refusal concerns the property itself,
         // for reading as well as for setting.
         return code([&](auto r) { Raw<slots::RelationGetDefunctProperty>()(h, relation, r); });
       },
       kRefused},
      {"defunct property set",
       [&] {
         return code([&](auto r) { Raw<slots::RelationSetDefunctProperty>()(h, relation, 1, r); });
       },
       kRefused},
      {"rule state of a relation",
       [&] { return code([&](auto r) { Raw<slots::RuleGetState>()(h, relation, r); }); }, kMissing},
      {"rule references of a dead tag",
       [&] { return code([&](auto r) { Raw<slots::RuleGetReferences>()(h, dead, ints, r); }); },
       kMissing},
      {"rule vector of a dead tag",
       [&] { return code([&](auto r) { Raw<slots::RuleGetVector>()(h, dead, out, r); }); },
       kMissing},
      {"rule reference of a dead tag",
       [&] { return code([&](auto r) { Raw<slots::RuleGetReference>()(h, dead, r); }); }, kMissing},
      {"rule subtype of a relation",
       [&] {
         return code(
             [&](auto r) { Raw<slots::RuleGetReferenceSubtype>()(h, relation, m_topRef, r); });
       },
       kMissing},
      {"rule subtype set on a dead tag",
       [&] {
         return code([&](auto r) {
           Raw<slots::RuleSetReferenceSubtype>()(h, dead, m_topRef, ZEM::ReferenceSubtype(0), r);
         });
       },
       kMissing},
      {"rule flags of a dead tag",
       [&] { return code([&](auto r) { Raw<slots::RuleGetWasFound>()(h, dead, r); }); }, kMissing},
      {"relation made of a dead reference",
       [&] {
         // The first reference is good and the second is dead. The creation must be refused as a
         // whole; the relation count after the loop shows that no relation was left behind.
         return code([&](auto r) {
           Raw<slots::CreateRelation>()(h, ZEM::RelationTypeParallel, Ints({m_leftRef, dead}), r);
         });
       },
       kMissing},
      {"relation made of a foreign reference",
       [&] {
         return code([&](auto r) {
           Raw<slots::CreateRelation>()(h, ZEM::RelationTypeParallel, Ints({m_leftRef, foreignRef}),
                                        r);
         });
       },
       kMissing},
      // Session queries.
      {"instance at 0 of none",
       [&] { return code([&](auto r) { Raw<slots::GetInstance>()(h, 0, r); }); }, kFailed},
      {"circular pattern at -1",
       [&] { return code([&](auto r) { Raw<slots::GetCircularPattern>()(h, -1, r); }); }, kFailed},
      {"selected reference at 0 of none",
       [&] { return code([&](auto r) { Raw<slots::GetSelectedReference>()(h, 0, r); }); },
       kMissing},
      {"mark at an index of none",
       [&] { return code([&](auto r) { Raw<slots::GetMark>()(h, 1000, r); }); }, kFailed},
      {"body of a dead entity",
       [&] { return code([&](auto r) { Raw<slots::GetBodyOfEntity>()(h, dead, r); }); }, kMissing},
      {"reference through a dead instance",
       [&] { return code([&](auto r) { Raw<slots::GetReference>()(h, m_top, dead, r); }); },
       kMissing},
      {"virtual vertex, null point",
       [&] {
         // A null point is refused as an argument with kMissing. An entity without a reference in
         // the next row passes that check and fails in the lookup, with kFailed.
         return code([&](auto r) {
           Raw<slots::GenerateVirtualVertexPosition>()(h, Ints({m_top}), nullptr, out, r);
         });
       },
       kMissing},
      {"virtual vertex of an entity without reference",
       [&] {
         return code([&](auto r) {
           Raw<slots::GenerateVirtualVertexPosition>()(h, Ints({dead}), at, out, r);
         });
       },
       kFailed},
      {"geometry moved to a dead body",
       [&] {
         return code(
             [&](auto r) { Raw<slots::GeometryTransferToBody>()(h, dead, dead, nullptr, r); });
       },
       kFailed},
      {"entity by an id of none",
       [&] { return code([&](auto r) { Raw<slots::GetTaggedEntityFromId>()(iface, -5, r); }); },
       kMissing},
      // Checks, comparison and solution change.
      {"compare with a dead session",
       [&] {
         return code([&](auto r) {
           Raw<slots::DebugCompareInteractions>()(h, dead, ZEM::InteractionCompareTypeObjects,
                                                  nullptr, r);
         });
       },
       kFailed},
      {"transform into a null matrix",
       [&] {
         return code([&](auto r) { Raw<slots::DebugEntityIsTransformed>()(h, m_top, nullptr, r); });
       },
       kMissing},
      {"satisfaction of a reference",
       [&] { return code([&](auto r) { Raw<slots::DebugIsSatisfied>()(h, m_topRef, r); }); },
       kRefused},
      {"body deleted while referenced",
       [&] { return code([&](auto r) { Raw<slots::DeleteBody>()(h, m_body, nullptr, r); }); },
       kMissing},
      {"body deleted by a face tag",
       [&] { return code([&](auto r) { Raw<slots::DeleteBody>()(h, m_top, nullptr, r); }); },
       kMissing},
      {"blend data removed from a dead face",
       [&] {
         return code([&](auto r) { Raw<slots::DeleteBlendData>()(h, Ints({dead}), nullptr, r); });
       },
       kMissing},
      {"chamfer data removed from the body",
       [&] { return code([&](auto r) { Raw<slots::DeleteChamferData>()(h, m_body, r); }); },
       kMissing},
      {"coincidence removed from a dead face",
       [&] {
         // The valid top stands before the dead face, so the comparison of the model would show it
         // if the call worked through the list before checking all of it.
         return code([&](auto r) {
           Raw<slots::DeleteCoiRelations>()(h, Ints({m_top, dead}), nullptr, r);
         });
       },
       kMissing},
      // Objects and mapping data.
      {"mapping entry of a relation",
       [&] {
         return code(
             [&](auto r) { Raw<slots::MappingDataAddEntry>()(h, relation, m_top, m_bottom, r); });
       },
       kMissing},
      {"mapping entry removed from a dead tag",
       [&] { return code([&](auto r) { Raw<slots::MappingDataRemoveEntry>()(h, dead, 0, r); }); },
       kMissing},
      {"mirror data of a relation",
       [&] {
         return code([&](auto r) {
           int plane = 0;
           Raw<slots::MirrorGetData>()(h, relation, &plane, ints, ints, r);
         });
       },
       kFailed},
      {"object by an id of none",
       [&] { return code([&](auto r) { Raw<slots::ObjectFindFromId>()(h, -5, r); }); }, kMissing},
      {"found data of a reference",
       [&] { return code([&](auto r) { Raw<slots::ObjectGetFoundData>()(h, m_topRef, r); }); },
       kMissing},
      {"found data of a relation without one",
       [&] { return code([&](auto r) { Raw<slots::ObjectGetFoundData>()(h, relation, r); }); },
       kFailed},
      {"application data of a dead tag",
       [&] { return code([&](auto r) { Raw<slots::ObjectSetApplicationData>()(h, dead, 7, r); }); },
       kMissing},
      {"application string of a foreign object",
       [&] {
         return code([&](auto r) { Raw<slots::ObjectSetApplicationString>()(h, foreign, "x", r); });
       },
       kMissing},
      {"using objects of a dead tag",
       [&] {
         return code([&](auto r) { Raw<slots::ObjectGetUsingObjects>()(h, dead, nullptr, r); });
       },
       kMissing},
      {"structure objects of a dead tag",
       [&] {
         return code([&](auto r) { Raw<slots::ObjectGetStructureObjects>()(h, dead, ints, r); });
       },
       kMissing},
      // Identification and found data.
      {"blend options read from a relation",
       [&] {
         return code([&](auto r) {
           Raw<slots::IdentifyBlendsOptionsGetIdentifyLabelledBlends>()(h, relation, r);
         });
       },
       kMissing},
      {"blend method set outside the enumeration",
       [&] {
         return code([&](auto r) {
           Raw<slots::IdentifyBlendsOptionsSetBlendRecognitionMethod>()(h, blendOptions, 7, r);
         });
       },
       kMissing},
      {"chamfer options set on a dead tag",
       [&] {
         return code([&](auto r) {
           Raw<slots::IdentifyChamfersOptionsSetIdentifyLabelledChamfers>()(h, dead, true, r);
         });
       },
       kMissing},
      {"chamfers without options",
       [&] {
         return code([&](auto r) {
           ZEM::Array<ZEM::Array<ZEM::ChamferData>> c;
           Raw<slots::IdentifyChamfers>()(h, Ints({m_top}), ZEM::ChamferIdentifyType(0), 0, c, r);
         });
       },
       kFailed},
      {"found data type of a relation",
       [&] { return code([&](auto r) { Raw<slots::FoundDataGetType>()(h, relation, r); }); },
       kMissing},
      {"found data state set on a dead tag",
       [&] {
         return code([&](auto r) {
           Raw<slots::FoundDataSetState>()(h, dead, ZEM::FoundDataStateRelax, r);
         });
       },
       kMissing},
      {"member state of a dead found data",
       [&] {
         return code(
             [&](auto r) { Raw<slots::FoundDataGetMemberState>()(h, dead, m_topRef, 0, r); });
       },
       kMissing},
      {"member state set on a dead found data",
       [&] {
         return code([&](auto r) {
           Raw<slots::FoundDataSetMemberState>()(h, dead, m_topRef, 0, ZEM::FoundDataStateRelax, r);
         });
       },
       kMissing},
      {"found object of a reference",
       [&] { return code([&](auto r) { Raw<slots::FoundDataGetObject>()(h, m_topRef, r); }); },
       kMissing},
      {"parent of a dead found data",
       [&] {
         return code([&](auto r) {
           Raw<slots::FoundDataCreateParent>()(h, dead, ZEM::EquivalenceClassTypeSamePlane, nullptr,
                                               r);
         });
       },
       kMissing},
      {"shell data of a relation",
       [&] {
         return code([&](auto r) {
           double t = 0;
           Raw<slots::FoundDataGetShellData>()(h, relation, ints, ints, &t, r);
         });
       },
       kMissing},
      // Table-A checks.
      {"equal offsets with a reference",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateEqualOffsetRelations>()(iface, Ints({relation, m_topRef}), r);
         });
       },
       kMissing},
      {"class member of a dead class",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateEquivalenceClassHasMember>()(iface, dead, m_topRef, 0, r);
         });
       },
       kMissing},
      {"class members, mismatched arrays",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateEquivalenceClassMembers>()(iface, dead, Ints({m_topRef}), Ints({}),
                                                         r);
         });
       },
       kMissing},
      {"class member added to a relation",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateEquivalenceClassMemberAdd>()(iface, relation, m_topRef, 0, r);
         });
       },
       kMissing},
      {"classes merged, one tag twice",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateEquivalenceClassMerge>()(iface, relation, relation, 0, r);
         });
       },
       kMissing},
      {"class type of a relation",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateFoundDataClassType>()(iface, relation,
                                                    ZEM::EquivalenceClassTypeSamePlane, 0, r);
         });
       },
       kMissing},
      {"member state of a dead found data (check)",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateFoundDataMemberState>()(iface, dead, m_topRef, 0, r);
         });
       },
       kMissing},
      {"found relationship at -1",
       [&] {
         return code([&](auto r) { Raw<slots::ValidateFoundRelationshipIndex>()(iface, -1, r); });
       },
       kMissing},
      {"members of a dead information",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateFoundRelationshipMembers>()(
               iface, dead, ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>(), r);
         });
       },
       kMissing},
      {"other found data, none",
       [&] {
         return code([&](auto r) { Raw<slots::ValidateOtherFoundData>()(iface, Ints({}), 0, r); });
       },
       kMissing},
      {"help of a reference on a face",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateSketchReferenceHelp>()(iface, relation, m_topRef, help, r);
         });
       },
       kRefused},
      {"slot rule of a relation",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateSlotRuleReference>()(iface, m_topRef, 1, relation, r);
         });
       },
       kMissing},
      {"smooth change of a reference not held",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateSmoothRelationChange>()(iface, relation, m_leftRef, Ints({}),
                                                      Ints({}), nullptr, r);
         });
       },
       ZEM::ResultTypeReferenceNotInRelation},
      {"smooth change naming a face twice",
       [&] {
         // The left reference belongs to the session but stands twice in the second list. The
         // repetition has a code of its own, AlreadyMapped.
         return code([&](auto r) {
           Raw<slots::ValidateSmoothRelationChange>()(iface, relation, m_topRef, Ints({}),
                                                      Ints({m_leftRef, m_leftRef}), nullptr, r);
         });
       },
       ZEM::ResultTypeAlreadyMapped},
      {"profile relations, none",
       [&] {
         return code([&](auto r) {
           Raw<slots::ValidateStructureProfileRelations>()(iface, ZEM::Array<ZEM::Array<int>>(), 0,
                                                           r);
         });
       },
       kMissing},
      {"rigid relation: an offset",
       [&] {
         return code(
             [&](auto r) { Raw<slots::ValidateStructureRigidRelation>()(iface, relation, r); });
       },
       kMissing},
      {"group object: a dead tag",
       [&] { return code([&](auto r) { Raw<slots::ValidateGroupObject>()(iface, dead, r); }); },
       kMissing},
  };
  for (const BadInput& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.call(), row.code);
    // Compared after every row and not once at the end, so a change to the model is reported under
    // the name of the call that made it.
    EXPECT_EQ(kwmtest::Partition(), before);
  }
  // The text above describes the toolkit's model, and relations live in the session, so they are
  // counted separately. The one left is the offset made at the start; the parallel relations of
  // the refused rows must not be among them.
  EXPECT_EQ(RelationCount(), 1);
  ExpectBlockOf(100.0 * 60.0 * 40.0);

  // Without a session every handle-form row answers 5, the table-A and table-C rows 1.
  ZEM::SessionHandle gone = HandleFor(dead);
  EXPECT_EQ(code([&](auto r) { Raw<slots::GetRelationCount>()(&gone, r); }), kFailed);
  EXPECT_EQ(code([&](auto r) { Raw<slots::RelationGetType>()(&gone, relation, r); }), kFailed);
  EXPECT_EQ(code([&](auto r) { Raw<slots::FoundDataGetLevel>()(&gone, relation, r); }), kFailed);
  // The answer to a missing session is not uniform: the three calls above give kFailed, these two
  // give kMissing although they take a handle too. Callers cannot detect a lost session by one
  // code.
  EXPECT_EQ(code([&](auto r) { Raw<slots::RelationGetAlignment>()(&gone, relation, r); }),
            kMissing);
  EXPECT_EQ(code([&](auto r) { Raw<slots::ObjectGetTopLevelParents>()(&gone, relation, ints, r); }),
            kMissing);
  // The auto-relax getter answers true when there is no session, unlike the yes-or-no getter for
  // blends or chamfers, whose value has to be read together with the code.
  EXPECT_TRUE(Raw<slots::DebugOverdefinedRegionsGetAutoRelax>()(&gone, &made));
  EXPECT_EQ(code([&](auto r) { Raw<slots::GetZEMPartition>()(nullptr, r); }), kMissing);
}

// Every row of the slot list, these families' among them, has its entry point in its slot.
TEST_F(QueriesThroughFront, EachEntryPointIsRegisteredInItsSlot) {
  // Checks presence alone: a slot left empty gives a null pointer, and the name of the entry point
  // is printed for it. What the function in the slot does is the business of the tests above.
  for (const slots::Row& row : slots::kRows)
    EXPECT_NE(ZEM::Engine::Tables().Get(row.table, row.slot), nullptr) << row.entryPoint;
}

}  // namespace
