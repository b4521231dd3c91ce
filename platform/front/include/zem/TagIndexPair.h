// A kernel tag with an index (a face of an assembly body, an input position).
#pragma once

#include <zem/detail/Field.h>

namespace ZEM {

class TagIndexPair {
 public:
  TagIndexPair() = default;
  TagIndexPair(int tag, int index) : m_Tag(tag), m_Index(index) {}
  bool operator==(const TagIndexPair& o) const { return m_Tag == o.m_Tag && m_Index == o.m_Index; }

  ZEM_FIELD(int, Tag);
  ZEM_FIELD(int, Index);
};

}  // namespace ZEM
