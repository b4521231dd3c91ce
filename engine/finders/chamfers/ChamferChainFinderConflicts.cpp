// Conflicting interpretations (F a chamfer on G in one chain, G a chamfer on F in another):
// chains are grouped by conflict, ranked by a fixed list of criteria, and from each group the
// best chains that contradict no better chain already taken are copied out.
#include <algorithm>
#include <cmath>

#include "edits/ModelStageTimer.h"
#include "finders/chamfers/ChainPreferenceRecord.h"
#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A null record gives an empty list, which lets the pair builders below loop over it without
// touching the record.
std::vector<int32_t> FlatUnders(const ChamferDataUnit* record) {
  std::vector<int32_t> unders;
  if (record != nullptr) record->GetFlatUnders(unders);
  return unders;
}

// The first record decides for the whole chain. A missing or empty chain, or one that starts with
// null, counts as a face chain, so code on the edge branch may use First(r) without a null check.
bool IsFaceChain(const ChainPreferenceRecord& r) {
  return r.chain == nullptr || r.chain->empty() || r.chain->front() == nullptr ||
         r.chain->front()->GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeFace;
}

// Counted once and stored in the record, since sorting compares the same chain many times. The
// separate unset value lets a true count of 0 be stored as well.
size_t EditedCount(ChainPreferenceRecord& r) {
  if (r.editedCount != ChainPreferenceRecord::kUnset) return r.editedCount;
  size_t count = 0;
  OperationsManager* operations =
      r.session != nullptr ? r.session->GetOperationsManager() : nullptr;
  if (operations != nullptr && r.chain != nullptr)
    for (const ChamferDataUnit* record : *r.chain)
      if (record != nullptr && operations->IsEntityBeingEditedAsChamfer(record->GetChamferEntity()))
        ++count;
  return r.editedCount = count;
}

size_t Length(ChainPreferenceRecord& r) {
  if (r.length == ChainPreferenceRecord::kUnset) r.length = r.chain != nullptr ? r.chain->size() : 0;
  return r.length;
}

// The largest of a per-record score over a face chain; -1 for an empty chain.
template <class Score>
int LargestOver(const ChainPreferenceRecord& r, Score score) {
  int best = -1;
  if (r.chain != nullptr)
    for (const ChamferDataUnit* record : *r.chain)
      if (record != nullptr) best = std::max(best, score(record));
  return best;
}

// The smallest of a measure over the records that can be measured; 0 when none can.
template <class Measure>
double SmallestOver(const ChainPreferenceRecord& r, Measure measure) {
  // The flag is needed because 0 is also the start value: without it, no positive measure could
  // ever replace it. Measures of 3, unmeasurable and 2 give 2.
  bool any = false;
  double smallest = 0.0;
  if (r.chain != nullptr)
    for (const ChamferDataUnit* record : *r.chain) {
      double value = 0.0;
      if (record == nullptr || !measure(record, value)) continue;
      if (!any || value < smallest) smallest = value;
      any = true;
    }
  return any ? smallest : 0.0;
}

const ChamferDataUnit* First(const ChainPreferenceRecord& r) {
  return r.chain != nullptr && !r.chain->empty() ? r.chain->front() : nullptr;
}

// Here -1 means not measured yet. An edge chain without a session stays at -1, and so does a chain
// whose measure is itself -1, which is then measured again on the next call.
int PrincipallyAligned(ChainPreferenceRecord& r) {
  if (r.principallyAligned != -1) return r.principallyAligned;
  if (IsFaceChain(r))
    r.principallyAligned = ChamferChainFinder::CountPrincipallyAlignedUnders(r.chain);
  else if (r.session != nullptr)
    r.principallyAligned =
        ChamferChainFinder::MeasurePrincipallyAlignedProfileEdgeUnders(*r.session, FlatUnders(First(r)));
  return r.principallyAligned;
}

// A face chain scores as its best chamfer does, while an edge chain is measured by its first
// record's edge, which needs the session.
int EqualCantedness(ChainPreferenceRecord& r) {
  if (r.equalCantedness != -1) return r.equalCantedness;
  if (IsFaceChain(r))
    r.equalCantedness = LargestOver(r, [](const ChamferDataUnit* record) {
      return ChamferChainFinder::MeasureOfEqualCantednessChamferFaces(record->GetChamferEntity());
    });
  else if (r.session != nullptr)
    r.equalCantedness = ChamferChainFinder::MeasureEqualCantednessProfileEdgeChamfer(
        *r.session, First(r)->GetChamferEntity());
  return r.equalCantedness;
}

int UndersAt90Degrees(ChainPreferenceRecord& r) {
  if (r.undersAt90Degrees != -1) return r.undersAt90Degrees;
  if (IsFaceChain(r))
    r.undersAt90Degrees = LargestOver(r, [](const ChamferDataUnit* record) {
      std::vector<int32_t> unders = FlatUnders(record);
      return ChamferChainFinder::MeasureUndersAt90Degrees(unders);
    });
  else
    r.undersAt90Degrees = ChamferChainFinder::MeasureUnderEdgesAt90Degrees(FlatUnders(First(r)));
  return r.undersAt90Degrees;
}

// An edge chain scores 0 here, so it loses to a face chain with a higher score.
int Cone(ChainPreferenceRecord& r) {
  if (r.cone != -1) return r.cone;
  r.cone = IsFaceChain(r) ? LargestOver(r,
                                        [](const ChamferDataUnit* record) {
                                          return ChamferChainFinder::IsConeChamfer(
                                              record->GetChamferEntity());
                                        })
                          : 0;
  return r.cone;
}

// The value 0.0 doubles as not measured. Edge chains keep it, so two edge chains tie on this
// criterion.
double AspectRatio(ChainPreferenceRecord& r) {
  if (r.aspectRatio == 0.0 && IsFaceChain(r))
    r.aspectRatio = ChamferChainFinder::MeasureChamferAspectRatio(r.chain);
  return r.aspectRatio;
}

// The length starts at 0, so an edge for which the kernel sets no length counts as 0.
double EdgeLength(int32_t edge) {
  LXUtils lx;
  double length = 0.0;
  lx.EdgeAskLineLength(edge, length);
  return length;
}

// Face chains use the smallest ratio among their measurable chamfers. An edge chain compares the
// chamfer edge with the sum of its under edges: length 2 on unders of 10 and 6 gives 2 / 16 =
// 0.125.
double WidthRatio(ChainPreferenceRecord& r) {
  if (r.widthRatio != 0.0) return r.widthRatio;
  if (IsFaceChain(r)) {
    r.widthRatio = SmallestOver(r, [](const ChamferDataUnit* record, double& value) {
      std::vector<int32_t> unders = FlatUnders(record);
      return ChamferChainFinder::MeasureRatioOfChamferFaceWidthToCombinedFaceWidthForUnders(
          record->GetChamferEntity(), unders, value);
    });
  } else {
    const std::vector<int32_t> unders = FlatUnders(First(r));
    double sum = 0.0;
    for (int32_t under : unders) sum += EdgeLength(under);
    // Without this test, an edge with no unders or with unders of zero length would lead to a
    // division by zero.
    r.widthRatio = DoubleEqual(sum, 0.0) ? 0.0 : EdgeLength(First(r)->GetChamferEntity()) / sum;
  }
  return r.widthRatio;
}

// For an edge chain the length of the chamfer edge takes the place of the face width.
double MinimumWidth(ChainPreferenceRecord& r) {
  if (r.minimumWidth != 0.0) return r.minimumWidth;
  if (IsFaceChain(r))
    r.minimumWidth = SmallestOver(r, [](const ChamferDataUnit* record, double& value) {
      std::vector<int32_t> unders = FlatUnders(record);
      return ChamferChainFinder::MeasureChamferWidth(record->GetChamferEntity(), unders, value);
    });
  else
    r.minimumWidth = EdgeLength(First(r)->GetChamferEntity());
  return r.minimumWidth;
}

// Edge chains have no face to measure and stay at 0.0, which makes them equal to each other here.
double MinimumFaceArea(ChainPreferenceRecord& r) {
  if (r.minimumFaceArea == 0.0 && IsFaceChain(r))
    r.minimumFaceArea = SmallestOver(r, [](const ChamferDataUnit* record, double& value) {
      return ChamferChainFinder::MeasureFaceArea(record->GetChamferEntity(), value);
    });
  return r.minimumFaceArea;
}

}  // namespace

// Works on each conflict group by itself: build records, mark failing chains, sort by preference,
// select, copy. Selected chains are appended to m_chains as copies, and the input chains are not
// changed. With empty input nothing is added.
void ChamferChainFinder::FindBestChamferChainsInInput(Interaction& session,
                                                      EntityIdentifyChamfersOptions* options,
                                                      ChamferChains& chains,
                                                      std::set<int32_t>* rejected) {
  if (chains.empty()) return;
  std::vector<std::set<int>> groups;
  {
    // The inner block ends this timer before the next one is created, so the two stages do not
    // overlap.
    ModelStageTimer stage(&session, 311);
    FindConflictingChainIndices(session, chains, groups);
  }
  ModelStageTimer stage(&session, 316);
  for (const std::set<int>& group : groups) {
    std::vector<ChainPreferenceRecord> records;
    MakeChainRecords(session, chains, group, records);
    // Has to run before the selection, which skips chains marked here. The mark does not influence
    // the sort order.
    if (m_applyMinimumUnderLengthCheck) MarkChainsFailingMinimumUnderLengths(session, options, records);
    // Merge based: never leaves the range although the comparison has a tolerance, and equals
    // keep ascending chain index. The records are not const; the comparison fills their caches.
    std::stable_sort(records.begin(), records.end(),
                     [](const ChainPreferenceRecord& a, const ChainPreferenceRecord& b) {
                       return ChainIsPreferred(const_cast<ChainPreferenceRecord&>(a),
                                               const_cast<ChainPreferenceRecord&>(b));
                     });
    // Relies on the sorted order: both the search for ties and the choice of the better chain read
    // the records from best to worst.
    SelectNonConflictingChains(chains, records);
    CopyPreferredChains(chains, records, rejected);
  }
}

// Treats chains as nodes and conflicts as links, and returns the connected groups. A chain without
// conflicts forms a group of one, so each chain index ends up in exactly one group.
void ChamferChainFinder::FindConflictingChainIndices(Interaction& session,
                                                     const ChamferChains& chains,
                                                     std::vector<std::set<int>>& groups) {
  const size_t n = chains.size();
  std::vector<std::set<std::pair<int32_t, int32_t>>> chamferUnder(n), underChamfer(n);
  for (size_t i = 0; i < n; ++i) {
    ModelStageTimer stage(&session, 312);
    MakeChamferUnderPairs(chains[i], chamferUnder[i]);
  }
  for (size_t i = 0; i < n; ++i) {
    ModelStageTimer stage(&session, 313);
    MakeUnderChamferPairs(chains[i], underChamfer[i]);
  }
  std::vector<std::vector<int>> adjacency(n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      ModelStageTimer stage(&session, 315);
      // One chain's pairs are tested against the other's reversed pairs. If chain i has chamfer 10
      // on under 20 and chain j has chamfer 20 on under 10, both sets hold (10, 20). Testing the
      // other way round would find the mirrored pair, so one test per pair of chains is enough.
      if (SetsHaveCommonPairs(chamferUnder[i], underChamfer[j])) {
        adjacency[i].push_back(static_cast<int>(j));
        adjacency[j].push_back(static_cast<int>(i));
      }
    }
  // Marks chains already placed in a group, so that a group is built once, from its lowest index.
  std::vector<bool> grouped(n, false);
  for (size_t i = 0; i < n; ++i) {
    if (grouped[i]) continue;
    ModelStageTimer stage(&session, 314);
    std::set<int> group;
    AssembleChainConflictGroup(adjacency, static_cast<int>(i), group);
    for (int member : group) grouped[static_cast<size_t>(member)] = true;
    groups.push_back(std::move(group));
  }
}

// A null record yields no unders, so the inner loop does not run and the record is not
// dereferenced.
void ChamferChainFinder::MakeChamferUnderPairs(const ChamferChain& chain,
                                               std::set<std::pair<int32_t, int32_t>>& out) {
  for (const ChamferDataUnit* record : chain)
    for (int32_t under : FlatUnders(record)) out.emplace(record->GetChamferEntity(), under);
}

// Same pairs with the members swapped; this order is what lets a conflict show up as a pair common
// to two sets.
void ChamferChainFinder::MakeUnderChamferPairs(const ChamferChain& chain,
                                               std::set<std::pair<int32_t, int32_t>>& out) {
  for (const ChamferDataUnit* record : chain)
    for (int32_t under : FlatUnders(record)) out.emplace(under, record->GetChamferEntity());
}

bool ChamferChainFinder::SetsHaveCommonPairs(const std::set<std::pair<int32_t, int32_t>>& a,
                                             const std::set<std::pair<int32_t, int32_t>>& b) {
  for (const auto& pair : a)
    if (b.count(pair) != 0) return true;
  return false;
}

// Depth-first walk with an explicit stack. Conflicts are followed through other chains: if 0
// conflicts with 1 and 1 with 2, all three share a group although 0 and 2 do not conflict
// directly.
void ChamferChainFinder::AssembleChainConflictGroup(std::vector<std::vector<int>> adjacency,
                                                    int index, std::set<int>& group) {
  std::vector<int> stack{index};
  while (!stack.empty()) {
    const int current = stack.back();
    stack.pop_back();
    // An index can be on the stack more than once, pushed by different neighbours; the insert lets
    // it be expanded just the first time.
    if (!group.insert(current).second) continue;
    const std::vector<int>& next = adjacency[static_cast<size_t>(current)];
    for (auto it = next.rbegin(); it != next.rend(); ++it)
      if (group.count(*it) == 0) stack.push_back(*it);
  }
}

// Records are built in ascending chain index, which the stable sort keeps for ties. Each one
// points into chains, so that container must not be resized while the records are in use.
void ChamferChainFinder::MakeChainRecords(Interaction& session, const ChamferChains& chains,
                                          const std::set<int>& group,
                                          std::vector<ChainPreferenceRecord>& records) {
  for (int index : group) {
    ChainPreferenceRecord record;
    record.session = &session;
    record.chainIndex = static_cast<size_t>(index);
    record.chain = &chains[static_cast<size_t>(index)];
    MakeChamferUnderPairs(*record.chain, record.chamferUnderPairs);
    MakeUnderChamferPairs(*record.chain, record.underChamferPairs);
    records.push_back(std::move(record));
  }
}

// Sets the rejected flag and removes nothing, so the records still line up with their chains. The
// check is off when there are no options or the ratio is negative, and edge chains are exempt.
void ChamferChainFinder::MarkChainsFailingMinimumUnderLengths(
    Interaction& session, EntityIdentifyChamfersOptions* options,
    std::vector<ChainPreferenceRecord>& records) {
  if (options == nullptr || options->m_minUnderRatio < 0.0) return;
  for (ChainPreferenceRecord& r : records) {
    if (r.IsEdgeChain() || r.chain == nullptr || r.chain->empty()) continue;
    const ChamferChain& chain = *r.chain;
    bool passes = false;
    // A chain passes at once if some chamfer does not coincide with the first one. Just chains of
    // a single chamfer, or of chamfers all coincident with the first, go on to the length check.
    if (chain.size() > 1) {
      const ChamferChainLink first(chain[0]);
      for (size_t i = 1; i < chain.size() && !passes; ++i)
        passes = !ChamfersAreCoincident(session, first, ChamferChainLink(chain[i]));
    }
    // One passing record is enough for the whole chain, and the loop stops there. The length check
    // runs just for a face that the toolkit call does not already accept.
    for (size_t i = 0; i < chain.size() && !passes; ++i)
      passes = KWMUtils::FaceIdentifyChamfers(session.GetInterfaceVersion(),
                                              chain[i]->GetChamferEntity(), nullptr) ||
               ValidateChamferMinimumUnderLengths(chain[i], options->m_minUnderRatio);
    if (!passes) r.rejected = true;
  }
}

// The first criterion that differs decides, and later ones are not consulted. With equal edited
// counts, a chain of 5 beats a chain of 3 whatever their scores. The score and measure functions
// run just when all earlier criteria tie, which spares costly measurements.
bool ChamferChainFinder::ChainIsPreferred(ChainPreferenceRecord& a, ChainPreferenceRecord& b) {
  // Larger is preferred for the counts and scores.
  const size_t counts[2][2] = {{EditedCount(a), EditedCount(b)}, {Length(a), Length(b)}};
  for (const auto& c : counts)
    if (c[0] != c[1]) return c[0] > c[1];
  const int scores[4][2] = {{PrincipallyAligned(a), PrincipallyAligned(b)},
                            {EqualCantedness(a), EqualCantedness(b)},
                            {UndersAt90Degrees(a), UndersAt90Degrees(b)},
                            {Cone(a), Cone(b)}};
  for (const auto& s : scores)
    if (s[0] != s[1]) return s[0] > s[1];
  // Smaller is preferred for the ratios and sizes, equal within the tolerance.
  const double measures[4][2] = {{AspectRatio(a), AspectRatio(b)},
                                 {WidthRatio(a), WidthRatio(b)},
                                 {MinimumWidth(a), MinimumWidth(b)},
                                 {MinimumFaceArea(a), MinimumFaceArea(b)}};
  // With aspect ratios equal within tolerance and width ratios of 0.1 and 0.2, the first chain is
  // preferred and the widths and areas are not compared.
  for (const auto& m : measures)
    if (!DoubleEqual(m[0], m[1])) return m[0] < m[1];
  // A full tie is false in both directions, which the sort needs in order to treat the two chains
  // as equal.
  return false;
}

// Splits the sorted records into runs of ties and returns their positions, not chain indices. Each
// record is compared with the one before it, so the list must be sorted first.
std::vector<std::vector<size_t>> ChamferChainFinder::FindEquallyPreferredGroups(
    std::vector<ChainPreferenceRecord>& sorted) {
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || ChainIsPreferred(sorted[i], sorted[i - 1]) ||
        ChainIsPreferred(sorted[i - 1], sorted[i]))
      groups.emplace_back();
    groups.back().push_back(i);
  }
  return groups;
}

// Runs in two passes. The first rejects chains that contradict each other and are equally good,
// since the ranking gives no reason to choose between them; the second accepts the rest from best
// to worst.
void ChamferChainFinder::SelectNonConflictingChains(const ChamferChains&,
                                                    std::vector<ChainPreferenceRecord>& sorted) {
  for (const std::vector<size_t>& group : FindEquallyPreferredGroups(sorted)) {
    if (group.size() < 2) continue;
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j) {
        ChainPreferenceRecord& a = sorted[group[i]];
        ChainPreferenceRecord& b = sorted[group[j]];
        // Three tied chains A, B and C where just A and B conflict lose A and B, while C can still
        // be selected.
        if (SetsHaveCommonPairs(a.chamferUnderPairs, b.underChamferPairs)) a.rejected = b.rejected = true;
      }
  }
  std::set<std::pair<int32_t, int32_t>> accepted;
  for (ChainPreferenceRecord& r : sorted) {
    // Rejected chains add nothing to the accepted pairs, so a lower ranked chain that conflicts
    // with just a rejected one can still be selected.
    if (r.rejected || SetsHaveCommonPairs(r.underChamferPairs, accepted)) continue;
    r.selected = true;
    accepted.insert(r.chamferUnderPairs.begin(), r.chamferUnderPairs.end());
  }
}

// Selected chains are appended in order of preference, with newly allocated records that do not
// depend on the input. For the others, the chamfer entities are reported if the caller passed a
// set. An entity can be reported although a selected chain also contains it, as no check is made
// against those.
void ChamferChainFinder::CopyPreferredChains(const ChamferChains& chains,
                                             const std::vector<ChainPreferenceRecord>& sorted,
                                             std::set<int32_t>* rejected) {
  for (const ChainPreferenceRecord& r : sorted) {
    const ChamferChain& chain = chains[r.chainIndex];
    if (r.selected && !r.rejected) {
      m_chains.emplace_back();
      for (const ChamferDataUnit* record : chain)
        if (record != nullptr) m_chains.back().push_back(new ChamferDataUnit(*record));
    } else if (rejected != nullptr) {
      for (const ChamferDataUnit* record : chain)
        if (record != nullptr) rejected->insert(record->GetChamferEntity());
    }
  }
}

}  // namespace ZEMUNIT015
