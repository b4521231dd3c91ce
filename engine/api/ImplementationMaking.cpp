// Entry points that make laminar edge offsets, offset faces and plates, and the accessors of the
// make-offset options. An options tag naming nothing of the class answers 1 (5 without a
// session) and changes nothing.
#include <zem/LaminarEdgeControlData.h>

#include <map>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/WithOptions.h"
#include "edits/FaceEditDrivers.h"
#include "edits/MakeOffsetOptions.h"
#include "edits/PlateOptions.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// The caller must make sure that count does not exceed the size of sets, as nothing is checked
// here; MakeOffset does so before its two calls.
std::vector<std::vector<int32_t>> ListsOf(const ZEM::Array<ZEM::Array<int>>& sets, int count) {
  std::vector<std::vector<int32_t>> out;
  for (int i = 0; i < count; ++i) out.push_back(FrontArrays::ToVector<int32_t>(sets[i]));
  return out;
}

}  // namespace

// Either all the records take effect or none. The first loop marks the partitions concerned, the
// second makes the edits, and the last returns to the marks if anything failed. Failures past the
// session test therefore leave a loop with break and never return, so that the last loop is
// reached.
void ImplementationFeatureFinders::MakeLaminarEdgeOffsets(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::LaminarEdgeControlData>& records,
    ZEM::ResultType* result) {
  Guarded("MakeLaminarEdgeOffsets", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(records);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    LXUtils lx;
    std::map<int32_t, int32_t> marks;
    // The result is part of the loop condition, so an error present on entry means that no mark is
    // made and no edge is touched.
    for (int i = 0; i < records.GetSize() && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
      const ZEMBody body = session->EntityGetParentBody(records[i].GetEdge());
      if (!body.IsBody()) {
        frame.Result() = ZEM::ResultTypeFailure;
        break;
      }
      const int32_t partition = GetEntityPartition(body.GetTag());
      // One mark per partition is enough to undo all its edits: edges in partitions 3, 3 and 5
      // give two marks. The map also keeps a second mark from being set for a partition already
      // covered.
      if (marks.count(partition) == 0) {
        const int32_t mark =
            lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false);
        // A mark of 0 means that none was made. It is not stored, so the loop at the end meets
        // real marks only.
        if (mark == 0)
          frame.Result() = ZEM::ResultTypeFailure;
        else
          marks[partition] = mark;
      }
    }
    // Editing starts once all marks are in place. Were the two loops merged, a failure to mark a
    // later partition would come after edges had already been changed.
    for (int i = 0; i < records.GetSize() && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
      const ZEM::LaminarEdgeControlData& record = records[i];
      // Each record must name a wire edge and exactly one entity. If the third record breaks this
      // rule, the edits of the first two are undone below.
      if (!lx.EdgeIsWire(record.GetEdge()) || record.GetEntities().GetSize() != 1) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        break;
      }
      // Any nonzero answer is a failure; it ends the loop through its condition.
      if (KWMUtils::EdgeSetEdgeOffset(session->GetVersion(), record.GetEdge(),
                                      record.GetEntities()[0], record.GetOffsetValue(),
                                      nullptr) != 0)
        frame.Result() = ZEM::ResultTypeFailure;
    }
    // Runs after success and failure alike. On failure the partition is taken back to its mark
    // before the mark is deleted, since the mark is needed for the return; on success the edits
    // stay and just the mark goes.
    for (const auto& [partition, mark] : marks) {
      if (frame.Result() != ZEM::ResultTypeSuccess) lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
      lx.PmarkDelete(mark);
    }
    return 0;
  });
}

// Copies the nested arrays and hands the work to DoMakeOffset, whose answer becomes the result of
// the call. A refused options tag or too few second sets end the call before that.
void ImplementationFeatureFinders::MakeOffset(ZEM::SessionHandle* handle, int body,
                                              const ZEM::Array<ZEM::Array<int>>& firstSets,
                                              const ZEM::Array<ZEM::Array<int>>& secondSets,
                                              const ZEM::Array<double>& distances, int options,
                                              ZEM::ResultType* result) {
  Guarded("MakeOffset", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(body);
    frame.Inputs().ProcessInputLithocoreTags(firstSets);
    frame.Inputs().ProcessInputLithocoreTags(secondSets);
    if (frame.NoSession()) return 0;
    MakeOffsetOptions* settings = frame.LookupAs<MakeOffsetOptions>(options);
    if (settings == nullptr) return 0;
    // The second sets are read at the indices of the first.
    if (secondSets.GetSize() < firstSets.GetSize()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // Both lists are cut to the number of first sets, which leaves entry i of one paired with
    // entry i of the other.
    frame.Result() = DoMakeOffset(frame.GetSession(), body, ListsOf(firstSets, firstSets.GetSize()),
                                  ListsOf(secondSets, firstSets.GetSize()),
                                  FrontArrays::ToVector<double>(distances), *settings);
    return 0;
  });
}

// Returns the number of stored alignments and, if an array is given, fills it with their converted
// values. A null array is a valid way to ask for the number alone.
int ImplementationFeatureFinders::MakeOffsetOptionsGetAlignments(
    ZEM::SessionHandle* handle, int options, ZEM::Array<ZEM::AlignmentType>* alignments,
    ZEM::ResultType* result) {
  return Guarded("MakeOffsetOptionsGetAlignments", result, 0, [&] {
    return WithOptions<MakeOffsetOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, MakeOffsetOptions& o) {
          frame.Result() = ZEM::ResultTypeSuccess;
          std::vector<int32_t> tokens;
          const int n = o.GetAlignments(&tokens);
          if (alignments == nullptr) return n;
          alignments->RemoveAll();
          for (int32_t token : tokens) {
            // An unknown token stops the filling but not the count. With three tokens of which the
            // second is unknown, the array holds one value, the result is a failure and 3 is
            // returned, so a caller must look at the result before indexing by the count.
            ZEM::AlignmentType type{};
            if (!KWMUtils::OffsetTypeFromKWMChecked(token, type)) {
              frame.Result() = ZEM::ResultTypeFailure;
              break;
            }
            alignments->Add(type);
          }
          return n;
        });
  });
}

// The fallback of 0.0 is also what a failed call returns, so the number means nothing until the
// result has been looked at.
double ImplementationFeatureFinders::MakeOffsetOptionsGetMaxDeviation(ZEM::SessionHandle* handle,
                                                                      int options,
                                                                      ZEM::ResultType* result) {
  return Guarded("MakeOffsetOptionsGetMaxDeviation", result, 0.0, [&] {
    return WithOptions<MakeOffsetOptions>(
        handle, options, result, 0.0,
        [](ImplementationFrame&, MakeOffsetOptions& o) { return o.GetMaxDeviation(); });
  });
}

int ImplementationFeatureFinders::MakeOffsetOptionsGetOffsetDominances(
    ZEM::SessionHandle* handle, int options, ZEM::Array<ZEM::OffsetDominanceType>& dominances,
    ZEM::ResultType* result) {
  return Guarded("MakeOffsetOptionsGetOffsetDominances", result, 0, [&] {
    return WithOptions<MakeOffsetOptions>(handle, options, result, 0,
                                          [&](ImplementationFrame&, MakeOffsetOptions& o) {
                                            // The array is a reference, so its address is never
                                            // null, and there is no count-only call as in
                                            // MakeOffsetOptionsGetAlignments.
                                            return o.GetOffsetDominances(&dominances);
                                          });
  });
}

// Converts the whole list before it touches the options, so one value without a toolkit token
// leaves the stored alignments unchanged.
void ImplementationFeatureFinders::MakeOffsetOptionsSetAlignments(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<ZEM::AlignmentType>& alignments,
    ZEM::ResultType* result) {
  Guarded("MakeOffsetOptionsSetAlignments", result, 0, [&] {
    return WithOptions<MakeOffsetOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, MakeOffsetOptions& o) {
          frame.Result() = ZEM::ResultTypeSuccess;
          std::vector<int32_t> tokens;
          for (int i = 0; i < alignments.GetSize(); ++i) {
            int32_t token = 0;
            if (!KWMUtils::OffsetTypeToKWMChecked(alignments[i], token)) {
              // An unknown value from the caller is reported as not found, whereas the getter
              // reports an unknown stored token as a failure.
              frame.Result() = ZEM::ResultTypeObjectNotFound;
              return 0;
            }
            tokens.push_back(token);
          }
          // An empty input array gets here too and stores an empty list.
          o.SetAlignments(tokens);
          return 0;
        });
  });
}

void ImplementationFeatureFinders::MakeOffsetOptionsSetMaxDeviation(ZEM::SessionHandle* handle,
                                                                    int options, double deviation,
                                                                    ZEM::ResultType* result) {
  Guarded("MakeOffsetOptionsSetMaxDeviation", result, 0, [&] {
    return WithOptions<MakeOffsetOptions>(handle, options, result, 0,
                                          [&](ImplementationFrame&, MakeOffsetOptions& o) {
                                            // The lambda sets no result of its own; the 0 it
                                            // returns just satisfies WithOptions and Guarded.
                                            o.SetMaxDeviation(deviation);
                                            return 0;
                                          });
  });
}

void ImplementationFeatureFinders::MakeOffsetOptionsSetOffsetDominances(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<ZEM::OffsetDominanceType>& dominances,
    ZEM::ResultType* result) {
  Guarded("MakeOffsetOptionsSetOffsetDominances", result, 0, [&] {
    return WithOptions<MakeOffsetOptions>(handle, options, result, 0,
                                          [&](ImplementationFrame&, MakeOffsetOptions& o) {
                                            // The values go over in the caller's own type, since
                                            // no token conversion takes place at this level.
                                            o.SetOffsetDominances(dominances);
                                            return 0;
                                          });
  });
}

// The sides and the borders are both input and output: they are copied to vectors, handed to
// DoPlate, and written back into the caller's arrays.
int ImplementationFeatureFinders::MakePlate(ZEM::SessionHandle* handle, int passThrough,
                                            ZEM::Array<int>& sideOne, ZEM::Array<int>& sideTwo,
                                            double thickness, ZEM::Array<int>& borders,
                                            int options, ZEM::ResultType* result) {
  return Guarded("MakePlate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    // The tags from all four arguments go through input processing before the session test, so
    // they are processed even on a call that then finds no session.
    frame.Inputs().ProcessInputLithocoreTags(passThrough);
    frame.Inputs().ProcessInputLithocoreTags(sideOne);
    frame.Inputs().ProcessInputLithocoreTags(sideTwo);
    frame.Inputs().ProcessInputLithocoreTags(borders);
    if (frame.NoSession()) return 0;
    PlateOptions* settings = frame.LookupAs<PlateOptions>(options);
    if (settings == nullptr) return 0;
    std::vector<int32_t> a = FrontArrays::ToVector<int32_t>(sideOne);
    std::vector<int32_t> b = FrontArrays::ToVector<int32_t>(sideTwo);
    std::vector<int32_t> c = FrontArrays::ToVector<int32_t>(borders);
    const int plate = PlateOptions::DoPlate(frame.GetSession(), passThrough, a, b, thickness, c,
                                            settings, frame.Result());
    // The write-back does not depend on plate, so after a failure, too, the caller's arrays hold
    // whatever DoPlate left in the vectors. The three vectors must therefore stay valid lists on
    // each way out of DoPlate.
    FrontArrays::Refill(a, sideOne);
    FrontArrays::Refill(b, sideTwo);
    FrontArrays::Refill(c, borders);
    return plate;
  });
}

}  // namespace ZEMUNIT015
