// A pattern found among features: its kind, shape, the index of each occurrence's feature in
// the searched list (all bits set for a missing one) and each occurrence's orientation index,
// and the frame of its kind. An array of patterns carries both kinds side by side, so a pattern
// copied out of a full record keeps an immutable copy of it, which GetRectangularPatternData and
// GetCircularPatternData answer.
#pragma once

#include <zem/Array.h>
#include <zem/Direction.h>
#include <zem/Enums.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

#include <memory>

namespace ZEM {

class CircularPatternData;
class RectangularPatternData;

class PatternData {
 public:
  PatternData() = default;
  virtual ~PatternData() = default;
  // A copy keeps the full record behind the source, the source itself when it is one.
  PatternData(const PatternData& other);
  PatternData& operator=(const PatternData& other);

  // The full record behind the pattern, null when it is not of that kind.
  const RectangularPatternData* GetRectangularPatternData() const;
  const CircularPatternData* GetCircularPatternData() const;

  ZEM_FIELD(PatternDataType, Type);
  ZEM_FIELD(PatternShape, Shape);
  ZEM_FIELD(Array<int>, Indices);
  ZEM_FIELD(Array<int>, OrientationIndices);

 protected:
  // For the full records' own copies: the base fields alone, no record behind them.
  struct BaseFieldsOnly {};
  PatternData(const PatternData& other, BaseFieldsOnly);
  void AssignBaseFields(const PatternData& other);
  // A full record answers a copy of itself; a plain pattern the record it holds.
  virtual std::shared_ptr<const PatternData> SharedFullRecord() const { return m_record; }

 private:
  const PatternData* FullRecord() const { return m_record != nullptr ? m_record.get() : this; }

  std::shared_ptr<const PatternData> m_record;
};

class RectangularPatternData : public PatternData {
 public:
  RectangularPatternData() { SetType(PatternDataTypeRectangular); }
  RectangularPatternData(const RectangularPatternData& other)
      : PatternData(other, BaseFieldsOnly{}),
        m_XCount(other.m_XCount),
        m_YCount(other.m_YCount),
        m_XDirection(other.m_XDirection),
        m_YDirection(other.m_YDirection),
        m_XSpacing(other.m_XSpacing),
        m_YSpacing(other.m_YSpacing) {}
  RectangularPatternData& operator=(const RectangularPatternData& other) {
    AssignBaseFields(other);
    m_XCount = other.m_XCount;
    m_YCount = other.m_YCount;
    m_XDirection = other.m_XDirection;
    m_YDirection = other.m_YDirection;
    m_XSpacing = other.m_XSpacing;
    m_YSpacing = other.m_YSpacing;
    return *this;
  }

  ZEM_FIELD(int, XCount);
  ZEM_FIELD(int, YCount);
  ZEM_FIELD(Direction, XDirection);
  ZEM_FIELD(Direction, YDirection);
  ZEM_FIELD(double, XSpacing);
  ZEM_FIELD(double, YSpacing);

 protected:
  std::shared_ptr<const PatternData> SharedFullRecord() const override {
    return std::make_shared<const RectangularPatternData>(*this);
  }
};

class CircularPatternData : public PatternData {
 public:
  CircularPatternData() { SetType(PatternDataTypeCircular); }
  CircularPatternData(const CircularPatternData& other)
      : PatternData(other, BaseFieldsOnly{}),
        m_Count(other.m_Count),
        m_AxisDirection(other.m_AxisDirection),
        m_Centre(other.m_Centre),
        m_Spacing(other.m_Spacing),
        m_CircularPatternSpacingType(other.m_CircularPatternSpacingType) {}
  CircularPatternData& operator=(const CircularPatternData& other) {
    AssignBaseFields(other);
    m_Count = other.m_Count;
    m_AxisDirection = other.m_AxisDirection;
    m_Centre = other.m_Centre;
    m_Spacing = other.m_Spacing;
    m_CircularPatternSpacingType = other.m_CircularPatternSpacingType;
    return *this;
  }

  ZEM_FIELD(int, Count);
  ZEM_FIELD(Direction, AxisDirection);
  ZEM_FIELD(Position, Centre);
  ZEM_FIELD(double, Spacing);
  ZEM_FIELD(CircularPatternSpacingType, CircularPatternSpacingType);

 protected:
  std::shared_ptr<const PatternData> SharedFullRecord() const override {
    return std::make_shared<const CircularPatternData>(*this);
  }
};

}  // namespace ZEM
