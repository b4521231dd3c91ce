// The process-wide collector of named test values. It exists while a named test runs and has
// users; the last release appends one "ZEMTestAttributeData" document to the test-attribute file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "xml/TestAttributeDataObject.h"

namespace ZEMUNIT015 {

class TestAttributeCollector;

// The one collector, or null.
extern TestAttributeCollector* g_testAttributeCollector;

class TestAttributeCollector {
 public:
  TestAttributeCollector(const std::string& testName, const std::string& location);
  ~TestAttributeCollector();
  TestAttributeCollector(const TestAttributeCollector&) = delete;
  TestAttributeCollector& operator=(const TestAttributeCollector&) = delete;

  // The collector with one more user; made for a non-empty test name when there is none, else
  // null.
  static TestAttributeCollector* GetOrMakeTestAttributeCollector(const std::string& testName,
                                                                 const std::string& location);
  static TestAttributeCollector* GetCollector() { return g_testAttributeCollector; }
  // One user fewer; the last one writes the document and deletes the collector.
  void Release();

  int32_t GetRegisteredUsers() const { return m_registeredUsers; }
  std::string GetTestName() const { return m_testName; }
  std::string GetTestLocation() const { return m_testLocation; }

  // Stores the value under the name, replacing an earlier value of any type.
  void InsertTestAttribute(const std::string& name, int32_t value);
  void InsertTestAttribute(const std::string& name, double value);
  void InsertTestAttribute(const std::string& name, const std::string& value);
  void InsertTestAttribute(const std::string& name, const char* value);  // a text, not a bool
  void InsertTestAttribute(const std::string& name, bool value);
  // An absent name starts at 1 (or at `amount`); a value of another type stays.
  int32_t IncrementTestAttribute(const std::string& name);
  double IncrementTestAttribute(const std::string& name, double amount);

  std::map<std::string, TestAttributeDataObject> TestGetDataObjects() const {
    return m_dataObjects;
  }

 private:
  bool WriteDocument() const;

  int32_t m_registeredUsers = 0;
  double m_startTime = 0.0;
  std::map<std::string, TestAttributeDataObject> m_dataObjects;
  std::string m_testName;
  std::string m_testLocation;
};

}  // namespace ZEMUNIT015
