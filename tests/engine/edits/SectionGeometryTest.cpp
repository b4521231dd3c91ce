// Section geometry on a block with a through hole cut by a plane across its height: the first
// run makes the section instance and its wire body, a later run keeps both and moves the
// references on the old section edges and vertices to the new ones (or destroys them), the
// refusals leave the old section alone, the snapshot carries the section into a loaded session,
// and the host's alternate bodies take the section with them.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <zem/Array.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "../model/base/ModelTestSupport.h"
#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr double kHoleRadius = 2;
// The outline of the 10 by 20 block and the hole's circle.
const double kSectionLength = 2 * (10 + 20) + 2 * M_PI * kHoleRadius;
const double kBlockVolume = (10.0 * 20 - M_PI * kHoleRadius * kHoleRadius) * 30;

double Measure(int32_t body) {
  double amount = -1;
  LX_TOPOL_eval_mass_props_o_t options;
  EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &body, 1.0, &options, &amount, nullptr, nullptr, nullptr,
                                     nullptr),
            0);
  return amount;
}

bool IsValidBody(int32_t body) { return ZEMBody(body).CheckValidity(); }

// The height of the edge's centre of length (a closed circle has no vertex to ask).
double EdgeHeight(int32_t edge) {
  double amount = -1;
  LX_VECTOR_t centre{};
  LX_TOPOL_eval_mass_props_o_t options;
  if (LX_TOPOL_eval_mass_props(1, &edge, 1.0, &options, &amount, nullptr, &centre, nullptr,
                               nullptr) != 0)
    return NAN;
  return centre.coord[2];
}

class SectionGeometryTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = fx::BlockWithHole(10, 20, 30, kHoleRadius);
    ASSERT_NE(m_block, 0);
    const Vec origin(0, 0, 15);
    const Dir up(0, 0, 1);
    m_planeGeometry = LXUtils().CreatePlane(&origin, &up, nullptr, nullptr);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_plane = Reference::Create(m_session, m_planeGeometry, nullptr, &result, nullptr);
    ASSERT_NE(m_plane, nullptr) << result;
    m_cut = Instance::Create(m_session, ZEMBody(m_block), nullptr);
    m_section = Section::Create(m_session, m_plane);
  }
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    SessionTest::TearDown();
  }

  struct Made {
    Instance* instance = nullptr;
    std::vector<int32_t> sources, edges;
  };
  Made Mapping() const {
    Made made;
    m_section->GetSectionMapping(m_cut, made.instance, made.sources, made.edges);
    return made;
  }
  int32_t SectionBody(const Made& made) const {
    return made.instance->GetZEMPart().GetParentBodies().front().GetTag();
  }
  // The section edge made from the face; 0 when there is none.
  static int32_t EdgeOf(const Made& made, int32_t face) {
    for (size_t i = 0; i < made.sources.size(); ++i)
      if (made.sources[i] == face) return made.edges[i];
    return 0;
  }
  std::vector<int32_t> SideFaces() const {
    std::vector<int32_t> sides;
    LXUtils lx;
    for (int32_t face : fx::Faces(m_block)) {
      if (face == fx::FaceOfClass(m_block, LX_CLASS_cyl)) continue;
      int32_t surface = lx.EntityAskGeometry(face);
      if (lx.EntityAskClass(surface) != LX_CLASS_plane) continue;
      if (std::abs(lx.PlaneAskNormal(surface).z) < 0.5) sides.push_back(face);
    }
    return sides;
  }

  int32_t m_block = 0;
  int32_t m_planeGeometry = 0;
  Reference* m_plane = nullptr;
  Instance* m_cut = nullptr;
  Section* m_section = nullptr;
};

TEST_F(SectionGeometryTest, FirstRunMakesAWireOfTheOutlineAndTheHoleTrackedToTheirFaces) {
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const Made made = Mapping();
  ASSERT_NE(made.instance, nullptr);
  EXPECT_TRUE(m_section->IsASectionInstance(made.instance));
  EXPECT_EQ(m_section->GetCutInstance(made.instance), m_cut);
  const int32_t body = SectionBody(made);
  EXPECT_EQ(ZEMBody(body).GetType(), LX_BODY_type_wire_c);
  EXPECT_TRUE(IsValidBody(body));
  EXPECT_NEAR(Measure(body), kSectionLength, 1e-6);
  EXPECT_NEAR(Measure(m_block), kBlockVolume, 1e-6 * kBlockVolume) << "the cut body is untouched";

  // One source face per section edge, every edge of the section body listed, the four side
  // faces once each, the hole as the rest, top and bottom never.
  ASSERT_EQ(made.sources.size(), made.edges.size());
  std::vector<int32_t> bodyEdges = fx::Edges(body);
  std::vector<int32_t> listed = made.edges;
  std::sort(bodyEdges.begin(), bodyEdges.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, bodyEdges);
  const int32_t hole = fx::FaceOfClass(m_block, LX_CLASS_cyl);
  for (int32_t side : SideFaces())
    EXPECT_EQ(std::count(made.sources.begin(), made.sources.end(), side), 1);
  for (int32_t source : made.sources) {
    const std::vector<int32_t> sides = SideFaces();
    EXPECT_TRUE(source == hole || std::count(sides.begin(), sides.end(), source) == 1);
    EXPECT_TRUE(m_section->IsASourceEntityForSection(source));
  }
  for (int32_t edge : made.edges) {
    EXPECT_TRUE(m_section->IsASectionEntity(edge));
    EXPECT_EQ(m_section->GetCutInstance(edge), m_cut);
    EXPECT_NEAR(EdgeHeight(edge), 15, 1e-7);
  }
}

// The instance lifted by 5 sees the plane at height 10 of the block: the section body keeps
// its tag and instance, and the references follow the faces their edges came from.
TEST_F(SectionGeometryTest, ALaterRunKeepsTheBodyAndMovesTheReferences) {
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const Made first = Mapping();
  ASSERT_NE(first.instance, nullptr);
  const int32_t body = SectionBody(first);
  const std::vector<int32_t> sides = SideFaces();
  ASSERT_EQ(sides.size(), 4u);
  const int32_t hole = fx::FaceOfClass(m_block, LX_CLASS_cyl);
  LXUtils lx;
  // Two side faces whose section edges meet at a corner.
  int32_t a = 0, b = 0, corner = 0;
  for (size_t i = 0; corner == 0 && i < sides.size(); ++i)
    for (size_t j = i + 1; corner == 0 && j < sides.size(); ++j) {
      corner = lx.EdgesAskSharedVertex(EdgeOf(first, sides[i]), EdgeOf(first, sides[j]));
      a = sides[i];
      b = sides[j];
    }
  ASSERT_NE(corner, 0);
  Reference* onEdge = Reference::TestCreate(m_session, EdgeOf(first, a), first.instance);
  Reference* onVertex = Reference::TestCreate(m_session, corner, nullptr);
  Reference* onHole = Reference::TestCreate(m_session, EdgeOf(first, hole), first.instance);
  ASSERT_TRUE(onEdge != nullptr && onVertex != nullptr && onHole != nullptr);
  // An attribute on the old edge of a goes over to its new edge.
  LX_TAG_t attdef = 0;
  const int ownerClasses[] = {LX_CLASS_edge};
  const int fieldTypes[] = {5901};
  const char* fieldNames[] = {"n"};
  LX_ATTDEF_sf_t sf{"TEST/SECTION_EDGE", 5801, 1, ownerClasses, 1, fieldTypes, fieldNames, 0};
  ASSERT_EQ(LX_ATTDEF_create_2(&sf, &attdef), 0);
  LX_TAG_t attribute = 0;
  ASSERT_EQ(LX_ATTRIB_create_empty(EdgeOf(first, a), attdef, &attribute), 0);

  Xform lifted;
  lifted.t[2] = 5;
  m_cut->SetXform(lifted);
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const Made second = Mapping();
  EXPECT_EQ(second.instance, first.instance);
  EXPECT_EQ(SectionBody(second), body);
  EXPECT_TRUE(IsValidBody(body));
  EXPECT_NEAR(Measure(body), kSectionLength, 1e-6) << "the old edges are gone";
  for (int32_t edge : first.edges) EXPECT_FALSE(lx.EntityIs(edge));
  for (int32_t edge : second.edges) EXPECT_NEAR(EdgeHeight(edge), 10, 1e-7);
  EXPECT_EQ(onEdge->GetEntityTag(), EdgeOf(second, a));
  EXPECT_EQ(onHole->GetEntityTag(), EdgeOf(second, hole));
  EXPECT_EQ(onVertex->GetEntityTag(),
            lx.EdgesAskSharedVertex(EdgeOf(second, a), EdgeOf(second, b)));
  EXPECT_NE(onVertex->GetEntityTag(), 0);
  std::vector<int32_t> carried;
  ASSERT_TRUE(lx.EntityAskAttribs(EdgeOf(second, a), attdef, carried));
  EXPECT_EQ(carried.size(), 1u);

  // Only the side faces: the hole's reference has no edge to go to and is destroyed.
  const int32_t holeReferenceTag = onHole->GetTag();
  ASSERT_TRUE(m_section->SetFacesToCutForInstance(m_cut, sides));
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const Made third = Mapping();
  EXPECT_EQ(third.edges.size(), 4u);
  EXPECT_NEAR(Measure(body), 60, 1e-6);
  EXPECT_EQ(m_session->FindReferenceFromTag(holeReferenceTag), nullptr);
  EXPECT_EQ(onEdge->GetEntityTag(), EdgeOf(third, a));
}

// Refusals keep the old mapping; a plane that misses the body makes no instance at first and
// empties the section body later.
TEST_F(SectionGeometryTest, RefusalsAndMissesLeaveTheRightSection) {
  const int32_t other = fx::Block(4, 4, 4, fx::Vec(50, 0, 0));
  struct Case {
    const char* what;
    std::vector<int32_t> faces;
  };
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const Made before = Mapping();
  ASSERT_NE(before.instance, nullptr);
  const Case refused[] = {
      {"a face of a body the instance does not hold", {fx::Faces(other)[0]}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(m_section->SetFacesToCutForInstance(m_cut, c.faces));
    EXPECT_TRUE(m_section->GenerateSectionGeometry(m_cut));
    const Made after = Mapping();
    EXPECT_EQ(after.edges, before.edges);
    EXPECT_EQ(after.instance, before.instance);
  }
  // A dead face in the list is passed over.
  const std::vector<int32_t> sides = SideFaces();
  const std::vector<int32_t> withDead = {sides[0], fx::Faces(other)[0]};
  ASSERT_TRUE(LXUtils().EntityDelete(other));
  ASSERT_TRUE(m_section->SetFacesToCutForInstance(m_cut, withDead));
  EXPECT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  EXPECT_EQ(Mapping().edges.size(), 1u);

  // Lifted out of the plane's reach: the section body is emptied, the mapping stays.
  ASSERT_TRUE(m_section->SetFacesToCutForInstance(m_cut, {}));
  Xform away;
  away.t[2] = 100;
  m_cut->SetXform(away);
  EXPECT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const Made emptied = Mapping();
  EXPECT_TRUE(m_section->IsInstanceCut(m_cut));
  EXPECT_EQ(emptied.instance, before.instance);
  EXPECT_TRUE(emptied.edges.empty());
  EXPECT_EQ(ZEMBody(SectionBody(emptied)).GetEdges(m_session->GetVersion(), nullptr), 0);

  // A fresh cut instance out of reach gets no mapping at all.
  Instance* far = Instance::Create(m_session, ZEMBody(m_block), nullptr);
  far->SetXform(away);
  EXPECT_TRUE(m_section->GenerateSectionGeometry(far));
  EXPECT_FALSE(m_section->IsInstanceCut(far));

  // Without a plane nothing happens.
  Section* planeless = Section::Create(m_session, nullptr);
  EXPECT_TRUE(planeless->GenerateSectionGeometry(m_cut));
  EXPECT_FALSE(planeless->IsInstanceCut(m_cut));
}

// The session saved as text and loaded again: the section finds its faces and edges in the
// reloaded bodies and compares equal with the original.
TEST_F(SectionGeometryTest, TheSnapshotCarriesTheSectionIntoTheLoadedSession) {
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const std::vector<int32_t> sides = SideFaces();
  ASSERT_TRUE(m_section->SetFacesToCutForInstance(m_cut, {sides[0], sides[1]}));
  // A second section of the same geometry cuts the block by its bodies-to-cut list.
  Section* byBodies = Section::Create(m_session, m_plane);
  const Made original = Mapping();
  ASSERT_TRUE(byBodies->SetBodiesToCutForInstance(m_cut, {ZEMBody(m_block)}));
  ASSERT_TRUE(
      byBodies->AddSectionGeometry(m_cut, original.instance, original.sources, original.edges));
  SnapshotXMLIO out("Interaction", true, false);
  XMLData data;
  ASSERT_TRUE(data.SaveToXML(m_session, out));
  std::string text;
  out.GetXMLString(text);
  EXPECT_NE(text.find("<Section "), std::string::npos);
  EXPECT_NE(text.find("BodyCount=\"0\""), std::string::npos);
  EXPECT_NE(text.find("faceCount=\"2\""), std::string::npos);
  EXPECT_NE(text.find("<BodyEntry "), std::string::npos);

  SnapshotXMLIO in("Interaction", true, false);
  ASSERT_TRUE(in.LoadNodeFromString(text.c_str(), "Interaction"));
  Interaction* loaded =
      data.CreateInteractionFromXML(m_session->GetVersion(), in, true, nullptr, nullptr);
  ASSERT_NE(loaded, nullptr) << text;
  ASSERT_EQ(loaded->GetSections().size(), 2u);
  Section* read = loaded->GetSections().front();
  std::set<Instance*, TaggedEntityPtrLessThan> cuts;
  read->GetCutInstances(cuts);
  ASSERT_EQ(cuts.size(), 1u);
  Instance* cut = *cuts.begin();
  Instance* made = nullptr;
  std::vector<int32_t> sources, edges;
  ASSERT_TRUE(read->GetSectionMapping(cut, made, sources, edges));
  ASSERT_EQ(sources.size(), original.sources.size());
  LXUtils lx;
  const int32_t loadedBody = cut->GetZEMPart().GetParentBodies().front().GetTag();
  EXPECT_NE(loadedBody, m_block);
  for (size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(ZEMBody::FromEntity(sources[i]).GetTag(), loadedBody);
    EXPECT_EQ(lx.EntityAskIdentifier(sources[i]), lx.EntityAskIdentifier(original.sources[i]));
    EXPECT_EQ(lx.EntityAskIdentifier(edges[i]), lx.EntityAskIdentifier(original.edges[i]));
    EXPECT_TRUE(read->IsASectionEntity(edges[i]));
  }
  std::vector<int32_t> faces;
  EXPECT_EQ(read->GetFaceSetFromInstanceToFacesTagMap(cut, faces), 2);
  EXPECT_EQ(read->GetSectionPlane()->GetInteraction(), loaded);
  EXPECT_EQ(m_section->Compare(read, TaggedEntity::CompareModeByContent), 0);
  // The bodies-to-cut list came back in place of faces: it compares equal to its own section
  // only.
  Section* readByBodies = loaded->GetSections().back();
  EXPECT_EQ(byBodies->Compare(readByBodies, TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(m_section->Compare(readByBodies, TaggedEntity::CompareModeByContent), 0);
  EXPECT_EQ(readByBodies->GetFaceSetFromInstanceToFacesTagMap(cut, faces), 0);
  loaded->Destroy();
}

// A section that cannot be read back ends the load: each row spoils one thing the reader must
// find, and no session comes out of it.
TEST_F(SectionGeometryTest, ASectionThatCannotBeReadEndsTheLoad) {
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  ASSERT_TRUE(m_section->SetBodiesToCutForInstance(m_cut, {ZEMBody(m_block)}));
  SnapshotXMLIO out("Interaction", true, false);
  XMLData data;
  ASSERT_TRUE(data.SaveToXML(m_session, out));
  std::string text;
  out.GetXMLString(text);
  // The value of the attribute inside the "Section" element replaced.
  auto spoil = [&text](const std::string& attribute, const std::string& value) {
    const size_t section = text.find("<Section ");
    const size_t at = text.find(" " + attribute + "=\"", section);
    if (section == std::string::npos || at == std::string::npos) return std::string();
    const size_t from = at + attribute.size() + 3;
    std::string spoiled = text;
    spoiled.replace(from, text.find('"', from) - from, value);
    return spoiled;
  };
  const std::string cutId = "id" + std::to_string(m_cut->GetEntityId());
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"the plane names an instance", spoil("planeReference", cutId)},
      {"the cut instance names nothing", spoil("cutInstance", "id99999")},
      {"a section edge that is not in the section body", spoil("sectionEntity", "99999")},
      {"a source face that is not in the cut body", spoil("sourceEntity", "99999")},
      {"a body to cut that is not in the snapshot", spoil("bodyId", "id99999")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.text.empty());
    SnapshotXMLIO in("Interaction", true, false);
    ASSERT_TRUE(in.LoadNodeFromString(c.text.c_str(), "Interaction"));
    Interaction* loaded =
        data.CreateInteractionFromXML(m_session->GetVersion(), in, true, nullptr, nullptr);
    EXPECT_EQ(loaded, nullptr);
    if (loaded != nullptr) loaded->Destroy();
  }
}

// The host keeps a copy of the block as its alternate: the instance takes the copy, the
// section is made from the copy's faces, references follow, the old edges go.
int32_t g_source = 0, g_alternate = 0;
std::map<int, int> g_faceAlternates;

void AlternateBody(int body, int& alternate) { alternate = body == g_source ? g_alternate : 0; }
void AlternateFaces(ZEM::Array<int>& entities, int, ZEM::Array<ZEM::Array<int>>& alternates) {
  for (int i = 0; i < entities.GetSize(); ++i) {
    ZEM::Array<int> list;
    auto found = g_faceAlternates.find(entities[i]);
    if (found != g_faceAlternates.end()) list.Add(found->second);
    alternates.Add(list);
  }
}

TEST_F(SectionGeometryTest, AlternateBodiesTakeTheSectionWithThem) {
  ASSERT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  const Made first = Mapping();
  const std::vector<int32_t> sides = SideFaces();
  LXUtils lx;
  Reference* onEdge = Reference::TestCreate(m_session, EdgeOf(first, sides[0]), first.instance);
  ASSERT_NE(onEdge, nullptr);

  // No alternates: nothing changes, not even the faces to cut.
  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateBody);
  ZEM::StaticData::SetGetAlternateEntitiesCallback(&AlternateFaces);
  g_source = 0;
  ASSERT_TRUE(m_section->SetFacesToCutForInstance(m_cut, sides));
  m_section->SwapToAlternate();
  EXPECT_EQ(Mapping().edges, first.edges);
  std::vector<int32_t> faces;
  EXPECT_EQ(m_section->GetFaceSetFromInstanceToFacesTagMap(m_cut, faces), 4);
  EXPECT_EQ(faces, sides);

  // The copy's faces stand in the same order as the block's.
  const ZEMBody copy = ZEMBody(m_block).Copy(m_session->GetVersion());
  ASSERT_TRUE(copy.IsValid());
  g_source = m_block;
  g_alternate = copy.GetTag();
  g_faceAlternates.clear();
  const std::vector<int32_t> from = fx::Faces(m_block), to = fx::Faces(copy.GetTag());
  ASSERT_EQ(from.size(), to.size());
  for (size_t i = 0; i < from.size(); ++i) g_faceAlternates[from[i]] = to[i];
  // While an alternate waits, generation does nothing.
  EXPECT_TRUE(m_section->GenerateSectionGeometry(m_cut));
  EXPECT_EQ(Mapping().edges, first.edges);

  m_section->SwapToAlternate();
  EXPECT_EQ(m_cut->GetZEMPart().GetParentBodies().front(), copy);
  const Made swapped = Mapping();
  EXPECT_EQ(swapped.instance, first.instance);
  ASSERT_EQ(swapped.edges.size(), 4u);
  for (int32_t source : swapped.sources) EXPECT_EQ(ZEMBody::FromEntity(source), copy);
  for (int32_t edge : first.edges) EXPECT_FALSE(lx.EntityIs(edge));
  EXPECT_EQ(onEdge->GetEntityTag(), EdgeOf(swapped, g_faceAlternates[sides[0]]));
  EXPECT_NEAR(Measure(SectionBody(swapped)), 60, 1e-6);
  m_section->GetFaceSetFromInstanceToFacesTagMap(m_cut, faces);
  for (int32_t face : faces) EXPECT_EQ(ZEMBody::FromEntity(face), copy);
}

}  // namespace
}  // namespace modeltest
