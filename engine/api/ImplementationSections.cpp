// Entry points of sections: geometry generated or added for a cut instance, the source to section
// mapping read back, the cut instances and the plane, and the faces or part bodies that the
// geometry options hold. Sections, instances and options are found by tag and kind: a tag of
// nothing or of another kind answers 1 and is never read as the wrong class. The add-geometry
// options are the generate-geometry class under another type code, read and set alike.
#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/WithOptions.h"
#include "edits/Section.h"
#include "edits/SectionGenerateGeometryOptions.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Options = SectionGenerateGeometryOptions;

// The section and the cut instance of the tags; false, with 1 stored, when either is missing.
bool FindSectionAndCut(ImplementationFrame& frame, int section, int cutInstance, Section*& found,
                       Instance*& cut) {
  found = frame.LookupAs<Section>(section);
  if (found == nullptr) return false;
  cut = frame.Lookup(&TagManager::FindInstanceFromTag, cutInstance);
  return cut != nullptr;
}

// The instance of the tag, null for none; nothing is stored.
Instance* OptionalInstance(Interaction* session, int tag) {
  if (tag == 0 || session == nullptr || session->GetTagManager() == nullptr) return nullptr;
  return session->GetTagManager()->FindInstanceFromTag(tag);
}

// The mapping of the cut instance into the outputs: the arrays emptied and refilled, the section
// instance's tag set once the mapping is found; false, with 5 stored, when there is none.
bool HandMapping(ImplementationFrame& frame, const Section& section, Instance* cut,
                 int& sectionInstance, ZEM::Array<int>& sources, ZEM::Array<int>& sectionEntities) {
  sectionInstance = 0;
  Instance* made = nullptr;
  std::vector<int32_t> sourceList, sectionList;
  const bool found = section.GetSectionMapping(cut, made, sourceList, sectionList);
  FrontArrays::Refill(sourceList, sources);
  FrontArrays::Refill(sectionList, sectionEntities);
  if (!found) {
    frame.Result() = ZEM::ResultTypeFailure;
    return false;
  }
  sectionInstance = made != nullptr ? made->GetTag() : 0;
  return true;
}

// Adding the host's geometry, with the options' faces or bodies to cut when options are given.
bool AddGeometry(ImplementationFrame& frame, int section, int cutInstance, int sectionInstance,
                 const ZEM::Array<int>& sources, const ZEM::Array<int>& sectionEntities,
                 const int* options) {
  if (frame.NoSession()) return false;
  frame.Inputs().ProcessInputLithocoreTags(sources);
  frame.Inputs().ProcessInputLithocoreTags(sectionEntities);
  Section* found = nullptr;
  Instance* cut = nullptr;
  if (!FindSectionAndCut(frame, section, cutInstance, found, cut)) return false;
  Instance* made = OptionalInstance(frame.GetSession(), sectionInstance);
  const Options* with = nullptr;
  if (options != nullptr) {
    with = frame.LookupAs<Options>(*options);
    if (with == nullptr) return false;
  }
  if (found->IsInstanceCut(cut)) {
    frame.Result() = ZEM::ResultTypeInstanceAlreadyCut;
    return false;
  }
  bool set = true;
  if (with != nullptr && !with->GetFaces().empty())
    set = found->SetFacesToCutForInstance(cut, with->GetFaces());
  else if (with != nullptr && !with->GetPartBodies().empty())
    set = found->SetBodiesToCutForInstance(cut, with->GetPartBodies());
  if (!set || !found->AddSectionGeometry(cut, made, FrontArrays::ToVector<int32_t>(sources),
                                         FrontArrays::ToVector<int32_t>(sectionEntities))) {
    frame.Result() = ZEM::ResultTypeFailure;
    return false;
  }
  return true;
}

// Cutting the instance with the faces and bodies given, each list set whatever it holds, and the
// new mapping handed out.
bool GenerateGeometry(ImplementationFrame& frame, Section& section, Instance* cut,
                      const std::vector<int32_t>& faces, const std::vector<ZEMBody>& bodies,
                      int& sectionInstance, ZEM::Array<int>& sources,
                      ZEM::Array<int>& sectionEntities) {
  if (!section.SetFacesToCutForInstance(cut, faces) ||
      !section.SetBodiesToCutForInstance(cut, bodies) || !section.GenerateSectionGeometry(cut)) {
    frame.Result() = ZEM::ResultTypeFailure;
    return false;
  }
  return HandMapping(frame, section, cut, sectionInstance, sources, sectionEntities);
}

// Whether every tag is a body of one part and one kernel partition; 1 stored at the first that
// is not a body, 5 when the options hold faces, 1 at the first body of another part or partition.
bool PartBodiesOfTags(ImplementationFrame& frame, const Options& options,
                      const ZEM::Array<int>& tags, std::vector<ZEMBody>& bodies) {
  Interaction* session = frame.GetSession();
  bodies.clear();
  for (int i = 0; i < tags.GetSize(); ++i) {
    const ZEMBody parent = session->EntityGetParentBody(tags.GetAt(i));
    if (!parent.IsValid() || parent.GetTag() != tags.GetAt(i)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return false;
    }
    bodies.push_back(parent);
  }
  if (!options.GetFaces().empty()) {
    frame.Result() = ZEM::ResultTypeFailure;
    return false;
  }
  if (bodies.empty()) return true;
  const ZEMPart part(session, bodies.front(), true);
  const int32_t partition = GetEntityPartition(bodies.front().GetTag());
  for (const ZEMBody& body : bodies)
    if (ZEMPart(session, body, true) != part || GetEntityPartition(body.GetTag()) != partition) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return false;
    }
  return true;
}

}  // namespace

bool ImplementationSections::SectionAddGeometry(ZEM::SessionHandle* handle, int section,
                                                int cutInstance, int sectionInstance,
                                                const ZEM::Array<int>& sources,
                                                const ZEM::Array<int>& sectionEntities, int options,
                                                ZEM::ResultType* result) {
  return Guarded("SectionAddGeometry", result, false, [&] {
    ImplementationFrame frame(handle, result);
    return AddGeometry(frame, section, cutInstance, sectionInstance, sources, sectionEntities,
                       &options);
  });
}

bool ImplementationSections::SectionAddGeometryNoOptions(ZEM::SessionHandle* handle, int section,
                                                         int cutInstance, int sectionInstance,
                                                         const ZEM::Array<int>& sources,
                                                         const ZEM::Array<int>& sectionEntities,
                                                         ZEM::ResultType* result) {
  return Guarded("SectionAddGeometryNoOptions", result, false, [&] {
    ImplementationFrame frame(handle, result);
    return AddGeometry(frame, section, cutInstance, sectionInstance, sources, sectionEntities,
                       nullptr);
  });
}

int ImplementationSections::SectionAddGeometryOptionsGetBodies(ZEM::SessionHandle* handle,
                                                               int options, ZEM::Array<int>* bodies,
                                                               ZEM::ResultType* result) {
  return SectionGenerateGeometryOptionsGetBodies(handle, options, bodies, result);
}

int ImplementationSections::SectionAddGeometryOptionsGetFaces(ZEM::SessionHandle* handle,
                                                              int options, ZEM::Array<int>* faces,
                                                              ZEM::ResultType* result) {
  return SectionGenerateGeometryOptionsGetFaces(handle, options, faces, result);
}

void ImplementationSections::SectionAddGeometryOptionsSetBodies(ZEM::SessionHandle* handle,
                                                                int options,
                                                                const ZEM::Array<int>& bodies,
                                                                ZEM::ResultType* result) {
  SectionGenerateGeometryOptionsSetBodies(handle, options, bodies, result);
}

void ImplementationSections::SectionAddGeometryOptionsSetFaces(ZEM::SessionHandle* handle,
                                                               int options,
                                                               const ZEM::Array<int>& faces,
                                                               ZEM::ResultType* result) {
  SectionGenerateGeometryOptionsSetFaces(handle, options, faces, result);
}

bool ImplementationSections::SectionGenerateGeometry(ZEM::SessionHandle* handle, int section,
                                                     int options, int cutInstance,
                                                     int& sectionInstance, ZEM::Array<int>& sources,
                                                     ZEM::Array<int>& sectionEntities,
                                                     ZEM::ResultType* result) {
  return Guarded("SectionGenerateGeometry", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    Section* found = frame.LookupAs<Section>(section);
    if (found == nullptr) return false;
    const Options* with = frame.LookupAs<Options>(options);
    if (with == nullptr) return false;
    Instance* cut = frame.Lookup(&TagManager::FindInstanceFromTag, cutInstance);
    if (cut == nullptr) return false;
    return GenerateGeometry(frame, *found, cut, with->GetFaces(), with->GetPartBodies(),
                            sectionInstance, sources, sectionEntities);
  });
}

bool ImplementationSections::SectionGenerateGeometryNoOptions(
    ZEM::SessionHandle* handle, int section, int cutInstance, int& sectionInstance,
    ZEM::Array<int>& sources, ZEM::Array<int>& sectionEntities, ZEM::ResultType* result) {
  return Guarded("SectionGenerateGeometryNoOptions", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    Section* found = nullptr;
    Instance* cut = nullptr;
    if (!FindSectionAndCut(frame, section, cutInstance, found, cut)) return false;
    return GenerateGeometry(frame, *found, cut, {}, {}, sectionInstance, sources, sectionEntities);
  });
}

int ImplementationSections::SectionGenerateGeometryOptionsGetBodies(ZEM::SessionHandle* handle,
                                                                    int options,
                                                                    ZEM::Array<int>* bodies,
                                                                    ZEM::ResultType* result) {
  return Guarded("SectionGenerateGeometryOptionsGetBodies", result, 0, [&] {
    return WithOptions<Options>(handle, options, result, 0,
                                [&](ImplementationFrame&, const Options& found) {
                                  std::vector<int32_t> tags;
                                  for (const ZEMBody& body : found.GetPartBodies())
                                    tags.push_back(body.GetTag());
                                  return Hand(tags, bodies);
                                });
  });
}

int ImplementationSections::SectionGenerateGeometryOptionsGetFaces(ZEM::SessionHandle* handle,
                                                                   int options,
                                                                   ZEM::Array<int>* faces,
                                                                   ZEM::ResultType* result) {
  return Guarded("SectionGenerateGeometryOptionsGetFaces", result, 0, [&] {
    return WithOptions<Options>(
        handle, options, result, 0,
        [&](ImplementationFrame&, const Options& found) { return Hand(found.GetFaces(), faces); });
  });
}

void ImplementationSections::SectionGenerateGeometryOptionsSetBodies(ZEM::SessionHandle* handle,
                                                                     int options,
                                                                     const ZEM::Array<int>& bodies,
                                                                     ZEM::ResultType* result) {
  Guarded<int>("SectionGenerateGeometryOptionsSetBodies", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Result() = ZEM::ResultTypeSuccess;
    frame.Inputs().ProcessInputLithocoreTags(bodies);
    if (frame.NoSession()) return 0;
    Options* found = frame.LookupAs<Options>(options);
    std::vector<ZEMBody> checked;
    if (found != nullptr && PartBodiesOfTags(frame, *found, bodies, checked))
      found->SetPartBodies(checked);
    return 0;
  });
}

void ImplementationSections::SectionGenerateGeometryOptionsSetFaces(ZEM::SessionHandle* handle,
                                                                    int options,
                                                                    const ZEM::Array<int>& faces,
                                                                    ZEM::ResultType* result) {
  Guarded<int>("SectionGenerateGeometryOptionsSetFaces", result, 0, [&] {
    WithOptions<Options>(handle, options, result, 0, [&](ImplementationFrame& frame, Options& o) {
      frame.Inputs().ProcessInputLithocoreTags(faces);
      if (!o.GetPartBodies().empty())
        frame.Result() = ZEM::ResultTypeFailure;
      else
        o.SetFaces(FrontArrays::ToVector<int32_t>(faces));
      return 0;
    });
    return 0;
  });
}

void ImplementationSections::SectionGetCutInstances(ZEM::SessionHandle* handle, int section,
                                                    ZEM::Array<int>& cutInstances,
                                                    ZEM::ResultType* result) {
  Guarded<int>("SectionGetCutInstances", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Section* found = frame.LookupAs<Section>(section);
    if (found == nullptr) return 0;
    std::set<Instance*, TaggedEntityPtrLessThan> cut;
    found->GetCutInstances(cut);
    for (const Instance* instance : cut) cutInstances.Add(instance->GetTag());
    return 0;
  });
}

bool ImplementationSections::SectionGetSectionMapping(ZEM::SessionHandle* handle, int section,
                                                      int cutInstance, int& sectionInstance,
                                                      ZEM::Array<int>& sources,
                                                      ZEM::Array<int>& sectionEntities,
                                                      ZEM::ResultType* result) {
  return Guarded("SectionGetSectionMapping", result, false, [&] {
    ImplementationFrame frame(handle, result);
    sectionInstance = 0;
    if (frame.NoSession()) return false;
    Section* found = nullptr;
    Instance* cut = nullptr;
    if (!FindSectionAndCut(frame, section, cutInstance, found, cut)) return false;
    return HandMapping(frame, *found, cut, sectionInstance, sources, sectionEntities);
  });
}

int ImplementationSections::SectionGetSectionPlane(ZEM::SessionHandle* handle, int section,
                                                   ZEM::ResultType* result) {
  return Guarded("SectionGetSectionPlane", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Section* found = frame.LookupAs<Section>(section);
    if (found == nullptr) return 0;
    const Reference* plane = found->GetSectionPlane();
    if (plane == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    return static_cast<int>(plane->GetTag());
  });
}

}  // namespace ZEMUNIT015
