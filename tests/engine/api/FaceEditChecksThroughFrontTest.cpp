// The table-A checks of direct face and body edits and of body searches through the front: one
// row per (check, input, code) on a block, a filleted block, a chamfered block, a bent plate, a
// sheet and a profile. The checks change nothing of the model.
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <functional>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::Raw;

// Sets up five bodies and a profile for the checks, and compares the solid ones with their first
// volumes at the end. A check that altered a body would therefore fail its test in TearDown, even
// if its code was right.
class FaceEditChecksThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    // The tests pick bodies by position: 0 block, 1 filleted, 2 chamfered, 3 plate, 4 sheet. The
    // sheet has to stay last, because TearDown leaves out the last entry.
    m_bodies = {fx::Block(10, 20, 30), fx::FilletedBlock(2), fx::ChamferedBlock(1),
                fx::BentPlate(), fx::Sheet(false)};
    // Runs parallel to m_bodies: entry i is the volume before any check has run.
    for (LX_TAG_t body : m_bodies) m_volumes.push_back(kwmtest::Volume(body));
    m_wire = fx::LineAndArcWire();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // Makes a profile of the wire at the origin with the z direction. The tests name the profile
    // through the wire's edges, so its own tag is not kept.
    Raw<slots::CreateProfile>()(&m_handle, Ints({m_wire}), ZEM::Position(0, 0, 0),
                                ZEM::Direction(0, 0, 1), ZEM::Direction(1, 0, 0), &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void TearDown() override {
    // Stops before the last body, the sheet, which encloses no volume to compare. Writing i + 1 <
    // size instead of i < size - 1 also keeps an empty list from wrapping round to a huge bound.
    for (size_t i = 0; i + 1 < m_bodies.size(); ++i) {
      EXPECT_TRUE(kwmtest::Valid(m_bodies[i])) << i;
      EXPECT_NEAR(kwmtest::Volume(m_bodies[i]), m_volumes[i], 1e-9 * m_volumes[i]) << i;
    }
    LX_ENTITY_delete(static_cast<int>(m_bodies.size()), m_bodies.data());
    KernelFront::TearDown();
  }
  // Works for every kind of options object, because their create calls share one signature. Each
  // call has its own result, so a failure is reported here and not mixed with the test's own code.
  int Options(int (*create)(ZEM::SessionHandle*, ZEM::ResultType*)) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int options = create(&m_handle, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return options;
  }

  ZEM::SessionHandle m_handle;
  std::vector<LX_TAG_t> m_bodies;
  std::vector<double> m_volumes;
  LX_TAG_t m_wire = 0;
};

// The faces of the block along one of its edges.
std::vector<int> FacesAlong(LX_TAG_t body, int edge) {
  std::vector<int> faces;
  for (int face : fx::Faces(body))
    for (int e : fx::FaceEdges(face))
      if (e == edge) faces.push_back(face);
  return faces;
}

// Builds all inputs first, then a table of calls, and runs the table at the end. A row that is to
// be refused should differ from an accepted one in a single respect, so that its code points to
// one cause.
TEST_F(FaceEditChecksThroughFront, EachCheckAnswersItsCode) {
  ZEM::Interface* iface = session;
  const LX_TAG_t block = m_bodies[0], filleted = m_bodies[1], chamfered = m_bodies[2],
                 plate = m_bodies[3], sheet = m_bodies[4];
  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  const int edge = fx::Edges(block)[0];
  const std::vector<int> along = FacesAlong(block, edge);
  // Must hold before along[0] and along[1] are read, both in the loop below and in the taper rows.
  ASSERT_EQ(along.size(), 2u);
  int away = 0;  // a face of the block not along the edge
  // Keeps the last face that matches. Any of the block's faces other than the two along the edge
  // would do.
  for (int face : faces)
    if (face != along[0] && face != along[1]) away = face;
  const int vertex = fx::Vertices(block)[0];
  // A face of the filleted block, used wherever a row needs a face that does not belong to the
  // plain block.
  const int round = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  LX_TAG_t blockSurface = 0, chamferedSurface = 0;
  // These are the surfaces under faces of two bodies, so both are already in use when the geometry
  // rows offer them.
  LX_FACE_ask_surf(faces[0], &blockSurface);
  LX_FACE_ask_surf(fx::Faces(chamfered)[0], &chamferedSurface);
  // A curve that no body uses, the counterpart to the two surfaces above. The test has to delete
  // it itself at the end.
  const LX_TAG_t freeCurve =
      fx::QuadraticBcurve(fx::Vec(0, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 0, 0));
  const std::vector<LX_TAG_t> wireEdges = fx::Edges(m_wire);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;

  const int createOffset = Options(Raw<slots::CreateCreateOffsetOptions>());
  // A second offset options object, so that the alignments set below do not affect the rows that
  // use the plain one.
  const int alignedOffset = Options(Raw<slots::CreateCreateOffsetOptions>());
  ZEM::Array<ZEM::AlignmentType> alignments;
  // Two alignments, while the row that uses them passes a single pair of faces. The mismatch in
  // number is what gets refused.
  alignments.Add(ZEM::AlignmentTypeOpposed);
  alignments.Add(ZEM::AlignmentTypeOpposed);
  Raw<slots::CreateOffsetOptionsSetAlignments>()(&m_handle, alignedOffset, alignments, &result);
  const int replace = Options(Raw<slots::CreateReplaceOptions>());
  const int taper = Options(Raw<slots::CreateTaperOptions>());
  const int partedTaper = Options(Raw<slots::CreateTaperOptions>());
  // The parting body is the sheet, but the edge comes from the filleted block. The setter takes
  // the combination, and only the taper check reports it as InconsistentOptions.
  Raw<slots::TaperOptionsSetPartingBodyAndEdges>()(&m_handle, partedTaper, sheet,
                                                   Ints({fx::Edges(filleted)[0]}), &result);
  const int plainOffsets = Options(Raw<slots::CreateOffsetFacesOptions>());
  const int directedOffsets = Options(Raw<slots::CreateOffsetFacesOptions>());
  ZEM::Array<ZEM::OffsetDirectionData> records;
  // The record names the wire's first edge only. The row that offsets the second edge is accepted
  // with it, so one record is enough for another edge of the same wire.
  records.Add(ZEM::OffsetDirectionData(wireEdges[0], ZEM::Position(0, 0, 0),
                                       ZEM::Direction(0, 1, 0)));
  Raw<slots::OffsetFacesOptionsSetOffsetDirectionData>()(&m_handle, directedOffsets, records,
                                                         &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);

  // One transform for each of the two bodies in the search rows.
  ZEM::Array<ZEM::Double4x4> two;
  two.Add(ZEM::Double4x4());
  two.Add(ZEM::Double4x4());
  // Each seed is a tag with an index into the list of bodies, so with two bodies the valid indices
  // are 0 and 1.
  const auto seeds = [](std::vector<std::pair<int, int>> pairs) {
    ZEM::Array<ZEM::TagIndexPair> array;
    for (const auto& [tag, index] : pairs) array.Add(ZEM::TagIndexPair(tag, index));
    return array;
  };
  // The profile lies in the plane z 0: the first point is in it, the second is 1 above it.
  const double onProfile[3] = {1, 1, 0}, offProfile[3] = {1, 1, 1};
  const std::vector<double> one{0.5};
  const auto reals = [](std::vector<double> values) {
    ZEM::Array<double> array;
    for (double v : values) array.Add(v);
    return array;
  };

  using Check = std::function<void(ZEM::ResultType*)>;
  // One line of the table: a label for messages, the code expected and the call. The calls capture
  // the locals by reference, which works because they run before the test returns.
  struct Row {
    const char* what;
    ZEM::ResultType expected;
    Check check;
  };
  const ZEM::ResultType ok = ZEM::ResultTypeSuccess, no = ZEM::ResultTypeObjectNotFound;
  const Row rows[] = {
      // Clone-feature searches over an assembly.
      {"two bodies with seeds", ok,
       [&](ZEM::ResultType* r) {
         // The same face may appear twice as long as the index differs, since repeats are judged
         // by the pair. The body indices are accepted in the order 1, 0.
         Raw<slots::ValidateFindAssemblyCloneFeatures>()(
             iface, Ints({block, plate}), two, seeds({{faces[0], 0}, {faces[0], 1}}),
             Ints({1, 0}), 0, r);
       }},
      {"a seed index of the body count", no,
       [&](ZEM::ResultType* r) {
         // Index 2 is one past the end for two bodies.
         Raw<slots::ValidateFindAssemblyCloneFeatures>()(iface, Ints({block, plate}), two,
                                                         seeds({{faces[0], 2}}), Ints({}), 0, r);
       }},
      {"a seed pair twice", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFindAssemblyCloneFeatures>()(
             iface, Ints({block, plate}), two, seeds({{faces[0], 0}, {faces[0], 0}}), Ints({}),
             0, r);
       }},
      {"one transform for two bodies", no,
       [&](ZEM::ResultType* r) {
         ZEM::Array<ZEM::Double4x4> single;
         single.Add(ZEM::Double4x4());
         Raw<slots::ValidateFindAssemblyCloneFeatures>()(iface, Ints({block, plate}), single,
                                                         seeds({}), Ints({}), 0, r);
       }},
      {"a face among the bodies", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFindAssemblyCloneFeatures>()(iface, Ints({block, faces[0]}), two,
                                                         seeds({}), Ints({}), 0, r);
       }},
      {"a body index twice", no,
       [&](ZEM::ResultType* r) {
         // Each body index may occur once. The first row passes with 1, 0 and this one fails with
         // 1, 1.
         Raw<slots::ValidateFindAssemblyCloneFeatures>()(iface, Ints({block, plate}), two,
                                                         seeds({}), Ints({1, 1}), 0, r);
       }},
      {"options naming nothing", no,
       [&](ZEM::ResultType* r) {
         // The other rows pass 0 for no options and are not refused for it. A tag that is not 0
         // has to name an options object.
         Raw<slots::ValidateFindAssemblyCloneFeatures>()(iface, Ints({block, plate}), two,
                                                         seeds({}), Ints({}), 987654, r);
       }},
      // Entities of one kind.
      {"faces of two bodies", ok,
       [&](ZEM::ResultType* r) {
         // The faces may come from different bodies: the check asks for one kind of entity, not
         // for one owner.
         Raw<slots::ValidateFindInputEntities>()(iface, Ints({faces[0], round}), 0, r);
       }},
      {"profile edges", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFindInputEntities>()(iface, Ints({wireEdges[0], wireEdges[1]}), 0, r);
       }},
      {"a body and a face", no,
       [&](ZEM::ResultType* r) {
         // Both entities are of kinds that could be searched for, but not together. That is
         // ObjectNotFound, while a kind that is not accepted, as in the next row, has its own
         // code.
         Raw<slots::ValidateFindInputEntities>()(iface, Ints({block, faces[0]}), 0, r);
       }},
      {"a vertex first", ZEM::ResultTypeEntityNotAllowed,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFindInputEntities>()(iface, Ints({vertex, faces[0]}), 0, r);
       }},
      {"a block's edge after a face", ZEM::ResultTypeEntityNotAllowed,
       [&](ZEM::ResultType* r) {
         // An edge of a solid block is not accepted, although the profile edges above are. It is
         // refused even though the face before it is good.
         Raw<slots::ValidateFindInputEntities>()(iface, Ints({faces[0], edge}), 0, r);
       }},
      {"a dead tag first", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFindInputEntities>()(iface, Ints({987654}), 0, r); }},
      {"the same face twice", ZEM::ResultTypeAlreadyMapped,
       [&](ZEM::ResultType* r) {
         // A repeat has a code of its own here. The search within a body answers the same mistake
         // with ObjectNotFound.
         Raw<slots::ValidateFindInputEntities>()(iface, Ints({faces[0], faces[0]}), 0, r);
       }},
      {"no entity", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFindInputEntities>()(iface, Ints({}), 0, r); }},
      // Searches within one body.
      {"faces within a body", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFindWithinBody>()(iface, Ints({faces[0], faces[1]}), Ints({block}), 0,
                                              r);
       }},
      {"two bodies to search", no,
       [&](ZEM::ResultType* r) {
         // The face is good and so is each body, so the number of bodies is the only cause.
         Raw<slots::ValidateFindWithinBody>()(iface, Ints({faces[0]}), Ints({block, plate}), 0, r);
       }},
      {"an edge among the faces", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFindWithinBody>()(iface, Ints({faces[0], edge}), Ints({block}), 0, r);
       }},
      {"a face twice", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFindWithinBody>()(iface, Ints({faces[0], faces[0]}), Ints({block}), 0,
                                              r);
       }},
      // Geometry to attach to a body.
      {"a free curve", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateGeometryForBody>()(iface, freeCurve, block, 0, r);
       }},
      {"the body's own surface", ZEM::ResultTypeGeometryNotComputed,
       [&](ZEM::ResultType* r) {
         // The surface is refused although it belongs to the very body it is offered to: being in
         // use is enough.
         Raw<slots::ValidateGeometryForBody>()(iface, blockSurface, block, 0, r);
       }},
      {"a surface another body's face uses", ZEM::ResultTypeGeometryNotComputed,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateGeometryForBody>()(iface, chamferedSurface, block, 0, r);
       }},
      {"a dead geometry tag", ZEM::ResultTypeSessionPartitionCurrent,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateGeometryForBody>()(iface, 987654, block, 0, r); }},
      // Offset face pairs.
      {"one pair of faces", ok,
       [&](ZEM::ResultType* r) {
         // One group on each side and one distance: the three arrays describe the same single
         // pair.
         Raw<slots::ValidateOffsetFacePairs>()(iface, Groups({{faces[0]}}), Groups({{faces[1]}}),
                                               reals(one), createOffset, r);
       }},
      {"sides of other counts", no,
       [&](ZEM::ResultType* r) {
         // One group on the first side and none on the second, so the pair has no partner.
         Raw<slots::ValidateOffsetFacePairs>()(iface, Groups({{faces[0]}}), Groups({}), reals(one),
                                               createOffset, r);
       }},
      {"a face twice on a side", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateOffsetFacePairs>()(iface, Groups({{faces[0], faces[0]}}),
                                               Groups({{faces[1]}}), reals(one), createOffset, r);
       }},
      {"a side over two bodies", no,
       [&](ZEM::ResultType* r) {
         // The two faces on the first side come from the plain and the filleted block, and a side
         // must keep to one body.
         Raw<slots::ValidateOffsetFacePairs>()(iface, Groups({{faces[0], round}}),
                                               Groups({{faces[1]}}), reals(one), createOffset, r);
       }},
      {"an empty second side", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateOffsetFacePairs>()(iface, Groups({{faces[0]}}), Groups({{}}),
                                               reals(one), createOffset, r);
       }},
      {"replace options for an offset", no,
       [&](ZEM::ResultType* r) {
         // The options tag is live but of the wrong kind, so the check looks at the type of the
         // object and not just at its existence.
         Raw<slots::ValidateOffsetFacePairs>()(iface, Groups({{faces[0]}}), Groups({{faces[1]}}),
                                               reals(one), replace, r);
       }},
      {"two alignments for one pair", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateOffsetFacePairs>()(iface, Groups({{faces[0]}}), Groups({{faces[1]}}),
                                               reals(one), alignedOffset, r);
       }},
      // Faces to replace.
      {"a face replaced by a sheet", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateReplaceFaces>()(iface, Ints({faces[0]}), Ints({sheet}), Ints({0}),
                                            replace, r);
       }},
      {"a face replaced by a used surface", no,
       [&](ZEM::ResultType* r) {
         // The surface lies under a face of the chamfered block, so it is not free to serve as a
         // tool.
         Raw<slots::ValidateReplaceFaces>()(iface, Ints({faces[0]}), Ints({chamferedSurface}),
                                            Ints({2}), replace, r);
       }},
      {"a face replaced twice", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateReplaceFaces>()(iface, Ints({faces[0], faces[0]}),
                                            Ints({sheet, sheet}), Ints({0, 0}), replace, r);
       }},
      {"a tool of no kind", no,
       [&](ZEM::ResultType* r) {
         // An edge is neither a sheet body nor a surface, the two kinds of tool offered in the
         // rows above.
         Raw<slots::ValidateReplaceFaces>()(iface, Ints({faces[0]}), Ints({edge}), Ints({0}),
                                            replace, r);
       }},
      {"taper options to replace", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateReplaceFaces>()(iface, Ints({faces[0]}), Ints({sheet}), Ints({0}),
                                            taper, r);
       }},
      {"fewer flags than faces", no,
       [&](ZEM::ResultType* r) {
         // The faces and tools match at one each, so only the empty flag list is at fault.
         Raw<slots::ValidateReplaceFaces>()(iface, Ints({faces[0]}), Ints({sheet}), Ints({}),
                                            replace, r);
       }},
      // Faces or profile edges to offset.
      {"faces without direction records", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedOffsetEntities>()(iface, Ints({faces[0]}), plainOffsets, r);
       }},
      {"faces with direction records", no,
       [&](ZEM::ResultType* r) {
         // The same face passes with the plain options just above. Direction records are for
         // profile edges, so their presence alone makes the faces fail.
         Raw<slots::ValidateRequestedOffsetEntities>()(iface, Ints({faces[0]}), directedOffsets,
                                                       r);
       }},
      {"profile edges with their record", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedOffsetEntities>()(iface, Ints({wireEdges[1]}),
                                                       directedOffsets, r);
       }},
      {"profile edges without records", ZEM::ResultTypeNoOffsetDirectionRecord,
       [&](ZEM::ResultType* r) {
         // The reverse of the faces: profile edges need a record, and its absence has a code that
         // tells the caller what to supply.
         Raw<slots::ValidateRequestedOffsetEntities>()(iface, Ints({wireEdges[0]}), plainOffsets,
                                                       r);
       }},
      {"faces and profile edges", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedOffsetEntities>()(iface, Ints({faces[0], wireEdges[0]}),
                                                       plainOffsets, r);
       }},
      {"no options object", ZEM::ResultTypeFailure,
       [&](ZEM::ResultType* r) {
         // This check needs an options object. A tag of 0, which the searches above take as none
         // given, is a Failure here.
         Raw<slots::ValidateRequestedOffsetEntities>()(iface, Ints({faces[0]}), 0, r);
       }},
      {"a block's edge to offset", no,
       [&](ZEM::ResultType* r) {
         // Only edges of a profile can be offset. An edge of a solid is refused before the missing
         // record could matter.
         Raw<slots::ValidateRequestedOffsetEntities>()(iface, Ints({edge}), plainOffsets, r);
       }},
      // Profile edges and a point.
      {"a point in the profile's plane", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedProfilePoint>()(iface, Ints({wireEdges[0]}), onProfile, 0, r);
       }},
      {"a point off the profile's plane", no,
       [&](ZEM::ResultType* r) {
         // The point (1, 1, 1) shares x and y with the accepted one, so its height over the plane
         // is the only difference.
         Raw<slots::ValidateRequestedProfilePoint>()(iface, Ints({wireEdges[0]}), offProfile, 0,
                                                     r);
       }},
      {"a trailing value", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedProfilePoint>()(iface, Ints({wireEdges[0]}), onProfile, 1, r);
       }},
      {"a block's edge with a point", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedProfilePoint>()(iface, Ints({edge}), onProfile, 0, r);
       }},
      {"no point", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedProfilePoint>()(iface, Ints({wireEdges[0]}), nullptr, 0, r);
       }},
      // Faces to taper.
      {"a face tapered about its edge", ok,
       [&](ZEM::ResultType* r) {
         // The edge lies on the tapered face, which makes it a valid reference for it.
         Raw<slots::ValidateRequestedTaperFaces>()(iface, Ints({along[0]}), Groups({{edge}}),
                                                   reals(one), 0, taper, r);
       }},
      {"a reference face not tapered", no,
       [&](ZEM::ResultType* r) {
         // The face across the edge is a neighbour of the tapered one, but a face serves as a
         // reference only if it is tapered as well, as the next row shows.
         Raw<slots::ValidateRequestedTaperFaces>()(iface, Ints({along[0]}), Groups({{along[1]}}),
                                                   reals(one), 0, taper, r);
       }},
      {"two faces tapered about each other", ok,
       [&](ZEM::ResultType* r) {
         // Each face has its own group and its own value: the first is tapered about the second
         // and the second about the first.
         Raw<slots::ValidateRequestedTaperFaces>()(iface, Ints({along[0], along[1]}),
                                                   Groups({{along[1]}, {along[0]}}),
                                                   reals({0.1, 0.1}), 0, taper, r);
       }},
      {"an edge of another face", no,
       [&](ZEM::ResultType* r) {
         // The same edge as in the accepted row, but the face chosen does not touch it.
         Raw<slots::ValidateRequestedTaperFaces>()(iface, Ints({away}), Groups({{edge}}),
                                                   reals(one), 0, taper, r);
       }},
      {"no reference", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedTaperFaces>()(iface, Ints({along[0]}), Groups({{}}),
                                                   reals(one), 0, taper, r);
       }},
      {"replace options to taper", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRequestedTaperFaces>()(iface, Ints({along[0]}), Groups({{edge}}),
                                                   reals(one), 0, replace, r);
       }},
      {"parting edges of another body", ZEM::ResultTypeInconsistentOptions,
       [&](ZEM::ResultType* r) {
         // Face, edge and value are those of the accepted row. The refusal comes from the contents
         // of the options alone.
         Raw<slots::ValidateRequestedTaperFaces>()(iface, Ints({along[0]}), Groups({{edge}}),
                                                   reals(one), 0, partedTaper, r);
       }},
      // Replace arrays and tied faces.
      {"replace arrays of one size", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSpecifiedReplaceArrays>()(iface, Ints({faces[0]}), Ints({sheet}),
                                                      Ints({0}), replace, r);
       }},
      {"replace arrays of other sizes", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSpecifiedReplaceArrays>()(iface, Ints({faces[0]}), Ints({}), Ints({0}),
                                                      replace, r);
       }},
      {"a dead tool", ZEM::ResultTypeFailure,
       [&](ZEM::ResultType* r) {
         // A dead tool is a Failure here, whereas arrays of unequal size, one row above, give
         // ObjectNotFound.
         Raw<slots::ValidateSpecifiedReplaceArrays>()(iface, Ints({faces[0]}), Ints({987654}),
                                                      Ints({0}), replace, r);
       }},
      {"tied faces", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateTiedFaceArrays>()(iface, Ints({faces[0]}), 0, 0, Groups({{edge}}), 0,
                                              r);
       }},
      {"fewer entity arrays than faces", no,
       [&](ZEM::ResultType* r) {
         // There must be one group of tied entities for each face, here one face and no group.
         Raw<slots::ValidateTiedFaceArrays>()(iface, Ints({faces[0]}), 0, 0, Groups({}), 0, r);
       }},
      {"a dead tied entity", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateTiedFaceArrays>()(iface, Ints({faces[0]}), 0, 0, Groups({{987654}}), 0,
                                              r);
       }},
  };
  for (const Row& row : rows) {
    // No row expects NotApplicable, so a check that writes nothing fails its row. The accepted
    // rows need a Success that was really written.
    ZEM::ResultType code = ZEM::ResultTypeNotApplicable;
    row.check(&code);
    // An EXPECT and not an ASSERT, so that one wrong code does not hide the rows after it. The
    // label tells which row failed.
    EXPECT_EQ(code, row.expected) << row.what;
  }
  // No body owns this curve, so deleting the fixture's bodies would not remove it.
  LX_ENTITY_delete(1, &freeCurve);
}

// The entity-handle check writes only refusals.
TEST_F(FaceEditChecksThroughFront, TheEntityHandleCheckWritesOnlyRefusals) {
  ZEM::Interface* iface = session;
  const LX_TAG_t block = m_bodies[0];
  const int face = fx::Faces(block)[0], edge = fx::Edges(block)[0];
  // The three numbers follow the order of the call's arguments. The flag replaces an expected code
  // because there are only two outcomes: refused, or nothing written.
  struct Row {
    const char* what;
    std::vector<int> entities;
    int type, identifier, trailing;
    bool refused;
  };
  // The first row is the accepted one, and each later row spoils one thing in it. Customer type
  // 1001 passes and 1000 does not; identifier 1 passes and 0 does not.
  const Row rows[] = {
      {"a face and an edge of one body", {face, edge}, 1001, 1, 0, false},
      {"customer type 1000", {face}, 1000, 1, 0, true},
      {"customer identifier 0", {face}, 1001, 0, 0, true},
      {"a trailing value", {face}, 1001, 1, 1, true},
      {"no entity", {}, 1001, 1, 0, true},
      {"entities of two bodies", {face, fx::Faces(m_bodies[1])[0]}, 1001, 1, 0, true},
      {"a dead entity", {987654}, 1001, 1, 0, true},
  };
  for (const Row& row : rows) {
    // The starting value is also the expected value of the accepted row, so a check that wrote
    // Success would fail it. This is the opposite of the table above, where acceptance has to be
    // written.
    ZEM::ResultType code = ZEM::ResultTypeNotApplicable;
    Raw<slots::ValidateMapEntityHandle>()(iface, Ints(row.entities), row.type, row.identifier,
                                          row.trailing, &code);
    // Every refusal has the same code, whether the cause is the type, the identifier, the trailing
    // value or the entities.
    EXPECT_EQ(code, row.refused ? ZEM::ResultTypeObjectNotFound : ZEM::ResultTypeNotApplicable)
        << row.what;
  }
}

}  // namespace
