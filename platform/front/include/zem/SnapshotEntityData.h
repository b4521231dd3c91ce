// One row of a session text's body table: the body's tag, its two numbers and whether it is
// the part of a virtual geometry.
#pragma once

#include <zem/detail/Field.h>

namespace ZEM {

class SnapshotEntityData {
 public:
  SnapshotEntityData() = default;
  SnapshotEntityData(int tag, int firstNumber, int secondNumber, bool isVirtualGeometryPart)
      : m_Tag(tag),
        m_FirstNumber(firstNumber),
        m_SecondNumber(secondNumber),
        m_IsVirtualGeometryPart(isVirtualGeometryPart) {}

  ZEM_FIELD(int, Tag);
  ZEM_FIELD(int, FirstNumber);
  ZEM_FIELD(int, SecondNumber);
  ZEM_FIELD(bool, IsVirtualGeometryPart);
};

}  // namespace ZEM
