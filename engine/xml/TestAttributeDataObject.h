// One named test value: a bool, an int, a text or a double, with all four fields kept.
#pragma once

#include <cstdint>
#include <string>

namespace ZEMUNIT015 {

enum TestAttributeDataType : int32_t {
  TestAttributeDataTypeBool = 0,
  TestAttributeDataTypeInt = 1,
  TestAttributeDataTypeString = 2,
  TestAttributeDataTypeDouble = 3,
};

class TestAttributeDataObject {
 public:
  TestAttributeDataObject() = default;
  explicit TestAttributeDataObject(int32_t value)
      : m_type(TestAttributeDataTypeInt), m_int(value) {}
  explicit TestAttributeDataObject(double value)
      : m_type(TestAttributeDataTypeDouble), m_double(value) {}
  explicit TestAttributeDataObject(std::string value)
      : m_type(TestAttributeDataTypeString), m_string(std::move(value)) {}
  // Without this a literal text would become a bool.
  explicit TestAttributeDataObject(const char* value)
      : TestAttributeDataObject(std::string(value != nullptr ? value : "")) {}
  explicit TestAttributeDataObject(bool value) : m_type(TestAttributeDataTypeBool), m_bool(value) {}

  // Adds 1 to an int value; answers the int field either way.
  int32_t IncrementData();
  // Adds `amount` to a double value; answers the double field either way.
  double IncrementData(double amount);

  TestAttributeDataType TestGetDataType() const { return m_type; }
  bool TestGetBoolData() const { return m_bool; }
  int32_t TestGetIntData() const { return m_int; }
  double TestGetDoubleData() const { return m_double; }
  const std::string& TestGetStringData() const { return m_string; }

  // "bool", "int", "String" or "double".
  const char* DataTypeName() const;
  // "true" or "false", the int in decimal, the text itself, the double as "%g".
  std::string ValueText() const;

 private:
  TestAttributeDataType m_type = TestAttributeDataTypeBool;
  bool m_bool = false;
  int32_t m_int = 0;
  std::string m_string;
  double m_double = 0.0;
};

}  // namespace ZEMUNIT015
