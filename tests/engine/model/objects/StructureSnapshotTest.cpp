// Patterns and mirrors in session snapshots: each kind written and read back on real bodies,
// patterns of patterns and of mirrors whose members are read after them, the behaviour that
// older snapshots' rigid flag gives, and counts or members that must fail the load.
#include <cmath>
#include <regex>

#include "../../xml/SnapshotTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLDataFactory.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

constexpr auto kAllRigid = ZEM::StructureObjectBehaviourTypeAllRigid;
constexpr auto kLeafShape = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
constexpr auto kSpacing = ZEM::StructureObjectBehaviourTypeChangeSpacing;
using Behaviour = std::pair<ZEM::StructureObjectBehaviourType, int>;

// Saves a session of patterns on a block's faces, loads the text, edited or not, and compares the
// result with the originals. The saved session stays usable after the load; objects of the two are
// matched by entity id, since their pointers differ.
class StructureSnapshot : public LoadingSessionTest {
 protected:
  void SetUp() override {
    LoadingSessionTest::SetUp();
    m_block = fx::BlockWithHoleGrid(3, 2);
    ASSERT_NE(m_block, 0);
    Part::Create(m_session, {ZEMBody(m_block)});
    // One reference per face, in the order fx::Faces gives. The tests use indices up to 11, hence
    // the check for at least 12.
    for (int32_t face : fx::Faces(m_block))
      m_refs.push_back(Reference::TestCreate(m_session, face, nullptr));
    ASSERT_GE(m_refs.size(), 12u);
  }
  std::string Save() {
    const std::string path = m_folder.File("session.xml");
    XMLData data;
    // EXPECT rather than ASSERT, because a GoogleTest ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(data.SaveToFile(m_session, path.c_str()))
        << ::testing::PrintToString(data.GetErrors());
    return TempFolder::Read(path);
  }
  // Returns what Load gives: null for a refused snapshot, with the reasons in m_errors. The edited
  // text goes to its own file, so the saved one stays as written.
  Interaction* LoadText(const std::string& text) {
    const std::string path = m_folder.File("edited.xml");
    TempFolder::Write(path, text);
    return Load(path);
  }
  template <class T>
  static T* Read(Interaction* session, const TaggedEntity* original) {
    return dynamic_cast<T*>(SnapshotXMLIO::FindEntityById(session, original->GetEntityId()));
  }
  // The entity ids of the members, occurrence by occurrence (0 for an empty place).
  static std::vector<std::vector<int>> MemberIds(const StructureObject* structure) {
    std::vector<std::vector<int>> out;
    for (const std::vector<Object*>& list : structure->GetStructureMembers()) {
      out.emplace_back();
      // The zero holds the place open: {5, 0} and {5} differ, so a lost empty place shows up.
      for (const Object* member : list) out.back().push_back(member ? member->GetEntityId() : 0);
    }
    return out;
  }
  // In id order: a structure read gets its parents in the order they are read.
  static std::set<int> ParentIds(const StructureObject* structure) {
    // A set also folds repeated parents into one, so it does not show how often a parent holds the
    // structure. Parents must not be null here.
    std::set<int> out;
    for (const StructureObject* parent : structure->GetStructureObjectParents())
      out.insert(parent->GetEntityId());
    return out;
  }
  std::vector<Object*> Faces(std::initializer_list<int> indices) {
    std::vector<Object*> out;
    for (int i : indices) out.push_back(m_refs[i]);
    return out;
  }

  LX_TAG_t m_block = 0;
  std::vector<Reference*> m_refs;
};

TEST_F(StructureSnapshot, EveryKindReadsBackWithItsMembersAndNesting) {
  // Written before their children, so that the children are read after them.
  std::vector<Object*> none;
  RectangularPattern* parent =
      RectangularPattern::Create(m_session, none, 1, 2, 0, 10, nullptr, m_refs[1]);
  CircularPattern* ofMirrors = CircularPattern::CreateOpen(m_session, none, 2, 0.5, m_refs[0]);

  std::vector<Object*> seed = Faces({6});
  // The seed is occurrence 0; the other two of the three are set by index. CreateClosed takes no
  // spacing, so the pattern has to work it out itself.
  CircularPattern* circle = CircularPattern::CreateClosed(m_session, seed, 3, m_refs[7]);
  std::vector<Object*> second = Faces({8}), third = Faces({9});
  circle->SetOccurrence(second, 1);
  circle->SetOccurrence(third, 2);
  circle->SetStructureObjectBehaviourType(kAllRigid, -1);

  std::vector<Object*> gridSeed = Faces({6, 7});
  RectangularPattern* grid =
      RectangularPattern::Create(m_session, gridSeed, 2, 1, 10, 0, m_refs[0], nullptr);
  std::vector<Object*> gridNext = Faces({8, 9});
  grid->SetOccurrence(gridNext, 1, 0);
  grid->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
  grid->SetYStaggerType(ZEM::StaggerTypeDimensionedOffset);
  grid->SetYStaggerDimensionValue(2.5);
  grid->SetStructureObjectBehaviourType(kSpacing, 1);

  std::vector<Object*> userSeed = Faces({6, 9});
  UserDefinedPattern* user = UserDefinedPattern::Create(m_session, userSeed);
  Xform turned;
  // A turn and a shift together, so that neither part of the transform can be lost without the
  // comparison failing.
  Xform::SetRotationAngle(turned, Vec(0, 0, 1), 0.25);
  turned.t[0] = 3.125;
  // One reference and one empty place match the seed's two members; the null has to come back as a
  // null in second place.
  std::vector<Object*> userNext = {m_refs[10], nullptr};
  user->AddOccurrence(userNext, turned);

  std::vector<Object*> childSeedA = Faces({6}), childSeedB = Faces({9});
  RectangularPattern* childA =
      RectangularPattern::Create(m_session, childSeedA, 2, 1, 10, 0, m_refs[0], nullptr);
  RectangularPattern* childB =
      RectangularPattern::Create(m_session, childSeedB, 2, 1, 10, 0, m_refs[0], nullptr);
  std::vector<Object*> a = {childA}, b = {childB};
  parent->SetOccurrence(a, 0, 0);
  parent->SetOccurrence(b, 0, 1);
  parent->SetStructureObjectBehaviourType(kSpacing, 2);

  ZEM::ResultType result = ZEM::ResultTypeFailure;
  std::vector<Object*> s1 = Faces({6}), s2 = Faces({8}), t1 = Faces({7}), t2 = Faces({9});
  Mirror* inner1 = Mirror::Create(m_session, m_refs[2], s1, s2, &result);
  Mirror* inner2 = Mirror::Create(m_session, m_refs[2], t1, t2, &result);
  // inner1 and inner2 stand at different places on opposite sides of outer, and both become
  // members of ofMirrors as well, so each ends with two parents.
  std::vector<Object*> o1 = {inner1, m_refs[10]}, o2 = {m_refs[11], inner2};
  Mirror* outer = Mirror::Create(m_session, m_refs[3], o1, o2, &result);
  std::vector<Object*> m1 = {inner1}, m2 = {inner2};
  ofMirrors->SetOccurrence(m1, 0);
  ofMirrors->SetOccurrence(m2, 1);

  const std::string text = Save();
  Interaction* read = LoadText(text);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);

  auto* circle2 = Read<CircularPattern>(read, circle);
  ASSERT_NE(circle2, nullptr);
  EXPECT_EQ(MemberIds(circle2), MemberIds(circle));
  // Sixteen digits do not pin down every double, which can take 17, so the computed spacing is
  // compared with a tolerance. The grid's 10 and 2.5 are exact in binary and can be compared for
  // equality.
  EXPECT_NEAR(circle2->GetSpacing(), circle->GetSpacing(), 1e-15) << "16 significant digits";
  EXPECT_TRUE(circle2->IsClosed());
  EXPECT_EQ(circle2->GetAxisReference()->GetEntityId(), m_refs[7]->GetEntityId());
  EXPECT_EQ(circle2->GetStructureObjectBehaviour(), (Behaviour{kAllRigid, -1}));
  // m_refs[7] is also a member of grid and of inner2, so the counts agree only if those bindings
  // came back along with the axis.
  EXPECT_EQ(circle2->GetAxisReference()->GetObjectCount(), m_refs[7]->GetObjectCount())
      << "the axis binds its pattern";

  auto* grid2 = Read<RectangularPattern>(read, grid);
  ASSERT_NE(grid2, nullptr);
  EXPECT_EQ(MemberIds(grid2), MemberIds(grid));
  EXPECT_EQ(std::make_pair(grid2->GetXCount(), grid2->GetYCount()), std::make_pair(2, 1));
  EXPECT_EQ(grid2->GetXSpacing(), 10);
  EXPECT_EQ(grid2->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeChange);
  EXPECT_EQ(grid2->GetYStaggerType(), ZEM::StaggerTypeDimensionedOffset);
  EXPECT_EQ(grid2->GetYStaggerDimensionValue(), 2.5);
  // No y direction was given, and an absent reference reads back as null. That differs from a
  // direction with an unknown id, which fails the load in the last test.
  EXPECT_EQ(grid2->GetYDirectionReference(), nullptr);
  EXPECT_EQ(grid2->GetStructureObjectBehaviour(), (Behaviour{kSpacing, 1}));

  auto* user2 = Read<UserDefinedPattern>(read, user);
  ASSERT_NE(user2, nullptr);
  EXPECT_EQ(MemberIds(user2), MemberIds(user));
  ASSERT_NE(user2->GetOccurrenceXform(1), nullptr);
  EXPECT_TRUE(Xform::IsEqual(*user2->GetOccurrenceXform(1), turned));
  EXPECT_EQ(user2->GetPatternFaceType(1), 2);

  auto* parent2 = Read<RectangularPattern>(read, parent);
  ASSERT_NE(parent2, nullptr);
  EXPECT_EQ(MemberIds(parent2), MemberIds(parent)) << "children read after their parent";
  EXPECT_EQ(parent2->GetMemberObjectType(), 1);
  EXPECT_EQ(parent2->GetStructureObjectBehaviour(), (Behaviour{kSpacing, 2}));
  auto* childA2 = Read<RectangularPattern>(read, childA);
  ASSERT_NE(childA2, nullptr);
  EXPECT_EQ(ParentIds(childA2), ParentIds(childA));
  EXPECT_EQ(childA2->GetSpacingBehaviour(parent2), ZEM::FacePatternSpacingBehaviourTypeFixed);

  auto* outer2 = Read<Mirror>(read, outer);
  ASSERT_NE(outer2, nullptr);
  EXPECT_EQ(MemberIds(outer2), MemberIds(outer)) << "inner mirrors read first";
  std::vector<Reference*> leaves;
  EXPECT_EQ(outer2->GetNestedLeafReferences(leaves), 2);
  EXPECT_EQ(outer2->GetMirrorPlaneReference()->GetEntityId(), m_refs[3]->GetEntityId());
  auto* inner2read = Read<Mirror>(read, inner2);
  ASSERT_NE(inner2read, nullptr);
  // inner2 got outer as a parent before ofMirrors, though ofMirrors was made first, so the order
  // of its parents may change on reading. The set ignores that.
  EXPECT_EQ(ParentIds(inner2read), ParentIds(inner2));

  auto* ofMirrors2 = Read<CircularPattern>(read, ofMirrors);
  ASSERT_NE(ofMirrors2, nullptr);
  EXPECT_EQ(MemberIds(ofMirrors2), MemberIds(ofMirrors)) << "mirrors read after the pattern";
}

// A session of one circular pattern of faces, whose element the rows edit.
class OlderSnapshots : public StructureSnapshot {
 protected:
  std::string OneCircle(Behaviour behaviour) {
    std::vector<Object*> seed = Faces({6});
    m_circle = CircularPattern::CreateClosed(m_session, seed, 2, m_refs[7]);
    std::vector<Object*> next = Faces({8});
    m_circle->SetOccurrence(next, 1);
    m_circle->SetStructureObjectBehaviourType(behaviour.first, behaviour.second);
    return Save();
  }
  std::string OneGrid(ZEM::FacePatternSpacingBehaviourType spacing) {
    std::vector<Object*> seed = Faces({6});
    m_grid = RectangularPattern::Create(m_session, seed, 2, 1, 10, 0, m_refs[0], nullptr);
    std::vector<Object*> next = Faces({8});
    m_grid->SetOccurrence(next, 1, 0);
    m_grid->SetSpacingBehaviour(spacing);
    // The 5 is there to be recognised: a row that ends with the stored index gives 5, the others
    // give 1 or -1.
    m_grid->SetStructureObjectBehaviourType(kAllRigid, 5);
    return Save();
  }
  // The text with an attribute of the element set to the value ("" drops it).
  static std::string Edit(std::string text, const std::string& element, const std::string& name,
                          const std::string& value) {
    // The part before the name cannot cross a closing bracket, so a match stays within one start
    // tag, and the space before the name keeps a longer attribute name with the same ending from
    // matching. Replacing with $1 drops the attribute and its leading space in each element of
    // that name.
    const std::regex attribute("(<" + element + "[^>]*?) " + name + "=\"[^\"]*\"");
    text = std::regex_replace(text, attribute, "$1");
    // The old value goes first because an attribute given twice is not well-formed XML. For
    // example, occurrenceCount="2" disappears and occurrenceCount="-1" is put in right after the
    // element name. With an empty value the attribute stays out, as in a snapshot that lacks it.
    if (!value.empty())
      text = std::regex_replace(text, std::regex("<" + element + " "),
                                "<" + element + " " + name + "=\"" + value + "\" ");
    return text;
  }

  CircularPattern* m_circle = nullptr;
  RectangularPattern* m_grid = nullptr;
};

TEST_F(OlderSnapshots, TheRigidFlagAndTheBehaviourTextGiveTheBehaviour) {
  // The rows do not edit the stored index 7. Where a row expects 7 it came from the text; 1 and -1
  // are supplied on loading.
  const std::string text = OneCircle({kSpacing, 7});
  struct Row {
    const char* rigid;
    const char* behaviour;
    Behaviour expected;
  };
  // Without the flag the behaviour text counts, with or without its long prefix, and lower case
  // works too. The flag false gives leaf shape even beside ChangeSpacing. The flag true gives
  // spacing with index 1, even beside AllRigid or a text that is no behaviour, but ChangeLeafShape
  // wins over it and keeps the 7. A flag that is neither true nor false gives the same as none.
  const std::vector<Row> rows = {
      {"", "", {kLeafShape, -1}},
      {"", "StructureObjectBehaviourTypeChangeSpacing", {kSpacing, 7}},
      {"", "changespacing", {kSpacing, 7}},
      {"true", "", {kSpacing, 1}},
      {"false", "", {kLeafShape, -1}},
      {"FALSE", "StructureObjectBehaviourTypeChangeSpacing", {kLeafShape, -1}},
      {"true", "StructureObjectBehaviourTypeAllRigid", {kSpacing, 1}},
      {"true", "Nonsense", {kSpacing, 1}},
      {"true", "ChangeLeafShape", {kLeafShape, 7}},
      {"maybe", "", {kLeafShape, -1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rigid) + " / " + row.behaviour);
    std::string edited = Edit(text, "CircularFacePattern", "rigidOccurrences", row.rigid);
    edited = Edit(edited, "CircularFacePattern", "structureObjectBehaviourType", row.behaviour);
    Interaction* read = LoadText(edited);
    ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);
    auto* circle = Read<CircularPattern>(read, m_circle);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetStructureObjectBehaviour(), row.expected);
  }
}

TEST_F(OlderSnapshots, AGridsRigidFlagAlsoGivesItsSpacingBehaviour) {
  const std::string text = OneGrid(ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible);
  struct Row {
    const char* rigid;
    const char* spacing;
    const char* behaviour;
    ZEM::FacePatternSpacingBehaviourType expectedSpacing;
    Behaviour expected;
  };
  // With nothing else given, the flag true means FixedIfPossible and spacing with index 1, while a
  // false or missing flag means Fixed. An explicit spacing wins over the flag and also decides
  // about AllRigid: beside Change the result is spacing with index 1, beside Fixed it stays
  // AllRigid but its 5 becomes -1. Without the flag AllRigid keeps the 5, and an unknown spacing
  // falls back to Fixed.
  const std::vector<Row> rows = {
      {"true", "", "", ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible, {kSpacing, 1}},
      {"false", "", "", ZEM::FacePatternSpacingBehaviourTypeFixed, {kLeafShape, -1}},
      {"", "", "", ZEM::FacePatternSpacingBehaviourTypeFixed, {kLeafShape, -1}},
      {"true", "Change", "AllRigid", ZEM::FacePatternSpacingBehaviourTypeChange, {kSpacing, 1}},
      {"true", "FacePatternSpacingBehaviourTypeFixed", "AllRigid",
       ZEM::FacePatternSpacingBehaviourTypeFixed, {kAllRigid, -1}},
      {"", "odd", "AllRigid", ZEM::FacePatternSpacingBehaviourTypeFixed, {kAllRigid, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rigid) + " / " + row.spacing + " / " + row.behaviour);
    std::string edited = Edit(text, "RectangularFacePattern", "rigidOccurrences", row.rigid);
    edited = Edit(edited, "RectangularFacePattern", "spacingBehaviour", row.spacing);
    edited = Edit(edited, "RectangularFacePattern", "structureObjectBehaviourType", row.behaviour);
    Interaction* read = LoadText(edited);
    ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);
    auto* grid = Read<RectangularPattern>(read, m_grid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetStoredSpacingBehaviour(), row.expectedSpacing);
    EXPECT_EQ(grid->GetStructureObjectBehaviour(), row.expected);
  }
}

TEST_F(OlderSnapshots, CountsAndMembersFromTheFileThatCannotBeRefused) {
  // The texts grow because one session is saved three times: the first has the circle, the second
  // adds the grid, and the third adds the user-defined pattern and the mirror.
  const std::string circle = OneCircle({kAllRigid, -1});
  const std::string grid = OneGrid(ZEM::FacePatternSpacingBehaviourTypeFixed);
  std::vector<Object*> seed = Faces({6, 7});
  UserDefinedPattern* user = UserDefinedPattern::Create(m_session, seed);
  std::vector<Object*> next = Faces({8, 9});
  user->AddOccurrence(next, Xform::Identity());
  std::vector<Object*> side1 = Faces({6}), side2 = Faces({8});
  Mirror::Create(m_session, m_refs[2], side1, side2, nullptr);
  const std::string both = Save();
  // A mirror side naming a pattern: only references and mirrors stand on a side.
  const std::string patternOnSide = std::regex_replace(
      both, std::regex("<side1References referenceRef=\"id[0-9]+\""),
      "<side1References referenceRef=\"id" + std::to_string(user->GetEntityId()) + "\"");
  struct Row {
    const char* what;
    std::string text;
    bool loads;
  };
  // The user-defined pattern's second occurrence one member short.
  std::string shortOccurrence = both;
  // Each search starts from the previous hit; first + 1 steps past the first occurrence, so the
  // next hit is the second. The member's element is erased up to and including its two-character
  // end, which leaves one member against the seed's two.
  const size_t element = shortOccurrence.find("<UserDefinedFacePattern");
  const size_t first = shortOccurrence.find("<Occurrence", element);
  const size_t member = shortOccurrence.find("<OccRef", shortOccurrence.find("<Occurrence", first + 1));
  ASSERT_NE(member, std::string::npos);
  shortOccurrence.erase(member, shortOccurrence.find("/>", member) + 2 - member);
  // The first row shows that the full text loads unedited, so refusals of its edited copies come
  // from the edits. Counts must fit the elements present: 1073741824 rows by 2 columns make
  // 2147483648, one more than a 32-bit int holds, so a product taken in that type would overflow.
  // An unknown axis reference loads as none, whereas an unknown direction reference fails the
  // load.
  const std::vector<Row> rows = {
      {"as written", both, true},
      {"a negative count", Edit(circle, "CircularFacePattern", "occurrenceCount", "-1"), false},
      {"more occurrences than elements",
       Edit(circle, "CircularFacePattern", "occurrenceCount", "2000000000"), false},
      {"no columns", Edit(grid, "RectangularFacePattern", "xCount", "0"), false},
      {"a grid too large for its elements",
       Edit(grid, "RectangularFacePattern", "yCount", "1073741824"), false},
      {"an axis that names no reference",
       Edit(circle, "CircularFacePattern", "axisRef", "id999999"), true},
      {"a direction that names no reference",
       Edit(grid, "RectangularFacePattern", "xDirRef", "id999999"), false},
      {"too few transforms' elements",
       Edit(both, "UserDefinedFacePattern", "occcurrenceCount", "3"), false},
      {"occurrences of unequal length", shortOccurrence, false},
      {"a mirror without its plane", Edit(both, "Mirror", "mirrorPlaneRef", "null"), false},
      {"a pattern on a mirror's side", patternOnSide, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Interaction* read = LoadText(row.text);
    EXPECT_EQ(read != nullptr, row.loads) << ::testing::PrintToString(m_errors);
    // Loading is not enough for this row: the axis must also be empty rather than bound to some
    // other reference.
    if (read != nullptr && std::string(row.what) == "an axis that names no reference") {
      auto* loaded = Read<CircularPattern>(read, m_circle);
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(loaded->GetAxisReference(), nullptr);
    }
  }
}

}  // namespace
}  // namespace snapshottest
