// The selection guard against the update manager's state, the empty selection's snapshot, and
// which references may join a selection.
#include "ModelTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "model/base/SelectionManager.h"
#include "model/objects/Instance.h"
#include "update/UpdateManager.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

// These tests drive the session's selection manager directly and read back its return value, its
// result code and its contents. The guard test only asks and never adds, so its selection stays
// empty while the update manager is stepped through its states. The serialisation and filter tests
// also work on an empty selection; real references on real bodies come in with the placement test
// at the end.
class SelectionTest : public SessionTest {};

TEST_F(SelectionTest, GuardByUpdateManagerState) {
  // The guard compares states only; a reference it is asked about is never read here.
  alignas(8) char storage[16] = {};
  // Only the address is used. It is never added, so the removals below ask for a reference the
  // selection doesn't hold.
  auto* reference = reinterpret_cast<Reference*>(storage);
  SelectionManager& selection = m_session->GetSelectionManager();
  // Before an update manager exists the change is allowed, and the result pointer may be null.
  // This check has to come before the manager is created in the next step.
  EXPECT_TRUE(selection.CheckSelectionChange(reference, nullptr)) << "no update manager";
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  for (int state = 0; state <= 14; ++state) {
    update->TestSetState(static_cast<UpdateManagerState>(state));
    // States 4 and 5 refuse adding, removing and clearing alike with 158. State 6 counts as not
    // frozen: it refuses the addition with a code of its own, but removing and clearing still
    // succeed with 0.
    const bool frozen = state == 4 || state == 5;
    const int refused = frozen ? 158 : 0;

    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    if (state != 6) {
      EXPECT_EQ(selection.CheckSelectionChange(reference, &result), !frozen) << "add " << state;
      EXPECT_EQ(result, refused) << "add " << state;
    } else {
      // Preview-configured with no preview entity to start from: the reference may not join.
      EXPECT_FALSE(selection.CheckSelectionChange(reference, &result));
      EXPECT_EQ(result, ZEM::ResultTypeUpdateStateBusy);
    }
    // The result is reset before each call, so a code left by the previous one can't pass for this
    // one's answer.
    result = ZEM::ResultTypeSuccess;
    selection.RemoveSelectedReference(reference, &result);
    EXPECT_EQ(result, refused) << "remove " << state;

    result = ZEM::ResultTypeSuccess;
    // The flag is reset right before the clear, so it reflects this call alone. An allowed clear
    // sets it even though the selection is already empty; a refused one leaves it unset.
    m_session->ResetObjectActionReceived();
    selection.ClearSelections(&result);
    EXPECT_EQ(result, refused) << "clear " << state;
    EXPECT_EQ(m_session->GetObjectActionReceived(), !frozen) << "clear journals " << state;
    EXPECT_TRUE(selection.IsSelectionEmpty());
  }
}

TEST_F(SelectionTest, EmptySelectionTravelsAsNoElement) {
  SelectionManager& selection = m_session->GetSelectionManager();
  EXPECT_TRUE(selection.GetFilteredSelectedReferences().empty());
  // An empty selection equals itself, but a null one is not treated as empty and gives 0.
  EXPECT_EQ(selection.IsSameSelection(&selection, TaggedEntity::CompareModeById), 1);
  EXPECT_EQ(selection.IsSameSelection(nullptr, TaggedEntity::CompareModeById), 0);

  SnapshotXMLIO writer;
  ASSERT_TRUE(selection.Serialize(writer));
  std::string text;
  writer.GetXMLString(text);
  EXPECT_EQ(text.find("SelectedReferences"), std::string::npos);

  SnapshotXMLIO reader;
  ASSERT_TRUE(reader.LoadNodeFromString(text.c_str(), "ZEMXML"));
  // The same method writes or reads depending on the object passed in. Reading must accept the
  // absent element as an empty selection and not report failure.
  EXPECT_TRUE(selection.Serialize(reader));
  EXPECT_TRUE(selection.IsSelectionEmpty());
}

TEST_F(SelectionTest, BoundaryBlendFilterRunsOnlyWhenTheOptionsAskForIt) {
  SelectionManager& selection = m_session->GetSelectionManager();
  ConfigureOptions* options = m_session->GetConfigureOptions();
  ASSERT_NE(options, nullptr);
  const struct {
    int autoIgnore;
    int algorithm;
    // The filter needs both settings: auto-ignore 1 with algorithm 1 doesn't run it, nor does
    // auto-ignore 0 with algorithm 2.
    int runs;
  } rows[] = {{0, 2, 0}, {1, 1, 0}, {1, 2, 1}};
  // The timer's call count accumulates over the session, so the expected value is a running sum:
  // 0, 0, then 1.
  int expected = 0;
  for (const auto& row : rows) {
    options->SetAutoIgnoreSelectedBoundaryBlendsType(
        static_cast<ZEM::AutoIgnoreSelectedBoundaryBlendsType>(row.autoIgnore));
    options->SetConfigureAlgorithm(static_cast<ZEM::ConfigureAlgorithm>(row.algorithm));
    selection.TestFilterSelectedReferences();
    expected += row.runs;
    double seconds = -1;
    // Starting from -1 makes the check fail if the timer lookup writes nothing.
    int calls = -1;
    m_session->GetInfoCollector().GetGenericTimer(2, seconds, calls);
    EXPECT_EQ(calls, expected) << row.autoIgnore << " " << row.algorithm;
    EXPECT_TRUE(selection.TestIsFilterSelectedReferencesEmpty());
    EXPECT_TRUE(selection.TestIsFilterScratchEmpty());
  }
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// Whether a reference joins the selection depends on where it and the selection lie.
class SelectionPlacement : public ReferenceSessionTest {};

TEST_F(SelectionPlacement, AReferenceJoinsOnlyWhereTheSelectionLies) {
  const int32_t block = zem::fixtures::Block();
  const int32_t other = zem::fixtures::Block(5, 5, 5, zem::fixtures::Vec(40, 0, 0));
  const std::vector<int32_t> faces = zem::fixtures::Faces(block);
  // The instance places the same body that elsewhere refers to directly, so the rows can tell a
  // face reached through an instance from a face of a plain body.
  Instance* instance = Instance::Create(m_session, ZEMBody(other), nullptr);
  Reference* a = Reference::TestCreate(m_session, faces[0], nullptr);
  Reference* b = Reference::TestCreate(m_session, faces[1], nullptr);
  Reference* elsewhere = Reference::TestCreate(m_session, zem::fixtures::Faces(other)[0], nullptr);
  Reference* throughInstance =
      Reference::TestCreate(m_session, zem::fixtures::Faces(other)[1], instance);
  struct Row {
    const char* name;
    std::vector<Reference*> selected;
    Reference* added;
    bool joins;
  };
  // The last two rows are the same pair in both orders, so the refusal can't depend on which
  // reference came first.
  const Row rows[] = {
      {"the first", {}, a, true},
      {"a face of the same body", {a}, b, true},
      {"already selected", {a, b}, a, true},
      {"a face of another body", {a}, elsewhere, false},
      {"an instance face to a body face", {a}, throughInstance, false},
      {"a body face to an instance face", {throughInstance}, a, false},
  };
  SelectionManager& selection = m_session->GetSelectionManager();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from an empty selection; otherwise references left by the previous row would
    // decide whether the first one joins.
    selection.ClearSelections(nullptr);
    for (Reference* reference : row.selected)
      ASSERT_TRUE(selection.AddSelectedReference(reference, nullptr));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(selection.AddSelectedReference(row.added, &result), row.joins);
    EXPECT_EQ(static_cast<int>(result), row.joins ? 0 : 14);
    std::vector<Reference*> expected = row.selected;
    // Adding a listed reference succeeds without a second entry: {a, b} plus a stays {a, b}. A new
    // one goes to the end, and the comparison below checks the order too.
    const bool listed =
        std::find(row.selected.begin(), row.selected.end(), row.added) != row.selected.end();
    if (row.joins && !listed) expected.push_back(row.added);
    EXPECT_EQ(selection.GetSelectedReferences(), expected);
  }
  // The selection lets go of its references before the bodies whose faces they name are deleted.
  selection.ClearSelections(nullptr);
  m_lx.EntityDelete(block);
  m_lx.EntityDelete(other);
}

}  // namespace
}  // namespace modeltest
