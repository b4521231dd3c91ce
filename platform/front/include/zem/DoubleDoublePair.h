// Two doubles: a (start, end) interval of curve parameters.
#pragma once

#include <zem/detail/Field.h>

namespace ZEM {

class DoubleDoublePair {
 public:
  DoubleDoublePair() = default;
  DoubleDoublePair(double value1, double value2) : m_Value1(value1), m_Value2(value2) {}
  bool operator==(const DoubleDoublePair& o) const {
    return m_Value1 == o.m_Value1 && m_Value2 == o.m_Value2;
  }

  ZEM_FIELD(double, Value1);
  ZEM_FIELD(double, Value2);
};

}  // namespace ZEM
