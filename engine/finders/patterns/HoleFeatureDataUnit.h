// A found hole: the feature record (origin at the entry, z axis into the body, the entry face as
// its one under, its faces in signature order) with its signature, the kernel profile made for
// it, the blend radii at both ends and, for a through hole, where and through which face it
// leaves the body.
#pragma once

#include <zem/Enums.h>

#include <set>
#include <vector>

#include "finders/patterns/FeatureDataUnit.h"
#include "finders/patterns/HoleSignatureUnit.h"

namespace ZEMUNIT015 {

class HoleFeatureDataUnit : public FeatureDataUnit {
 public:
  HoleFeatureDataUnit();
  HoleFeatureDataUnit(ZEM::HoleFeatureType holeType, const Vec& origin, const Dir& zAxis,
                      const Dir& xAxis, const std::vector<int>& unders,
                      const std::vector<int>& faces, int profile,
                      const HoleSignatureUnit& signature, double originBlendRadius,
                      double openEndBlendRadius, const Vec& openEndOrigin, int openEndUnder);

  // Whether this hole's z axis, turned by the transform's rotation, is the other's.
  bool ConfirmOrientation(const Xform& transform, const FeatureDataUnit* other) const override;

  ZEM::HoleFeatureType GetHoleType() const { return m_holeType; }
  int GetProfile() const { return m_profile; }
  const HoleSignatureUnit& GetHoleSignature() const { return m_signature; }
  double GetOriginBlendRadius() const { return m_originBlendRadius; }
  double GetOpenEndBlendRadius() const { return m_openEndBlendRadius; }
  const Vec& GetOpenEndOrigin() const { return m_openEndOrigin; }
  int GetOpenEndUnder() const { return m_openEndUnder; }
  void SetHoleType(ZEM::HoleFeatureType type) { m_holeType = type; }
  void SetProfile(int profile) { m_profile = profile; }
  void SetHoleSignature(const HoleSignatureUnit& signature) { m_signature = signature; }
  void SetOriginBlendRadius(double radius) { m_originBlendRadius = radius; }
  void SetOpenEndBlendRadius(double radius) { m_openEndBlendRadius = radius; }
  void SetOpenEndOrigin(const Vec& origin) { m_openEndOrigin = origin; }
  void SetOpenEndUnder(int under) { m_openEndUnder = under; }

  // The one under, 0 unless there is exactly one.
  int GetUnder() const;
  // The open end at the depth along the z axis.
  void CalculateOpenEndOrigin(double depth);
  // The radius of the end component (the last for the open end): a cylinder's radius, a cone's
  // radius at that end, 0 otherwise and for the open end of a blind hole.
  double CalculateRadiusAtHoleEnd(bool openEnd) const;
  // A through hole turned end for end; a blind hole is left as it is (true). False when the
  // signature cannot be flipped or the hole lacks its one under.
  bool Flip();
  // A through hole that may start at either end: seeds at neither or both ends, equal end radii
  // and both end faces planar or neither.
  bool MayThroughHoleBeFlipped(const std::set<int>& seedUnders) const;
  // A through hole that should start at its other end: that end is the one seed, or the wider,
  // or, radii equal, the planar one where the entry is not.
  bool ShouldThroughHoleBeFlipped(const std::set<int>& seedUnders) const;

  bool operator==(const HoleFeatureDataUnit& other) const;

 private:
  int m_profile = 0;
  HoleSignatureUnit m_signature;
  double m_originBlendRadius = 0.0;
  double m_openEndBlendRadius = 0.0;
  Vec m_openEndOrigin;
  int m_openEndUnder = 0;
  ZEM::HoleFeatureType m_holeType = ZEM::HoleFeatureTypeBlind;
};

}  // namespace ZEMUNIT015
