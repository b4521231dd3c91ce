/*
 * Turns the relations reported by a solver find into relations of the session. A record is built
 * from the solver's data, switched on or off by SetWanted, and can be weighed by const tests on
 * rigidity, plates, patterns and shared geometry. The array holds records in order beside a key
 * index that is rebuilt when it falls behind. CreateRelations first matches wanted records to
 * relations the session already has, then makes the rest; the created flag keeps a record from
 * being handled twice. The tests that ask the session, and creation itself, need a record with a
 * non-null session.
 */
#include <algorithm>
#include <stdexcept>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderClusterData.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "configure/manager1/ConfigureManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/structure/Relation.h"
#include "model/structure/RelationDefData.h"
#include "session/Interaction.h"
#include "solver/dimsys/DimSysRecords.h"

namespace ZEMUNIT015 {

namespace {

// Entity ids go into keys, while the host's callback is given tags from InstanceTag; 0 stands for
// no instance in both.
int32_t InstanceId(const Instance* instance) {
  return instance == nullptr ? 0 : instance->GetEntityId();
}

int32_t InstanceTag(const Instance* instance) {
  return instance == nullptr ? 0 : instance->GetTag();
}

ZEM::RelationType RelationTypeOfKind(BRLRelationshipType kind) {
  switch (kind) {
    case BRLRelationshipTypeCoplanar: return ZEM::RelationTypeCoPlanar;
    case BRLRelationshipTypeCoaxial: return ZEM::RelationTypeConcentric;
    case BRLRelationshipTypeParallel: return ZEM::RelationTypeParallel;
    case BRLRelationshipTypePerpendicular: return ZEM::RelationTypePerpendicular;
    case BRLRelationshipTypeCoplaxis: return ZEM::RelationTypeCoPlaxis;
    case BRLRelationshipTypeTangent: return ZEM::RelationTypeTangent;
    case BRLRelationshipTypeSymmetric: return ZEM::RelationTypeSymmetric;
    case BRLRelationshipTypeSimilar: return ZEM::RelationTypeSimilar;
    // Kinds without a case become distance, for which GetEntityCount answers 0, so such a record
    // stores its tags but counts as having no ends.
    default: return ZEM::RelationTypeDistance;
  }
}

// Smaller tag first; on equal tags the second given pair comes first.
void OrderEnds(RefDefPair& first, RefDefPair& second) {
  if (second.first <= first.first) std::swap(first, second);
}

FoundRelationKey PairKey(RefDefPair a, RefDefPair b) {
  OrderEnds(a, b);
  // Ends that share an instance are keyed by tags alone, so the pair matches whether or not its
  // record has had the shared instance cleared. Tags 9 and 4 give (4, 9) in either order.
  if (a.second == b.second) return FoundRelationKey(a.first, b.first);
  return FoundRelationKey(a.first, InstanceId(a.second), b.first, InstanceId(b.second));
}

}  // namespace

// Places not given stay 0, so the comparisons can take the whole array.
FoundRelationKey::FoundRelationKey(int32_t a, int32_t b) : values{a, b}, count(2) {}

FoundRelationKey::FoundRelationKey(int32_t a, int32_t b, int32_t c, int32_t d)
    : values{a, b, c, d}, count(4) {}

FoundRelationKey::FoundRelationKey(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                   int32_t f, int32_t g)
    : values{a, b, c, d, e, f, g}, count(7) {}

bool FoundRelationKey::operator<(const FoundRelationKey& other) const {
  // The count must be compared as well because of the zero padding: (4, 9) and (4, 9, 0, 0) hold
  // equal values and differ in count alone.
  if (count != other.count) return count < other.count;
  return values < other.values;
}

FoundRelationData::FoundRelationData(Interaction* session, int level, ZEM::RelationType type,
                                     Instance* fromInstance, int32_t from, Instance* toInstance,
                                     int32_t to, Instance* otherInstance, int32_t other)
    : m_interaction(session),
      m_level(level),
      m_type(type),
      m_fromInstance(fromInstance),
      m_from(from),
      m_toInstance(toInstance),
      m_to(to),
      m_otherInstance(otherInstance),
      m_other(other) {}

FoundRelationData::FoundRelationData(Interaction* session, const BRLFoundRelationship& record,
                                     int level)
    : m_interaction(session), m_level(level), m_type(RelationTypeOfKind(record.type)) {
  // In the solver's record an entity's type field carries the tag and its pointer field the
  // Instance; the cast relies on that.
  m_from = record.entities[0].type;
  m_fromInstance = static_cast<Instance*>(record.entities[0].pointer);
  m_to = record.entities[1].type;
  m_toInstance = static_cast<Instance*>(record.entities[1].pointer);
  m_other = record.entities[2].type;
  m_otherInstance = static_cast<Instance*>(record.entities[2].pointer);
  if (record.type == BRLRelationshipTypeSymmetric && m_other != 0 && session != nullptr) {
    // The solver names the symmetry plane by its surface; relations name a face.
    LXUtils& lx = session->GetLXUtils();
    std::vector<int32_t> faces;
    // When the tag is no entity or its surface has no face, the third end keeps the tag the solver
    // gave.
    if (lx.EntityIs(m_other) && lx.SurfAskFaces(m_other, &faces) > 0 && !faces.empty())
      m_other = faces.front();
  }
  const int ends = GetEntityCount();
  // An instance shared by both ends is cleared, so a relation inside one instance gets the same
  // key as one between ends without instances. IsTangentBetweenAdjacentFaces also relies on this
  // when it asks for null instances.
  if (ends == 2 && m_fromInstance == m_toInstance) {
    m_fromInstance = nullptr;
    // With three ends all must share the instance. If from and to agree but the third end lies
    // elsewhere, all three are kept, since dropping two would lose where they belong.
    m_toInstance = nullptr;
  } else if (ends == 3 && m_fromInstance == m_toInstance && m_toInstance == m_otherInstance) {
    m_fromInstance = nullptr;
    m_toInstance = nullptr;
    m_otherInstance = nullptr;
  }
}

// CreateRelation and FindExistingRelations size their reference lists by this number, so a type
// that is not listed, such as distance, gets no references.
int FoundRelationData::GetEntityCount() const {
  switch (m_type) {
    case ZEM::RelationTypeEqualRadius:
    case ZEM::RelationTypeSimilar:
    case ZEM::RelationTypeParallel:
    case ZEM::RelationTypePerpendicular:
    case ZEM::RelationTypeCoincident:
    case ZEM::RelationTypeConcentric:
    case ZEM::RelationTypeTangent:
    case ZEM::RelationTypeCoPlanar:
    case ZEM::RelationTypeRigid:
      return 2;
    case ZEM::RelationTypeSymmetric:
    case ZEM::RelationTypeCoPlaxis:
      return 3;
    case ZEM::RelationTypeFixed:
      return 1;
    default:
      return 0;
  }
}

FoundRelationKey FoundRelationData::GetKey() const {
  RefDefPair first(m_from, m_fromInstance);
  RefDefPair second(m_to, m_toInstance);
  // Sorting the first two ends makes direction irrelevant: a tangent from 9 to 4 and one from 4 to
  // 9, without instances or a third end, both give (4, 0, 9, 0, 0, 0, type). The third end keeps
  // its own place because its role differs.
  OrderEnds(first, second);
  return FoundRelationKey(first.first, InstanceId(first.second), second.first,
                          InstanceId(second.second), m_other, InstanceId(m_otherInstance),
                          static_cast<int32_t>(m_type));
}

bool FoundRelationData::SetWanted(bool wanted, bool askCallback) {
  // The host is asked only when a record goes from unwanted to wanted; marking a wanted record
  // again asks nothing. A refusal leaves it unwanted, so a later call with askCallback asks again.
  if (wanted && !m_wanted && askCallback && m_interaction != nullptr) {
    GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
    ZEM::AcceptRelationCallback accept =
        options == nullptr ? nullptr : options->GetFindAcceptRelationCallback();
    // Without options or without a callback the record is accepted.
    m_wanted = accept == nullptr ||
               accept(m_interaction->GetTag(), m_level, m_type, m_from, InstanceTag(m_fromInstance),
                      m_to, InstanceTag(m_toInstance), m_other, InstanceTag(m_otherInstance));
    return m_wanted;
  }
  m_wanted = wanted;
  return m_wanted;
}

bool FoundRelationData::HasRPFFace() const {
  LXUtils& lx = m_interaction->GetLXUtils();
  // One matching end is enough, the third included; 0 marks an end that is not used.
  for (int32_t end : {m_from, m_to, m_other})
    if (end != 0 && lx.EntityIsFace(end) && m_interaction->TopolHasRigidFeature(end)) return true;
  return false;
}

bool FoundRelationData::HasExcludedRPFFace() const {
  LXUtils& lx = m_interaction->GetLXUtils();
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  for (int32_t end : {m_from, m_to, m_other}) {
    if (end == 0 || !lx.EntityIsFace(end) || !m_interaction->TopolHasRigidFeature(end)) continue;
    // Without options nothing counts as excluded, however many rigid features the ends have.
    if (options != nullptr && !options->ShouldFindIncludeRPFTopol(end)) return true;
  }
  return false;
}

bool FoundRelationData::IsWantedForPlates() const {
  if (m_fromInstance != m_toInstance) return true;
  // Only two faces of the same plate can be refused, and they pass when both are thickness faces.
  // A face without a plate (0) lets the record through.
  const int32_t fromPlate = m_interaction->FaceGetPlate(m_from);
  const int32_t toPlate = m_interaction->FaceGetPlate(m_to);
  if (fromPlate == 0 || toPlate == 0 || fromPlate != toPlate) return true;
  return m_interaction->FaceIsThicknessFace(m_from) && m_interaction->FaceIsThicknessFace(m_to);
}

bool FoundRelationData::IsWantedForFacePatterns() const {
  if (m_fromInstance != m_toInstance) return true;
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsFace(m_from) || !lx.EntityIsFace(m_to)) return true;
  std::vector<Pattern*> fromPatterns, toPatterns;
  m_interaction->FindPatternsByFace(m_from, fromPatterns);
  m_interaction->FindPatternsByFace(m_to, toPatterns);
  for (const Pattern* pattern : fromPatterns) {
    // A pattern has a say only when it holds both faces.
    if (pattern == nullptr ||
        std::find(toPatterns.begin(), toPatterns.end(), pattern) == toPatterns.end())
      continue;
    // A rigid pattern refuses the pair even within one occurrence, so this is tested before
    // occurrences are compared. A pair that passes here goes on to the next shared pattern, and a
    // single refusal decides.
    if (pattern->GetRigidOccurrences()) return false;
    if (pattern->FindOccurrenceFromTag(m_from, nullptr, false) !=
        pattern->FindOccurrenceFromTag(m_to, nullptr, false))
      return false;
  }
  return true;
}

bool FoundRelationData::IsBetweenRigidEntities(RelationFinderInfo& run) const {
  ConfigureManager* configure = run.GetConfigureManager();
  // Without a configure manager the session answers from the two tags alone, and the instances
  // play no part.
  if (configure == nullptr) return m_interaction->AreFacesRigid({m_from, m_to});
  std::vector<RefDefPair> pairs{RefDefPair(m_from, m_fromInstance), RefDefPair(m_to, m_toInstance)};
  if (m_other != 0) return configure->AreReferencesInSelectionRigidGroup(pairs);
  return configure->AreReferencesRigid(pairs, true);
}

bool FoundRelationData::IsBetweenCoincidentGeometry() const {
  if (m_fromInstance != m_toInstance) return false;
  if (m_interaction->EntityGetParentBody(m_from) != m_interaction->EntityGetParentBody(m_to))
    return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t a = lx.EntityAskGeometry(m_from);
  const int32_t b = lx.EntityAskGeometry(m_to);
  // Two entities may share one geometry tag, which settles the matter without a comparison.
  // Geometry of different classes is then turned down before the kernel is asked to compare it.
  if (a == b) return true;
  if (lx.EntityAskClass(a) != lx.EntityAskClass(b)) return false;
  return lx.GeomIsCoincident(a, b);
}

bool FoundRelationData::IsTangentBetweenAdjacentFaces() const {
  // Null instances also cover two faces of one instance when the record came from the solver,
  // because its constructor clears a shared instance.
  if (m_type != ZEM::RelationTypeTangent || m_fromInstance != nullptr ||
      m_toInstance != nullptr)
    return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  return lx.EntityIsFace(m_from) && lx.EntityIsFace(m_to) && lx.FaceHasCommonEdge(m_from, m_to);
}

Relation* FoundRelationData::CreateRelation() {
  const int ends = GetEntityCount();
  const RefDefPair pairs[3] = {RefDefPair(m_from, m_fromInstance), RefDefPair(m_to, m_toInstance),
                               RefDefPair(m_other, m_otherInstance)};
  std::vector<Reference*> references;
  std::vector<Reference*> madeHere;
  bool failed = false;
  // Stops at the first end that gives no reference. Only references that did not exist before go
  // into madeHere, so the cleanup below cannot destroy one that was there already.
  for (int i = 0; i < ends && !failed; ++i) {
    bool existed = false;
    Reference* reference =
        Reference::Create(m_interaction, pairs[i].first, pairs[i].second, nullptr, &existed);
    if (reference == nullptr) {
      failed = true;
      break;
    }
    references.push_back(reference);
    if (!existed) madeHere.push_back(reference);
  }
  Relation* relation = nullptr;
  if (!failed) relation = Relation::Create(m_interaction, m_type, references, nullptr);
  // Reached after a failed reference as well as after a failed relation. A new reference that has
  // gained an object in the meantime is left alone.
  if (relation == nullptr) {
    // Unused references made for this record would stay behind owned by nobody.
    for (Reference* reference : madeHere)
      if (reference->GetObjectCount() == 0) reference->Destroy();
    return nullptr;
  }
  RelationFinder& finder = m_interaction->GetRelationFinder();
  // The finder records the relation both as made and as found at this level. The created flag is
  // set only after that, so a failed attempt leaves the record open to another try.
  finder.AddCreatedRelation(relation);
  finder.AddFoundRelation(relation, m_level);
  m_created = true;
  return relation;
}

int FoundRelationData::FindExistingRelations(RelationFinderClusterData* clusters,
                                             std::vector<Relation*>& found) const {
  std::vector<RefDefPair> firstSet{RefDefPair(m_from, m_fromInstance)};
  std::vector<RefDefPair> secondSet{RefDefPair(m_to, m_toInstance)};
  RelationFinderCluster* fromCluster = nullptr;
  RelationFinderCluster* toCluster = nullptr;
  // When the ends belong to two related clusters, any face of one may stand in for the end in it.
  // Unless both clusters are returned, only the record's own two ends are searched.
  if (clusters != nullptr &&
      clusters->HaveRelationBetweenTwoClusters(*this, fromCluster, toCluster) &&
      fromCluster != nullptr && toCluster != nullptr) {
    firstSet = fromCluster->GetFacesRefDefs();
    secondSet = toCluster->GetFacesRefDefs();
  }
  const int ends = GetEntityCount();
  for (const RefDefPair& a : firstSet) {
    for (const RefDefPair& b : secondSet) {
      // Each combination gets its own definition: clusters of 3 and 2 faces lead to 6 lookups. A
      // third end is the record's own in all of them.
      RelationDefData definition(m_type, 0.0);
      RelationDefData::RefDefSubtypePairs list;
      if (ends >= 1) list.emplace_back(a, static_cast<ZEM::RelationSubtype>(0));
      if (ends >= 2) list.emplace_back(b, static_cast<ZEM::RelationSubtype>(0));
      if (ends >= 3)
        list.emplace_back(RefDefPair(m_other, m_otherInstance),
                          static_cast<ZEM::RelationSubtype>(0));
      // A combination the definition does not accept is skipped, and the search goes on.
      if (definition.SetReferencesAndSubtypes(m_interaction, list))
        Relation::FindExisting(m_interaction, &definition, &found);
    }
  }
  // Entries that were in found before the call are counted too, so pass an empty vector to learn
  // about this record alone.
  return static_cast<int>(found.size());
}

FoundRelationDataArray::FoundRelationDataArray(Interaction* session) : m_interaction(session) {
  m_records.reserve(100);
}

FoundRelationDataArray::FoundRelationDataArray(Interaction* session,
                                               const FoundRelationData& record)
    : FoundRelationDataArray(session) {
  Add(record, true);
}

void FoundRelationDataArray::Add(const FoundRelationData& record, bool keepIndex) {
  // The index counts as complete while it has as many entries as there are records. A repeated key
  // adds a record but no entry: keys A, B, A leave 3 records and 2 entries, and from then on Add
  // leaves the index alone.
  if (keepIndex && IsIndexComplete())
    m_index.emplace(record.GetKey(), static_cast<int32_t>(m_records.size()));
  m_records.push_back(record);
}

bool FoundRelationDataArray::Find(const FoundRelationData& record, int& position) {
  // An index that fell behind is rebuilt here, which is why Find is not const. While the array
  // holds repeated keys the sizes never match, so every Find pays for a rebuild; calling
  // RemoveDuplicates first avoids that. On a miss position is left untouched.
  if (!IsIndexComplete()) {
    m_index.clear();
    // Of equal keys the last record wins.
    for (size_t i = 0; i < m_records.size(); ++i)
      m_index[m_records[i].GetKey()] = static_cast<int32_t>(i);
  }
  const auto found = m_index.find(record.GetKey());
  if (found == m_index.end()) return false;
  position = found->second;
  return true;
}

int FoundRelationDataArray::RemoveDuplicates() {
  // A complete index has one entry per record, which proves that all keys differ.
  if (IsIndexComplete()) return GetSize();
  m_index.clear();
  std::vector<FoundRelationData> old;
  old.swap(m_records);
  m_records.reserve(old.size());
  // The position is taken before the record is pushed, so it is the place the record will get.
  // Keys A, B, A become A at 0 and B at 1, and the index ends complete.
  for (const FoundRelationData& record : old)
    if (m_index.emplace(record.GetKey(), static_cast<int32_t>(m_records.size())).second)
      m_records.push_back(record);
  return GetSize();
}

void FoundRelationDataArray::AppendUnmarkedWanted(FoundRelationDataArray& source) {
  // Records are appended below without entries, so the old index is dropped and the next Find
  // rebuilds it.
  m_index.clear();
  m_records.reserve(m_records.size() + source.m_records.size());
  for (FoundRelationData& record : source.m_records) {
    if (!record.IsWanted() || record.IsCreated()) continue;
    m_records.push_back(record);
    m_records.back().SetCreated(false);
    // In the source, created now means handed over, not that a relation exists. It keeps a second
    // append from copying the record again, while the copy stays open for CreateRelations.
    record.SetCreated(true);
  }
}

void FoundRelationDataArray::RebuildSymmetricPairs() {
  // The set is a snapshot: symmetric records added later are not seen by HasSymmetricPair until
  // this runs again.
  m_symmetricPairs.clear();
  for (const FoundRelationData& record : m_records)
    if (record.GetType() == ZEM::RelationTypeSymmetric)
      m_symmetricPairs.insert(PairKey(RefDefPair(record.GetFromEntity(), record.GetFromInstance()),
                                      RefDefPair(record.GetToEntity(), record.GetToInstance())));
}

bool FoundRelationDataArray::HasSymmetricPair(const RefDefPair& a, const RefDefPair& b) const {
  return m_symmetricPairs.count(PairKey(a, b)) != 0;
}

ZEM::ResultType FoundRelationDataArray::CreateRelations(RelationFinderClusterData* clusters,
                                                        std::vector<Relation*>* made) {
  RelationFinder& finder = m_interaction->GetRelationFinder();
  // Existing relations are matched for all records before any is made, so this pass never meets
  // relations made by the next one. It is skipped when the session has no relations to match.
  if (!m_interaction->GetRelations().empty()) {
    for (FoundRelationData& record : m_records) {
      if (!record.IsWanted() || record.IsCreated()) continue;
      std::vector<Relation*> existing;
      record.FindExistingRelations(clusters, existing);
      // A match counts as created, which makes the second pass leave the record out. All relations
      // matched are reported, so made can grow by more than one for a record.
      record.SetCreated(!existing.empty());
      for (Relation* relation : existing) {
        finder.AddFoundRelation(relation, record.GetLevel());
        if (made != nullptr) made->push_back(relation);
      }
    }
  }
  for (FoundRelationData& record : m_records) {
    if (!record.IsWanted() || record.IsCreated()) continue;
    Relation* relation = record.CreateRelation();
    // Stops at the first failure without undoing anything: relations made so far stay and remain
    // listed in made. Their records are marked created, so another call carries on with the
    // others.
    if (relation == nullptr) return ZEM::ResultTypeFailure;
    if (made != nullptr) made->push_back(relation);
  }
  return ZEM::ResultTypeSuccess;
}

void FoundRelationDataArray::AddTangentsToAdjacentFaces(int32_t face, int32_t exceptFace,
                                                        FoundRelationDataArray& target) {
  std::vector<int32_t> adjacent;
  m_interaction->GetLXUtils().FaceAskAdjacentFaces(face, adjacent);
  for (int32_t other : adjacent) {
    if (other == exceptFace) continue;
    // The probe exists to build a key. It has no instances and no third end, so it matches only
    // tangents stored that way; the order of the two faces does not matter, as GetKey sorts them.
    FoundRelationData probe(m_interaction, 0, ZEM::RelationTypeTangent, nullptr, face, nullptr,
                            other, nullptr, 0);
    int position = -1;
    if (!Find(probe, position)) continue;
    // Find gives the last record with this key, and the new record takes over its level. It is
    // then marked wanted without asking the host's callback.
    probe.SetLevel(m_records[static_cast<size_t>(position)].GetLevel());
    probe.SetWanted(true, false);
    target.Add(probe, true);
  }
}

}  // namespace ZEMUNIT015
