/*
 * Adds to and prints one typed value; m_type picks the field that counts, and the other fields
 * keep their defaults.
 */
#include "xml/TestAttributeDataObject.h"

#include "foundation/ProcessUtilities.h"

namespace ZEMUNIT015 {

int32_t TestAttributeDataObject::IncrementData() {
  // A count that has reached the largest int stays there rather than wrapping.
  if (m_type == TestAttributeDataTypeInt && m_int < INT32_MAX) ++m_int;
  return m_int;
}

double TestAttributeDataObject::IncrementData(double amount) {
  // An int of 5 is not turned into a double by an amount: it stays 5 and the answer is 0.0.
  if (m_type == TestAttributeDataTypeDouble) m_double += amount;
  return m_double;
}

const char* TestAttributeDataObject::DataTypeName() const {
  switch (m_type) {
    case TestAttributeDataTypeInt:
      return "int";
    case TestAttributeDataTypeString:
      return "String";
    case TestAttributeDataTypeDouble:
      return "double";
    case TestAttributeDataTypeBool:
      // Leaving the switch here gives the function a final return for every path, so a type
      // outside the enumerators also reads as bool.
      break;
  }
  return "bool";
}

std::string TestAttributeDataObject::ValueText() const {
  switch (m_type) {
    case TestAttributeDataTypeInt:
      return std::to_string(m_int);
    case TestAttributeDataTypeString:
      return m_string;
    case TestAttributeDataTypeDouble:
      return FormatDouble(m_double);
    case TestAttributeDataTypeBool:
      break;
  }
  return m_bool ? "true" : "false";
}

}  // namespace ZEMUNIT015
