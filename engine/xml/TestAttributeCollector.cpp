/*
 * Collects named values while a test runs and writes them out as one XML document.
 * GetOrMakeTestAttributeCollector hands out the shared collector and counts a user, so each
 * collector obtained from it needs a matching Release. The insert and increment methods fill a map
 * keyed by name; the last Release adds the lifetime, lets WriteDocument walk the map and then
 * deletes the object.
 */
#include "xml/TestAttributeCollector.h"

#include <zem/StaticData.h>

#include "foundation/Timer.h"
#include "xml/MachineInfo.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

TestAttributeCollector* g_testAttributeCollector = nullptr;

namespace {

const char kDefaultFileName[] = "ZEM_TestAttributes.xml";

void WriteAttribute(SnapshotXMLIO& io, const std::string& label,
                    const TestAttributeDataObject& data) {
  if (!io.BeginElement("Attribute", -1)) return;
  io.DoIO("Label", label.c_str());
  io.DoIO("DataType", data.DataTypeName());
  io.DoIO(data.ValueText().c_str());
  io.EndElement(true, true);
}

}  // namespace

TestAttributeCollector::TestAttributeCollector(const std::string& testName,
                                               const std::string& location)
    : m_testName(testName), m_testLocation(location) {}

TestAttributeCollector::~TestAttributeCollector() {
  m_dataObjects.clear();
  // A collector constructed directly, beside the shared one, leaves the shared pointer alone when
  // it goes.
  if (g_testAttributeCollector == this) g_testAttributeCollector = nullptr;
}

TestAttributeCollector* TestAttributeCollector::GetOrMakeTestAttributeCollector(
    const std::string& testName, const std::string& location) {
  if (g_testAttributeCollector == nullptr) {
    if (testName.empty()) return nullptr;
    g_testAttributeCollector = new TestAttributeCollector(testName, location);
    Timer::Start(g_testAttributeCollector->m_startTime);
  }
  // The count starts at 0, so the user who causes the creation makes it 1. For an existing
  // collector the name and location passed in are ignored.
  ++g_testAttributeCollector->m_registeredUsers;
  return g_testAttributeCollector;
}

void TestAttributeCollector::Release() {
  if (--m_registeredUsers > 0) return;
  // This must precede WriteDocument, or the lifetime would be missing from the document.
  InsertTestAttribute("TestAttributeCollectorLifetime", Timer::ElapsedSeconds(m_startTime));
  WriteDocument();
  // The object must come from new. The destructor nulls the shared pointer, so the next request
  // with a test name starts afresh.
  delete this;
}

bool TestAttributeCollector::WriteDocument() const {
  SnapshotXMLIO io("ZEMTestAttributeData", false, false);
  io.Clear();
  if (io.BeginElement("TestData", -1)) {
    io.DoIO("TestName", m_testName.c_str());
    io.DoIO("Location", m_testLocation.c_str());
    io.DoIO("Build", GetBuildTypeText().c_str());
    io.DoIO("SVNRevision", "31926");
    std::string productName, version;
    if (GetModuleVersionInfo(productName, version, nullptr)) io.DoIO("Version", version.c_str());
    // The test result is carried by the label; the value is true for a failing test as well.
    WriteAttribute(io, ZEM::StaticData::GetCurrentTestIsPassing() ? "Passing" : "Failing",
                   TestAttributeDataObject(true));
    // The map yields the names in sorted order, not in the order of insertion.
    for (const auto& [name, data] : m_dataObjects) WriteAttribute(io, name, data);
    io.EndElement(true, true);
  }
  const char* fileName = ZEM::StaticData::GetTestAttributeExportFilename();
  return io.SaveToFile(fileName != nullptr && *fileName != '\0' ? fileName : kDefaultFileName,
                       true);
}

void TestAttributeCollector::InsertTestAttribute(const std::string& name, int32_t value) {
  m_dataObjects[name] = TestAttributeDataObject(value);
}

void TestAttributeCollector::InsertTestAttribute(const std::string& name, double value) {
  m_dataObjects[name] = TestAttributeDataObject(value);
}

void TestAttributeCollector::InsertTestAttribute(const std::string& name,
                                                 const std::string& value) {
  m_dataObjects[name] = TestAttributeDataObject(value);
}

void TestAttributeCollector::InsertTestAttribute(const std::string& name, const char* value) {
  m_dataObjects[name] = TestAttributeDataObject(value);
}

void TestAttributeCollector::InsertTestAttribute(const std::string& name, bool value) {
  m_dataObjects[name] = TestAttributeDataObject(value);
}

int32_t TestAttributeCollector::IncrementTestAttribute(const std::string& name) {
  // try_emplace leaves an existing entry alone: three calls with a new name answer 1, 2 and 3,
  // while a name that holds a text answers 0 and stays a text.
  const auto [entry, added] = m_dataObjects.try_emplace(name, TestAttributeDataObject(1));
  return added ? 1 : entry->second.IncrementData();
}

double TestAttributeCollector::IncrementTestAttribute(const std::string& name, double amount) {
  const auto [entry, added] = m_dataObjects.try_emplace(name, TestAttributeDataObject(amount));
  return added ? amount : entry->second.IncrementData(amount);
}

}  // namespace ZEMUNIT015
