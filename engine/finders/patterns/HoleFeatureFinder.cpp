/*
 * Turns kernel hole descriptions into HoleFeatureDataUnit records. FindHoles copies tolerances and
 * seeds out of the options, runs FindHolesOnBody on each body, then evens out the direction of the
 * through holes it has collected. For one body the path is identify, filter, classify, build a
 * record, test it against the seeds and flip it where wanted. The records are raw pointers owned
 * by m_holes, so one that fails the seed test is deleted on the spot. The result argument is not
 * set to success on entry: the caller must pass it in as success, or no hole is kept.
 */
#include "finders/patterns/HoleFeatureFinder.h"

#include <lithocore/lx_tokens_ops.h>

#include <new>

#include "edits/ModelStageTimer.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kFindHolesOnBodyStage = 333;
constexpr int kIdentifyDetailsStage = 334;
constexpr int kProcessResultsStage = 335;
constexpr int kMakeUndersConsistentStage = 336;

bool IsHoleDetail(int32_t kind) {
  return kind == LX_detail_hole_c || kind == LX_detail_hole_2_c || kind == LX_detail_hole_3_c;
}

Vec ToVec(const LX_VECTOR_t& v) { return Vec(v.coord[0], v.coord[1], v.coord[2]); }

}  // namespace

HoleFeatureFinder::HoleFeatureFinder(Interaction* session) : m_session(session) {
  m_identifyOptions.o_t_version = 5;
  m_identifyOptions.option_a = LX_identify_option_a_c;
  m_identifyOptions.reserved_1 = 0;
  m_identifyOptions.reserved_2 = 0;
  m_identifyOptions.option_b = LX_identify_option_b_c;
  m_identifyOptions.option_a2 = LX_identify_option_a_c;
  m_identifyOptions.reserved_3 = 0;
  m_identifyOptions.reserved_4 = 0;
  m_identifyOptions.option_c = LX_identify_option_c_c;
  m_identifyOptions.option_d = LX_identify_option_d_c;
  m_identifyOptions.option_e = LX_identify_option_e_c;
  m_identifyOptions.option_f = LX_identify_option_f_c;
  m_identifyOptions.option_g = LX_identify_option_g_c;
  // FindHoles overwrites both tolerances and create_profile from its options; FindHolesOnBody
  // called on its own works with whichever values were set last.
  m_identifyOptions.linear_tolerance = 1e-8;
  m_identifyOptions.angular_tolerance = 1e-11;
  m_classifyOptions.o_t_version = 2;
  m_classifyOptions.scale = 1.0;
  m_classifyOptions.flag_1 = 1;
  m_classifyOptions.create_profile = 0;
  m_classifyOptions.flag_2 = 0;
  m_classifyOptions.flag_3 = 1;
}

HoleFeatureFinder::~HoleFeatureFinder() { ClearHoles(); }

// Any pointer taken earlier through GetFoundHoles dangles after this.
void HoleFeatureFinder::ClearHoles() {
  for (HoleFeatureDataUnit* hole : m_holes) delete hole;
  m_holes.clear();
}

int32_t HoleFeatureFinder::FindHoles(const std::vector<ZEMBody>& bodies,
                                     FindGeometricHoleFeaturesOptions* options,
                                     ZEM::ResultType& result) {
  if (m_session == nullptr) {
    result = ZEM::ResultTypeFailure;
    return -1;
  }
  // Comes before the options test, so a call that answers ObjectNotFound leaves an empty list,
  // while a call without a session leaves the old one standing.
  ClearHoles();
  if (options == nullptr) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  m_identifyOptions.linear_tolerance = options->GetTolerance();
  m_identifyOptions.angular_tolerance = options->GetAngularTolerance();
  m_classifyOptions.create_profile = options->GetCreateProifile() ? 1 : 0;
  std::vector<int> seeds;
  options->GetSeedFaces(seeds);
  // The sets drop duplicate seeds and serve the lookups in HoleMatchesSeeds; an empty set means no
  // restriction of that kind.
  m_seedFaces = std::set<int>(seeds.begin(), seeds.end());
  options->GetSeedUnders(seeds);
  m_seedUnders = std::set<int>(seeds.begin(), seeds.end());
  int32_t total = 0;
  for (const ZEMBody& body : bodies) {
    ModelStageTimer timer(m_session, kFindHolesOnBodyStage);
    // The session was tested above, so -1 cannot come back and spoil the sum. A failure on one
    // body stays in result: later bodies are still identified, but the loop over their entries
    // does not run.
    total += FindHolesOnBody(body, result);
  }
  ModelStageTimer timer(m_session, kMakeUndersConsistentStage);
  // Has to wait for the last body, because the groups are formed over the whole list; it may flip
  // records that are already stored.
  MakeUndersConsistent(m_holes);
  return total;
}

int32_t HoleFeatureFinder::FindHolesOnBody(ZEMBody body, ZEM::ResultType& result) {
  if (m_session == nullptr) return -1;
  LXUtils& lx = m_session->GetLXUtils();
  std::vector<std::vector<int32_t>> details;
  std::vector<int32_t> kinds;
  {
    // The inner block destroys this timer before filtering and classification start.
    ModelStageTimer timer(m_session, kIdentifyDetailsStage);
    if (!lx.BodyIdentifyDetails(body.GetTag(), {LX_detail_hole_c}, m_identifyOptions, details,
                                kinds)) {
      result = ZEM::ResultTypeFailure;
      return 0;
    }
  }
  FilterHoleDetails(details, kinds);
  // A body without holes is no failure, so result is left as it was.
  if (details.empty()) return 0;
  LX_FACE_classify_details_o_t classify;
  classify.o_t_version = 1;
  // Points at the member, which is how the create_profile choice made in FindHoles reaches the
  // classification.
  classify.hole_options = &m_classifyOptions;
  LX_FACE_classify_details_r_s classified{};
  if (!lx.FaceClassifyDetails(details, kinds.data(), classify, classified)) {
    result = ZEM::ResultTypeFailure;
    return 0;
  }
  ModelStageTimer timer(m_session, kProcessResultsStage);
  int32_t kept = 0;
  // A failure stops the loop through this test rather than by a return, so the classified entries
  // are still freed below.
  for (int i = 0; i < classified.n_entries && result == ZEM::ResultTypeSuccess; ++i) {
    const LX_hole_t* description = classified.entries[i].hole;
    if (description == nullptr) continue;
    // With nothrow, lack of memory becomes a failure result, and the break still leads to
    // FaceClassifyDetailsFree.
    auto* hole = new (std::nothrow) HoleFeatureDataUnit();
    if (hole == nullptr) {
      result = ZEM::ResultTypeFailure;
      break;
    }
    result = static_cast<ZEM::ResultType>(MakeHoleFeatureDataUnit(*hole, *description));
    if (!HoleMatchesSeeds(*hole)) {
      delete hole;
      continue;
    }
    // Flipping can wait until after the seed test, since that test accepts a seed under at either
    // end of a through hole.
    if (hole->GetHoleType() == ZEM::HoleFeatureTypeThrough &&
        hole->ShouldThroughHoleBeFlipped(m_seedUnders))
      hole->Flip();
    m_holes.push_back(hole);
    ++kept;
  }
  LXUtils::FaceClassifyDetailsFree(&classified);
  return kept;
}

// Compacts both vectors in place behind one write position, so faces[i] and kinds[i] stay paired.
// With accepted entries at 0 and 2, entry 2 moves to 1 and both vectors shrink to size 2. If the
// lengths differ, the surplus of the longer one is dropped.
void HoleFeatureFinder::FilterHoleDetails(std::vector<std::vector<int32_t>>& faces,
                                          std::vector<int32_t>& kinds) {
  size_t kept = 0;
  for (size_t i = 0; i < kinds.size() && i < faces.size(); ++i) {
    if (!IsHoleDetail(kinds[i])) continue;
    // Avoids moving a vector onto itself, which may leave it empty.
    if (kept != i) {
      faces[kept] = std::move(faces[i]);
      kinds[kept] = kinds[i];
    }
    ++kept;
  }
  faces.resize(kept);
  kinds.resize(kept);
}

// Fills the record and answers the code from MakeHoleSignature. On failure the signature is not
// stored, but the faces gathered so far and the profile still are.
int HoleFeatureFinder::MakeHoleFeatureDataUnit(HoleFeatureDataUnit& hole,
                                               const LX_hole_t& description) {
  // Blind is the starting assumption; MakeHoleSignature changes it when it meets an end face after
  // the first component.
  hole.SetHoleType(ZEM::HoleFeatureTypeBlind);
  // The placement must be set before MakeHoleSignature, which asks the hole for its open end and
  // passes nothing but the depth.
  hole.SetOrigin(ToVec(description.location));
  hole.SetXAxis(Dir::FromVec(ToVec(description.ref_direction)));
  hole.SetZAxis(Dir::FromVec(ToVec(description.axis)));
  HoleSignatureUnit signature;
  const int code = MakeHoleSignature(description, hole, signature);
  if (code == ZEM::ResultTypeSuccess) hole.SetHoleSignature(signature);
  // The faces of blends at the entry and exit edges are not among these, because MakeHoleSignature
  // keeps such blends as radii and not as components.
  std::vector<int> faces;
  for (const HoleSignatureComponentUnit& c : signature.GetHoleSignatureComponentArray()) {
    const std::vector<int> own = c.GetFaces();
    faces.insert(faces.end(), own.begin(), own.end());
  }
  hole.SetFaces(faces);
  // A profile is no use to a blended hole: it goes when it can.
  int profile = description.profile;
  // The radii come from MakeHoleSignature, so this test must follow it. If the deletion fails, the
  // record keeps the profile's tag.
  if ((hole.GetOriginBlendRadius() != 0.0 || hole.GetOpenEndBlendRadius() != 0.0) && profile != 0 &&
      m_session->GetLXUtils().EntityDelete(profile))
    profile = 0;
  hole.SetProfile(profile);
  return code;
}

// Walks the kernel components from the entry inwards, putting some on the hole itself (unders,
// edge blends, type) and the rest into the signature. A second pass then derives lengths from the
// depths, which must be final by that time.
int HoleFeatureFinder::MakeHoleSignature(const LX_hole_t& description, HoleFeatureDataUnit& hole,
                                         HoleSignatureUnit& signature) {
  int code = ZEM::ResultTypeSuccess;
  std::vector<HoleSignatureComponentUnit> components;
  const int n = description.components != nullptr ? description.n_components : 0;
  for (int i = 0; i < n && code == ZEM::ResultTypeSuccess; ++i) {
    const LX_hole_component_t& kernel = description.components[i];
    HoleSignatureComponentUnit c;
    c.SetDepth(kernel.depth);
    // Consumes kernel.entity when it is a group. A tag of another class is left alone, so the end
    // face cases below can still use it as a face.
    c.SetSurfaceAndFaces(kernel.entity);
    switch (kernel.token) {
      case LX_hole_cylinder_c:
        c.SetType(ComponentTypeFromToken(kernel.token));
        c.SetRadius(kernel.value);
        components.push_back(c);
        break;
      case LX_hole_cone_narrowing_c:
      case LX_hole_cone_widening_c:
        c.SetType(ComponentTypeFromToken(kernel.token));
        c.SetAngle(kernel.value);
        components.push_back(c);
        break;
      case LX_hole_blend_convex_in_c:
      case LX_hole_blend_convex_out_c:
      case LX_hole_blend_concave_in_c:
      case LX_hole_blend_concave_out_c:
        // A blend right after the entry face rounds the entry edge.
        if (i == 1) {
          // No component is added for it, so the signature begins with the piece that follows.
          hole.SetOriginBlendRadius(kernel.value);
        } else {
          c.SetType(ComponentTypeFromToken(kernel.token));
          c.SetRadius(kernel.value);
          components.push_back(c);
        }
        break;
      case LX_hole_step_facing_entry_c:
      case LX_hole_step_facing_away_c:
        c.SetType(ComponentTypeFromToken(kernel.token));
        components.push_back(c);
        break;
      case LX_hole_end_face_c:
        // The first component is the entry face; an end face further on means that the hole comes
        // out at another face.
        if (i == 0) {
          hole.SetUnders({kernel.entity});
          break;
        }
        hole.SetHoleType(ZEM::HoleFeatureTypeThrough);
        hole.SetOpenEndUnder(kernel.entity);
        // The blend before the exit becomes a radius on the hole. It must be removed before the
        // full depth is written below, so that the depth lands on the piece left at the end: a
        // cylinder to 9 and a blend to 10, in a hole 10 deep, become one cylinder to 10.
        if (!components.empty() && components.back().IsBlend()) {
          hole.SetOpenEndBlendRadius(components.back().GetRadius());
          components.pop_back();
        }
        hole.CalculateOpenEndOrigin(description.depth);
        if (!components.empty()) components.back().SetDepth(description.depth);
        break;
      case LX_hole_flat_bottom_c:
        // A bottom that is not a plane, or has no surface, is dropped without failing the hole.
        if (c.GetSurface() != 0 &&
            LXUtils().EntityAskGeometryClass(c.GetSurface()) == LX_CLASS_plane) {
          c.SetType(ZEM::HoleSignatureComponentType7);
          components.push_back(c);
        }
        break;
      case LX_hole_unplaced_c:
        // Ends the walk; the pieces collected before it still get lengths and go into the
        // signature.
        code = ZEM::ResultTypeFailure;
        break;
      default:
        components.push_back(c);
        break;
    }
  }
  if (!components.empty()) {
    components.front().SetIsEndingComponent(true);
    components.front().SetLength(components.front().GetDepth());
    if (hole.GetHoleType() == ZEM::HoleFeatureTypeThrough)
      components.back().SetIsEndingComponent(true);
    // Depths count from the entry, so a piece's own extent is the difference from the one before.
    // Depths 5, 5 and 12 give lengths 5, 0 and 7.
    for (size_t k = 1; k < components.size(); ++k)
      components[k].SetLength(components[k].GetDepth() - components[k - 1].GetDepth());
  }
  signature.SetHoleSignatureComponentArray(components);
  return code;
}

// The offset from the cylinder token is the component kind, so the tokens and the enum must keep
// the same order. The cylinder itself gives 0, the same value as a token out of range.
ZEM::HoleSignatureComponentType HoleFeatureFinder::ComponentTypeFromToken(int token) {
  if (token < LX_hole_cylinder_c || token > LX_hole_step_facing_away_c)
    return ZEM::HoleSignatureComponentType0;
  return static_cast<ZEM::HoleSignatureComponentType>(token - LX_hole_cylinder_c);
}

// When both kinds of seed are given, the hole has to satisfy both: one of its faces among the seed
// faces, and one of its unders among the seed unders.
bool HoleFeatureFinder::HoleMatchesSeeds(const HoleFeatureDataUnit& hole) const {
  if (!m_seedFaces.empty()) {
    bool seeded = false;
    for (int face : hole.GetFaces()) seeded = seeded || m_seedFaces.count(face) != 0;
    if (!seeded) return false;
  }
  if (m_seedUnders.empty()) return true;
  for (int under : hole.GetUnders())
    if (m_seedUnders.count(under) != 0 || (hole.GetHoleType() == ZEM::HoleFeatureTypeThrough &&
                                           m_seedUnders.count(hole.GetOpenEndUnder()) != 0))
      return true;
  return false;
}

// Compares each hole with the front of each group, so groups keep the order in which their pairs
// first appear. End faces (7, 9), (9, 7) and (7, 8) make two groups, the first with two holes.
size_t HoleFeatureFinder::GroupThroughHolesByUnders(
    const std::vector<HoleFeatureDataUnit*>& holes,
    std::vector<std::vector<HoleFeatureDataUnit*>>& groups) {
  groups.clear();
  for (HoleFeatureDataUnit* hole : holes) {
    if (hole->GetHoleType() != ZEM::HoleFeatureTypeThrough) continue;
    const int u = hole->GetUnder(), o = hole->GetOpenEndUnder();
    std::vector<HoleFeatureDataUnit*>* home = nullptr;
    for (std::vector<HoleFeatureDataUnit*>& group : groups) {
      const int gu = group.front()->GetUnder(), go = group.front()->GetOpenEndUnder();
      if ((u == gu && o == go) || (u == go && o == gu)) {
        home = &group;
        break;
      }
    }
    if (home != nullptr)
      home->push_back(hole);
    else
      groups.push_back({hole});
  }
  return groups.size();
}

// Within a group, holes that may not be flipped help to choose the common starting face, and the
// flippable ones are turned to it. The faces are copied as numbers first, so flipping the front
// hole does not shift the target.
void HoleFeatureFinder::MakeUndersConsistent(const std::vector<HoleFeatureDataUnit*>& holes) {
  std::vector<std::vector<HoleFeatureDataUnit*>> groups;
  GroupThroughHolesByUnders(holes, groups);
  for (const std::vector<HoleFeatureDataUnit*>& group : groups) {
    if (group.size() < 2 && m_seedUnders.empty()) continue;
    const int u = group.front()->GetUnder();
    const int o = group.front()->GetOpenEndUnder();
    std::vector<HoleFeatureDataUnit*> flippable;
    size_t fixed = 0, fixedAtU = 0;
    for (HoleFeatureDataUnit* hole : group) {
      if (hole->MayThroughHoleBeFlipped(m_seedUnders)) {
        flippable.push_back(hole);
      } else {
        ++fixed;
        if (hole->GetUnder() == u) ++fixedAtU;
      }
    }
    // With no fixed hole, the front hole's under is the target. With four fixed holes of which one
    // starts at u, 1 < 2 selects o.
    const int target = fixed > 0 && fixedAtU < fixed / 2 ? o : u;
    for (HoleFeatureDataUnit* hole : flippable)
      if (hole->GetUnder() != target) hole->Flip();
  }
}

}  // namespace ZEMUNIT015
