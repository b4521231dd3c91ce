// Sections through the front's tables: a block 10 by 20 by 30 with a through hole of radius 2 cut
// by the plane z = 15. Geometry generated for the block's instance maps each side face and the
// hole to its section edge and reads back alike; the host's own geometry is added once per cut
// instance; the options hold faces or the bodies of one part, never both. Every call keeps the
// block valid with its volume, and refusals leave the section as it was.
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "edits/Section.h"
#include "edits/SectionGenerateGeometryOptions.h"
#include "fixtures/Fixtures.h"
#include "model/objects/Instance.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;
using ZEMUNIT015::Instance;
using ZEMUNIT015::Section;
using ZEMUNIT015::SectionGenerateGeometryOptions;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHoleRadius = 2;
const double kBlockVolume = (10.0 * 20 - kPi * kHoleRadius * kHoleRadius) * 30;
// The outline of the block and the hole's circle.
const double kSectionLength = 2 * (10 + 20) + 2 * kPi * kHoleRadius;
constexpr ZEM::ResultType kAlreadyCut = ZEM::ResultTypeInstanceAlreadyCut;

std::vector<int> ListOf(const ZEM::Array<int>& values) {
  std::vector<int> out;
  for (int i = 0; i < values.GetSize(); ++i) out.push_back(values.GetAt(i));
  return out;
}

class SectionsThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_block = fx::BlockWithHole(10, 20, 30, kHoleRadius);
    ASSERT_NE(m_block, 0);
    m_cut = session->CreateInstance(m_block, ZEM::Double4x4(), result);
    ASSERT_EQ(result, 0);
    const ZEMUNIT015::Vec origin(0, 0, 15);
    const ZEMUNIT015::Dir up(0, 0, 1);
    const int plane = ZEMUNIT015::LXUtils().CreatePlane(&origin, &up, nullptr, nullptr);
    m_plane = session->CreateReference(plane, 0, result);
    ASSERT_EQ(result, 0);
    m_section = Raw<slots::CreateSection>()(&m_handle, m_plane, &result);
    ASSERT_EQ(result, 0);
    ASSERT_NE(m_section, 0);
  }

  Section* EngineSection() const {
    return dynamic_cast<Section*>(
        Engine(session)->GetTagManager()->FindTaggedEntityFromTag(m_section));
  }
  Instance* EngineInstance(int tag) const {
    return Engine(session)->GetTagManager()->FindInstanceFromTag(tag);
  }
  int Options(bool add) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int tag = add ? session->CreateSectionAddGeometryOptions(result)
                        : session->CreateSectionGenerateGeometryOptions(result);
    EXPECT_EQ(result, 0);
    EXPECT_NE(tag, 0);
    return tag;
  }
  std::vector<int> CutInstances() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ZEM::Array<int> cut;
    Raw<slots::SectionGetCutInstances>()(&m_handle, m_section, cut, &result);
    EXPECT_EQ(result, 0);
    return ListOf(cut);
  }
  // A planar side face of the block, which the plane crosses.
  int Side() const {
    ZEMUNIT015::LXUtils lx;
    for (int face : fx::Faces(m_block)) {
      const int surface = lx.EntityAskGeometry(face);
      if (lx.EntityAskClass(surface) == LX_CLASS_plane &&
          std::abs(lx.PlaneAskNormal(surface).z) < 0.5)
        return face;
    }
    ADD_FAILURE() << "no side face";
    return 0;
  }
  void ExpectBlockAsItWas() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), kBlockVolume, 1e-9 * kBlockVolume);
  }

  struct Made {
    bool answer = false;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    int instance = -1;
    ZEM::Array<int> sources, sections;
  };
  Made Generate(int options) {
    Made made;
    made.answer =
        Raw<slots::SectionGenerateGeometry>()(&m_handle, m_section, options, m_cut, made.instance,
                                              made.sources, made.sections, &made.result);
    return made;
  }
  Made Mapping(int cut) {
    Made made;
    made.answer = Raw<slots::SectionGetSectionMapping>()(&m_handle, m_section, cut, made.instance,
                                                         made.sources, made.sections, &made.result);
    return made;
  }
  // The section body of a mapping: a valid wire of the outline and the hole.
  void ExpectSectionWire(const Made& made) {
    ASSERT_TRUE(made.answer) << made.result;
    ASSERT_EQ(made.result, 0);
    Instance* instance = EngineInstance(made.instance);
    ASSERT_NE(instance, nullptr);
    const int body = instance->GetZEMPart().GetParentBodies().front().GetTag();
    EXPECT_TRUE(kwmtest::Valid(body));
    // The mass amount of a wire is its length.
    EXPECT_NEAR(fronttest::Area(body), kSectionLength, 1e-6 * kSectionLength);
    // Four side faces and the hole, each with its section edge.
    EXPECT_EQ(made.sources.GetSize(), 5);
    EXPECT_EQ(made.sections.GetSize(), made.sources.GetSize());
  }

  ZEM::SessionHandle m_handle;
  int m_block = 0, m_cut = 0, m_plane = 0, m_section = 0;
};

// Generated with empty options: the whole instance is cut, the mapping reads back the same, the
// cut instances are appended to what the array held, and the plane is the section's.
TEST_F(SectionsThroughFront, GeneratedGeometryReadsBackAsItsMapping) {
  const Made made = Generate(Options(false));
  ExpectSectionWire(made);
  ExpectBlockAsItWas();
  const Made read = Mapping(m_cut);
  EXPECT_TRUE(read.answer);
  EXPECT_EQ(read.result, 0);
  EXPECT_EQ(read.instance, made.instance);
  EXPECT_EQ(ListOf(read.sources), ListOf(made.sources));
  EXPECT_EQ(ListOf(read.sections), ListOf(made.sections));

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> cut = Ints({-7});
  Raw<slots::SectionGetCutInstances>()(&m_handle, m_section, cut, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ListOf(cut), (std::vector<int>{-7, m_cut}));
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::SectionGetSectionPlane>()(&m_handle, m_section, &result), m_plane);
  EXPECT_EQ(result, 0);

  // Generating again keeps the section instance; without options too.
  Made again;
  EXPECT_TRUE(Raw<slots::SectionGenerateGeometryNoOptions>()(
      &m_handle, m_section, m_cut, again.instance, again.sources, again.sections, &again.result));
  again.answer = true;
  ExpectSectionWire(again);
  EXPECT_EQ(again.instance, made.instance);
  ExpectBlockAsItWas();
}

// Options holding the block as part body cut it whole; options holding two side faces cut just
// those, with the faces kept as the instance's faces to cut.
TEST_F(SectionsThroughFront, OptionsChooseWhatIsCut) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int byBody = Options(false);
  Raw<slots::SectionGenerateGeometryOptionsSetBodies>()(&m_handle, byBody, Ints({m_block}),
                                                        &result);
  ASSERT_EQ(result, 0);
  ZEM::Array<int> bodies;
  EXPECT_EQ(
      Raw<slots::SectionGenerateGeometryOptionsGetBodies>()(&m_handle, byBody, &bodies, &result),
      1);
  EXPECT_EQ(ListOf(bodies), std::vector<int>{m_block});
  ExpectSectionWire(Generate(byBody));

  const int side = Side();
  const int hole = fx::FaceOfClass(m_block, LX_CLASS_cyl);
  const int byFaces = Options(false);
  Raw<slots::SectionGenerateGeometryOptionsSetFaces>()(&m_handle, byFaces, Ints({hole, side}),
                                                       &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(
      Raw<slots::SectionGenerateGeometryOptionsGetFaces>()(&m_handle, byFaces, nullptr, &result),
      2);
  const Made made = Generate(byFaces);
  ASSERT_TRUE(made.answer) << made.result;
  EXPECT_EQ(made.sources.GetSize(), 2);
  std::vector<int> sources = ListOf(made.sources);
  std::sort(sources.begin(), sources.end());
  std::vector<int> expected = {hole, side};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sources, expected);
  std::vector<int32_t> kept;
  EXPECT_EQ(EngineSection()->GetFaceSetFromInstanceToFacesTagMap(EngineInstance(m_cut), kept), 2);
  ExpectBlockAsItWas();
}

// The host's geometry is added once per cut instance: a second addition answers 120 and changes
// nothing. Options holding faces set them for the instance.
TEST_F(SectionsThroughFront, AddedGeometryOncePerCutInstance) {
  const int side = Side();
  const int made = fx::Block(1, 1, 1, fx::Vec(50, 0, 0));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int host = session->CreateInstance(made, ZEM::Double4x4(), result);
  ASSERT_EQ(result, 0);
  const int edge = fx::Edges(made).front();
  const int options = Options(true);
  Raw<slots::SectionAddGeometryOptionsSetFaces>()(&m_handle, options, Ints({side}), &result);
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(Raw<slots::SectionAddGeometry>()(&m_handle, m_section, m_cut, host, Ints({side}),
                                               Ints({edge}), options, &result));
  EXPECT_EQ(result, 0);
  const Made read = Mapping(m_cut);
  EXPECT_TRUE(read.answer);
  EXPECT_EQ(read.instance, host);
  EXPECT_EQ(ListOf(read.sources), std::vector<int>{side});
  EXPECT_EQ(ListOf(read.sections), std::vector<int>{edge});
  std::vector<int32_t> faces;
  EXPECT_EQ(EngineSection()->GetFaceSetFromInstanceToFacesTagMap(EngineInstance(m_cut), faces), 1);

  const std::function<bool(ZEM::ResultType*)> again[] = {
      [&](ZEM::ResultType* r) {
        return Raw<slots::SectionAddGeometry>()(&m_handle, m_section, m_cut, 0, Ints({}),
                                                Ints({}), options, r);
      },
      [&](ZEM::ResultType* r) {
        return Raw<slots::SectionAddGeometryNoOptions>()(&m_handle, m_section, m_cut, 0,
                                                         Ints({}), Ints({}), r);
      }};
  for (const auto& call : again) {
    result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(call(&result));
    EXPECT_EQ(result, kAlreadyCut);
    const Made still = Mapping(m_cut);
    EXPECT_EQ(still.instance, host);
    EXPECT_EQ(ListOf(still.sections), std::vector<int>{edge});
  }
  ExpectBlockAsItWas();
}

// The options' two lists exclude each other; part bodies are bodies of one part.
TEST_F(SectionsThroughFront, OptionsListsAreCheckedAndExclusive) {
  const int side = Side();
  const int other = fx::Block(5, 5, 5, fx::Vec(100, 0, 0));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->CreateInstance(other, ZEM::Double4x4(), result);
  ASSERT_EQ(result, 0);
  const struct {
    const char* what;
    std::vector<int> bodies;
    ZEM::ResultType expected;
  } rows[] = {{"a face is no body", {side}, ZEM::ResultTypeObjectNotFound},
              {"bodies of two parts", {m_block, other}, ZEM::ResultTypeObjectNotFound},
              {"a dead tag", {987654}, ZEM::ResultTypeObjectNotFound}};
  for (bool add : {false, true}) {
    const int options = Options(add);
    const auto setBodies = add ? Raw<slots::SectionAddGeometryOptionsSetBodies>()
                               : Raw<slots::SectionGenerateGeometryOptionsSetBodies>();
    const auto setFaces = add ? Raw<slots::SectionAddGeometryOptionsSetFaces>()
                              : Raw<slots::SectionGenerateGeometryOptionsSetFaces>();
    const auto getBodies = add ? Raw<slots::SectionAddGeometryOptionsGetBodies>()
                               : Raw<slots::SectionGenerateGeometryOptionsGetBodies>();
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      result = ZEM::ResultTypeSuccess;
      setBodies(&m_handle, options, Ints(row.bodies), &result);
      EXPECT_EQ(result, row.expected);
      EXPECT_EQ(getBodies(&m_handle, options, nullptr, &result), 0);
    }
    // The other block alone is the body of one part.
    setBodies(&m_handle, options, Ints({other}), &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(getBodies(&m_handle, options, nullptr, &result), 1);
    // The same body twice stores it once.
    setBodies(&m_handle, options, Ints({m_block, m_block}), &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(getBodies(&m_handle, options, nullptr, &result), 1);
    setFaces(&m_handle, options, Ints({side}), &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << "faces refused while bodies are held";
    setBodies(&m_handle, options, Ints({}), &result);
    ASSERT_EQ(result, 0);
    setFaces(&m_handle, options, Ints({side}), &result);
    ASSERT_EQ(result, 0);
    setBodies(&m_handle, options, Ints({m_block}), &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << "bodies refused while faces are held";
    EXPECT_EQ(getBodies(&m_handle, options, nullptr, &result), 0);
  }
}

// Tags of nothing or of another kind answer 1 (a section without mapping 5), and nothing is cut.
TEST_F(SectionsThroughFront, RefusalsLeaveTheSectionAsItWas) {
  const int options = Options(false);
  const int dead = 987654;
  const struct {
    const char* what;
    ZEM::ResultType expected;
    std::function<bool(ZEM::ResultType*)> call;
  } rows[] = {
      {"generate on a reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         int out = -1;
         ZEM::Array<int> s, t;
         return Raw<slots::SectionGenerateGeometry>()(&m_handle, m_plane, options, m_cut, out, s, t,
                                                      r);
       }},
      {"generate with a section as options", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         int out = -1;
         ZEM::Array<int> s, t;
         return Raw<slots::SectionGenerateGeometry>()(&m_handle, m_section, m_section, m_cut, out,
                                                      s, t, r);
       }},
      {"generate for a dead instance", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         int out = -1;
         ZEM::Array<int> s, t;
         return Raw<slots::SectionGenerateGeometryNoOptions>()(&m_handle, m_section, dead, out, s,
                                                               t, r);
       }},
      {"add with dead options", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         return Raw<slots::SectionAddGeometry>()(&m_handle, m_section, m_cut, 0, Ints({}),
                                                 Ints({}), dead, r);
       }},
      {"add to a dead section", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         return Raw<slots::SectionAddGeometryNoOptions>()(&m_handle, dead, m_cut, 0, Ints({}),
                                                          Ints({}), r);
       }},
      {"faces of a reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::SectionGenerateGeometryOptionsSetFaces>()(&m_handle, m_plane, Ints({1}), r);
         return false;
       }},
      {"the plane of an instance", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         return Raw<slots::SectionGetSectionPlane>()(&m_handle, m_cut, r) != 0;
       }},
      {"the mapping of an instance never cut", ZEM::ResultTypeFailure,
       [&](ZEM::ResultType* r) {
         const Made made = Mapping(m_cut);
         *r = made.result;
         EXPECT_EQ(made.instance, 0);
         return made.answer;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(row.call(&result));
    EXPECT_EQ(result, row.expected);
    EXPECT_TRUE(CutInstances().empty());
  }
  ZEM::SessionHandle none{};
  none.tag = dead;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Raw<slots::SectionGenerateGeometryOptionsSetBodies>()(&none, options, Ints({m_block}),
                                                        &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "no session";
  ExpectBlockAsItWas();
}

// The check of section geometry taken from two instances: the section, both instances and the
// add-geometry options by kind, both entity lists non-empty, of one size and of topology, the
// first entities on the first instance's bodies (or the options' faces and part bodies), the
// second ones on the second instance's; each refusal 1, the section as it was.
TEST_F(SectionsThroughFront, SectionGeometryFromTwoInstancesIsChecked) {
  const int side = Side();
  const int made = fx::Block(1, 1, 1, fx::Vec(50, 0, 0));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int host = session->CreateInstance(made, ZEM::Double4x4(), result);
  ASSERT_EQ(result, 0);
  const int edge = fx::Edges(made).front();
  const int withSide = Options(true), generate = Options(false), empty = Options(true);
  Raw<slots::SectionAddGeometryOptionsSetFaces>()(&m_handle, withSide, Ints({side}), &result);
  ASSERT_EQ(result, 0);
  const int otherFace = fx::Faces(m_block).back() == side ? fx::Faces(m_block).front()
                                                          : fx::Faces(m_block).back();
  ZEM::Interface* iface = session;
  struct Row {
    const char* what;
    int section, first, second;
    std::vector<int> firstEntities, secondEntities;
    int options;
    ZEM::ResultType expected;
  };
  const Row rows[] = {
      {"the options' face from the cut block", m_section, m_cut, host, {side}, {edge}, withSide,
       ZEM::ResultTypeSuccess},
      {"no options: any face of the cut block", m_section, m_cut, host, {otherFace}, {edge}, 0,
       ZEM::ResultTypeSuccess},
      {"options without faces or bodies", m_section, m_cut, host, {otherFace}, {edge}, empty,
       ZEM::ResultTypeSuccess},
      {"another face than the options name", m_section, m_cut, host, {otherFace}, {edge},
       withSide, ZEM::ResultTypeObjectNotFound},
      {"generate options, not add options", m_section, m_cut, host, {side}, {edge}, generate,
       ZEM::ResultTypeObjectNotFound},
      {"no section", m_plane, m_cut, host, {side}, {edge}, 0, ZEM::ResultTypeObjectNotFound},
      {"an instance that is none", m_section, m_section, host, {side}, {edge}, 0,
       ZEM::ResultTypeObjectNotFound},
      {"empty lists", m_section, m_cut, host, {}, {}, 0, ZEM::ResultTypeObjectNotFound},
      {"lists of two sizes", m_section, m_cut, host, {side}, {edge, edge}, 0,
       ZEM::ResultTypeObjectNotFound},
      {"a body is no topology", m_section, m_cut, host, {m_block}, {edge}, 0,
       ZEM::ResultTypeObjectNotFound},
      {"the second entity off the second instance", m_section, m_cut, host, {side}, {side}, 0,
       ZEM::ResultTypeObjectNotFound},
      {"the first entity off the first instance", m_section, m_cut, host, {edge}, {edge}, 0,
       ZEM::ResultTypeObjectNotFound},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ZEM::ResultType verdict = ZEM::ResultTypeSuccess;
    Raw<slots::ValidateSplitSectionGeometry>()(iface, row.section, row.first, row.second,
                                                Ints(row.firstEntities), Ints(row.secondEntities),
                                                row.options, &verdict);
    EXPECT_EQ(verdict, row.expected);
  }
  EXPECT_TRUE(CutInstances().empty()) << "nothing added";
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), kBlockVolume, 1e-6 * kBlockVolume);
}

}  // namespace
