// An int with a double: a relation tag and its coefficient in an equation.
#pragma once

#include <zem/detail/Field.h>

namespace ZEM {

class IntegerDoublePair {
 public:
  IntegerDoublePair() = default;
  IntegerDoublePair(int integer, double value) : m_Integer(integer), m_Double(value) {}
  bool operator==(const IntegerDoublePair& o) const {
    return m_Integer == o.m_Integer && m_Double == o.m_Double;
  }

  ZEM_FIELD(int, Integer);
  ZEM_FIELD(double, Double);
};

}  // namespace ZEM
