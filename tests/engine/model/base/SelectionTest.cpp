// The selection guard against the update manager's state, and the empty selection's snapshot.
#include "ModelTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "model/base/SelectionManager.h"
#include "update/UpdateManager.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

class SelectionTest : public SessionTest {};

TEST_F(SelectionTest, GuardByUpdateManagerState) {
  // The guard compares states only; a reference it is asked about is never read here.
  alignas(8) char storage[16] = {};
  auto* reference = reinterpret_cast<Reference*>(storage);
  SelectionManager& selection = m_session->GetSelectionManager();
  EXPECT_TRUE(selection.CheckSelectionChange(reference, nullptr)) << "no update manager";
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  for (int state = 0; state <= 14; ++state) {
    update->TestSetState(static_cast<UpdateManagerState>(state));
    const bool frozen = state == 4 || state == 5;
    const int refused = frozen ? 158 : 0;

    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    if (state != 6) {
      EXPECT_EQ(selection.CheckSelectionChange(reference, &result), !frozen) << "add " << state;
      EXPECT_EQ(result, refused) << "add " << state;
    }
    result = ZEM::ResultTypeSuccess;
    selection.RemoveSelectedReference(reference, &result);
    EXPECT_EQ(result, refused) << "remove " << state;

    result = ZEM::ResultTypeSuccess;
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
  EXPECT_EQ(selection.IsSameSelection(&selection, TaggedEntity::CompareModeById), 1);
  EXPECT_EQ(selection.IsSameSelection(nullptr, TaggedEntity::CompareModeById), 0);

  SnapshotXMLIO writer;
  ASSERT_TRUE(selection.Serialize(writer));
  std::string text;
  writer.GetXMLString(text);
  EXPECT_EQ(text.find("SelectedReferences"), std::string::npos);

  SnapshotXMLIO reader;
  ASSERT_TRUE(reader.LoadNodeFromString(text.c_str(), "ZEMXML"));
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
    int runs;
  } rows[] = {{0, 2, 0}, {1, 1, 0}, {1, 2, 1}};
  int expected = 0;
  for (const auto& row : rows) {
    options->SetAutoIgnoreSelectedBoundaryBlendsType(
        static_cast<ZEM::AutoIgnoreSelectedBoundaryBlendsType>(row.autoIgnore));
    options->SetConfigureAlgorithm(static_cast<ZEM::ConfigureAlgorithm>(row.algorithm));
    selection.TestFilterSelectedReferences();
    expected += row.runs;
    double seconds = -1;
    int calls = -1;
    m_session->GetInfoCollector().GetGenericTimer(2, seconds, calls);
    EXPECT_EQ(calls, expected) << row.autoIgnore << " " << row.algorithm;
    EXPECT_TRUE(selection.TestIsFilterSelectedReferencesEmpty());
    EXPECT_TRUE(selection.TestIsFilterScratchEmpty());
  }
}

}  // namespace
}  // namespace modeltest
