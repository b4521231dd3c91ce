// The table-A checks of bodies, parts, profiles and entities through the front: one row per
// (check, input, code) on a block in a part, a free sheet, free wires, a point, profiles and a
// bent plate. The checks change nothing of the model.
#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>

#include <functional>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "TableARows.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;
using fronttest::RunCheckRows;

// Builds one set of bodies for both tests, wraps some of them in a part and in profiles, and sends
// tags to the Validate slots, comparing the code that comes back. The slots that create things
// take the address of m_handle, while the Validate slots take the session pointer itself. Both
// tests share the flow of creating extra objects, running a table of rows through RunCheckRows,
// then calling ExpectModelUnchanged. The rows depend on which bodies are held and which are free,
// so moving a body into a part or profile in SetUp changes the expected codes.
class BodyChecksThroughFront : public fronttest::KernelFront {
 protected:
  // The order matters: the base SetUp comes first because m_handle is made from the session's tag,
  // the bodies come before the part and profiles that take their tags, and the volumes are read
  // last. A fatal assertion here makes the test framework skip the test body.
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_block = fx::Block(10, 20, 30);
    // A small solid that SetUp puts in no part. It serves as the wrong owner and as the solid that
    // the part and drawing plane checks refuse.
    m_other = fx::Block(5, 5, 5, fx::Vec(50, 0, 0));
    m_sheet = fx::Sheet(false);
    m_bent = fx::BentPlate();
    // Three wires come from the same call, so the rows can tell apart what is due to geometry and
    // what is due to being held. This one goes to the profile at height 0, the next stays free,
    // and the third goes to the profile at height 1.
    m_profileWire = fx::TriangleWire();
    m_freeWire = fx::TriangleWire();
    m_highWire = fx::TriangleWire();
    m_point = fx::MinimumBody();
    for (int body :
         {m_block, m_other, m_sheet, m_bent, m_profileWire, m_freeWire, m_highWire, m_point})
      ASSERT_NE(body, 0);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_part = Raw<slots::CreatePart>()(&m_handle, Ints({m_block}), &result);
    m_profile = Profile(m_profileWire, 0.0);
    m_highProfile = Profile(m_highWire, 1.0);
    // This reads the code of CreatePart only, since Profile keeps a result of its own and checks
    // it there.
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_NE(m_part, 0);
    // The extra session is ended at once but its pointer is kept, so that RunCheckRows can be
    // handed a session that is no longer live.
    m_dead = NewSession(result);
    ASSERT_NE(m_dead, nullptr);
    m_dead->DestroyInteraction();
    // The order is fixed: index 0 is the block and index 1 the bent plate, and
    // ExpectModelUnchanged reads them by those indices.
    m_volumes = {kwmtest::Volume(m_block), kwmtest::Volume(m_bent)};
  }
  void TearDown() override {
    // The array length and the count given to the delete call must both follow the number of
    // bodies made in SetUp. A new fixture body needs a place here and in both counts.
    LX_TAG_t bodies[8] = {m_block,     m_other,    m_sheet,    m_bent,
                          m_profileWire, m_freeWire, m_highWire, m_point};
    LX_ENTITY_delete(8, bodies);
    // The base teardown runs last, the reverse of SetUp, so the bodies are deleted while the base
    // fixture is still up.
    KernelFront::TearDown();
  }
  // Makes a profile of one wire on the plane through (0, 0, height) with normal z and x axis along
  // x. A height of 1.0 therefore gives the plane z = 1, parallel to the one made with 0.0.
  int Profile(int wire, double height) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int profile = Raw<slots::CreateProfile>()(&m_handle, Ints({wire}),
                                                    ZEM::Position(0, 0, height),
                                                    ZEM::Direction(0, 0, 1),
                                                    ZEM::Direction(1, 0, 0), &result);
    // A non-fatal check is needed because the fatal assertions of the test framework can't be used
    // in a function that returns a value.
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return profile;
  }
  // Compares the block and the bent plate with the state saved in SetUp. The other six bodies are
  // not looked at here.
  void ExpectModelUnchanged() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_TRUE(kwmtest::Valid(m_bent));
    // The tolerance is relative: the 10 by 20 by 30 block has volume 6000, so a drift of up to
    // 6e-6 passes.
    EXPECT_NEAR(kwmtest::Volume(m_block), m_volumes[0], 1e-9 * m_volumes[0]);
    EXPECT_NEAR(kwmtest::Volume(m_bent), m_volumes[1], 1e-9 * m_volumes[1]);
  }

  ZEM::SessionHandle m_handle;
  // Tags start at 0, which SetUp treats as not made.
  int m_block = 0, m_other = 0, m_sheet = 0, m_bent = 0;
  int m_profileWire = 0, m_freeWire = 0, m_highWire = 0, m_point = 0;
  int m_part = 0, m_profile = 0, m_highProfile = 0;
  // Stays non-null after the session has ended, so a null test does not show that it is dead.
  ZEM::Interface* m_dead = nullptr;
  std::vector<double> m_volumes;
};

TEST_F(BodyChecksThroughFront, BodyAndPartChecksAnswerTheirCodes) {
  // The row lambdas capture this variable by reference and read it when they run, so its value at
  // that moment decides which session a check asks.
  ZEM::Interface* iface = session;
  const int face = fx::Faces(m_block)[0];
  // A tag that is expected to name no entity, for the dead tag row.
  const int gone = 987654;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The bent plate is put in a part here and not in SetUp, because the owner rows need a live part
  // of this session that does not hold the block.
  const int sheetPart = Raw<slots::CreatePart>()(&m_handle, Ints({m_bent}), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // A second session knows its own part; this one has no such tag.
  ZEM::Interface* second = NewSession(result);
  ASSERT_NE(second, nullptr);
  ZEM::SessionHandle secondHandle = HandleFor(second->GetTag());
  // The small solid is now held in the second session, while the first session still has no part
  // for it. The rows about a solid and about another body run in that state.
  const int foreignPart = Raw<slots::CreatePart>()(&secondHandle, Ints({m_other}), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // Two points for the drawing plane, z = 0 and z = 1. The wires and the point lie on the first.
  const double origin[3] = {0, 0, 0}, high[3] = {0, 0, 1};
  // The slanted vector has a dot product of 0.1 with the normal, so it is not perpendicular to it,
  // and the last vector has no length. Both make the axes unusable.
  const double up[3] = {0, 0, 1}, across[3] = {1, 0, 0}, slanted[3] = {1, 0, 0.1},
               none[3] = {0, 0, 0};

  // A row holds a name, the expected code and a call that reports through r. Neighbouring rows of
  // one check mostly differ in a single input, so a failing row points at the rule that changed.
  RunCheckRows({
      {"a point with a profile on its plane", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // The point lies at z = 0, the plane of this profile. The same point with the profile at
         // height 1 is refused further down.
         Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({m_point, m_profile}), r);
       }},
      {"nothing", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({}), r); }},
      {"the block held by a part", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({m_block}), r); }},
      {"profiles in parallel planes", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Two profiles on z = 0 and z = 1 share no plane. This answers ObjectNotFound, not the
         // BodyOffPlane code used when a point misses the plane.
         Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({m_profile, m_highProfile}), r);
       }},
      {"a point off the profile's plane", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({m_point, m_highProfile}), r);
       }},
      {"a wire with a profile", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         // The refusal is not about distance, since the drawing plane check accepts this same wire
         // at z = 0. BodyOffPlane also covers a body of a kind that does not fit.
         Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({m_freeWire, m_profile}), r);
       }},
      {"a point without a profile", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({m_point}), r); }},
      {"the part itself", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesAndProfiles>()(iface, Ints({m_part}), r); }},
      {"part: a free wire", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForPart>()(iface, Ints({m_freeWire}), r); }},
      {"part: a free sheet", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForPart>()(iface, Ints({m_sheet}), r); }},
      {"part: a profile's wire", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForPart>()(iface, Ints({m_profileWire}), r); }},
      {"part: a solid", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForPart>()(iface, Ints({m_other}), r); }},
      {"part: a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForPart>()(iface, Ints({m_freeWire, face}), r); }},
      {"part: no body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForPart>()(iface, Ints({}), r); }},
      {"parts: a free wire", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForParts>()(iface, Ints({m_freeWire}), r); }},
      {"parts: a bent plate in a part", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodiesForParts>()(iface, Ints({m_bent}), r); }},
      {"body and object: the block and its part", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyAndObject>()(iface, m_block, m_part, r); }},
      {"body and object: no object", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyAndObject>()(iface, m_block, 0, r); }},
      {"body and object: another session's part", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyAndObject>()(iface, m_block, foreignPart, r); }},
      {"identifier 0 of a live body", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyIdentifier>()(iface, m_block, 0, 0, r); }},
      {"identifier -1", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyIdentifier>()(iface, m_block, -1, 0, r); }},
      {"identifier of a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyIdentifier>()(iface, face, 1, 0, r); }},
      {"identifier with a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyIdentifier>()(iface, m_block, 1, 1, r); }},
      {"without sketches: the block", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyOrPartWithoutSketches>()(iface, m_block, r); }},
      {"without sketches: its part", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyOrPartWithoutSketches>()(iface, m_part, r); }},
      {"without sketches: a profile's wire", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The block and its part pass this check, while a wire held by a profile is refused, as
         // is the profile.
         Raw<slots::ValidateBodyOrPartWithoutSketches>()(iface, m_profileWire, r);
       }},
      {"without sketches: a profile", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBodyOrPartWithoutSketches>()(iface, m_profile, r); }},
      {"flags 0, 1, 1", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBooleanFlags>()(iface, Ints({0, 1, 1}), 3, r); }},
      {"flags 0, 1, 2", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBooleanFlags>()(iface, Ints({0, 1, 2}), 3, r); }},
      {"flags counted -1", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBooleanFlags>()(iface, Ints({}), -1, r); }},
      {"flags miscounted", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateBooleanFlags>()(iface, Ints({0, 1}), 3, r); }},
      {"an unseen body", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCleanBody>()(iface, m_block, 0, r); }},
      {"an unseen body with a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCleanBody>()(iface, m_block, 1, r); }},
      {"drawing plane: a free wire and a point on it", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // A wire and a point may be given together as long as both lie on the plane.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_freeWire, m_point}), origin, up,
                                                  across, r);
       }},
      {"drawing plane: a wire off it", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         // The same wire as in the row above it; only the plane has moved up to z = 1.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_freeWire}), high, up, across, r);
       }},
      {"drawing plane: a sheet", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_sheet}), origin, up, across, r);
       }},
      {"drawing plane: no normal", ZEM::ResultTypeAxesUnusable,
       [&](ZEM::ResultType* r) {
         // The axes are judged before the bodies: with good axes this sheet answers BodyOffPlane,
         // yet here the missing normal decides the code.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_sheet}), origin, nullptr, across, r);
       }},
      {"drawing plane: a zero x direction", ZEM::ResultTypeAxesUnusable,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_sheet}), origin, up, none, r);
       }},
      {"drawing plane: a slanted x direction", ZEM::ResultTypeAxesUnusable,
       [&](ZEM::ResultType* r) {
         // The x direction is not projected onto the plane for the caller; a tilt of 0.1 along the
         // normal is enough for a refusal.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_sheet}), origin, up, slanted, r);
       }},
      {"drawing plane: no body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // An empty list is refused here, whereas the check of each face accepts one.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({}), origin, up, across, r);
       }},
      {"drawing plane: a solid", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_other}), origin, up, across, r);
       }},
      {"drawing plane: a profile's wire", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         // This wire is made by the same call as the free wire that passes, so being held by a
         // profile is what refuses it.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_profileWire}), origin, up, across,
                                                  r);
       }},
      {"drawing plane: a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // A live tag that is no body answers ObjectNotFound, while a body of the wrong kind
         // answers BodyOffPlane.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({face}), origin, up, across, r);
       }},
      {"each face: two faces", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // The faces come from two different bodies, so the check does not ask for a common owner.
         Raw<slots::ValidateEachFace>()(iface, Ints({face, fx::Faces(m_bent)[0]}), 0, r);
       }},
      {"each face: none", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEachFace>()(iface, Ints({}), 0, r); }},
      {"each face: a body among them", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEachFace>()(iface, Ints({face, m_block}), 0, r); }},
      {"each face: a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEachFace>()(iface, Ints({}), 1, r); }},
      {"a face", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityAsFace>()(iface, face, 0, r); }},
      {"a face with flag 1", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityAsFace>()(iface, face, 1, r); }},
      {"a dead tag as a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityAsFace>()(iface, gone, 0, r); }},
      {"owner: the block's own face", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityBodyOrPart>()(iface, face, m_block, r); }},
      {"owner: another body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityBodyOrPart>()(iface, face, m_other, r); }},
      {"owner: the block's part", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityBodyOrPart>()(iface, face, m_part, r); }},
      {"owner: the bent plate's part", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityBodyOrPart>()(iface, face, sheetPart, r); }},
      {"owner: a profile", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityBodyOrPart>()(iface, face, m_profile, r); }},
      {"owner: another session's part", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityBodyOrPart>()(iface, face, foreignPart, r); }},
  }, iface, m_dead);

  // Checks that write only refusals keep what the caller passed; the owner test then does not run.
  result = ZEM::ResultTypeFailure;
  // In the table this input answers ObjectNotFound when the code starts as success. Starting from
  // Failure, the code comes back untouched.
  Raw<slots::ValidateEntityBodyOrPart>()(iface, face, m_other, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // The face is good, but passing does not write success over the earlier Failure. A caller has to
  // set the code to success before the call to learn anything from it.
  Raw<slots::ValidateEntityAsFace>()(iface, face, 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // The two-dimensional profile solver draws on the base plane only; a session takes it before
  // it holds any object.
  ZEM::Interface* flat = NewSession(result);
  ASSERT_NE(flat, nullptr);
  ZEM::SessionHandle flatHandle = HandleFor(flat->GetTag());
  // Must stay ahead of anything that would create an object in this session.
  Raw<slots::OptionSetProfileSolverType>()(&flatHandle, ZEM::ProfileSolverType2D, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // Points the rows at the new session; the bodies are the same ones as before.
  iface = flat;
  RunCheckRows({
      {"drawing plane: at height 1 for the two-dimensional solver", ZEM::ResultTypeNotApplicable,
       [&](ZEM::ResultType* r) {
         // The first session answers BodyOffPlane for exactly this input. Here the solver's limit
         // on the plane is reported first, before the wire is compared with it.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_freeWire}), high, up, across, r);
       }},
      {"drawing plane: on the base plane", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // Shows that the solver type alone refuses nothing: with the plane back at z = 0 the same
         // wire passes.
         Raw<slots::ValidateDrawingPlaneBodies>()(iface, Ints({m_freeWire}), origin, up, across, r);
       }},
  }, iface, m_dead);
  // The remaining calls are meant for the fixture's own session again.
  iface = session;
  // A body the front has seen is not clean.
  ZEM::InterfaceManager::SetSeenBody(m_block, true);
  // The same call succeeds in the table, so the seen mark is the only difference. The code is
  // success on entry, as asserted after the solver option was set, so the refusal comes from this
  // call.
  Raw<slots::ValidateCleanBody>()(iface, m_block, 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // The mark is set through a static call and not through the fixture's session, so the test
  // clears it itself before it ends.
  ZEM::InterfaceManager::SetSeenBody(m_block, false);
  ExpectModelUnchanged();
}

// Covers two checks: whether a list of edges can be taken from a profile's wire, and whether a tag
// is a usable entity handle. The handles are made before the table, each on the same face of the
// block.
TEST_F(BodyChecksThroughFront, EdgeAndHandleChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  // A triangle has three edges, so indices 0 to 2 name the whole wire.
  const std::vector<LX_TAG_t> wireEdges = fx::Edges(m_profileWire);
  const std::vector<LX_TAG_t> blockEdges = fx::Edges(m_block);
  const int face = fx::Faces(m_block)[0];
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The accepted handle, with type 1001 and identifier 1. Each of the next two changes one of
  // these values, so each refusal has a single cause.
  const int handle = Raw<slots::MakeEntityHandle>()(&m_handle, Ints({face}), 1001, 1, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const int typed1000 = Raw<slots::MakeEntityHandle>()(&m_handle, Ints({face}), 1000, 1, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const int unnumbered = Raw<slots::MakeEntityHandle>()(&m_handle, Ints({face}), 1001, 0, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);

  RunCheckRows({
      {"all edges of a profile's wire", ZEM::ResultTypeNoEdgeLeft,
       [&](ZEM::ResultType* r) {
         // Three of three edges would leave the wire empty, which has a code of its own.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({wireEdges[0], wireEdges[1], wireEdges[2]}),
                                              Ints({}), r);
       }},
      {"one edge of a profile's wire", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // One of three edges leaves two, so the profile still has a wire.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({wireEdges[0]}), Ints({}), r);
       }},
      {"some edges of a free wire", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         // The count is the same as in the passing row, but no profile holds this wire.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({fx::Edges(m_freeWire)[0]}), Ints({}), r);
       }},
      {"some edges of a solid held by no profile", ZEM::ResultTypeBodyOffPlane,
       [&](ZEM::ResultType* r) {
         // The block is held by a part, which does not stand in for a profile here.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({blockEdges[0]}), Ints({}), r);
       }},
      {"edges of two bodies", ZEM::ResultTypeEntityOfOtherBody,
       [&](ZEM::ResultType* r) {
         // The first edge passes alone and the second alone answers BodyOffPlane. Together the mix
         // of bodies is what gets reported.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({wireEdges[0], blockEdges[0]}), Ints({}), r);
       }},
      {"an edge twice", ZEM::ResultTypeRepeatedEntity,
       [&](ZEM::ResultType* r) {
         // A repeat is reported as such and not counted as two of the three edges.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({wireEdges[0], wireEdges[0]}), Ints({}), r);
       }},
      {"a face among the edges", ZEM::ResultTypeNotAnEdge,
       [&](ZEM::ResultType* r) {
         // The face also belongs to another body than the edge, yet the answer is NotAnEdge, so
         // the kind of entity is judged before the common owner.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({wireEdges[0], face}), Ints({}), r);
       }},
      {"a dead tag among the edges", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // A tag that names nothing gets a different code from a live entity of the wrong kind. An
         // empty list differs again and answers Failure.
         Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({987654}), Ints({}), r);
       }},
      {"no edge", ZEM::ResultTypeFailure,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEdgeAndProfile>()(iface, Ints({}), Ints({}), r); }},
      {"a handle of type 1001 and identifier 1", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityHandle>()(iface, handle, r); }},
      {"a handle of type 1000", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityHandle>()(iface, typed1000, r); }},
      {"a handle of identifier 0", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityHandle>()(iface, unnumbered, r); }},
      {"a face as a handle", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEntityHandle>()(iface, face, r); }},
  }, iface, m_dead);
  // This also covers the three handles made on the block's face: making them must leave its volume
  // and validity as they were.
  ExpectModelUnchanged();
}

}  // namespace
