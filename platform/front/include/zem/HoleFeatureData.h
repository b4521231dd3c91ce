// A found hole: the feature fields (type hole) and the hole's own: its kind, profile, signature,
// the blend radii at its origin and open end, and the open end's origin and under. Made whole
// by its constructor and assigned whole.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/FeatureData.h>
#include <zem/HoleSignature.h>
#include <zem/Position.h>

#include <memory>

namespace ZEM {

// Carries one hole as a value: both constructors fix the feature type to hole, and the second
// fills the shared fields through the base setters and the hole's own in its initializer list. The
// own fields have getters but no setters, so they change only when the whole record is assigned.
// Copies take the base part through its fields-only routes, and SharedFullRecord builds on the
// copy constructor.
class HoleFeatureData : public FeatureData {
 public:
  HoleFeatureData() { SetType(FindGeometricFeatureTypeHole); }
  HoleFeatureData(HoleFeatureType holeType, const double origin[3], const double zAxis[3],
                  const double xAxis[3], const Array<int>& unders, const Array<int>& faces,
                  int profile, const HoleSignature& signature, double originBlendRadius,
                  double openEndBlendRadius, const double openEndOrigin[3], int openEndUnder)
      : m_holeType(holeType), m_profile(profile), m_signature(signature),
        m_originBlendRadius(originBlendRadius), m_openEndBlendRadius(openEndBlendRadius),
        m_openEndOrigin(openEndOrigin), m_openEndUnder(openEndUnder) {
    SetType(FindGeometricFeatureTypeHole);
    SetOrigin(origin);
    SetZAxis(zAxis);
    SetXAxis(xAxis);
    SetUnders(unders);
    SetFaces(faces);
  }
  // The members are listed by hand, so a new one must be added here and in operator=; left out, it
  // would take its default in a copy and keep its old value in an assignment.
  HoleFeatureData(const HoleFeatureData& other)
      : FeatureData(other, BaseFieldsOnly{}),
        m_holeType(other.m_holeType), m_profile(other.m_profile),
        m_signature(other.m_signature), m_originBlendRadius(other.m_originBlendRadius),
        m_openEndBlendRadius(other.m_openEndBlendRadius), m_openEndOrigin(other.m_openEndOrigin),
        m_openEndUnder(other.m_openEndUnder) {}
  HoleFeatureData& operator=(const HoleFeatureData& other) {
    AssignBaseFields(other);
    m_holeType = other.m_holeType;
    m_profile = other.m_profile;
    m_signature = other.m_signature;
    m_originBlendRadius = other.m_originBlendRadius;
    m_openEndBlendRadius = other.m_openEndBlendRadius;
    m_openEndOrigin = other.m_openEndOrigin;
    m_openEndUnder = other.m_openEndUnder;
    return *this;
  }

  HoleFeatureType GetHoleType() const { return m_holeType; }
  int GetProfile() const { return m_profile; }
  const HoleSignature& GetHoleSignature() const { return m_signature; }
  double GetOriginBlendRadius() const { return m_originBlendRadius; }
  double GetOpenEndBlendRadius() const { return m_openEndBlendRadius; }
  // The array size in the parameter is not checked; the caller's buffer must hold three doubles.
  void GetOpenEndOrigin(double xyz[3]) const { m_openEndOrigin.Get(xyz); }
  int GetOpenEndUnder() const { return m_openEndUnder; }

 protected:
  // Copies through the hole type, so code holding only a FeatureData still gets the hole's own
  // fields. A class derived from this one needs its own override, or its additions are cut off.
  std::shared_ptr<const FeatureData> SharedFullRecord() const override {
    return std::make_shared<const HoleFeatureData>(*this);
  }

 private:
  // These defaults make an empty record read as a blind hole with zero radii.
  HoleFeatureType m_holeType = HoleFeatureTypeBlind;
  int m_profile = 0;
  HoleSignature m_signature;
  double m_originBlendRadius = 0.0;
  double m_openEndBlendRadius = 0.0;
  Position m_openEndOrigin;
  int m_openEndUnder = 0;
};

}  // namespace ZEM
