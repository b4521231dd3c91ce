// The options of a hole search: the tolerances handed to the kernel's detail identification,
// the seed faces and seed unders that narrow the search, and whether the kernel makes a profile
// for each hole.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class FindGeometricHoleFeaturesOptions : public OptionObject<FindGeometricHoleFeaturesOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFindGeometricHoleFeaturesOptions;

  // Registered as created when there is a session.
  explicit FindGeometricHoleFeaturesOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

  // The five own fields, without reporting.
  void CopyTo(FindGeometricHoleFeaturesOptions& other) const;

  double GetTolerance() const { return m_tolerance; }
  double GetAngularTolerance() const { return m_angularTolerance; }
  bool GetCreateProifile() const { return m_createProfile; }
  void GetSeedFaces(std::vector<int>& out) const { out = m_seedFaces; }
  void GetSeedUnders(std::vector<int>& out) const { out = m_seedUnders; }

  // Each reports a change, even to the value held.
  void SetTolerance(double tolerance);
  void SetAngularTolerance(double tolerance);
  void SetCreateProfile(bool create);
  void SetSeedFaces(const std::vector<int>& faces);
  void SetSeedUnders(const std::vector<int>& faces);

 private:
  friend class OptionObject<FindGeometricHoleFeaturesOptions>;
  FindGeometricHoleFeaturesOptions(Interaction* session, bool announce)
      : OptionObject(session, announce) {}
  void CopyFields(FindGeometricHoleFeaturesOptions& other) const { CopyTo(other); }

  double m_tolerance = 1e-8;
  double m_angularTolerance = 1e-11;
  std::vector<int> m_seedFaces;
  std::vector<int> m_seedUnders;
  bool m_createProfile = true;
};

}  // namespace ZEMUNIT015
