/*
 * Checks that the per-set lists agree in length, sorts the sets by alignment and hands each
 * non-empty group to RunGroup, stopping at the first group that fails. RunGroup turns the sets
 * into toolkit records, sets a partition mark and makes up to two make-offset calls, going back to
 * the mark when one of them fails. Each group has a mark of its own, so a failure in the second
 * group does not undo the first.
 */
#include "foundation/RunPartitionMarkedPair.h"

#include <kwm/kwm.h>

#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kMakeOffsetFormat = 3;

// One group of sets of one alignment: the toolkit records, then the records whose dominance
// (none or symmetric) goes in a second call with their own token.
ZEM::ResultType RunGroup(const ZEMBody& body, ZEM::Version version,
                         const std::vector<const std::vector<int32_t>*>& firsts,
                         const std::vector<const std::vector<int32_t>*>& seconds,
                         const std::vector<double>& offsets, const std::vector<int32_t>& dominances,
                         double tolerance, double maximumDeviation, int32_t alignment) {
  if (firsts.empty() || seconds.empty()) return ZEM::ResultTypeObjectNotFound;
  std::vector<KWM_offset_record_s> records;
  std::vector<KWM_offset_record_s> again;
  for (size_t i = 0; i < firsts.size(); ++i) {
    const std::vector<int32_t>& first = *firsts[i];
    const std::vector<int32_t>& second = *seconds[i];
    // A pair with both sides empty gives no record. If a group has only such pairs, neither
    // toolkit call is made and code stays 0.
    if (first.empty() && second.empty()) continue;
    KWM_offset_record_s record{};
    record.n_first = static_cast<int>(first.size());
    // The record borrows the caller's arrays, so the face sets must stay unchanged until both
    // calls have returned.
    record.first = first.empty() ? nullptr : first.data();
    record.n_second = static_cast<int>(second.size());
    record.second = second.empty() ? nullptr : second.data();
    record.offset = offsets[i];
    record.dominance = dominances[i];
    if (record.dominance == KWM_offset_none_c || record.dominance == KWM_offset_symmetric_c) {
      // The copy is taken before the token is overwritten: again keeps none or symmetric, while
      // records gets the same pair with first. Dominances {first, symmetric} thus give two records
      // in the first call and one in the second.
      again.push_back(record);
      record.dominance = KWM_offset_first_c;
    }
    records.push_back(record);
  }
  KWM_BODY_make_offset_o_s options{};
  options.format = kMakeOffsetFormat;
  options.tolerance = tolerance;
  options.max_deviation = maximumDeviation;
  options.word = KWM_make_offset_word_c;
  options.alignment = alignment;
  LXUtils lx;
  const int32_t partition = lx.EntityAskPartition(body.GetTag());
  const int32_t mark = partition != 0 ? lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr,
                                                              false, false, false)
                                      : 0;
  // Without a mark there is no way back, so the body is left untouched.
  if (mark == 0) return ZEM::ResultTypeFailure;
  int32_t code = 0;
  if (!records.empty())
    code = KWMUtils::BodyMakeOffset(version, body.GetTag(), static_cast<int32_t>(records.size()),
                                    records.data(), &options);
  // The second call works on the body as the first one left it, and is skipped when that one
  // failed.
  if (code == 0 && !again.empty())
    code = KWMUtils::BodyMakeOffset(version, body.GetTag(), static_cast<int32_t>(again.size()),
                                    again.data(), &options);
  // The rollback has to come before the delete, since it needs the mark. It undoes both calls,
  // even when only the second failed.
  if (code != 0) lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
  lx.PmarkDelete(mark);
  return KWMUtils::ResultFromKWMError(code);
}

}  // namespace

bool RunPartitionMarkedPair(const ZEMBody& body, ZEM::Version version,
                            const std::vector<std::vector<int32_t>>& faceSets,
                            const std::vector<std::vector<int32_t>>& secondFaceSets,
                            const std::vector<double>& offsets,
                            const std::vector<int32_t>& dominances, double tolerance,
                            double maximumDeviation, const std::vector<int32_t>& alignments,
                            ZEM::ResultType& result) {
  const size_t n = faceSets.size();
  // The loops below index all five lists with one i, so unequal lengths are refused before
  // anything is read.
  if (secondFaceSets.size() != n || offsets.size() != n || dominances.size() != n ||
      alignments.size() != n) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  result = ZEM::ResultTypeSuccess;
  for (const int32_t alignment : {KWM_alignment_opposed_c, KWM_alignment_aligned_c}) {
    std::vector<const std::vector<int32_t>*> firsts, seconds;
    std::vector<double> groupOffsets;
    std::vector<int32_t> groupDominances;
    for (size_t i = 0; i < n; ++i) {
      if (alignments[i] != alignment) continue;
      // The groups hold pointers into the caller's lists, which avoids copying the face tags.
      firsts.push_back(&faceSets[i]);
      seconds.push_back(&secondFaceSets[i]);
      groupOffsets.push_back(offsets[i]);
      groupDominances.push_back(dominances[i]);
    }
    if (firsts.empty()) continue;
    result = RunGroup(body, version, firsts, seconds, groupOffsets, groupDominances, tolerance,
                      maximumDeviation, alignment);
    if (result != ZEM::ResultTypeSuccess) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
