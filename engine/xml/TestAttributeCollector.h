// The process-wide collector of named test values. Declared ahead of its own Part: without a
// test name no collector is made, which is all a session needs outside a named test.
#pragma once

#include <string>

namespace ZEMUNIT015 {

class TestAttributeCollector {
 public:
  // The collector with one more user, made for a non-empty test name; null without a name
  // while none exists.
  static TestAttributeCollector* GetOrMakeTestAttributeCollector(const std::string& testName,
                                                                 const std::string& location);
  static TestAttributeCollector* GetCollector() { return s_collector; }
  void Release();
  int IncrementTestAttribute(const std::string& name);

 private:
  static TestAttributeCollector* s_collector;
};

}  // namespace ZEMUNIT015
