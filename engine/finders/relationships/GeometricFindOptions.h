// Every setting of a geometric relationship find. The session owns one; temporary finders make
// their own and fill them with CopyTo. Changes are journalled through the owning session; an
// object without a session (a journal copy) stores without reporting.
#pragma once

#include <zem/Callbacks.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "model/base/JournalledStore.h"
#include "model/base/RollableEntity.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

// Holds the settings of a geometric relationship find as plain members: switches, modes, ratios,
// callbacks, reference lists, filters and two level tables. Most getters return a member directly,
// while the private store templates hand ReportModified to the storing helpers as a callback.
// Serialize is the entry point for snapshots in both directions and runs SerializeOptions before
// SerializeFindLevels. Neither level table has a member initialiser, so InitialiseFindLevels and
// InitialiseRelationGeometryOptions, or a copy, must fill them before a cell is read.
class Instance;
class Interaction;
class Reference;
class SnapshotXMLIO;

class GeometricFindOptions : public RollableEntity {
 public:
  // The Max enumerators serve as array sizes, so a valid index runs from 0 to Max - 1 and Max
  // itself lies one past the end. Code that receives one of these enumerations must refuse Max
  // before indexing.
  static constexpr int kRelationshipTypes = ZEM::GeometricFindRelationshipTypeMax;
  static constexpr int kGeometryTypes = ZEM::GeometricFindGeometryTypeMax;
  static constexpr int kFindRelationTypes = ZEM::FindRelationTypeMax;
  static constexpr int kFindGeometryTypes = ZEM::FindGeometryTypeMax;
  using FindLevelTable = ZEM::GeometricFindLevel[kRelationshipTypes][kGeometryTypes];

  // Reports its creation to the session's journal when there is a session.
  explicit GeometricFindOptions(Interaction* session);
  ~GeometricFindOptions() override;

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  bool GetSimilarMatchAxes() const { return m_similarMatchAxes; }
  void SetSimilarMatchAxes(bool value);
  bool GetSymmetryMatchExact() const { return m_symmetryMatchExact; }
  void SetSymmetryMatchExact(bool value);
  bool GetPreferSymmetry() const { return m_preferSymmetry; }
  void SetPreferSymmetry(bool value);
  // Hands out the stored list itself, not a copy. Adding or removing entries through this
  // reference runs no ReportModified, and the reference is valid only as long as this object. The
  // other three list getters work the same way.
  std::vector<Reference*>& GetSymmetryPlanes() { return m_symmetryPlanes; }
  void SetSymmetryPlanes(std::vector<Reference*>& references);
  std::vector<Reference*>& GetCoplaxisReferences() { return m_coplaxisReferences; }
  void SetCoplaxisReferences(std::vector<Reference*>& references);
  bool GetFindConnectedCoplaxis() const { return m_findConnectedCoplaxis; }
  void SetFindConnectedCoplaxis(bool value);
  ZEM::ShellLikeMode GetShellLikeMode() const { return m_shellLikeMode; }
  void SetShellLikeMode(ZEM::ShellLikeMode mode);
  bool GetFindRPFTopols() const { return m_findRPFTopols; }
  void SetFindRPFTopols(bool value);
  bool GetUseAllVirtualGeoms() const { return m_useAllVirtualGeoms; }
  void SetUseAllVirtualGeoms(bool value);
  std::vector<Reference*>& GetLocalVirtualGeoms() { return m_localVirtualGeoms; }
  void SetLocalVirtualGeoms(std::vector<Reference*>& references);
  std::vector<Reference*>& GetGlobalVirtualGeoms() { return m_globalVirtualGeoms; }
  void SetGlobalVirtualGeoms(std::vector<Reference*>& references);
  // The callback is a null pointer until one is set, so test it before calling. The snapshot
  // functions neither write nor read the two callbacks, so they have to be set again on an object
  // filled from a snapshot.
  ZEM::AcceptRelationCallback GetFindAcceptRelationCallback() const { return m_acceptRelation; }
  void SetFindAcceptRelationCallback(ZEM::AcceptRelationCallback callback);
  ZEM::FoundRelationshipCallback GetFoundRelationshipCallback() const {
    return m_foundRelationship;
  }
  void SetFoundRelationshipCallback(ZEM::FoundRelationshipCallback callback);
  bool GetCreateRelations() const { return m_createRelations; }
  void SetCreateRelations(bool value);
  ZEM::GeometricFindAlgorithm GetGeometricFindAlgorithm() const { return m_algorithm; }
  void SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithm algorithm);
  ZEM::SelfSymmetricBehaviourType GetSelfSymmetricBehaviour() const { return m_selfSymmetric; }
  void SetSelfSymmetricBehaviour(ZEM::SelfSymmetricBehaviourType behaviour);
  ZEM::FindGeometricMirrorsMode GetFindGeometricMirrorsMode() const { return m_mirrorsMode; }
  void SetFindGeometricMirrorsMode(ZEM::FindGeometricMirrorsMode mode);
  bool GetFindGeometricChamfers() const { return m_findGeometricChamfers; }
  void SetFindGeometricChamfers(bool value);
  double GetFindGeometricChamfersMinUnderRatio() const { return m_chamfersMinUnderRatio; }
  void SetFindGeometricChamfersMinUnderRatio(double ratio);
  double GetMinimumOffsetSizeRatio() const { return m_minimumOffsetSizeRatio; }
  void SetMinimumOffsetSizeRatio(double ratio);
  ZEM::FindRectangularPatternOccurrencesType GetFindRectangularPatternOccurrencesType() const {
    return m_rectangularOccurrences;
  }
  void SetFindRectangularPatternOccurrencesType(ZEM::FindRectangularPatternOccurrencesType type);
  bool GetIgnoreProfileVertexSymmetry() const { return m_ignoreProfileVertexSymmetry; }
  void SetIgnoreProfileVertexSymmetry(bool value);
  // Kept and passed as int, unlike the other modes. Serialize casts it to
  // ZEM::FindGeometricSlotdogsType to write it as text and stores the result back as int.
  int GetFindGeometricSlotdogsMode() const { return m_slotdogsMode; }
  void SetFindGeometricSlotdogsMode(int mode);

  ZEM::GeometricFindLevel GetFindLevel(ZEM::GeometricFindRelationshipType relationship,
                                       ZEM::GeometricFindGeometryType geometry) const;
  // True without a change on a NotSupported cell; false for the level NotSupported.
  bool SetFindLevel(ZEM::GeometricFindRelationshipType relationship,
                    ZEM::GeometricFindGeometryType geometry, ZEM::GeometricFindLevel level);
  // Static, and works on the table it is given, so a table outside any options object can be
  // filled too. SerializeFindLevels calls it before reading, so its presets decide each cell that
  // the snapshot leaves out.
  static void InitialiseFindLevels(FindLevelTable& table);

  // -1 for a Max argument or an unsupported cell.
  int GetRelationGeometryOption(ZEM::FindRelationType relation, ZEM::FindGeometryType from,
                                ZEM::FindGeometryType to) const;
  // A result of -1 means the cell was refused. The snapshot read depends on this value and gives
  // up at the first entry that returns it, so keep -1 distinct from every successful result.
  int SetRelationGeometryOption(ZEM::FindRelationType relation, ZEM::FindGeometryType from,
                                ZEM::FindGeometryType to, int level);
  void ResetAllRelationGeometryOptions();

  bool GetFindZEMRelationType(ZEM::RelationType type, bool& value) const;
  bool GetFindZEMGeometryType(int classCode, bool& value) const;
  bool SetFindZEMRelationType(ZEM::RelationType type, bool value);
  bool SetFindZEMGeometryType(int classCode, bool value);
  bool IsFindZEMRelationType(ZEM::RelationType type) const;
  bool IsFindZEMGeometryType(int classCode) const;
  // The first answer for a class is remembered and never recomputed.
  bool IsGeometryTypeWanted(int classCode);

  // Also the way in for lists read from a snapshot, including an empty set of lists.
  void SetTagsOfEntitiesToExcludeFromFind(const std::vector<std::vector<int>>& lists);
  void GetTagsOfEntitiesToExcludeFromFind(std::vector<std::vector<int>>& out) const;
  // Every tag but the first of each inner list; out is added to.
  void GetGeometricEntitiesToExclude(std::set<int>& out) const;

  void AddSymmetryPlanes(std::vector<Reference*>& references);
  void AddCoplaxisReferences(std::vector<Reference*>& references);
  void RemoveReference(Reference* reference);
  bool IsSymmetryPlaneReference(Reference* reference);
  bool IsCoplaxisReference(Reference* reference);

  bool ShouldFindIncludeRPFTopol(int topol);
  bool ShouldFindIncludeVirtualGeom(int tag, Instance* instance);

  bool Compare(GeometricFindOptions* other, TaggedEntity::CompareMode mode);

  // Snapshot form: the element "GeometricFindOptions". Without the element a read keeps every
  // option.
  bool Serialize(SnapshotXMLIO& io);
  // The attributes, the four reference lists and the relation entries, in the current element.
  bool SerializeOptions(SnapshotXMLIO& io);
  // The element "GeometricFindData" for `table`; reading starts from the presets.
  static bool SerializeFindLevels(SnapshotXMLIO& io, FindLevelTable& table);
  void CopyTo(GeometricFindOptions* target) const;

 private:
  void ReportModified();
  void InitialiseRelationGeometryOptions();
  // T is deduced from both arguments, so the value must have exactly the type of the field. With
  // the double m_chamfersMinUnderRatio, passing 3 does not compile but 3.0 does; a callback field
  // needs a typed null, not a bare nullptr.
  template <class T>
  void SetAlways(T& field, const T& value) { StoreReported(field, value, [this] { ReportModified(); }); }
  template <class T>
  void SetOnChange(T& field, const T& value) { StoreIfChanged(field, value, [this] { ReportModified(); }); }

  // May be null, as on a journal copy, so check it before use. It has no initialiser here, which
  // leaves setting it to the constructor.
  Interaction* m_session;
  bool m_similarMatchAxes = false;
  bool m_symmetryMatchExact = false;
  bool m_preferSymmetry = false;
  std::vector<Reference*> m_symmetryPlanes;
  std::vector<Reference*> m_coplaxisReferences;
  bool m_findConnectedCoplaxis = true;
  ZEM::ShellLikeMode m_shellLikeMode = ZEM::ShellLikeModeOff;
  bool m_findRPFTopols = true;
  bool m_useAllVirtualGeoms = true;
  std::vector<Reference*> m_localVirtualGeoms;
  std::vector<Reference*> m_globalVirtualGeoms;
  ZEM::AcceptRelationCallback m_acceptRelation = nullptr;
  ZEM::FoundRelationshipCallback m_foundRelationship = nullptr;
  bool m_createRelations = true;
  // Indexed by relation, then from, then to. The direction counts: [r][1][2] and [r][2][1] are
  // separate cells and can hold different levels. Only cells of 1 or more are written to a
  // snapshot.
  int32_t m_relationGeometry[kFindRelationTypes][kFindGeometryTypes][kFindGeometryTypes];
  // Filled by IsGeometryTypeWanted, keyed by class code. Because an answer stays once given, a
  // filter changed afterwards has no effect on a class that was already asked about.
  std::map<int, bool> m_geometryWanted;
  // A type can be absent, false or true here, and absent is not the same as false. Look it up with
  // find: operator[] would insert a false entry, and it cannot be used in the const getters
  // anyway. The same goes for m_classFilter.
  std::map<ZEM::RelationType, bool> m_relationTypeFilter;
  std::map<int, bool> m_classFilter;
  ZEM::GeometricFindAlgorithm m_algorithm = ZEM::GeometricFindAlgorithmRelationBased;
  // Indexed by relationship, then geometry. SerializeFindLevels writes into the cells directly,
  // without SetFindLevel and without a report.
  FindLevelTable m_findLevels;
  // The first tag of an inner list is treated apart from the rest: {{5, 8, 9}, {7}} makes
  // GetGeometricEntitiesToExclude add 8 and 9, but neither 5 nor 7.
  std::vector<std::vector<int>> m_entitiesToExclude;
  ZEM::SelfSymmetricBehaviourType m_selfSymmetric = ZEM::SelfSymmetricBehaviourTypeAutomatic;
  ZEM::FindGeometricMirrorsMode m_mirrorsMode = ZEM::FindGeometricMirrorsModeOff;
  bool m_findGeometricChamfers = false;
  // SerializeOptions passes the same 3.0, and 5.0 for the ratio below, as separate literals.
  // Change a default in both places.
  double m_chamfersMinUnderRatio = 3.0;
  double m_minimumOffsetSizeRatio = 5.0;
  ZEM::FindRectangularPatternOccurrencesType m_rectangularOccurrences =
      ZEM::FindRectangularPatternOccurrencesTypeAll;
  bool m_ignoreProfileVertexSymmetry = true;
  int m_slotdogsMode = 0;
};

}  // namespace ZEMUNIT015
