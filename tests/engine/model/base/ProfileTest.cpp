// Profiles and 3D sketches on real wire bodies: the sweep for an edit and its revert, the
// plane check, and the sketch's refusals.
#include <lithocore/lx.h>

#include <cmath>
#include <set>
#include <sstream>

#include "ModelTestSupport.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/VirtualVertex.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Gives 0 if either kernel call fails; the second is tried only after the first has made a point.
// Callers check for 0 before they use the body.
LX_TAG_t PointBody(double x, double y, double z) {
  LX_POINT_sf_t sf{fx::Vec(x, y, z)};
  LX_TAG_t point = 0, body = 0;
  if (LX_POINT_create(&sf, &point) != 0 || LX_POINT_make_minimum_body(point, &body) != 0) return 0;
  return body;
}

// The description's lines of edges, vertices and their geometry: what the wire is made of.
std::string DescribeEdges(LX_TAG_t body) {
  std::string out;
  std::istringstream lines(fx::Describe(body));
  // Each kept line is cut before its " wire=" field. Where the field is missing, find gives npos
  // and substr keeps the whole line. The cut leaves text that can be compared before a sweep and
  // after its revert.
  for (std::string line; std::getline(lines, line);)
    if (line.find("class=5002") != std::string::npos || line.find("class=5001") != std::string::npos ||
        line.find("class=3001") != std::string::npos || line.find("class=2501") != std::string::npos)
      out += line.substr(0, line.find(" wire=")) + "\n";
  return out;
}

// Counts the session's own marker attributes on the body, found by the definition tag that the
// session holds. Markers of another session would have another definition.
int MarkerCount(Interaction* session, LX_TAG_t body) {
  std::vector<int32_t> markers;
  ZEMBody(body).GetAttribsOfDef(session->GetProfileEntityAttDefTag(), markers);
  return static_cast<int>(markers.size());
}

// The references' anchoring names the session's front interface.
class ProfileTest : public ReferenceSessionTest {};

TEST_F(ProfileTest, SweepThenRevertGivesBackTheWireWithoutMarkers) {
  const LX_TAG_t wire = fx::TriangleWire();
  ASSERT_NE(wire, 0);
  m_session->BodySeen(ZEMBody(wire));
  // Text and edge tags are both taken before the sweep, since the body is changed in place and
  // there is no copy to compare with later.
  const std::string before = DescribeEdges(wire);
  const std::vector<LX_TAG_t> edgesBefore = fx::Edges(wire);

  // Starts at a value that no expected outcome has, so the 0 below proves that Create wrote it.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
  Profile* profile = Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                                     Dir::XAxis(), &result);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_NE(profile->GetPlaneGeometry(), 0);
  EXPECT_EQ(m_session->TestGetCreatedGeometries().count(profile->GetPlaneGeometry()), 1u);

  std::vector<std::pair<int32_t, int32_t>> pairs;
  ASSERT_TRUE(profile->TestSweepToSheetBodies(Profile::kSweepDistance, pairs));
  // The body keeps its tag but changes its kind: 5602 while swept, and 5604 again after the
  // revert.
  EXPECT_EQ(ZEMBody(wire).GetType(), 5602);
  // One pair for each edge of the wire, so a wire of three edges gives three pairs.
  EXPECT_EQ(pairs.size(), edgesBefore.size());
  // Every edge of the sheet is marked: the wire's own 1, the sweep's 0.
  const std::vector<LX_TAG_t> sheetEdges = fx::Edges(wire);
  EXPECT_EQ(MarkerCount(m_session, wire), static_cast<int>(sheetEdges.size()));
  int own = 0;
  for (LX_TAG_t edge : sheetEdges) {
    const int marker = ProfileEntityMarkerOf(m_session, edge);
    EXPECT_TRUE(marker == 0 || marker == 1);
    EXPECT_EQ(profile->IsWireBodyEdge(edge), marker == 1);
    // With markers limited to 0 and 1, the sum is the number of the wire's own edges; for a wire
    // of three edges it must be 3, however many edges the sweep added.
    own += marker;
  }
  EXPECT_EQ(own, static_cast<int>(edgesBefore.size()));
  for (LX_TAG_t face : fx::Faces(wire)) EXPECT_NE(profile->FindWireBodyEdgeForSweptFace(face), 0);

  ASSERT_TRUE(profile->TestRevertToWireBodies());
  EXPECT_EQ(ZEMBody(wire).GetType(), 5604);
  // The tags themselves must return, in the same order. Equal geometry on new edges would break
  // whatever refers to the old ones.
  EXPECT_EQ(fx::Edges(wire), edgesBefore);
  EXPECT_EQ(DescribeEdges(wire), before);
  EXPECT_EQ(MarkerCount(m_session, wire), 0);

  // Read before Destroy, because the profile cannot be asked afterwards whether its plane is gone.
  const int32_t plane = profile->GetPlaneGeometry();
  profile->Destroy();
  EXPECT_TRUE(m_session->GetProfiles().empty());
  EXPECT_EQ(m_session->TestGetCreatedGeometries().count(plane), 0u);
  EXPECT_FALSE(m_session->GetLXUtils().EntityIs(plane));
  EXPECT_TRUE(m_session->GetLXUtils().EntityIsBody(wire)) << "the wire bodies stay";
}

TEST_F(ProfileTest, UndoOfTheCreationForgetsTheProfile) {
  const LX_TAG_t wire = fx::TriangleWire();
  m_session->BodySeen(ZEMBody(wire));
  // Rollback is on before the mark is set, and the mark comes before Create, so the whole creation
  // lies in the stretch that the roll undoes.
  m_session->EnableRollback();
  const int32_t mark = m_session->CreateMark();
  Profile* profile = Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 1), Dir::ZAxis(),
                                     Dir::XAxis());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(m_session->GetProfiles().size(), 1u);
  m_session->RollToMark(mark);
  EXPECT_TRUE(m_session->GetProfiles().empty());
}

TEST_F(ProfileTest, PlaneCheckOfPointBodiesAndWires) {
  struct Row {
    const char* name;
    double offset;  // of the point body off z = 0
    int code;
  };
  // The rows enclose the limit: a point 5e-9 off the plane is accepted, one 2e-8 off is refused
  // with 124.
  const Row rows[] = {{"2e-8 off", 2e-8, 124}, {"5e-9 off", 5e-9, 0}, {"on", 0.0, 0}};
  for (const Row& row : rows) {
    const LX_TAG_t body = PointBody(1, 2, row.offset);
    ASSERT_NE(body, 0);
    ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
    // The return value and the code must agree: true goes with 0, false with a refusal.
    EXPECT_EQ(CheckProfileBodiesInPlane(m_session, {ZEMBody(body)}, Vec(0, 0, 0), Dir::ZAxis(),
                                        &result),
              row.code == 0)
        << row.name;
    EXPECT_EQ(result, row.code) << row.name;
  }
  ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
  EXPECT_TRUE(CheckProfileBodiesInPlane(m_session, {ZEMBody(fx::TriangleWire())}, Vec(0, 0, 0),
                                        Dir::ZAxis(), &result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(CheckProfileBodiesInPlane(m_session, {ZEMBody(fx::LWire())}, Vec(0, 0, 0),
                                         Dir::ZAxis(), &result));
  EXPECT_EQ(result, 124) << "a wire leaving the plane";
  EXPECT_FALSE(CheckProfileBodiesInPlane(m_session, {ZEMBody(fx::Block())}, Vec(0, 0, 0),
                                         Dir::ZAxis(), &result));
  EXPECT_EQ(result, 124) << "a solid";
  // An empty list is refused with its own code, 5, rather than passing because no body lies
  // outside the plane.
  EXPECT_FALSE(CheckProfileBodiesInPlane(m_session, {}, Vec(0, 0, 0), Dir::ZAxis(), &result));
  EXPECT_EQ(result, 5);
}

TEST_F(ProfileTest, SketchRefusalsLeaveNoSketch) {
  const LX_TAG_t triangle = fx::TriangleWire();
  struct Row {
    const char* name;
    std::vector<ZEMBody> bodies;
    int code;
  };
  // The codes tell the causes apart: 94 for a curve that is not allowed, 124 for a body of the
  // wrong kind or a dead one, 5 for an empty list. One bad body refuses the whole list, even with
  // a good wire beside it.
  const Row rows[] = {
      {"an arc among lines", {ZEMBody(fx::LineAndArcWire())}, 94},
      {"a sheet before a good wire", {ZEMBody(fx::Sheet(false)), ZEMBody(triangle)}, 124},
      {"a dead body", {ZEMBody(999999)}, 124},
      {"no bodies", {}, 5},
  };
  for (const Row& row : rows) {
    ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
    EXPECT_EQ(ThreeDSketch::Create(m_session, row.bodies, &result), nullptr) << row.name;
    EXPECT_EQ(result, row.code) << row.name;
    // Checked after each row, so a sketch left behind by one refusal is reported under the name of
    // its case.
    EXPECT_TRUE(m_session->GetSketches().empty()) << row.name;
  }
  ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
  // The triangle was part of a refused list above; the refusal must not have tied it up.
  ThreeDSketch* sketch = ThreeDSketch::Create(m_session, {ZEMBody(triangle)}, &result);
  ASSERT_NE(sketch, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(m_session->GetSketch(ZEMBody(triangle), true), sketch);
  sketch->Destroy();
  EXPECT_TRUE(m_session->GetSketches().empty());
  // Destroying the sketch releases its hold on the body but does not delete it.
  EXPECT_TRUE(m_session->GetLXUtils().EntityIsBody(triangle));
}

TEST_F(ProfileTest, CompareTellsPlanesAndBodiesApart) {
  const LX_TAG_t a = fx::TriangleWire();
  const LX_TAG_t b = fx::TriangleWire();
  Profile* first = Profile::Create(m_session, {ZEMBody(a)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  // Differs from first in its body alone; the plane is the same, and the two bodies are separate
  // copies of one shape. That makes it the case for equality by content.
  Profile* shifted = Profile::Create(m_session, {ZEMBody(b)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  Profile* flipped = Profile::Create(m_session, {ZEMBody(b)}, Vec(0, 0, 0), -Dir::ZAxis(), Dir::XAxis());
  // By content equal copies of one wire match; a flipped normal is the same plane.
  EXPECT_EQ(first->Compare(shifted, TaggedEntity::CompareModeByContent), 0);
  EXPECT_EQ(first->Compare(flipped, TaggedEntity::CompareModeByContent), 0);
  // By id two separate objects never match, even where their content does.
  EXPECT_NE(first->Compare(flipped, TaggedEntity::CompareModeById), 0);
  // One unit along the normal gives a parallel but different plane, which content comparison must
  // notice.
  Profile* moved = Profile::Create(m_session, {ZEMBody(b)}, Vec(0, 0, 1), Dir::ZAxis(), Dir::XAxis());
  EXPECT_NE(first->Compare(moved, TaggedEntity::CompareModeByContent), 0);

  // Another session: equal planes, different bodies.
  Interaction* other = new Interaction(m_session->GetVersion(), CreateTypeNew);
  // The plane equals that of first, so the difference has to come from the shape of the wire.
  // Being in another session must not hide it.
  Profile* foreign =
      Profile::Create(other, {ZEMBody(fx::LWire())}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  EXPECT_NE(first->Compare(foreign, TaggedEntity::CompareModeByContent), 0);
  other->Destroy();
}

TEST_F(ProfileTest, UnmarkedSheetEdgesCountByThePlane) {
  // This sheet was never swept by a profile, so its edges carry no marker and the answer has to
  // come from their position.
  const LX_TAG_t sheet = fx::Sheet(false);
  const std::vector<LX_TAG_t> edges = fx::Edges(sheet);
  // Without edges the loop below would run no checks and still pass.
  ASSERT_FALSE(edges.empty());
  Profile* inPlane =
      Profile::Create(m_session, {ZEMBody(sheet)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  // The same sheet seen from a plane 5 higher: each edge lies off it, so none counts.
  Profile* offPlane =
      Profile::Create(m_session, {ZEMBody(sheet)}, Vec(0, 0, 5), Dir::ZAxis(), Dir::XAxis());
  for (LX_TAG_t edge : edges) {
    EXPECT_TRUE(inPlane->IsWireBodyEdge(edge));
    EXPECT_FALSE(offPlane->IsWireBodyEdge(edge));
  }
  std::vector<int32_t> found;
  inPlane->TestGetWireBodyEdges(ZEMBody(sheet), found);
  EXPECT_EQ(found.size(), edges.size());
  // The list still holds the edges found above and must come back empty, so the call replaces the
  // contents rather than adding to them.
  offPlane->TestGetWireBodyVertices(ZEMBody(sheet), found);
  EXPECT_TRUE(found.empty());
  // A wire edge has no fins and always counts.
  const LX_TAG_t wire = fx::LWire();
  // Asked of the profile whose plane lies elsewhere, to show that the plane is not consulted for a
  // wire edge.
  EXPECT_TRUE(offPlane->IsWireBodyEdge(fx::Edges(wire)[0]));
}

// A reader over the text, its cursor on the text's root element.
bool Open(SnapshotXMLIO& reader, const std::string& text) {
  // The cursor is moved only once the text has been loaded; false from either step means that the
  // reader cannot be used.
  return reader.LoadNodeFromString(text.c_str(), "ZEMXML") && reader.BeginElement("ZEMXML");
}

TEST_F(ProfileTest, ProfileTravelsThroughItsSnapshotElement) {
  const ZEM::Version version = m_session->GetVersion();
  const LX_TAG_t wire = fx::TriangleWire();
  const LX_TAG_t unrecorded = fx::TriangleWire();
  Profile* profile = Profile::Create(m_session, {ZEMBody(wire), ZEMBody(unrecorded)},
                                     Vec(0, 0, 2), Dir::ZAxis(), Dir::YAxis());
  SnapshotXMLIO writer;
  // The profile writes a body by its record in the writer, so this must come before Serialize. The
  // wire gets number 9 and appears as "id9"; the other body has no record and is left out.
  XMLObjectAddMappedBody(writer, version, wire, 9, 0, false);
  ASSERT_TRUE(profile->Serialize(writer));
  std::string text;
  writer.GetXMLString(text);
  EXPECT_NE(text.find("partRef=\"id9\""), std::string::npos);
  // If the first and the last occurrence are at the same place, there is exactly one element.
  EXPECT_EQ(text.find("<WireBody"), text.rfind("<WireBody"))
      << "the body without a record is not written";

  SnapshotXMLIO reader;
  ASSERT_TRUE(Open(reader, text));
  // The reader needs the same record before the read: the text holds just the number 9, and this
  // table turns it back into the wire.
  XMLObjectAddMappedBody(reader, version, wire, 9, 0, false);
  Profile* read = Profile::CreateFromXML(m_session, reader);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetWireBodies(), std::vector<ZEMBody>{ZEMBody(wire)});
  EXPECT_TRUE(Vec::IsEqual(read->GetPlanePosition(), Vec(0, 0, 2)));
  EXPECT_TRUE(Vec::IsEqual(read->GetPlaneXDirection(), Dir::YAxis()));
  EXPECT_EQ(read->GetPlaneGeometry(), 0) << "the plane is not written";
  // The profile read is a new one beside the original, which is still in the session.
  EXPECT_EQ(m_session->GetProfiles().size(), 2u);

  // A body the reader's table does not hold fails the read and files nothing.
  SnapshotXMLIO failing;
  // The same text, but no body is recorded for this reader, so number 9 leads nowhere.
  ASSERT_TRUE(Open(failing, text));
  EXPECT_EQ(Profile::CreateFromXML(m_session, failing), nullptr);
  EXPECT_EQ(m_session->GetProfiles().size(), 2u);
  // The reader's table of ids keeps the entry for the profile element even though the read failed.
  EXPECT_EQ(failing.GetIdMap().count(profile->GetEntityId()), 1u);
}

TEST_F(ProfileTest, VirtualVertexWithoutReferencesFromItsSnapshotElement) {
  SnapshotXMLIO reader;
  ASSERT_TRUE(Open(reader,
                   "<ZEMXML><VirtualVertex id=\"id40\"><VirtualVertexPointRef referenceRef=\"null\"/>"
                   "</VirtualVertex><VirtualVertex id=\"id41\"><VirtualVertexPointRef "
                   "referenceRef=\"null\"/></VirtualVertex></ZEMXML>"));
  // Each read moves the cursor past its element, so the next call finds the second vertex. The
  // order of these two calls therefore matters.
  VirtualVertex* first = VirtualVertex::CreateFromXML(m_session, reader);
  VirtualVertex* second = VirtualVertex::CreateFromXML(m_session, reader);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_session->GetVirtualVertices().size(), 2u);
  // A vertex without a reference answers with tag 0 and the origin instead of failing.
  EXPECT_EQ(first->GetVirtualPointEntityTag(), 0);
  EXPECT_TRUE(Vec::IsEqual(first->GetVirtualPointPosition(), Vec(0, 0, 0)));
  EXPECT_EQ(first->GetDefiningReference(0), nullptr);
  // With no references on either side the contents are equal, while the ids still tell the two
  // apart.
  EXPECT_EQ(first->Compare(second, TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(first->Compare(second, TaggedEntity::CompareModeById), 0);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_TRUE(first->CheckValidity(objects, kinds));

  // A point reference naming no reference fails, and the filed object goes again.
  SnapshotXMLIO failing;
  // The id belongs to a live object, but to a virtual vertex and not to a reference, so it must
  // not be accepted as one.
  const std::string bad = "<ZEMXML><VirtualVertex id=\"id42\"><VirtualVertexPointRef referenceRef=\"id" +
                          std::to_string(second->GetEntityId()) + "\"/></VirtualVertex></ZEMXML>";
  ASSERT_TRUE(Open(failing, bad));
  EXPECT_EQ(VirtualVertex::CreateFromXML(m_session, failing), nullptr);
  // Still the two from above: what the failed read had filed has been taken out again.
  EXPECT_EQ(m_session->GetVirtualVertices().size(), 2u);

  first->Destroy();
  EXPECT_EQ(m_session->GetVirtualVertices().size(), 1u);
}

TEST_F(ProfileTest, DestroyTakesTheReferencesOnItsWireBodiesAlong) {
  const LX_TAG_t block = fx::Block();
  const int32_t face = fx::Faces(block)[0];
  // The control case: a reference on a body that neither holder lists, which must survive both
  // passes.
  Reference* onBlock = Reference::TestCreate(m_session, face, nullptr);
  // Profile and sketch must behave alike, so one body of checks runs for both. In each pass one of
  // the two pointers is null.
  for (bool isSketch : {false, true}) {
    SCOPED_TRACE(isSketch ? "sketch" : "profile");
    const LX_TAG_t wire = fx::TriangleWire();
    const int32_t edge = fx::Edges(wire)[0];
    const int32_t vertex = fx::Vertices(wire)[0];
    Profile* profile = isSketch ? nullptr
                                : Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0),
                                                  Dir::ZAxis(), Dir::XAxis());
    ThreeDSketch* sketch = isSketch ? ThreeDSketch::Create(m_session, {ZEMBody(wire)}) : nullptr;
    std::vector<Profile*> profiles;
    std::vector<ThreeDSketch*> sketches;
    if (profile != nullptr) profiles.push_back(profile);
    if (sketch != nullptr) sketches.push_back(sketch);
    // The part lists the holder as well, so destroying the holder must also take it out of the
    // part.
    Part* part = Part::Create(m_session, {ZEMBody(block)}, profiles, sketches);
    ASSERT_NE(part, nullptr);
    Reference::TestCreate(m_session, edge, nullptr);
    Reference::TestCreate(m_session, vertex, nullptr);
    // The one on the block plus the two just made. The second pass reaches 3 again only if the
    // first removed its own two.
    ASSERT_EQ(m_session->GetAllReferences().size(), 3u);

    if (profile != nullptr) profile->Destroy();
    if (sketch != nullptr) sketch->Destroy();
    EXPECT_EQ(m_session->GetAllReferences(), std::set<Reference*>{onBlock});
    // The references are also gone on the kernel's side: no group still holds the edge or the
    // vertex.
    EXPECT_TRUE(OwningGroups(edge).empty());
    EXPECT_TRUE(OwningGroups(vertex).empty());
    EXPECT_EQ(OwningGroups(face).size(), 1u) << "another body's reference stays";
    EXPECT_TRUE(part->GetProfiles().empty());
    EXPECT_TRUE(part->GetSketches().empty());
    EXPECT_TRUE(m_lx.EntityIsBody(wire)) << "the wire bodies stay";
    // Clears the way for the next pass, which makes its own part over the same block.
    part->Destroy();
  }
}

TEST_F(ProfileTest, TheHolderOfABodyIsTheLastPartProfileOrSketchListingIt) {
  const ZEMBody block(fx::Block());
  const ZEMBody construction(fx::Block(1, 1, 1, fx::Vec(0, 50, 0)));
  ASSERT_EQ(KWMUtils::BodyAddConstruction(m_session->GetVersion(), block.GetTag(),
                                          construction.GetTag(), nullptr),
            0);
  const ZEMBody first(fx::TriangleWire());
  const ZEMBody second(fx::TriangleWire());
  const ZEMBody drawn(fx::TriangleWire());
  // Before a holder exists the three lookups give null, so the answers below come from the objects
  // made next.
  EXPECT_EQ(m_session->GetPart(block, true), nullptr);
  EXPECT_EQ(m_session->GetProfile(first, true), nullptr);
  EXPECT_EQ(m_session->GetSketch(drawn, true), nullptr);

  // Lists the same block as the part made next, and is there to be passed over: the later one must
  // be found.
  Part::Create(m_session, {block});
  Part* later = Part::Create(m_session, {block});
  Profile::Create(m_session, {first}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  // Lists first again, after the profile above, so for that wire this one is the answer. The other
  // wire, second, is in this profile alone.
  Profile* both =
      Profile::Create(m_session, {second, first}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  ThreeDSketch* sketch = ThreeDSketch::Create(m_session, {drawn});
  // Each row gives the expected answer of all three lookups, so its nulls also check that a body
  // is not found under the wrong kind of holder. The construction body appears twice: it leads to
  // the part through its parent, but not when taken as a parent itself.
  const struct {
    const char* name;
    ZEMBody body;
    bool isParent;
    Part* part;
    Profile* profile;
    ThreeDSketch* sketch;
  } rows[] = {
      {"a part body", block, true, later, nullptr, nullptr},
      {"a construction through its parent", construction, false, later, nullptr, nullptr},
      {"a construction taken as a parent", construction, true, nullptr, nullptr, nullptr},
      {"a wire of two profiles", first, true, nullptr, both, nullptr},
      {"a wire of one profile", second, false, nullptr, both, nullptr},
      {"a sketch wire", drawn, true, nullptr, nullptr, sketch},
  };
  for (const auto& row : rows) {
    // Names the row in a failure message, since the three checks below look the same for each row.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(m_session->GetPart(row.body, row.isParent), row.part);
    EXPECT_EQ(m_session->GetProfile(row.body, row.isParent), row.profile);
    EXPECT_EQ(m_session->GetSketch(row.body, row.isParent), row.sketch);
  }
}

}  // namespace
}  // namespace modeltest
