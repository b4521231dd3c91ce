// A transform as a row-major 4x4 matrix: rotation rows, translation in the last column,
// last row 0 0 0 1. Default: the identity.
#pragma once

namespace ZEM {

class Double4x4 {
 public:
  Double4x4() {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) m_m[r][c] = r == c ? 1.0 : 0.0;
  }
  explicit Double4x4(const double m[4][4]) { SetMatrix(m); }

  double Get(int row, int column) const { return m_m[row][column]; }
  void Set(int row, int column, double value) { m_m[row][column] = value; }
  const double (&GetMatrix() const)[4][4] { return m_m; }
  void GetMatrix(double m[4][4]) const {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) m[r][c] = m_m[r][c];
  }
  void SetMatrix(const double m[4][4]) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) m_m[r][c] = m[r][c];
  }
  // The 16 values in row order.
  const double* GetData() const { return &m_m[0][0]; }

  bool operator==(const Double4x4& o) const {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (m_m[r][c] != o.m_m[r][c]) return false;
    return true;
  }

 private:
  double m_m[4][4];
};

}  // namespace ZEM
