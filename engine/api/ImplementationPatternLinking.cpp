// Entry points that build from explicit input: patterns whose every occurrence the host lists,
// toolkit blend, chamfer and coincidence marks on faces, a joint between two plates, a
// construction body, a customer reference, and bodies made bare. Every tag is resolved through
// the session and its kind tested before use: a tag naming nothing of the kind answers its code
// and nothing is made.
#include <zem/BlendData.h>
#include <zem/ChamferData.h>

#include <cmath>
#include <map>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/ConnectorOptions.h"
#include "edits/EntityHandle.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

using Occurrences = std::vector<std::vector<Object*>>;

// Every list's tags as the session's objects; false, with 1 stored, at a tag naming none, so
// that nothing is created from a list the host got wrong.
bool ObjectsOf(ImplementationFrame& frame, const ZEM::Array<ZEM::Array<int>>& lists,
               Occurrences& out) {
  // A session without a tag manager is treated like an unknown tag, so the first tag met is
  // refused. Lists that hold no tags never reach that test and pass.
  TagManager* tags = frame.GetSession()->GetTagManager();
  for (int i = 0; i < lists.GetSize(); ++i) {
    // An empty inner list still gets its entry, so out[i] stays the counterpart of lists[i]. The
    // callers rely on this, using the index as the occurrence number. On a refusal out is left
    // partly filled, and the callers return without reading it.
    out.emplace_back();
    for (int k = 0; k < lists[i].GetSize(); ++k) {
      auto* object = tags != nullptr
                         ? dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(lists[i][k]))
                         : nullptr;
      if (object == nullptr) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return false;
      }
      out.back().push_back(object);
    }
  }
  return true;
}

// The reference of the tag; none for tag 0; false, with 1 stored, for a tag naming no reference.
bool ReferenceOf(ImplementationFrame& frame, int tag, Reference*& out) {
  out = nullptr;
  // Tag 0 succeeds with a null out, so a caller must take the return value, not the pointer, as
  // the verdict. The null reference is then handed on to the pattern's creation.
  if (tag == 0) return true;
  out = frame.Lookup(&TagManager::FindReferenceFromTag, tag);
  return out != nullptr;
}

// The front's orientation as a toolkit token; 0 for a value without one.
int OrientationToken(int orientation) {
  // Both tokens are nonzero, which lets BlendRecord and MakeChamfer use 0 as the sign to refuse
  // the record.
  switch (orientation) {
    case 0:
      return 50462;  // in front
    case 1:
      return 50461;  // behind
    default:
      return 0;
  }
}

// The under lists of a blend or chamfer record: the first tag of each under array (0 for an
// empty one), each as a one-face list whose storage the caller keeps.
struct UnderLists {
  // The entries of lists point into faces, so the two vectors must live and stay unchanged
  // together. A copy of this struct would still point at the faces of the object it was copied
  // from.
  std::vector<int> faces;
  std::vector<KWM_face_list_s> lists;
  explicit UnderLists(const ZEM::Array<ZEM::Array<int>>& unders) {
    // For unders {{7, 8}, {}} faces becomes {7, 0}: the 8 is dropped and the empty array keeps its
    // place, so orientations still match their unders by index.
    for (int i = 0; i < unders.GetSize(); ++i)
      faces.push_back(unders[i].GetSize() > 0 ? unders[i][0] : 0);
    // This runs only after faces is complete. Taking addresses while faces was still growing would
    // leave dangling pointers as soon as push_back moved its storage.
    for (int& face : faces) lists.push_back(KWM_face_list_s{&face, 1});
  }
};

// The partition marks made for a call, rolled back when it failed, and deleted.
class PartitionMarks {
 public:
  // False when the partition's mark cannot be made.
  bool Mark(int32_t partition) {
    // Each partition is marked once, however many faces lie in it. The first mark is the one to
    // return to, since it holds the state from before the call changed anything.
    if (m_marks.count(partition) != 0) return true;
    const int32_t mark =
        m_lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false);
    if (mark == 0) return false;
    m_marks[partition] = mark;
    return true;
  }
  // Nothing else releases the marks, so a user of this class must reach Finish on success as well
  // as on failure. Rolling back has to come before the delete, because a deleted mark can no
  // longer be returned to.
  void Finish(bool failed) {
    for (const auto& [partition, mark] : m_marks) {
      if (failed) m_lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
      m_lx.PmarkDelete(mark);
    }
    m_marks.clear();
  }
  LXUtils& Lx() { return m_lx; }

 private:
  // The same toolkit object makes, rolls back and deletes the marks, and Lx() lends it out for
  // queries about the faces being marked.
  LXUtils m_lx;
  // Maps a partition to the mark made in it.
  std::map<int32_t, int32_t> m_marks;
};

// The toolkit record of a blend; false, with 1 stored, for a malformed record.
bool BlendRecord(const ZEM::BlendData& blend, const UnderLists& unders, std::vector<int>& tokens,
                 std::vector<double>& parameters, KWM_blend_data_s& record,
                 ZEM::ResultType& result) {
  // The checks gather in ok and the record is filled only once all have passed, so a refused blend
  // leaves record as the caller initialised it. The tokens and parameters may then hold partial
  // data, which is of no use to the caller.
  const ZEM::Array<ZEM::Array<int>>& blendUnders = blend.GetBlendUnders();
  const ZEM::Array<ZEM::BlendOrientationType>& orientations = blend.GetBlendOrientationTypes();
  const int n = blendUnders.GetSize();
  // At least one under is required, and exactly two unders need exactly two orientations. One
  // under with no orientations passes, and the record then carries a null orientations pointer.
  bool ok = n >= 1 && (n != 2 || orientations.GetSize() == 2);
  for (int i = 0; ok && i < orientations.GetSize(); ++i) {
    const int token = OrientationToken(orientations[i]);
    // The zero token is still pushed on the next line, but ok ends the loop and keeps the list
    // from reaching the record.
    ok = token != 0;
    tokens.push_back(token);
  }
  const ZEM::Array<double>& values = blend.GetBlendParameters();
  int parameterToken = 0;
  if (blend.GetBlendPararmeterType() == ZEM::BlendParameterTypeFaceOffset) {
    parameterToken = 50641;
    // Face offsets need at least one value, and however many are given are all passed on. The
    // other accepted type must come with no values, and any third type is refused.
    ok = ok && values.GetSize() >= 1;
    for (int i = 0; i < values.GetSize(); ++i) parameters.push_back(values[i]);
  } else if (blend.GetBlendPararmeterType() == ZEM::BlendParameterTypeNone) {
    parameterToken = 50640;
    ok = ok && values.GetSize() == 0;
  } else {
    ok = false;
  }
  const int convexity = blend.GetBlendConvexityType();
  // The range is checked here because the value is later added to a base token: 0, 1 and 2 give
  // 50880, 50881 and 50882, and anything else would yield a token outside those three.
  ok = ok && convexity >= 0 && convexity <= 2;
  ok = ok && blend.GetBlendCrossSectionType() == ZEM::BlendCrossSectionTypeConic;
  if (!ok) {
    result = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  record.n_face_sets = static_cast<int>(unders.lists.size());
  // The record borrows its arrays from unders, tokens and parameters and owns none of them. The
  // caller has to keep all three alive and unchanged until the toolkit call that reads the record
  // has returned.
  record.face_sets = const_cast<KWM_face_list_s*>(unders.lists.data());
  record.orientations = tokens.empty() ? nullptr : tokens.data();
  record.parameter_type = parameterToken;
  record.n_parameters = static_cast<int>(parameters.size());
  record.parameters = parameters.empty() ? nullptr : parameters.data();
  // One fixed value is enough, since only the conic cross section gets past the checks above.
  record.cross_section = 50621;
  record.convexity = 50880 + convexity;
  return true;
}

}  // namespace

// The first list provides the seeds and the count is that of all lists, seeds included. With three
// lists the pattern is created with count 3, and lists 1 and 2 are then set as occurrences 1 and
// 2. The tag is returned only if every occurrence was accepted.
int ImplementationFeatureFinders::LinkCircularPatternClosed(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& occurrences, int axis,
    ZEM::ResultType* result) {
  return Guarded("LinkCircularPatternClosed", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Occurrences lists;
    Reference* reference = nullptr;
    // All tags are resolved before anything is created, the occurrences first. When both an
    // occurrence and the axis are bad, the occurrence decides the answer.
    if (!ObjectsOf(frame, occurrences, lists) || !ReferenceOf(frame, axis, reference)) return 0;
    // An empty outer array is not refused here: it goes to CreateClosed with no seeds and count 0,
    // and a null answer becomes ResultTypeFailure. The test also keeps lists[0] from being read
    // out of range.
    std::vector<Object*> seeds = lists.empty() ? std::vector<Object*>() : lists[0];
    CircularPattern* pattern = CircularPattern::CreateClosed(
        frame.GetSession(), seeds, static_cast<int>(lists.size()), reference);
    if (pattern == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Starts at 1 because occurrence 0 is the seeds, already given at creation. The first refused
    // occurrence ends the loop.
    for (size_t i = 1; i < lists.size() && frame.Result() == ZEM::ResultTypeSuccess; ++i)
      if (!pattern->SetOccurrence(lists[i], static_cast<int>(i)))
        frame.Result() = ZEM::ResultTypeFailure;
    return frame.Result() == ZEM::ResultTypeSuccess ? pattern->GetTag() : 0;
  });
}

// Takes the same path as LinkCircularPatternClosed, except that the angle comes from the host and
// is handed to CreateOpen.
int ImplementationFeatureFinders::LinkCircularPatternOpen(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& occurrences, double angle,
    int axis, ZEM::ResultType* result) {
  return Guarded("LinkCircularPatternOpen", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Occurrences lists;
    Reference* reference = nullptr;
    if (!ObjectsOf(frame, occurrences, lists) || !ReferenceOf(frame, axis, reference)) return 0;
    // The angle is tested after the tags, so a call with both a bad tag and an unusable angle
    // answers for the tag, and before CreateOpen, so nothing has been made when it is refused.
    if (frame.UnusableValues({angle})) return 0;
    std::vector<Object*> seeds = lists.empty() ? std::vector<Object*>() : lists[0];
    CircularPattern* pattern = CircularPattern::CreateOpen(
        frame.GetSession(), seeds, static_cast<int>(lists.size()), angle, reference);
    if (pattern == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    for (size_t i = 1; i < lists.size() && frame.Result() == ZEM::ResultTypeSuccess; ++i)
      if (!pattern->SetOccurrence(lists[i], static_cast<int>(i)))
        frame.Result() = ZEM::ResultTypeFailure;
    return frame.Result() == ZEM::ResultTypeSuccess ? pattern->GetTag() : 0;
  });
}

// Unlike the circular patterns, the lists are not placed simply in their order. The pattern is
// asked which occurrence number belongs to each grid position, and that number picks the list.
int ImplementationFeatureFinders::LinkRectangularPattern(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& occurrences, int xCount,
    int yCount, double xSpacing, double ySpacing, int xDirection, int yDirection,
    ZEM::ResultType* result) {
  return Guarded("LinkRectangularPattern", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // A result that is not success at this point stops the call, and whatever code it held is
    // replaced by ResultTypeFailure.
    if (frame.Result() != ZEM::ResultTypeSuccess) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Occurrences lists;
    Reference* x = nullptr;
    Reference* y = nullptr;
    if (!ObjectsOf(frame, occurrences, lists) || !ReferenceOf(frame, xDirection, x) ||
        !ReferenceOf(frame, yDirection, y))
      return 0;
    if (frame.UnusableValues({xSpacing, ySpacing})) return 0;
    std::vector<Object*> seeds = lists.empty() ? std::vector<Object*>() : lists[0];
    RectangularPattern* pattern = RectangularPattern::Create(frame.GetSession(), seeds, xCount,
                                                             yCount, xSpacing, ySpacing, x, y);
    if (pattern == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Counts below 1 are walked as 1, so an xCount of 0 with a yCount of 3 visits one column of
    // three rows. Create received the counts as the host gave them.
    const int nx = std::max(xCount, 1), ny = std::max(yCount, 1);
    for (int j = 0; j < ny && frame.Result() == ZEM::ResultTypeSuccess; ++j)
      for (int i = 0; i < nx && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
        const int k = pattern->GetOccurrenceNum(i, j);
        // Number 0 is the seeds, which Create already has, and negative numbers name no list. Both
        // are passed over without a refusal. This test also has to come before the cast to size_t,
        // which would turn a negative number into a huge one.
        if (k <= 0) continue;
        // A position numbered 5 needs at least six lists. With fewer, the size test fails first,
        // so lists[k] is never read out of range and the call ends in ResultTypeFailure.
        if (static_cast<size_t>(k) >= lists.size() || !pattern->SetOccurrence(lists[k], i, j))
          frame.Result() = ZEM::ResultTypeFailure;
      }
    return frame.Result() == ZEM::ResultTypeSuccess ? pattern->GetTag() : 0;
  });
}

// The first list holds the seeds and has no transform of its own, so list i is placed by
// transforms[i - 1]. Three lists need two transforms, and any beyond that are not read.
int ImplementationFeatureFinders::LinkUserDefinedPattern(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& occurrences,
    const ZEM::Array<ZEM::Double4x4>& transforms, ZEM::ResultType* result) {
  return Guarded("LinkUserDefinedPattern", result, 0, [&] {
    // The loop and the return value below both depend on the result being success, so it is set
    // here instead of relying on what the host left in it.
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Occurrences lists;
    if (!ObjectsOf(frame, occurrences, lists)) return 0;
    // Each occurrence after the seeds needs its transform.
    if (!lists.empty() && transforms.GetSize() < static_cast<int>(lists.size()) - 1) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<Object*> seeds = lists.empty() ? std::vector<Object*>() : lists[0];
    UserDefinedPattern* pattern = UserDefinedPattern::Create(frame.GetSession(), seeds);
    if (pattern == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // The transform count was checked before creation, so the index i - 1 is in range for every
    // list.
    for (size_t i = 1; i < lists.size() && frame.Result() == ZEM::ResultTypeSuccess; ++i)
      if (!pattern->AddOccurrence(
              lists[i], Xform::FromMatrix4x4(transforms[static_cast<int>(i) - 1].GetData())))
        frame.Result() = ZEM::ResultTypeFailure;
    return frame.Result() == ZEM::ResultTypeSuccess ? pattern->GetTag() : 0;
  });
}

// The blends are applied together or not at all. Partitions are marked first, then the blends are
// set one by one, and a failure at any of them returns the marked partitions to their state before
// the first. If the third of five fails, the first two are undone as well.
void ImplementationFeatureFinders::MakeBlends(ZEM::SessionHandle* handle,
                                              const ZEM::Array<ZEM::BlendData>& blends,
                                              ZEM::ResultType* result) {
  // Guarded is given a value to return on failure, so the lambda returns one too. This method has
  // no use for it and drops it.
  Guarded("MakeBlends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(blends);
    if (frame.NoSession()) return 0;
    frame.Result() = ZEM::ResultTypeSuccess;
    Interaction* session = frame.GetSession();
    PartitionMarks marks;
    for (int i = 0; i < blends.GetSize(); ++i) {
      const int face = blends[i].GetBlendFace();
      // Only a tag that names an entity can be asked for its partition. Other tags are passed over
      // here and left to FaceSetBlend below.
      if (marks.Lx().EntityIs(face) && !marks.Mark(marks.Lx().EntityAskPartition(face)))
        frame.Result() = ZEM::ResultTypeFailure;
    }
    // A mark that could not be made has already stored a failure, so no blend is set without a way
    // back.
    for (int i = 0; i < blends.GetSize() && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
      // Declared inside the loop so that each blend starts with empty arrays, and ahead of the
      // record so that the arrays outlive the pointers it holds.
      const UnderLists unders(blends[i].GetBlendUnders());
      std::vector<int> tokens;
      std::vector<double> parameters;
      KWM_blend_data_s record{};
      // Leaves by break and not by return, because Finish below must still roll back and delete
      // the marks.
      if (!BlendRecord(blends[i], unders, tokens, parameters, record, frame.Result())) break;
      KWMUtils::FaceSetBlend(session->GetVersion(), blends[i].GetBlendFace(), record,
                             frame.Result());
    }
    marks.Finish(frame.Result() != ZEM::ResultTypeSuccess);
    return 0;
  });
}

void ImplementationFeatureFinders::MakeBodyBare(ZEM::SessionHandle* handle,
                                                const ZEM::Array<int>& bodies,
                                                ZEM::ResultType* result) {
  Guarded("MakeBodyBare", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(bodies);
    if (frame.NoSession()) return 0;
    for (int i = 0; i < bodies.GetSize(); ++i) {
      // Each body is tested just before it is handled, so the bodies ahead of a bad tag have
      // already been made bare when the loop stops.
      const ZEMBody body(bodies[i]);
      if (!body.IsBody()) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        break;
      }
      frame.GetSession()->MakeBodyBare(body);
    }
    return 0;
  });
}

// Checks and converts the chamfer, then hands it over in a single toolkit call. A vertex chamfer
// needs only its unders: its orientations and parameters are not read, and the record carries null
// pointers with a parameter count of 0.
void ImplementationFeatureFinders::MakeChamfer(ZEM::SessionHandle* handle,
                                               const ZEM::ChamferData& chamfer,
                                               ZEM::ResultType* result) {
  Guarded("MakeChamfer", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(chamfer);
    if (frame.NoSession()) return 0;
    const UnderLists unders(chamfer.GetUnders());
    const ZEM::Array<ZEM::ChamferOrientationType>& orientations = chamfer.GetOrientations();
    const ZEM::Array<double>& values = chamfer.GetParams();
    const int type = chamfer.GetChamferType();
    const bool vertex = type == ZEM::ChamferTypeVertex;
    bool ok = !unders.faces.empty() && type >= 0 && type <= 3;
    std::vector<int> tokens;
    std::vector<double> parameters;
    if (ok && !vertex) {
      // Every under needs its own orientation and at least one value must be given. This is
      // stricter than for blends, where the orientation count is tied to the unders only when
      // there are two of them.
      ok = orientations.GetSize() == static_cast<int>(unders.faces.size()) && values.GetSize() >= 1;
      for (int i = 0; ok && i < orientations.GetSize(); ++i) {
        tokens.push_back(OrientationToken(orientations[i]));
        ok = tokens.back() != 0;
      }
      for (int i = 0; i < values.GetSize(); ++i) parameters.push_back(values[i]);
    }
    if (!ok) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    KWM_chamfer_data_s record{};
    // As with blends, the record only points into unders, tokens and parameters, which here live
    // until the lambda returns.
    record.n_face_sets = static_cast<int>(unders.lists.size());
    record.face_sets = const_cast<KWM_face_list_s*>(unders.lists.data());
    record.orientations = tokens.empty() ? nullptr : tokens.data();
    // The type was limited to 0 to 3 above, so the sum stays within 50641 to 50644. Type 2, when
    // it is not the vertex type, gives 50643.
    record.chamfer_type = vertex ? 50640 : 50641 + type;
    record.n_parameters = static_cast<int>(parameters.size());
    record.parameters = parameters.empty() ? nullptr : parameters.data();
    record.word = 50580;
    // The result is not reset in this method, so a code already stored keeps the chamfer from
    // being made and is what the host sees.
    if (frame.Result() == ZEM::ResultTypeSuccess)
      KWMUtils::FaceSetChamfer(frame.GetSession()->GetVersion(), chamfer.GetChamferFace(), record,
                               &frame.Result());
    return 0;
  });
}

void ImplementationFeatureFinders::MakeCoincidentFaces(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& faces, const void*,
                                                       ZEM::ResultType* result) {
  Guarded("MakeCoincidentFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (frame.NoSession()) return 0;
    // All faces go to the toolkit in one call, which stores its verdict directly in the result.
    // The unnamed pointer parameter is not read.
    KWMUtils::FaceSetCoincident(frame.GetSession()->GetVersion(),
                                FrontArrays::ToVector<int32_t>(faces), &frame.Result());
    return 0;
  });
}

// Joins the two plates with the options found under the given tag. Plates without cylindrical
// geometry go straight to DoConnector, while for a cylindrical one the axis settings must first
// agree with the faces found at the joint.
int ImplementationFeatureFinders::MakeConnector(ZEM::SessionHandle* handle, int entity,
                                                int firstPlate, int secondPlate, int options,
                                                ZEM::ResultType* result) {
  return Guarded("MakeConnector", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    frame.Inputs().ProcessInputLithocoreTags(firstPlate);
    frame.Inputs().ProcessInputLithocoreTags(secondPlate);
    if (frame.NoSession()) return 0;
    // Only the plates must be nonzero. An entity of 0 is passed on to DoConnector as it is.
    if (firstPlate == 0 || secondPlate == 0) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    ConnectorOptions* settings = frame.LookupAs<ConnectorOptions>(options);
    if (settings == nullptr) return 0;
    Interaction* session = frame.GetSession();
    const ZEM::Version version = session->GetVersion();
    // One cylindrical plate is enough to require the axis checks.
    const bool cylindrical =
        KWMUtils::PlateAskLayerGeometryClass(version, firstPlate) == LX_CLASS_cyl ||
        KWMUtils::PlateAskLayerGeometryClass(version, secondPlate) == LX_CLASS_cyl;
    if (cylindrical) {
      int32_t inner = 0, outer = 0;
      std::vector<int32_t> candidates;
      KWMUtils::JointFindInnerAndOuterFaces(version, firstPlate, secondPlate, inner, outer,
                                            candidates);
      bool fits = false;
      // An inner face decides which rule applies. With one, the axis type must be 2 and the offset
      // must equal that face's radius; without one, the candidates are judged instead. The outer
      // face is not used.
      if (inner != 0) {
        double radius = 0.0;
        LXUtils().GetAnalyticData(inner, nullptr, nullptr, nullptr, nullptr, &radius, nullptr,
                                  nullptr, nullptr, nullptr);
        // For a radius of 12.5 an offset of 12.5 fits and 12.50000002 does not, being 2e-8 away.
        // An offset that is not a number fails as well, since its comparison is false.
        fits =
            settings->GetAxisType() == 2 && std::fabs(settings->GetAxisOffset() - radius) <= 1e-8;
      } else {
        // Without an inner face there must be at least one candidate, the axis type must be 1 and
        // the offset zero within the tolerance. The test for an empty list matters because the
        // loop below would accept it unchanged.
        fits = !candidates.empty() && settings->GetAxisType() == 1 &&
               std::fabs(settings->GetAxisOffset()) <= 1e-8;
        LXUtils lx;
        // Every candidate must have line geometry. Once fits is false it stays false, and the
        // toolkit is not asked about the remaining ones.
        for (int32_t face : candidates)
          fits = fits && lx.TopolAskGeometryClass(face) == LX_CLASS_line;
      }
      if (!fits) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
    }
    return ConnectorOptions::DoConnector(session, firstPlate, secondPlate, entity, *settings,
                                         frame.Result());
  });
}

void ImplementationFeatureFinders::MakeConstructionBody(ZEM::SessionHandle* handle, int parent,
                                                        int construction, const void*,
                                                        ZEM::ResultType* result) {
  Guarded("MakeConstructionBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(parent);
    frame.Inputs().ProcessInputLithocoreTags(construction);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    const ZEM::Version version = session->GetVersion();
    const ZEMBody parentBody(parent), constructionBody(construction);
    // The order matters: both tags are proved to be bodies before anything else is asked of them.
    // The two must differ, share a partition, not be construction bodies already and belong to no
    // part. The construction must also have no constructions or entity handles of its own and not
    // be instanced. The parent may already have constructions, which is not tested. Whichever
    // condition fails, the answer is the same code.
    const bool fits =
        parentBody.IsBody() && constructionBody.IsBody() && !(parentBody == constructionBody) &&
        GetEntityPartition(parent) == GetEntityPartition(construction) &&
        !parentBody.IsConstruction(version) && !constructionBody.IsConstruction(version) &&
        constructionBody.GetConstructions(version).empty() &&
        EntityHandle::DoBodyGetEntityHandles(version, construction, 0, 1, nullptr, nullptr) == 0 &&
        !session->IsBodyInstanced(constructionBody) &&
        ZEMPart(session, parentBody, true).GetPart() == nullptr &&
        ZEMPart(session, constructionBody, true).GetPart() == nullptr;
    if (!fits) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    const ZEM::ResultType code = parentBody.AddConstruction(version, construction);
    // Only a refusal is written, so success leaves the stored result as it was.
    if (code != ZEM::ResultTypeSuccess) frame.Result() = code;
    // The session's body-to-parent cache is refreshed after AddConstruction, so that it takes in
    // the new relation. This happens whatever code came back.
    session->UpdateBodyToParentBodyCache();
    return 0;
  });
}

int ImplementationFeatureFinders::MakeEntityHandle(ZEM::SessionHandle* handle,
                                                   const ZEM::Array<int>& entities, int type,
                                                   int identifier, ZEM::ResultType* result) {
  return Guarded("MakeEntityHandle", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entities);
    if (frame.NoSession()) return 0;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    const int made = EntityHandle::DoMakeEntityHandle(frame.GetSession()->GetVersion(),
                                                      FrontArrays::ToVector<int32_t>(entities),
                                                      type, identifier, &code);
    // The returned tag alone decides the result, overwriting whatever was stored before: nonzero
    // is success and 0 is ResultTypeFailure. The value in code is needed for the call but does not
    // reach the host.
    frame.Result() = made != 0 ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
    return made;
  });
}

}  // namespace ZEMUNIT015
