// One small change between an entity before an update and an entity after it, or the thresholds
// of a small-change query: the two tags and six measures. A measure of -1 is unset.
#pragma once

#include <zem/detail/Field.h>

namespace ZEM {

class SmallChangeData {
 public:
  int GetOriginalEntityTag() const { return m_original; }
  void SetOriginalEntityTag(int tag) { m_original = tag; }
  int GetProductEntityTag() const { return m_product; }
  void SetProductEntityTag(int tag) { m_product = tag; }
  double GetDistance() const { return m_distance; }
  void SetDistance(double value) { m_distance = value; }
  double GetAngle1() const { return m_angle1; }
  void SetAngle1(double value) { m_angle1 = value; }
  double GetAngle2() const { return m_angle2; }
  void SetAngle2(double value) { m_angle2 = value; }
  double GetRadius1() const { return m_radius1; }
  void SetRadius1(double value) { m_radius1 = value; }
  double GetRadius2() const { return m_radius2; }
  void SetRadius2(double value) { m_radius2 = value; }
  double GetHalfAngle() const { return m_halfAngle; }
  void SetHalfAngle(double value) { m_halfAngle = value; }

 private:
  int m_original = 0;
  int m_product = 0;
  double m_distance = -1.0;
  double m_angle1 = -1.0;
  double m_angle2 = -1.0;
  double m_radius1 = -1.0;
  double m_radius2 = -1.0;
  double m_halfAngle = -1.0;
};

}  // namespace ZEM
