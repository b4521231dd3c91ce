/*
 * Applies a transform's sixteen doubles and converts them to Open CASCADE types, dividing by m[15]
 * so that the scale held there reaches the result.
 */
#include "Transf.h"

#include <cmath>
#include <gp_Mat.hxx>

namespace lxk {

gp_Pnt Transf::Apply(const gp_Pnt& p) const {
  double x = p.X(), y = p.Y(), z = p.Z(), s = m[15];
  return gp_Pnt((m[0] * x + m[1] * y + m[2] * z + m[3]) / s,
                (m[4] * x + m[5] * y + m[6] * z + m[7]) / s,
                (m[8] * x + m[9] * y + m[10] * z + m[11]) / s);
}

double Transf::Determinant() const {
  return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
         m[2] * (m[4] * m[9] - m[5] * m[8]);
}

// With an identity linear part and m[15] = 0.5 this gives 1 / 0.5 = 2. The absolute value keeps
// the factor positive for reflections.
double Transf::Scale() const { return std::cbrt(std::abs(Determinant())) / m[15]; }

bool Transf::IsConformal(double tol) const {
  // If the linear part is k times an orthogonal matrix, |det| is k cubed and this is k squared, so
  // the row products divided by it must form the identity. The default tolerance allows 1e-8 per
  // cell.
  double k2 = std::pow(std::abs(Determinant()), 2.0 / 3.0);
  // Written as a negation so that NaN fails as well as 0.
  if (!(k2 > 0)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double d = m[4 * i] * m[4 * j] + m[4 * i + 1] * m[4 * j + 1] + m[4 * i + 2] * m[4 * j + 2];
      if (std::abs(d / k2 - (i == j ? 1.0 : 0.0)) > tol * 1e3) return false;
    }
  return true;
}

gp_Trsf Transf::ToTrsf() const {
  double s = m[15];
  gp_Trsf t;
  // SetValues wants an orthogonal matrix times a positive scale; fold 1/s into it.
  t.SetValues(m[0] / s, m[1] / s, m[2] / s, m[3] / s, m[4] / s, m[5] / s, m[6] / s, m[7] / s,
              m[8] / s, m[9] / s, m[10] / s, m[11] / s);
  return t;
}

gp_GTrsf Transf::ToGTrsf() const {
  double s = m[15];
  gp_GTrsf g;
  g.SetVectorialPart(gp_Mat(m[0] / s, m[1] / s, m[2] / s, m[4] / s, m[5] / s, m[6] / s, m[8] / s,
                            m[9] / s, m[10] / s));
  g.SetTranslationPart(gp_XYZ(m[3] / s, m[7] / s, m[11] / s));
  return g;
}

}  // namespace lxk
