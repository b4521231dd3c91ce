// The collector of named test values and the documents it appends to the test-attribute file.
#include <zem/StaticData.h>

#include "SnapshotTestSupport.h"
#include "xml/TestAttributeCollector.h"

namespace snapshottest {
namespace {

class TestAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    ZEM::StaticData::SetTestAttributeExportFilename(File().c_str());
    ZEM::StaticData::SetCurrentTestIsPassing(true);
  }
  void TearDown() override {
    ZEM::StaticData::SetTestAttributeExportFilename("");
    ZEM::StaticData::ClearCurrentTest();
    EXPECT_EQ(TestAttributeCollector::GetCollector(), nullptr);
  }
  std::string File() const { return m_folder.File("attributes.xml"); }
  std::string Written() const { return TempFolder::Read(File()); }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  TempFolder m_folder;
};

TEST_F(TestAttributes, NoCollectorWithoutATestName) {
  EXPECT_EQ(TestAttributeCollector::GetOrMakeTestAttributeCollector("", "here"), nullptr);
}

TEST_F(TestAttributes, OneCollectorForAllUsersWrittenAfterTheLastRelease) {
  TestAttributeCollector* first =
      TestAttributeCollector::GetOrMakeTestAttributeCollector("First", "file.cpp:1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TestAttributeCollector::GetOrMakeTestAttributeCollector("Second", "x"), first);
  EXPECT_EQ(TestAttributeCollector::GetOrMakeTestAttributeCollector("", ""), first);
  EXPECT_EQ(first->GetRegisteredUsers(), 3);
  EXPECT_EQ(first->GetTestName(), "First");
  first->Release();
  first->Release();
  EXPECT_FALSE(std::filesystem::exists(File()));
  first->Release();
  const std::string text = Written();
  EXPECT_EQ(Count(text, "<ZEMTestAttributeData>"), 1);
  EXPECT_NE(text.find("TestName=\"First\" Location=\"file.cpp:1\" Build=\"RELEASE\" "
                      "SVNRevision=\"31926\""),
            std::string::npos);
  // The pass or fail line comes first, then the lifetime even without other values.
  const size_t passing = text.find("<Attribute Label=\"Passing\" DataType=\"bool\">true\n");
  const size_t lifetime =
      text.find("<Attribute Label=\"TestAttributeCollectorLifetime\" DataType=\"double\">");
  EXPECT_NE(passing, std::string::npos);
  EXPECT_NE(lifetime, std::string::npos);
  EXPECT_LT(passing, lifetime);
}

TEST_F(TestAttributes, ValuesByTypeAndIncrements) {
  TestAttributeCollector* c = TestAttributeCollector::GetOrMakeTestAttributeCollector("T", "");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->IncrementTestAttribute("count"), 1);
  EXPECT_EQ(c->IncrementTestAttribute("count"), 2);
  EXPECT_EQ(c->IncrementTestAttribute("count"), 3);
  c->InsertTestAttribute("count", "text");
  EXPECT_EQ(c->IncrementTestAttribute("count"), 0);
  EXPECT_EQ(c->TestGetDataObjects().at("count").TestGetStringData(), "text");
  EXPECT_EQ(c->IncrementTestAttribute("sum", 0.25), 0.25);
  EXPECT_EQ(c->IncrementTestAttribute("sum", 0.25), 0.5);
  EXPECT_EQ(c->IncrementTestAttribute("count", 1.0), 0.0);
  c->InsertTestAttribute("flag", false);
  c->InsertTestAttribute("number", int32_t{-7});
  ZEM::StaticData::SetCurrentTestIsPassing(false);
  c->Release();
  const std::string text = Written();
  for (const char* line : {"<Attribute Label=\"Failing\" DataType=\"bool\">true\n",
                           "<Attribute Label=\"count\" DataType=\"String\">text\n",
                           "<Attribute Label=\"flag\" DataType=\"bool\">false\n",
                           "<Attribute Label=\"number\" DataType=\"int\">-7\n",
                           "<Attribute Label=\"sum\" DataType=\"double\">0.5\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // In name order.
  EXPECT_LT(text.find("\"count\""), text.find("\"flag\""));
  EXPECT_LT(text.find("\"number\""), text.find("\"sum\""));
}

TEST_F(TestAttributes, EachTestAppendsItsOwnDocument) {
  for (const char* name : {"One", "Two"}) {
    TestAttributeCollector* c = TestAttributeCollector::GetOrMakeTestAttributeCollector(name, "");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TestGetDataObjects().size(), 0u);
    c->IncrementTestAttribute(name);
    c->Release();
  }
  const std::string text = Written();
  EXPECT_EQ(Count(text, "<ZEMTestAttributeData>"), 2);
  EXPECT_LT(text.find("TestName=\"One\""), text.find("TestName=\"Two\""));
  EXPECT_EQ(Count(text, "Label=\"One\""), 1);
}

class SessionTestAttributes : public TestAttributes {
 protected:
  void SetUp() override {
    TestAttributes::SetUp();
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
  }
  void TearDown() override {
    LX_SESSION_stop();
    TestAttributes::TearDown();
  }
};

TEST_F(SessionTestAttributes, SessionsOfANamedTestAreCounted) {
  ZEM::StaticData::SetCurrentTest("Named", "suite");
  auto* a = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  auto* b = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  ASSERT_NE(TestAttributeCollector::GetCollector(), nullptr);
  EXPECT_EQ(TestAttributeCollector::GetCollector()->TestGetDataObjects().at("InteractionCount")
                .TestGetIntData(),
            2);
  a->Destroy();
  EXPECT_NE(TestAttributeCollector::GetCollector(), nullptr);
  b->Destroy();
  EXPECT_NE(Written().find("<Attribute Label=\"InteractionCount\" DataType=\"int\">2\n"),
            std::string::npos);
}

}  // namespace
}  // namespace snapshottest
