#include "finders/patterns/PatternFeatureDataUnit.h"

#include <new>

#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/CircularPatternSignatureUnit.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/LinearPatternSignatureUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "finders/patterns/RectangularPatternSignatureUnit.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// The exemplar (the first present occurrence's feature), null for a pattern without one.
const FeatureDataUnit* Exemplar(const PatternDataUnit& pattern,
                                const PatternDataUnit::Features& features) {
  for (int index : pattern.GetIndices())
    if (index >= 0) return features.at(static_cast<size_t>(index));
  return nullptr;
}

}  // namespace

PatternFeatureDataUnit::PatternFeatureDataUnit(const std::vector<int>& faces, const Vec& origin,
                                               const Dir& zAxis, const Dir& xAxis,
                                               PatternSignatureUnit* signature)
    : FeatureDataUnit(ZEM::FindGeometricFeatureTypePattern, origin, zAxis, xAxis, {}, faces),
      m_signature(signature) {}

PatternFeatureDataUnit::~PatternFeatureDataUnit() { delete m_signature; }

bool PatternFeatureDataUnit::ConfirmOrientation(const Xform& transform,
                                                const FeatureDataUnit* other) const {
  if (other == nullptr || other->GetType() != ZEM::FindGeometricFeatureTypePattern) return false;
  const auto* record = static_cast<const PatternFeatureDataUnit*>(other);
  if (m_signature == nullptr || record->m_signature == nullptr) return true;
  return m_signature->MatchTransformedPatternGrid(*record->m_signature, transform);
}

int PatternFeatureDataUnit::GetUnder() const {
  return GetUnders().size() == 1 ? GetUnders().front() : 0;
}

bool PatternFeatureDataUnit::operator==(const PatternFeatureDataUnit& other) const {
  return FeatureDataUnit::operator==(other) && m_signature == other.m_signature;
}

PatternFeatureDataUnit* PatternFeatureDataUnit::MakeRectangularPatternFeatureRecord(
    const RectangularPatternDataUnit& p, const Features& features) {
  const FeatureDataUnit* exemplar = Exemplar(p, features);
  if (exemplar == nullptr) return nullptr;
  auto* signature = new RectangularPatternSignatureUnit(
      p.GetType(), p.GetPatternShape(), exemplar, p.GetOrigin(), p.GetXSpacing(), p.GetYSpacing(),
      p.GetXCount(), p.GetYCount(), p.GetXDirection(), p.GetYDirection());
  const Vec centre = p.GetOrigin() +
                     p.GetXDirection() * ((p.GetXCount() - 1) / 2.0 * p.GetXSpacing()) +
                     p.GetYDirection() * ((p.GetYCount() - 1) / 2.0 * p.GetYSpacing());
  return new PatternFeatureDataUnit(FeaturePatternFinder::GetAllPatternFaces(&p, features), centre,
                                    Dir::UnitNormal(p.GetXDirection(), p.GetYDirection()),
                                    p.GetXDirection(), signature);
}

PatternFeatureDataUnit* PatternFeatureDataUnit::MakeLinearPatternFeatureRecord(
    const RectangularPatternDataUnit& p, const Features& features) {
  const FeatureDataUnit* exemplar = Exemplar(p, features);
  if (exemplar == nullptr) return nullptr;
  auto* signature =
      new LinearPatternSignatureUnit(p.GetType(), p.GetPatternShape(), exemplar, p.GetOrigin(),
                                     p.GetXSpacing(), p.GetXCount(), p.GetXDirection());
  const Vec centre =
      p.GetOrigin() + p.GetXDirection() * ((p.GetXCount() - 1) / 2.0 * p.GetXSpacing());
  Dir zAxis = p.GetYDirection();
  LXUtils lx;
  if (!exemplar->GetUnders().empty() && lx.EntityIsFace(exemplar->GetUnders().front())) {
    // The normal of the face the row sits on, at the row's centre.
    zAxis.x = zAxis.y = zAxis.z = 0.0;
    lx.FaceEvalNormalAtPoint(exemplar->GetUnders().front(), centre, &zAxis, nullptr, nullptr,
                             nullptr, nullptr);
  }
  return new PatternFeatureDataUnit(FeaturePatternFinder::GetAllPatternFaces(&p, features), centre,
                                    zAxis, p.GetXDirection(), signature);
}

PatternFeatureDataUnit* PatternFeatureDataUnit::MakeCircularRecord(const CircularPatternDataUnit& p,
                                                                   const Features& features,
                                                                   bool isOpen) {
  const FeatureDataUnit* exemplar = Exemplar(p, features);
  if (exemplar == nullptr) return nullptr;
  const Dir first = Dir::FromVec(exemplar->GetOrigin() - p.GetCentre());
  auto* signature = new CircularPatternSignatureUnit(
      p.GetType(), p.GetPatternShape(), exemplar, isOpen, p.GetCentre(), p.GetRadius(),
      p.GetCount(), p.GetSpacing(), p.GetAxisDirection(), first);
  return new PatternFeatureDataUnit(FeaturePatternFinder::GetAllPatternFaces(&p, features),
                                    p.GetCentre(), p.GetAxisDirection(), first, signature);
}

PatternFeatureDataUnit* PatternFeatureDataUnit::MakeCircularPatternFeatureRecord(
    const CircularPatternDataUnit& pattern, const Features& features) {
  return MakeCircularRecord(pattern, features, false);
}

PatternFeatureDataUnit* PatternFeatureDataUnit::MakeOpenCircularPatternFeatureRecord(
    const CircularPatternDataUnit& pattern, const Features& features) {
  return MakeCircularRecord(pattern, features, true);
}

}  // namespace ZEMUNIT015
