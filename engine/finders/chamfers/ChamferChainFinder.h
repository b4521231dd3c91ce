// Turns the single chamfers the geometric chamfer finder recognises into chains: the chamfer
// records that belong to one chamfer running along several faces or edges. The chains of the
// last search are owned here until the next search or the finder's end.
//
// The measures that rank competing chains, the quality thresholds, chain assembly, conflict
// resolution and the private geometric finder that reports identical faces and offset edges
// are all operations of this class, in their own source files.
#pragma once

#include <zem/Enums.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "finders/chamfers/ChamferChainFinderThresholdOptions.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

// Declared by name only, as the class uses them through pointers and references. A source file
// that creates, copies or deletes one needs its full header, as the destructor does for
// GeometricFindOptions.
class ChainPreferenceRecord;
class ChamferFinder;
class EntityIdentifyChamfersOptions;
class GeometricFindOptions;
class Interaction;
class OperationsManager;
class ZEMBody;

// Chains are vectors of raw record pointers, so copying a chain shares its records. Those in
// m_chains are deleted by this object; those in a ChamferDataUnitPtrMap live until somebody
// deletes them, since the map itself frees nothing. Code that moves records between the two has to
// leave just one side responsible for deleting them.
class ChamferChainFinder {
 public:
  using ChamferChain = std::vector<ChamferDataUnit*>;
  using ChamferChains = std::vector<ChamferChain>;
  // Not owning: ClearChamferDataUnitPtrMap deletes the records.
  using ChamferDataUnitPtrMap = std::map<int32_t, ChamferDataUnit*>;

  // The private relationship finder: identical planes, lines and cones and offset lines only,
  // with the base finder's seed expansion and entity exclusion switched off.
  class TemporaryGeometricFinder : public GeometricFinder {
   public:
    TemporaryGeometricFinder(Interaction* session, bool excludePatternSpacingFaces,
                             bool bypassHost)
        : GeometricFinder(session, excludePatternSpacingFaces, bypassHost) {}
    // The list of pairs is left as it is, and false is returned whatever it holds.
    bool AugmentEdgesAcrossOffsetChamfers(std::vector<std::pair<int, int>>&) override {
      return false;
    }
    bool IgnoreEntityAsChamfer(int) override { return false; }
  };

  // One face chamfer of a seed group with the analytic data the coincidence tests compare.
  struct ChamferChainLink {
    // The link has no destructor, so destroying it leaves the chamfer record it points to alive.
    int32_t entity = 0;
    ChamferDataUnit* chamfer = nullptr;
    // Starts at -1, which cannot be mistaken for a position in a list of chains, as those count
    // from 0.
    int32_t chainIndex = -1;
    bool visited = false;
    // Kept apart from visited, so a link that is waiting in the queue can be told from one already
    // handled.
    bool queued = false;
    int32_t faceClass = 500;
    Vec faceDirection;
    Vec facePosition;
    // Zero is also the starting value, so a half angle or radius of 0.0 does not show by itself
    // whether one was read.
    double faceHalfAngle = 0.0;
    double faceRadius = 0.0;
    int32_t firstUnderClass = 500;
    Vec firstUnderDirection;
    Vec firstUnderPosition;
    double firstUnderRadius = 0.0;
    double firstUnderHalfAngle = 0.0;
    // The second under has a class, a normal and a position but no radius or half angle, so two
    // links can be compared in less detail here than on the first under.
    int32_t secondUnderClass = 500;
    Vec secondUnderNormal;
    Vec secondUnderPosition;

    ChamferChainLink() = default;
    // Explicit, so that a bare record pointer is not turned into a link by accident.
    explicit ChamferChainLink(ChamferDataUnit* record);
  };

  // The chamfer finder is borrowed: the destructor does not delete it, so it has to live as long
  // as it is used through this object.
  explicit ChamferChainFinder(ChamferFinder* chamferFinder);
  // ---- Searches; each clears the chains of the last one first ----
  uint64_t FindAllChamferChains(Interaction& session, EntityIdentifyChamfersOptions* options,
                                std::vector<ZEMBody>& bodies, ZEM::ResultType& result);
  // Appends to the list given, by part in the order parts first occur.
  uint64_t FindAllChamferChains(Interaction& session, EntityIdentifyChamfersOptions* options,
                                std::vector<ZEMBody>& bodies, ChamferChains& out,
                                ZEM::ResultType& result);
  // There is no output list here; the chains are read through GetChains, and their records last
  // only until the next search or ClearChains.
  uint64_t FindBestChamferChains(Interaction& session, EntityIdentifyChamfersOptions* options,
                                 std::vector<ZEMBody>& bodies, ZEM::ResultType& result);
  // The within and outside lists share the records of the finder's chains, which keep them.
  uint64_t FindGeometricChamfersWithin(Interaction& session, EntityIdentifyChamfersOptions* options,
                                       const std::vector<int32_t>& entities, ChamferChains& within,
                                       ChamferChains& outside, std::set<int32_t>& rejected,
                                       ZEM::ResultType& result);
  uint64_t FindAllConnectedChamferChains(Interaction& session,
                                         EntityIdentifyChamfersOptions* options,
                                         const std::vector<int32_t>& seeds, ChamferChains& out,
                                         std::set<int32_t>& rejected, ZEM::ResultType& result);
  // The map has one entry per entity tag, so a tag given twice in the entities cannot hold two
  // records. Letting the map go out of scope frees none of them; ClearChamferDataUnitPtrMap does.
  uint64_t GetChamfersWithinInputEntities(Interaction& session,
                                          ChamferChainFinderThresholdOptions& thresholds,
                                          ZEM::ChamferType type,
                                          const std::vector<int32_t>& entities,
                                          ChamferDataUnitPtrMap& out, std::set<int32_t>& rejected,
                                          int& count, ZEM::ResultType& result);
  // The accepted and candidate maps cannot gain or lose entries here; growth shows in chain,
  // rejected and count. The const covers the maps only, not the records they point to.
  void ExpandPossibleChain(Interaction& session, TemporaryGeometricFinder* finder,
                           ChamferChainFinderThresholdOptions& thresholds, ZEM::ChamferType type,
                           const ChamferDataUnitPtrMap& accepted,
                           const ChamferDataUnitPtrMap& candidates, ChamferDataUnitPtrMap& chain,
                           std::set<int32_t>& rejected, int& count, ZEM::ResultType& result);
  // Here the chain itself is read only and additions go to newCandidates, so the map being walked
  // cannot change under the walk.
  void ExpandChainByNeighbours(Interaction& session, ChamferChainFinderThresholdOptions& thresholds,
                               ZEM::ChamferType type, const ChamferDataUnitPtrMap& accepted,
                               const ChamferDataUnitPtrMap& candidates,
                               const ChamferDataUnitPtrMap& chain,
                               ChamferDataUnitPtrMap& newCandidates, std::set<int32_t>& rejected,
                               int& count, ZEM::ResultType& result);
  // Both sides are sets, so a neighbour shared by several entities appears once and tags come in
  // ascending order: neighbours 7, 9 of one entity and 9, 4 of another make {4, 7, 9}.
  static void GetNeighbouringEntities(const std::set<int32_t>& entities, std::set<int32_t>& out,
                                      ZEM::ResultType* result);
  // A new copy of the candidate's record in out; false puts the entity into the rejected set.
  bool EvaluateCandidateChamfer(Interaction& session, int32_t entity,
                                ChamferChainFinderThresholdOptions& thresholds,
                                ZEM::ChamferType type, std::set<int32_t>& rejected,
                                ChamferDataUnit*& out, int& count, ZEM::ResultType& result);

  // ---- Conflicts and preference ----
  void FindBestChamferChainsInInput(Interaction& session, EntityIdentifyChamfersOptions* options,
                                    ChamferChains& chains, std::set<int32_t>* rejected);
  // The groups hold positions in chains, not pointers, so they go stale as soon as that list is
  // reordered or loses an entry.
  static void FindConflictingChainIndices(Interaction& session, const ChamferChains& chains,
                                          std::vector<std::set<int>>& groups);
  static void MakeChamferUnderPairs(const ChamferChain& chain,
                                    std::set<std::pair<int32_t, int32_t>>& out);
  static void MakeUnderChamferPairs(const ChamferChain& chain,
                                    std::set<std::pair<int32_t, int32_t>>& out);
  // The order within a pair counts: {(7, 9)} and {(9, 7)} have nothing in common. This is why the
  // pairs are made in both orders, so that a chamfer and under of one chain can be matched against
  // an under and chamfer of another.
  static bool SetsHaveCommonPairs(const std::set<std::pair<int32_t, int32_t>>& a,
                                  const std::set<std::pair<int32_t, int32_t>>& b);
  // The adjacency lists come by value, so changes made to them while the group is gathered stay
  // out of the caller's copy. The group is a set, so reaching an index again adds nothing.
  static void AssembleChainConflictGroup(std::vector<std::vector<int>> adjacency, int index,
                                         std::set<int>& group);
  // A ChainPreferenceRecord points at its chain instead of copying it, so the chains list must
  // stay in place and unchanged in size while the records are in use.
  static void MakeChainRecords(Interaction& session, const ChamferChains& chains,
                               const std::set<int>& group, std::vector<ChainPreferenceRecord>& records);
  void MarkChainsFailingMinimumUnderLengths(Interaction& session,
                                            EntityIdentifyChamfersOptions* options,
                                            std::vector<ChainPreferenceRecord>& records);
  // The records are not const because their measures are cached in them on first use. A comparison
  // can therefore write to both, and one record must not be compared on two threads at once.
  static bool ChainIsPreferred(ChainPreferenceRecord& a, ChainPreferenceRecord& b);
  static std::vector<std::vector<size_t>> FindEquallyPreferredGroups(
      std::vector<ChainPreferenceRecord>& sorted);
  // Returns nothing and takes the chains as const, so the outcome can only be left in the records,
  // which have selected and rejected flags for it.
  static void SelectNonConflictingChains(const ChamferChains& chains,
                                         std::vector<ChainPreferenceRecord>& sorted);
  // The records are const here, so the selection has to be finished before this call.
  void CopyPreferredChains(const ChamferChains& chains,
                           const std::vector<ChainPreferenceRecord>& sorted,
                           std::set<int32_t>* rejected);

  ~ChamferChainFinder();
  // Copying is forbidden because both copies would hold the same record pointers, and the second
  // destructor would delete them again.
  ChamferChainFinder(const ChamferChainFinder&) = delete;
  ChamferChainFinder& operator=(const ChamferChainFinder&) = delete;

  ChamferFinder* GetChamferFinder() const { return m_chamferFinder; }
  // Refers to the live list. Copying the returned vector copies pointers and not records, so even
  // a copy is of no use after ClearChains.
  const ChamferChains& GetChains() const { return m_chains; }
  void ClearChains();
  // Deletes the records as well as the entries, so it must not be given a map whose records also
  // stand in a chain that is still in use. Null records are harmless, and the emptied map can be
  // filled again.
  static void ClearChamferDataUnitPtrMap(ChamferDataUnitPtrMap& map);

  // ---- Measures (static; a higher score marks a more regular chamfer) ----
  static int CountPrincipallyAlignedUnders(const ChamferChain* chain);
  // The unders come by value, so the caller's list stays as it was, whatever is done to it here.
  static int MeasurePrincipallyAlignedProfileEdgeUnders(Interaction& session,
                                                        std::vector<int32_t> unders);
  static int MeasureOfEqualCantednessChamferFaces(int32_t face);
  static int MeasureEqualCantednessProfileEdgeChamfer(Interaction& session, int32_t edge);
  static int IsConeChamfer(int32_t face);
  static int MeasureUnderEdgesAt90Degrees(std::vector<int32_t> unders);
  // Unlike the edge variant above, this one takes the caller's own list by reference and may
  // change it, so pass a copy if its order or contents matter later.
  static int MeasureUndersAt90Degrees(std::vector<int32_t>& unders);
  // The bool and the measure are separate answers: look at the length only after true, as a
  // failure has no value of its own in it.
  static bool MeasureChamferLength(int32_t face, std::vector<int32_t>& unders, double& length);
  static bool MeasureChamferWidth(int32_t face, std::vector<int32_t>& unders, double& width);
  static double MeasureChamferAspectRatio(const ChamferChain* chain);
  static bool MeasureFaceArea(int32_t face, double& area);
  static bool MeasureFaceWidth(int32_t face, int32_t chamferFace, double& width);
  static bool MeasureRatioOfChamferFaceWidthToCombinedFaceWidthForUnders(
      int32_t face, std::vector<int32_t>& unders, double& ratio);

  // ---- Thresholds ----
  bool ApplyQualityThresholdsToCandidateChamfer(OperationsManager* operations,
                                                ChamferDataUnit* record,
                                                ChamferChainFinderThresholdOptions& thresholds);
  static bool ThresholdChamferOffsetsAreValid(ChamferDataUnit* record,
                                              ChamferChainFinderThresholdOptions& thresholds);
  static bool ThresholdChamferAcceptableAngleBetweenUnders(
      ChamferDataUnit* record, ChamferChainFinderThresholdOptions& thresholds);
  // Here too the angle counts only when the return value is true.
  static bool ThresholdAngleBetweenTwoPlanarUnders(int32_t a, int32_t b, double& angle);
  static bool ThresholdAngleBetweenTwoLinearUnders(int32_t a, int32_t b, double& angle);
  bool ThresholdChamferEdgeFaceRatioIsValid(ChamferDataUnit* record,
                                            ChamferChainFinderThresholdOptions& thresholds);
  // Three answers come back: success in the return value, notNeeded, and the lengths. A caller has
  // to look at the first two before it works with the lengths.
  bool ThresholdChamferGetChamferFaceEdgeUse(int32_t face, int32_t under1, int32_t under2,
                                             bool& notNeeded, double& length1, double& length2,
                                             double& faceLength);
  // The curve is an argument here and in the face variant below, so edge and face lengths can be
  // taken along the same curve and compared; parameter lengths on different curves have no common
  // scale.
  static bool ThresholdChamferGetEdgeParamLength(std::vector<int32_t>& edges, int32_t curve,
                                                 double& length);
  static bool ThresholdChamferGetFaceParamLength(int32_t face, int32_t curve, double& length);
  static void AddEdgeParameterInterval(int32_t curve, double t1, double tm, double t2,
                                       std::vector<std::pair<double, double>>& intervals);
  // Works on the caller's own list. Overlaps matter when lengths are summed: [0, 2] and [1, 3] add
  // up to 4 as they stand but cover only 3.
  static void ThresholdChamferMergeIntervalRanges(std::vector<std::pair<double, double>>& intervals);
  static bool ChamferFaceGetExternalLoopEdges(int32_t face, std::vector<int32_t>& edges);
  static bool ThresholdChamferUnderLengthRatioIsValid(
      ChamferDataUnit* record, ChamferChainFinderThresholdOptions& thresholds);
  bool ValidateChamferMinimumUnderLengths(ChamferDataUnit* record, double ratio);
  static bool UnderExtendsFarEnough(int32_t face, int32_t under, const Dir& direction,
                                    double required);
  static bool UnderRadiiAreValid(int32_t face, const std::vector<int32_t>& unders,
                                 double required);

  // ---- The temporary geometric finder ----
  TemporaryGeometricFinder* GetOrMakeTemporaryGeometricFinder(Interaction& session);
  // The faces on the surface of a face chamfer; read only from relationships that hold it.
  static void FindGeometricallyIdentical(TemporaryGeometricFinder* finder, int32_t entity,
                                         ChamferDataUnit::ChamferEntityType type,
                                         std::set<int32_t>& out, ZEM::ResultType& result);
  // The edges at an offset from an edge chamfer, and the offset of a pair that names it.
  static void FindGeometricOffsets(TemporaryGeometricFinder* finder, int32_t entity,
                                   ChamferDataUnit::ChamferEntityType type,
                                   std::set<int32_t>& out, double& distance,
                                   ZEM::ResultType& result);

  // ---- Chain assembly ----
  static void BuildChainsFromCandidates(Interaction& session, TemporaryGeometricFinder* finder,
                                        ChamferChain& records, ChamferChains& out);
  static void FindOffsetChamferPairs(TemporaryGeometricFinder* finder, ChamferChain& records);
  static bool ChamfersAreOffsetPair(TemporaryGeometricFinder* finder, ChamferDataUnit* a,
                                    ChamferDataUnit* b, double distance);
  // Keyed by entity tag, so there is at most one distance for each entity. The map is returned by
  // value and does not depend on the records staying alive.
  static std::map<int32_t, double> MakeEqualDistanceMap(const ChamferChain& records);
  static bool IsEqualDistanceChamfer(const std::map<int32_t, double>& distances,
                                     ChamferDataUnit* record, double& distance);
  static void GroupCandidatesIntoSeeds(Interaction& session, ChamferChain& records,
                                       ChamferChains& seeds);
  static void BuildChainsFromSeedGroup(Interaction& session, ChamferChain& group,
                                       ChamferChains& out);
  // The queue is a vector read through the position next, not through an iterator. Links can so be
  // appended during the walk: growth may move the vector's storage, which would invalidate an
  // iterator but leaves a position correct.
  static void ProcessChamferChainFromInitialSeed(Interaction& session,
                                                 std::map<int32_t, ChamferChainLink*>& links,
                                                 std::vector<ChamferChainLink*>& queue,
                                                 size_t& next, ChamferChains& out);
  // The map is const but the links it points to are not, so their visited and queued flags can
  // still be changed through it.
  static void GetNeighbourLinks(const std::map<int32_t, ChamferChainLink*>& links,
                                ChamferChainLink* link, const std::vector<int32_t>& coincident,
                                std::vector<ChamferChainLink*>& out);
  static void FindCoincidentChamferFaces(Interaction& session,
                                         const std::map<int32_t, ChamferChainLink*>& links,
                                         const ChamferChainLink& link, std::vector<int32_t>& out);
  static bool ChamfersAreCoincident(Interaction& session, const ChamferChainLink& a,
                                    const ChamferChainLink& b);
  static bool UndersComparison(Interaction& session, const ChamferChainLink& a,
                               const ChamferChainLink& b);
  // Both chains are open to change because the records are raw pointers: after the hand-over only
  // one side may be left to delete them. The same applies to the list of chains below.
  static void CopyChainDataFromLocal(ChamferChain& from, ChamferChain& to);
  static void CopyChainsFromLocal(ChamferChains& from, ChamferChains& to);

 private:
  // Gives that class access to the private steps below as well as to the members.
  friend class TestUtilChamferChainFinder;

  uint64_t FindAllChamferChainsInPart(Interaction& session, EntityIdentifyChamfersOptions* options,
                                      std::vector<ZEMBody>& bodies, ChamferChains& out,
                                      ZEM::ResultType& result);
  // The entities a body is searched by (its edges in a profile, else its faces); result 4 for a
  // body of another kind.
  static void CollectBodyEntities(Interaction& session, const ZEMBody& body,
                                  std::vector<int32_t>& entities, ZEM::ResultType& result);
  // Returned by value, so a search can adjust its thresholds without touching the caller's
  // options, which are const here.
  ChamferChainFinderThresholdOptions MakeThresholds(Interaction& session,
                                                    const EntityIdentifyChamfersOptions* options);

  ChamferChains m_chains;
  ChamferFinder* m_chamferFinder;
  // Null until it is first needed, then owned by this object and deleted in the destructor. The
  // null initialisers here and on the options below are essential: the constructor sets only
  // m_chamferFinder, and without them the destructor would delete an indeterminate pointer.
  TemporaryGeometricFinder* m_temporaryFinder = nullptr;
  GeometricFindOptions* m_geometricFindOptions = nullptr;
  // Starts switched on, and the constructor has no argument to change it.
  bool m_applyMinimumUnderLengthCheck = true;
};

}  // namespace ZEMUNIT015
