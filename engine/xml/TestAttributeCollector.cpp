#include "xml/TestAttributeCollector.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

TestAttributeCollector* TestAttributeCollector::s_collector = nullptr;

TestAttributeCollector* TestAttributeCollector::GetOrMakeTestAttributeCollector(
    const std::string& testName, const std::string&) {
  if (s_collector == nullptr && testName.empty()) return nullptr;
  ZEM_NOT_BUILT();
}

void TestAttributeCollector::Release() { ZEM_NOT_BUILT(); }

int TestAttributeCollector::IncrementTestAttribute(const std::string&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
