// The diagnostics collector: collections, stage timers and the "ZEMDiagnostics" document.
#include <cstdlib>
#include <functional>

#include "SnapshotTestSupport.h"
#include "xml/InfoCollector.h"
#include "xml/XmlParser.h"

namespace snapshottest {
namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The "function" names of the document's elements, each indented by its depth below the root.
std::string Outline(const std::string& xml) {
  XmlNodeRef root = ParseXmlText(xml.c_str(), "ZEMDiagnostics", nullptr);
  EXPECT_TRUE(root) << xml;
  std::string out;
  std::function<void(const XmlNodeRef&, int)> walk = [&](const XmlNodeRef& node, int depth) {
    int position = 0;
    for (XmlNodeRef child = GetChildNode(node, "APIDebugInfo", &position); child;
         child = GetChildNode(node, "APIDebugInfo", &position)) {
      const char* name = GetAttribute(child, "function");
      out += std::string(2 * depth, ' ') + (name != nullptr ? name : "?") + "\n";
      walk(child, depth + 1);
    }
  };
  if (root) walk(root, 0);
  return out;
}

std::string Document(InfoCollector& collector, InfocollectorMainFunctions function) {
  EXPECT_TRUE(collector.StopInfoCollectionForFunction(function, 2.0));
  EXPECT_TRUE(collector.GenerateZEMDiagnosticsXML(nullptr));
  std::string xml;
  collector.GetZEMDiagnosticsXML(xml);
  return xml;
}

TEST(InfoCollector, RecursiveStageCountsItsTimeOnceAtTheOutermostExit) {
  InfoCollector collector;
  collector.IncrementNestedCallCount(40);
  collector.IncrementNestedCallCount(40);
  collector.AddOrUpdateGenericTimer(40, 1.0, 1);
  collector.AddOrUpdateGenericTimer(40, 3.0, 1);
  double seconds = 0;
  int calls = 0;
  collector.GetGenericTimer(40, seconds, calls);
  EXPECT_EQ(seconds, 3.0);
  EXPECT_EQ(calls, 2);
  collector.GetGenericTimer(339, seconds, calls);
  EXPECT_EQ(seconds, 0.0);
  EXPECT_EQ(calls, 0);
}

TEST(InfoCollector, OnlyTheOutermostMainFunctionIsCollected) {
  InfoCollector collector;
  EXPECT_FALSE(collector.IncrementAddSupportsTime(1.0));
  EXPECT_EQ(collector.GetAddSupportsTime(), 0.0);
  ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  EXPECT_TRUE(collector.IncrementAddSupportsTime(1.5));
  EXPECT_FALSE(collector.StartInfoCollectionForFunction(InfocollectorOperationUpdate));
  EXPECT_EQ(collector.GetFunctionName(), "OperationConfigure");
  EXPECT_EQ(collector.GetAddSupportsTime(), 1.5);
  EXPECT_FALSE(collector.StopInfoCollectionForFunction(InfocollectorOperationUpdate, 1.0));
  EXPECT_TRUE(collector.IsCollecting());
  // No document while collecting.
  EXPECT_FALSE(collector.GenerateZEMDiagnosticsXML(nullptr));
  EXPECT_TRUE(collector.StopInfoCollectionForFunction(InfocollectorOperationConfigure, 4.0));
  EXPECT_EQ(collector.GetTotalTime(), 4.0);
  // A new start drops every value.
  ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorOperationUpdate));
  EXPECT_EQ(collector.GetAddSupportsTime(), 0.0);
}

TEST(InfoCollector, CountingOperationsAndPairs) {
  InfoCollector collector;
  collector.IncrementNextRules();  // counts without a collection
  ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  EXPECT_TRUE(collector.IncrementBuildOrthoFaceExcluderTime(2.0));
  EXPECT_TRUE(collector.IncrementBuildOrthoFaceExcluderTime(1.0));
  double total = 0, first = 0;
  collector.GetBuildOrthoFaceExcluderTime(total, first);
  EXPECT_EQ(total, 3.0);
  EXPECT_EQ(first, 2.0);
  EXPECT_EQ(collector.GetNumOrthoFaceExcluderBuilds(), 2);
  EXPECT_EQ(collector.GetNextRules(), 0);  // the start reset it

  EXPECT_TRUE(collector.IncrementExpandRigidTime(1.0, false));
  EXPECT_TRUE(collector.IncrementExpandRigidTime(2.0, true));
  collector.GetExpandRigidTime(total, first);
  EXPECT_EQ(total, 3.0);
  EXPECT_EQ(first, 2.0);
  EXPECT_TRUE(collector.IncrementExpandDataTime(5.0, true));
  EXPECT_TRUE(collector.IncrementExpandDataTime(1.0, false));
  int a = 0, b = 0;
  collector.GetExpandDataCalls(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(collector.SetConfigureModelTime(10.0));
  EXPECT_TRUE(collector.IncrementAddSupportsTime(2.0));
  EXPECT_TRUE(collector.IncrementBehaviourGraphTime(1.0));
  EXPECT_TRUE(collector.IncrementAddDirectConditionsTime(0.5));
  collector.CalculateDerivedTimers();
  double seconds = 0;
  int calls = 0;
  collector.GetGenericTimer(10, seconds, calls);
  EXPECT_EQ(seconds, 6.5);
  collector.GetGenericTimer(8, seconds, calls);
  EXPECT_EQ(seconds, 1.0);  // 6 of stage 11 less 5 of stage 89
  collector.GetGenericTimer(88, seconds, calls);
  EXPECT_EQ(calls, 1);
}

TEST(InfoCollector, UpdateDocumentPutsStagesWithoutTheirParentAtTheRoot) {
  InfoCollector collector;
  ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorOperationUpdate));
  collector.SetGenericTimer(185, 0.5);
  collector.SetGenericTimer(298, -1.0);
  const std::string xml = Document(collector, InfocollectorOperationUpdate);
  EXPECT_NE(xml.find("<ZEMDiagnostics function=\"OperationUpdate\" totalTime=\"2\" "
                     "buildType=\"RELEASE\" dateTime=\""),
            std::string::npos);
  const std::string outline = Outline(xml);
  EXPECT_EQ(outline.rfind("BuildFoundDataFromOperation\nAddFoundRulesToSolver\nSolve\n"
                          "ModelDataCacheIdentifyBlends\n  IdentifyBlendsCachedData\n"
                          "  IdentifyBlendsNoCachedData\n    CallIdentifyBlends\n",
                          0),
            0u)
      << outline;
  EXPECT_NE(xml.find("function=\"Solve\" time=\"0.5\" percentage=\"25\" count=\"0\""),
            std::string::npos);
  // A negative time is written as 0; stages without a reported count have none.
  EXPECT_NE(xml.find("function=\"SmallChanges-RecordEntityData\" time=\"0\" percentage=\"0\" "
                     "count=\"0\"/>"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find("function=\"KWMUtils-FindRPFSiblingFeatures*\" time=\"0\" "
                     "percentage=\"-1\"/>"),
            std::string::npos);
  // Once made, the document stays until the next collection.
  EXPECT_TRUE(collector.GenerateZEMDiagnosticsXML(nullptr));
}

TEST(InfoCollector, ConfigureDocumentNestsByStageNames) {
  InfoCollector collector;
  ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  collector.SetGenericTimer(11, 1.0);
  collector.IncrementExpandDataTime(0.0, false);
  const std::string outline = Outline(Document(collector, InfocollectorOperationConfigure));
  // "Configure" holds everything named under it; "PreConfigure" is back at the root.
  EXPECT_EQ(outline.rfind("Configure\n  ConfigurePreKSV\n    FilterSelectedBoundaryBlends\n", 0),
            0u);
  EXPECT_NE(outline.find("    ExpandInitialSeeds\n  ConfigureModel\n    KSV\n  ExpandData\n"),
            std::string::npos);
  EXPECT_NE(outline.find("  GeometricFind\n    FindECsAndRelations\nPreConfigure\n"
                         "  ConstructReplacementLookup\n"),
            std::string::npos)
      << outline;
  EXPECT_NE(outline.find("\nECBasedGeometricFind\n  FindGeometricRelsFromEntity\n"),
            std::string::npos);
  EXPECT_EQ(outline.substr(outline.size() - 24), "FindRPFSiblingFeatures*\n");
}

TEST(InfoCollector, FeaturePatternDocumentHoldsOnlyTheRoot) {
  InfoCollector collector;
  ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorFindGeometricFeaturePatterns));
  const std::string xml = Document(collector, InfocollectorFindGeometricFeaturePatterns);
  EXPECT_EQ(Count(xml, "<APIDebugInfo"), 0);
  EXPECT_EQ(Outline(xml), "");
}

class DiagnosticsFile : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("ZEM_DIAGNOSTICS");
    unsetenv("ZEM_DIAGNOSTICS_FILE");
  }
  static void RunHoleFinder(InfoCollector& collector) {
    ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorFindGeometricHoleFeatures));
    collector.SetGenericTimer(333, 0.25);
    ASSERT_TRUE(collector.StopInfoCollectionForFunction(InfocollectorFindGeometricHoleFeatures,
                                                        1.0));
    collector.ExportZEMDiagnostics();
  }
  TempFolder m_folder;
};

TEST_F(DiagnosticsFile, TwoMainFunctionsAppendTwoDocumentsToOneFile) {
  const std::string file = m_folder.File("diagnostics.xml");
  setenv("ZEM_DIAGNOSTICS", "1", 1);
  setenv("ZEM_DIAGNOSTICS_FILE", file.c_str(), 1);
  InfoCollector collector;
  RunHoleFinder(collector);
  RunHoleFinder(collector);
  const std::string text = TempFolder::Read(file);
  EXPECT_EQ(Count(text, "<ZEMDiagnostics "), 2);
  EXPECT_EQ(Count(text, "</ZEMDiagnostics>"), 2);
  EXPECT_EQ(Count(text, "<?xml"), 1);
  EXPECT_NE(text.find("</ZEMDiagnostics>\n\n"), std::string::npos);
  EXPECT_EQ(Count(text, "function=\"FindHolesOnBody\" time=\"0.25\" percentage=\"25\""), 2);
}

TEST_F(DiagnosticsFile, OtherSwitchValuesWriteNothing) {
  const std::string file = m_folder.File("diagnostics.xml");
  setenv("ZEM_DIAGNOSTICS_FILE", file.c_str(), 1);
  for (const char* value : {"0", "true", "11", ""}) {
    setenv("ZEM_DIAGNOSTICS", value, 1);
    InfoCollector collector;
    RunHoleFinder(collector);
    EXPECT_FALSE(std::filesystem::exists(file)) << value;
  }
}

}  // namespace
}  // namespace snapshottest
