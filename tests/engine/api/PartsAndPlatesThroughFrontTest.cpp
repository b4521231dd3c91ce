// The part, profile and plate rows through the front's tables: a part of the bent plate with a
// profile and a 3D sketch listed back; the toolkit's plates of the bent plate read, labelled,
// offset from a side and removed; and the refusals of the rows for dead tags, other kinds and
// handles without a session, each leaving the bodies as they were.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <algorithm>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "EditShapes.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;
using fronttest::Values;

// Exercises the part, profile, sketch, plate and plate-construction rows, each fetched as
// Raw<slots::...> and called with a pointer to a session handle. SetUp builds a bent plate and
// stores its volume, the tests read, label, offset or remove its plates, and the stored volume
// then shows that the solid itself did not move. A second handle, whose tag belongs to no session
// the fixture made, drives the same rows down their refusal path. Where a test must tell a written
// code from an unwritten one, it loads the constant below into the result before the call.
constexpr ZEM::ResultType kUntouched = static_cast<ZEM::ResultType>(77);

// The plate and both handles are made anew for each test, so a test may remove a plate or set its
// identifier without a later test seeing it.
class PartsAndPlatesThroughFront : public fronttest::KernelFront {
 protected:
  // The base class has to run first, because both handles are derived from the tag of the session
  // it provides.
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    // The tag is moved 100000 past the live one, so the handle has the right form but finds no
    // session.
    m_gone = HandleFor(session->GetTag() + 100000);
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    m_volume = kwmtest::Volume(m_plate.body);
  }
  // The body is deleted while the base fixture still stands. The delete call takes an array of
  // tags, hence the local copy whose address is passed with a count of 1.
  void TearDown() override {
    LX_TAG_t body = m_plate.body;
    LX_ENTITY_delete(1, &body);
    fronttest::KernelFront::TearDown();
  }
  // Compares validity and volume only, so a changed identifier or a removed plate does not count
  // as a change. The tolerance is relative: a volume of 1000 may differ by 1e-6.
  void ExpectPlateBodyAsItWas() {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume);
  }
  // Both sides of a plate; the row's code.
  ZEM::ResultType Sides(int plate, std::vector<int>& first, std::vector<int>& second,
                        int& count) {
    ZEM::Array<int> a, b;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // The row's return value counts the faces of both sides together, so one face on each side
    // gives 2. The result starts as success, which means a row that writes no code is reported as
    // successful.
    count = Raw<slots::PlateGetLayerFaces>()(&m_handle, plate, &a, &b, &result);
    first = Values(a);
    second = Values(b);
    return result;
  }

  ZEM::SessionHandle m_handle, m_gone;
  kwmtest::LabelledPlate m_plate;
  double m_volume = 0.0;
};

// ---- Parts, profiles and 3D sketches ----

TEST_F(PartsAndPlatesThroughFront, APartListsItsBodiesProfilesSketchesAndFeatures) {
  // Two separate wires are used so that the profile and the sketch each own a body of their own,
  // and the lists read further down can show which wire came from which object.
  const LX_TAG_t wire = fx::TriangleWire(), sketchWire = fx::TriangleWire();
  ASSERT_NE(wire, 0);
  ASSERT_NE(sketchWire, 0);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> wires;
  wires.Add(wire);
  const int profile = Raw<slots::CreateProfile>()(&m_handle, wires, ZEM::Position(0, 0, 0),
                                                  ZEM::Direction(0, 0, 1),
                                                  ZEM::Direction(1, 0, 0), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(profile, 0);
  ZEM::Array<int> sketchWires;
  sketchWires.Add(sketchWire);
  const int sketch = Raw<slots::CreateThreeDSketch>()(&m_handle, sketchWires, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(sketch, 0);
  ZEM::Array<int> members;
  // One array mixes three kinds of object, and the three listing rows below must each pick out
  // their own kind from it.
  for (int tag : {m_plate.body, profile, sketch}) members.Add(tag);
  const int part = Raw<slots::CreatePart>()(&m_handle, members, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(part, 0);

  ZEM::Array<int> out;
  out.Add(42);  // emptied first
  EXPECT_EQ(Raw<slots::PartGetBodies>()(&m_handle, part, out), 1);
  EXPECT_EQ(Values(out), std::vector<int>{m_plate.body});
  // The same array is passed on from row to row, so the profile stands alone in it only if the row
  // drops the plate body listed just before.
  EXPECT_EQ(Raw<slots::PartGetProfiles>()(&m_handle, part, out), 1);
  EXPECT_EQ(Values(out), std::vector<int>{profile});
  EXPECT_EQ(Raw<slots::PartGetSketches>()(&m_handle, part, out), 1);
  EXPECT_EQ(Values(out), std::vector<int>{sketch});

  // The bend's complex feature is a feature of the part's body; the count comes without an array.
  EXPECT_EQ(Raw<slots::PartGetFeatures>()(&m_handle, part, &out, &result), out.GetSize());
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const std::vector<int> features = Values(out);
  // The bend is searched for instead of comparing the whole list, so other features of the body
  // may stand beside it.
  EXPECT_NE(std::find(features.begin(), features.end(), m_plate.bend), features.end());
  EXPECT_EQ(Raw<slots::PartGetFeatures>()(&m_handle, part, nullptr, &result),
            static_cast<int>(features.size()));

  EXPECT_EQ(Raw<slots::ProfileGetBodies>()(&m_handle, profile, out, &result), 1);
  EXPECT_EQ(Values(out), std::vector<int>{wire});
  EXPECT_EQ(Raw<slots::ThreeDSketchGetBodies>()(&m_handle, sketch, out, &result), 1);
  EXPECT_EQ(Values(out), std::vector<int>{sketchWire});
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // The nines occur in none of the expected vectors, so even a zero that is read back must have
  // been written by the row.
  double position[3] = {9, 9, 9}, normal[3] = {9, 9, 9}, x[3] = {9, 9, 9};
  Raw<slots::ProfileGetPlane>()(&m_handle, profile, position, normal, x, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The comparison is exact: the plane given to CreateProfile has to come back without rounding.
  EXPECT_EQ(std::vector<double>(position, position + 3), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(std::vector<double>(normal, normal + 3), (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(std::vector<double>(x, x + 3), (std::vector<double>{1, 0, 0}));
  Raw<slots::ProfileGetPlane>()(&m_handle, profile, nullptr, normal, nullptr, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "each output may be absent";

  // Dead tags and other kinds: the unresulted rows answer 0 with the array untouched, the others 5.
  for (int bad : {0, 999999, profile}) {
    // The loop ends with the profile, a live object of the wrong kind for a part row. The trace
    // names the tag in a failure message.
    SCOPED_TRACE(bad);
    ZEM::Array<int> kept;
    kept.Add(7);
    EXPECT_EQ(Raw<slots::PartGetBodies>()(&m_handle, bad, kept), 0);
    EXPECT_EQ(Raw<slots::PartGetProfiles>()(&m_handle, bad, kept), 0);
    EXPECT_EQ(Raw<slots::PartGetSketches>()(&m_handle, bad, kept), 0);
    EXPECT_EQ(Values(kept), std::vector<int>{7});
    // With this starting value, the failure code checked below can only have come from the row
    // itself.
    ZEM::ResultType code = kUntouched;
    EXPECT_EQ(Raw<slots::PartGetFeatures>()(&m_handle, bad, &kept, &code), 0);
    EXPECT_EQ(code, ZEM::ResultTypeFailure);
  }
  // The roles are swapped here: the part is now the live object of the wrong kind.
  for (int bad : {0, 999999, part}) {
    SCOPED_TRACE(bad);
    ZEM::ResultType code = kUntouched;
    EXPECT_EQ(Raw<slots::ProfileGetBodies>()(&m_handle, bad, out, &code), 0);
    EXPECT_EQ(code, ZEM::ResultTypeFailure);
    // The value is loaded again, since the failure left by the previous row would otherwise
    // satisfy the next check.
    code = kUntouched;
    Raw<slots::ProfileGetPlane>()(&m_handle, bad, position, normal, x, &code);
    EXPECT_EQ(code, ZEM::ResultTypeFailure);
  }
  // Without a session: no result is written.
  ZEM::Array<int> kept;
  kept.Add(7);
  EXPECT_EQ(Raw<slots::PartGetBodies>()(&m_gone, part, kept), 0);
  EXPECT_EQ(Values(kept), std::vector<int>{7});
  // One variable serves the three calls that follow. None of them may write it, so a single check
  // at the end catches a write by any of them.
  ZEM::ResultType code = kUntouched;
  EXPECT_EQ(Raw<slots::PartGetFeatures>()(&m_gone, part, &kept, &code), 0);
  EXPECT_EQ(Raw<slots::ProfileGetBodies>()(&m_gone, profile, kept, &code), 0);
  Raw<slots::ProfileGetPlane>()(&m_gone, profile, position, normal, x, &code);
  EXPECT_EQ(code, kUntouched);
  EXPECT_EQ(Values(kept), std::vector<int>{7});
  ExpectPlateBodyAsItWas();
  // TearDown deletes only the plate body, so the wires made in this test are deleted here.
  for (LX_TAG_t body : {wire, sketchWire}) LX_ENTITY_delete(1, &body);
}

// ---- Plates ----

TEST_F(PartsAndPlatesThroughFront, ThePlateRowsReadAndLabelTheToolkitsPlates) {
  std::vector<int> first, second;
  int count = 0;
  ASSERT_EQ(Sides(m_plate.flat, first, second, count), ZEM::ResultTypeSuccess);
  EXPECT_EQ(first, std::vector<int>{m_plate.f.top});
  EXPECT_EQ(second, std::vector<int>{m_plate.f.bottom});
  EXPECT_EQ(count, 2);

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> out;
  // For the upright plate the first side is the inner face, while for the flat plate it is the top
  // face.
  EXPECT_EQ(Raw<slots::PlateGetFirstSideFaces>()(&m_handle, m_plate.upright, &out, &result), 1);
  EXPECT_EQ(Values(out), std::vector<int>{m_plate.f.inner});
  // Without an array the row still returns the number of faces, so a caller can ask for the count
  // alone.
  EXPECT_EQ(Raw<slots::PlateGetFirstSideFaces>()(&m_handle, m_plate.upright, nullptr, &result),
            1);
  // Only the first end face is a border face at the start. The other end is left free and serves
  // as the face to be added in the border face test.
  EXPECT_EQ(Raw<slots::PlateListBorderFaces>()(&m_handle, m_plate.flat, &out, &result), 1);
  EXPECT_EQ(Values(out), std::vector<int>{m_plate.f.end1});
  EXPECT_EQ(Raw<slots::PlateGetAllJoints>()(&m_handle, m_plate.flat, &out, &result), 1);
  EXPECT_EQ(Values(out), std::vector<int>{m_plate.joint});
  EXPECT_EQ(Raw<slots::PlateGetAllJoints>()(&m_handle, m_plate.upright, nullptr, &result), 1);
  EXPECT_DOUBLE_EQ(Raw<slots::PlateGetThickness>()(&m_handle, m_plate.flat, &result), 2.0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // The 31 stays on the plate until the end of the test, where it shows that a refused write
  // changed nothing.
  Raw<slots::PlateSetIdentifier>()(&m_handle, m_plate.flat, 31, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Raw<slots::PlateGetIdentifier>()(&m_handle, m_plate.flat, &result), 31);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // A tag that names no plate answers the toolkit's code; the arrays stay as they were.
  for (int bad : {999999, m_plate.f.top}) {
    SCOPED_TRACE(bad);
    ZEM::Array<int> kept;
    kept.Add(7);
    // The value starts as success because the check only asks for some other code. A row that
    // wrote nothing would therefore fail it.
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Raw<slots::PlateGetFirstSideFaces>()(&m_handle, bad, &kept, &code), 0);
    EXPECT_NE(code, ZEM::ResultTypeSuccess);
    code = ZEM::ResultTypeSuccess;
    // The second array is absent, so this also covers a refusal with only one output to leave
    // alone.
    EXPECT_EQ(Raw<slots::PlateGetLayerFaces>()(&m_handle, bad, &kept, nullptr, &code), 0);
    EXPECT_NE(code, ZEM::ResultTypeSuccess);
    EXPECT_EQ(Values(kept), std::vector<int>{7});
    code = ZEM::ResultTypeSuccess;
    Raw<slots::PlateGetThickness>()(&m_handle, bad, &code);
    EXPECT_NE(code, ZEM::ResultTypeSuccess);
  }
  // Without a session every plate row answers 5.
  ZEM::ResultType code = kUntouched;
  Raw<slots::PlateGetThickness>()(&m_gone, m_plate.flat, &code);
  EXPECT_EQ(code, ZEM::ResultTypeFailure);
  code = kUntouched;
  Raw<slots::PlateSetIdentifier>()(&m_gone, m_plate.flat, 5, &code);
  EXPECT_EQ(code, ZEM::ResultTypeFailure);
  // Read through the live handle: 31 and not 5 proves that the write without a session never
  // reached the plate.
  EXPECT_EQ(Raw<slots::PlateGetIdentifier>()(&m_handle, m_plate.flat, &result), 31);
  ExpectPlateBodyAsItWas();
}

TEST_F(PartsAndPlatesThroughFront, AnOffsetFromTheSecondSideRunsOnlyForThatSideAsASet) {
  struct Case {
    const char* name;
    std::vector<int> faces;
    ZEM::ResultType expected;
  };
  // The faces are compared with the sides as sets. The bottom face given twice reduces to the
  // second side and is accepted, whereas top and bottom together equal neither side and are
  // refused, as is an empty list. The first side is accepted without any work.
  const std::vector<Case> cases = {
      {"the first side: nothing to do", {m_plate.f.top}, ZEM::ResultTypeSuccess},
      {"one face of each side", {m_plate.f.top, m_plate.f.bottom}, ZEM::ResultTypeObjectNotFound},
      {"no faces", {}, ZEM::ResultTypeObjectNotFound},
      {"the second side, given twice", {m_plate.f.bottom, m_plate.f.bottom},
       ZEM::ResultTypeSuccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZEM::Array<int> faces;
    for (int face : c.faces) faces.Add(face);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::PlateOffsetLayerFaces>()(&m_handle, m_plate.flat, faces, &result);
    EXPECT_EQ(result, c.expected);
    // The second side already lies the thickness off the first: the offset keeps the body.
    ExpectPlateBodyAsItWas();
    // All cases run on the same plate, so each one must leave both sides in place for the next.
    std::vector<int> first, second;
    int count = 0;
    EXPECT_EQ(Sides(m_plate.flat, first, second, count), ZEM::ResultTypeSuccess);
    EXPECT_EQ(count, 2);
  }
}

TEST_F(PartsAndPlatesThroughFront, BorderFacesAreRefusedWithAComplexFeatureAndAPlateIsRemoved) {
  // The outer bend face carries the bend's complex feature: refused before any face is added.
  ZEM::Array<int> faces;
  // The acceptable end face comes first on purpose: a row that added faces while checking them
  // would already have added it on reaching the bend face, and the list below would then hold two
  // instead of one.
  for (int face : {m_plate.f.end2, m_plate.f.bendOuter}) faces.Add(face);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Raw<slots::PlateAddBorderFaces>()(&m_handle, m_plate.flat, faces, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFaceOfOtherStructure);
  ZEM::Array<int> out;
  EXPECT_EQ(Raw<slots::PlateListBorderFaces>()(&m_handle, m_plate.flat, &out, &result), 1)
      << "no face added";

  // The removal takes every layer face off the plate; a second removal finds none.
  Raw<slots::PlateDelete>()(&m_handle, m_plate.upright, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Starts at -1, so that the 0 checked below, meaning no plate, is known to have been written by
  // the call.
  int plate = -1;
  EXPECT_EQ(KWM_FACE_ask_plate(m_plate.f.inner, nullptr, &plate), 0);
  EXPECT_EQ(plate, 0) << "the inner face left its plate";
  // The result still holds success from the first removal, so the check passes only if the second
  // call writes another code.
  Raw<slots::PlateDelete>()(&m_handle, m_plate.upright, &result);
  EXPECT_NE(result, ZEM::ResultTypeSuccess);
  // The flat plate keeps its sides.
  std::vector<int> first, second;
  int count = 0;
  EXPECT_EQ(Sides(m_plate.flat, first, second, count), ZEM::ResultTypeSuccess);
  EXPECT_EQ(count, 2);
  ExpectPlateBodyAsItWas();
}

TEST_F(PartsAndPlatesThroughFront, APlateConstructionMakesItsHealPlaneOncePerConnector) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The construction is tied to its plate in both directions, and the two lookups that follow
  // check each direction.
  const int construction =
      Raw<slots::CreatePlateConstruction>()(&m_handle, m_plate.flat, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(construction, 0);
  EXPECT_EQ(Raw<slots::PlateGetPlateConstruction>()(&m_handle, m_plate.flat, &result),
            construction);
  EXPECT_EQ(Raw<slots::PlateConstructionGetPlate>()(&m_handle, construction, &result),
            m_plate.flat);
  // Looking up a plane must not make one, so the answer is 0 until the creating row has run.
  EXPECT_EQ(Raw<slots::PlateConstructionGetHealPlane>()(&m_handle, construction, m_plate.joint,
                                                        &result),
            0)
      << "none made yet";
  const int plane = Raw<slots::PlateConstructionCreateHealPlane>()(&m_handle, construction,
                                                                    m_plate.joint, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NE(plane, 0);
  // Repeating the call with the same construction and joint returns the plane already there, so
  // callers need not look it up before asking for it.
  EXPECT_EQ(Raw<slots::PlateConstructionCreateHealPlane>()(&m_handle, construction,
                                                           m_plate.joint, &result),
            plane);
  EXPECT_EQ(Raw<slots::PlateConstructionGetHealPlane>()(&m_handle, construction, m_plate.joint,
                                                        &result),
            plane);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // A tag that names no joint of the plate: 1, nothing made.
  EXPECT_EQ(Raw<slots::PlateConstructionCreateHealPlane>()(&m_handle, construction,
                                                           m_plate.f.top, &result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  ExpectPlateBodyAsItWas();
}

TEST_F(PartsAndPlatesThroughFront, ThePlateConstructionRowsAnswerForMissingObjects) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // A plate without a construction is an ordinary answer: 0 with success. The same row reports an
  // object not found only when the session is missing, as the end of the test shows.
  EXPECT_EQ(Raw<slots::PlateGetPlateConstruction>()(&m_handle, m_plate.flat, &result), 0)
      << "no construction was made";
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  for (int bad : {0, 999999, m_plate.flat}) {
    SCOPED_TRACE(bad);
    ZEM::ResultType code = kUntouched;
    // The creating row differs from the two reading rows below: given a live session and a bad
    // construction tag it returns 0 and writes no code, so a caller has to look at the returned
    // tag. The last tag of the loop is a live plate, which is not a construction either.
    EXPECT_EQ(Raw<slots::PlateConstructionCreateHealPlane>()(&m_handle, bad, m_plate.joint, &code),
              0);
    EXPECT_EQ(code, kUntouched) << "a construction tag naming nothing is left untouched";
    code = kUntouched;
    EXPECT_EQ(Raw<slots::PlateConstructionGetHealPlane>()(&m_handle, bad, m_plate.joint, &code),
              0);
    EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
    code = kUntouched;
    EXPECT_EQ(Raw<slots::PlateConstructionGetPlate>()(&m_handle, bad, &code), 0);
    EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  }
  ZEM::ResultType code = kUntouched;
  // Here a code is written although a bad construction tag alone leaves it untouched, so the
  // missing session is reported separately from the tag.
  Raw<slots::PlateConstructionCreateHealPlane>()(&m_gone, 1, m_plate.joint, &code);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  code = kUntouched;
  Raw<slots::PlateGetPlateConstruction>()(&m_gone, m_plate.flat, &code);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  ExpectPlateBodyAsItWas();
}

}  // namespace
