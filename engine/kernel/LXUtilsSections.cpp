// Kernel access: sections of faces and bodies with surfaces.
#include "foundation/ZEMBody.h"
#include "kernel/CallJournal.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

// ---------------------------------------------------------------------------------------------
// Face sections

namespace {

// Hands the tracking to the caller (or releases it); then the kernel's code, or 547 when the
// first fault says the section is incomplete, or 0 with the bodies appended.
int32_t FinishSection(LX_ERROR_t code, LX_TOPOL_track_r_s& found,
                      ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking,
                      const LX_BODY_make_section_r_s& r, std::vector<ZEMBody>& bodies) {
  // The record is settled before the error code is looked at, so lists the kernel allocated are
  // owned or freed on every path out of here. Without tracking the record is still all zero and
  // goes to the free function as such.
  if (tracking)
    tracking->Replace(found);
  else
    LX_TOPOL_track_r_f(&found);
  // A kernel error outranks a fault report, and neither path touches bodies.
  if (code != 0) return code;
  if (r.n_faults > 0 && r.faults && r.faults[0].status == LX_section_fault_incomplete_c) return 547;
  // A null array ends the loop at once, whatever the count says. Results go behind the entries the
  // caller already holds, so two calls can share one vector.
  for (int i = 0; r.bodies && i < r.n_bodies; ++i) bodies.emplace_back(r.bodies[i]);
  return 0;
}

}  // namespace

// Sections the faces with the surfaces. The kernel's result record belongs to the scoped holder,
// which frees it on return, so FinishSection has to copy the body tags out first.
int32_t LXUtils::FaceMakeSectWithSurfs(const std::vector<int32_t>& faces,
                                       const std::vector<int32_t>& surfaces,
                                       std::vector<ZEMBody>& bodies,
                                       ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking) {
  StartCallJournal("LX_FACE_make_sect_with_sfs", true);
  LX_FACE_make_sect_o_t options;
  LX_FACE_make_sect_o_m(&options);
  options.want_tracking = BoolToLogical(tracking != nullptr);
  options.flag = 1;
  options.flag_2 = 0;
  ScopedKernelRecord<LX_BODY_make_section_r_s> result(LX_BODY_make_section_r_f);
  // Zeroed because the kernel gets its address only when tracking is wanted, while FinishSection
  // reads or frees it either way.
  LX_TOPOL_track_r_s found{};
  const LX_ERROR_t code = LX_FACE_make_sect_with_sfs(
      static_cast<int>(faces.size()), faces.data(), static_cast<int>(surfaces.size()),
      surfaces.data(), &options, tracking ? &found : nullptr, &result.Get());
  StopCallJournal();
  return FinishSection(code, found, tracking, result.Get(), bodies);
}

// ---------------------------------------------------------------------------------------------
// Body sections

int32_t LXUtils::BodyMakeSectionWithSurfs(const std::vector<ZEMBody>& bodies,
                                          const std::vector<int32_t>& surfaces,
                                          std::vector<ZEMBody>& results,
                                          ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking) {
  // The kernel takes a plain tag array, so the body wrappers are flattened first, in the caller's
  // order.
  std::vector<LX_TAG_t> tags;
  for (const ZEMBody& body : bodies) tags.push_back(body.GetTag());
  LX_BODY_make_section_o_t options;
  LX_BODY_make_section_o_m(&options);
  options.o_t_version = 2;
  options.tolerance = 1e-5;
  options.reserved = 0;
  options.want_tracking = BoolToLogical(tracking != nullptr);
  options.flag = 1;
  // The section comes back as wire bodies, that is curves without faces between them.
  options.result_type = LX_BODY_type_wire_c;
  options.option = LX_section_option_c;
  ScopedKernelRecord<LX_BODY_make_section_r_s> result(LX_BODY_make_section_r_f);
  LX_TOPOL_track_r_s found{};
  StartCallJournal("LX_BODY_make_section_with_surfs", true);
  const LX_ERROR_t code = LX_BODY_make_section_with_surfs(
      static_cast<int>(tags.size()), tags.data(), static_cast<int>(surfaces.size()),
      surfaces.data(), &options, tracking ? &found : nullptr, &result.Get());
  StopCallJournal();
  return FinishSection(code, found, tracking, result.Get(), results);
}

}  // namespace ZEMUNIT015
