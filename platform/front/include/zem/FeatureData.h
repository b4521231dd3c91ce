// A feature found by the finders: its kind, faces, unders and placement.
// The full records of holes and clone features build on this one. An array of features carries
// holes and clones side by side, so a feature copied out of a full record keeps an immutable
// copy of it, which GetHoleFeatureData and GetCloneFeatureData answer.
#pragma once

#include <zem/Array.h>
#include <zem/Direction.h>
#include <zem/Enums.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

#include <memory>

namespace ZEM {

class CloneFeatureData;
class HoleFeatureData;

class FeatureData {
 public:
  FeatureData() = default;
  virtual ~FeatureData() = default;
  // A copy keeps the full record behind the source, the source itself when it is one.
  FeatureData(const FeatureData& other);
  FeatureData& operator=(const FeatureData& other);

  // Placement as three doubles into or from the caller's buffer.
  void GetOrigin(double xyz[3]) const { m_Origin.Get(xyz); }
  void SetOrigin(const double xyz[3]) { m_Origin = Position(xyz); }
  void GetXAxis(double xyz[3]) const { m_XAxis.Get(xyz); }
  void SetXAxis(const double xyz[3]) { m_XAxis = Direction(xyz); }
  void GetZAxis(double xyz[3]) const { m_ZAxis.Get(xyz); }
  void SetZAxis(const double xyz[3]) { m_ZAxis = Direction(xyz); }

  // The full record behind the feature, null when it is not of that kind.
  const HoleFeatureData* GetHoleFeatureData() const;
  const CloneFeatureData* GetCloneFeatureData() const;

  ZEM_FIELD(FindGeometricFeatureType, Type);
  ZEM_FIELD(Array<int>, Faces);
  ZEM_FIELD(Array<int>, Unders);
  ZEM_FIELD(Position, Origin);
  ZEM_FIELD(Direction, XAxis);
  ZEM_FIELD(Direction, ZAxis);

 protected:
  // For the full records' own copies: the base fields alone, no record behind them.
  struct BaseFieldsOnly {};
  FeatureData(const FeatureData& other, BaseFieldsOnly);
  void AssignBaseFields(const FeatureData& other);
  // A full record answers a copy of itself; a plain feature the record it holds.
  virtual std::shared_ptr<const FeatureData> SharedFullRecord() const { return m_record; }

 private:
  const FeatureData* FullRecord() const { return m_record != nullptr ? m_record.get() : this; }

  std::shared_ptr<const FeatureData> m_record;
};

}  // namespace ZEM
