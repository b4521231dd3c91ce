// Entry points that read and set what an instance stands for: its body or part, its transform,
// and whether a section made it.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/Section.h"
#include "foundation/Xform.h"
#include "model/base/Part.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

// The instance of the tag; null, with 5 stored, without a session or for a tag naming no
// instance.
Instance* FramedInstance(ImplementationFrame& frame, int tag) {
  // A caller has to stop on null without storing anything, since the refusal is already in the
  // frame's result.
  if (frame.NoSession()) return nullptr;
  return frame.Lookup(&TagManager::FindInstanceFromTag, tag, ZEM::ResultTypeFailure);
}

}  // namespace

int ImplementationInstancesAndChecks::InstanceGetBody(ZEM::SessionHandle* handle, int instance,
                                                      ZEM::ResultType* result) {
  return Guarded("InstanceGetBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const Instance* found = FramedInstance(frame, instance);
    if (found == nullptr) return 0;
    const ZEMPart& part = found->GetZEMPart();
    // A body is answered only for an instance of a single body: no part object and exactly one
    // parent body. Two parent bodies, or none, give 0 with no refusal stored here, and the size
    // test is also what makes front() valid in the next line.
    if (part.GetPart() != nullptr || part.GetParentBodies().size() != 1) return 0;
    return static_cast<int>(part.GetParentBodies().front().GetTag());
  });
}

int ImplementationInstancesAndChecks::InstanceGetPart(ZEM::SessionHandle* handle, int instance,
                                                      ZEM::ResultType* result) {
  return Guarded("InstanceGetPart", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const Instance* found = FramedInstance(frame, instance);
    // The conditional covers a missing instance and an instance without a part object in one null
    // test; both return 0, and only the first has stored a refusal.
    const Part* part = found != nullptr ? found->GetZEMPart().GetPart() : nullptr;
    return part != nullptr ? static_cast<int>(part->GetTag()) : 0;
  });
}

void ImplementationInstancesAndChecks::InstanceGetTransform(ZEM::SessionHandle* handle,
                                                            int instance, ZEM::Double4x4& matrix,
                                                            ZEM::ResultType* result) {
  Guarded("InstanceGetTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const Instance* found = FramedInstance(frame, instance);
    // The host's matrix keeps its old content on a refusal, so its cells mean nothing unless the
    // result is success.
    if (found == nullptr) return 0;
    double cells[16];
    Xform::ToMatrix4x4(found->GetXform(), cells);
    // The 16 cells lie row by row: cell 7 goes to row 1, column 3, and cell 12 to row 3, column 0.
    for (int i = 0; i < 16; ++i) matrix.Set(i / 4, i % 4, cells[i]);
    return 0;
  });
}

void ImplementationInstancesAndChecks::InstanceSetTransform(ZEM::SessionHandle* handle,
                                                            int instance,
                                                            const ZEM::Double4x4& matrix,
                                                            ZEM::ResultType* result) {
  Guarded("InstanceSetTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Instance* found = FramedInstance(frame, instance);
    if (found == nullptr) return 0;
    Xform transform;
    Xform::SetFromMatrix4x4(transform, matrix.GetData());
    found->SetXform(transform);
    return 0;
  });
}

bool ImplementationInstancesAndChecks::IsASectionInstance(ZEM::SessionHandle* handle,
                                                          int instance, ZEM::ResultType* result) {
  return Guarded("IsASectionInstance", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    Interaction* session = frame.GetSession();
    Instance* found = session->GetTagManager()->FindInstanceFromTag(instance);
    // The tag manager is asked directly and not through FramedInstance, so a tag that finds no
    // instance is answered with false and no code is stored at this point.
    if (found == nullptr) return false;
    // The first section that claims the instance ends the search, and null entries in the list are
    // skipped.
    for (const Section* section : session->GetSections())
      if (section != nullptr && section->IsASectionInstance(found)) return true;
    return false;
  });
}

}  // namespace ZEMUNIT015
