/*
 * Copies the modelling kernel's session settings into an object, hands them back later and
 * compares two such copies. TakeFromKernel fills the fields through the kernel's ask calls, and
 * HandToKernel sends them through the matching set calls. Both rely on kernel calls answering 0
 * for success. The software options are driven by one constant table of codes and token names,
 * which also serves the lookups between code and name. A second small table does the same for the
 * threading formats and decides whether the threading settings are handed over at all.
 */
#include "xml/LithocoreSessionInfo.h"

#include <lithocore/lx_session.h>

#include <cstring>
#include <iterator>

using ZEMUNIT015::LithocoreSoftwareOption;

namespace {

// The single list of options: a row here yields both the code and the name, so the two cannot
// drift apart. The switch numbers have gaps (pre_v260 goes from 2 to 4, pre_v261 from 23 to 25),
// so rows cannot be produced by counting. A token that the kernel header does not declare stops
// the build.
#define ZEM_LX_SOFTWARE_OPTIONS(X) \
    X(SURF_coincide_c) X(old_isoclines_c) X(old_blend_bounds_c) X(PLANE_exact_coi_c) \
    X(FACE_old_uvbox_c) X(ENTITY_persist_alt_c) X(check_pre_v140_c) X(SURF_old_min_radii_c) \
    X(check_pre_v141_c) X(old_helix_c) X(boolean_pre_v141_c) X(local_ops_pre_v132_c) \
    X(point_int_pre_v132_c) X(region_gt_pre_v150_c) X(pre_v150_switch_1_c) X(pre_v150_switch_2_c) \
    X(check_transmit_c) X(pre_v151_switch_1_c) X(pre_v150_switch_3_c) X(pre_v160_switch_1_c) \
    X(pre_v170_switch_1_c) X(pre_v161_switch_1_c) X(pre_v170_switch_2_c) X(pre_v161_switch_2_c) \
    X(pre_v180_switch_1_c) X(pre_v161_switch_3_c) X(pre_v170_switch_3_c) X(pre_v161_switch_4_c) \
    X(pre_v170_switch_4_c) X(pre_v170_switch_5_c) X(pre_v171_switch_2_c) X(pre_v180_switch_2_c) \
    X(pre_v180_switch_3_c) X(pre_v180_switch_4_c) X(pre_v181_switch_1_c) X(pre_v181_switch_2_c) \
    X(pre_v181_switch_3_c) X(pre_v181_switch_4_c) X(pre_v181_switch_5_c) X(pre_v181_switch_6_c) \
    X(pre_v181_switch_7_c) X(pre_v181_switch_8_c) X(pre_v181_switch_9_c) X(pre_v161_switch_5_c) \
    X(pre_v161_switch_6_c) X(pre_v191_switch_1_c) X(pre_v191_switch_2_c) X(pre_v191_switch_3_c) \
    X(pre_v191_switch_4_c) X(pre_v191_switch_5_c) X(pre_v191_switch_6_c) X(pre_v191_switch_7_c) \
    X(pre_v191_switch_8_c) X(pre_v191_switch_9_c) X(pre_v191_switch_10_c) X(pre_v191_switch_11_c) \
    X(pre_v191_switch_12_c) X(pre_v191_switch_13_c) X(pre_v191_switch_14_c) \
    X(pre_v191_switch_15_c) X(pre_v191_switch_16_c) X(pre_v191_switch_17_c) \
    X(pre_v191_switch_18_c) X(pre_v191_switch_19_c) X(pre_v191_switch_20_c) \
    X(pre_v191_switch_21_c) X(pre_v191_switch_22_c) X(pre_v210_switch_1_c) X(pre_v210_switch_2_c) \
    X(pre_v210_switch_3_c) X(pre_v210_switch_4_c) X(pre_v210_switch_5_c) X(pre_v221_switch_1_c) \
    X(pre_v221_switch_2_c) X(pre_v221_switch_3_c) X(pre_v221_switch_4_c) X(pre_v221_switch_5_c) \
    X(pre_v221_switch_6_c) X(pre_v221_switch_7_c) X(pre_v230_switch_1_c) X(pre_v230_switch_2_c) \
    X(pre_v230_switch_3_c) X(pre_v230_switch_4_c) X(pre_v230_switch_5_c) X(pre_v230_switch_6_c) \
    X(pre_v230_switch_7_c) X(pre_v230_switch_8_c) X(pre_v230_switch_9_c) X(pre_v230_switch_10_c) \
    X(pre_v230_switch_11_c) X(pre_v231_switch_1_c) X(pre_v231_switch_2_c) X(pre_v231_switch_3_c) \
    X(pre_v231_switch_4_c) X(pre_v231_switch_5_c) X(pre_v231_switch_6_c) X(pre_v231_switch_7_c) \
    X(pre_v231_switch_8_c) X(pre_v240_switch_1_c) X(pre_v240_switch_2_c) X(pre_v240_switch_3_c) \
    X(pre_v240_switch_4_c) X(pre_v240_switch_5_c) X(pre_v240_switch_6_c) X(pre_v240_switch_7_c) \
    X(pre_v240_switch_8_c) X(pre_v241_switch_1_c) X(pre_v241_switch_2_c) X(pre_v241_switch_3_c) \
    X(pre_v241_switch_4_c) X(pre_v241_switch_5_c) X(pre_v241_switch_6_c) X(pre_v241_switch_7_c) \
    X(pre_v241_switch_8_c) X(pre_v241_switch_9_c) X(pre_v241_switch_10_c) X(pre_v250_switch_0_c) \
    X(pre_v250_switch_1_c) X(pre_v250_switch_2_c) X(pre_v250_switch_3_c) X(pre_v250_switch_4_c) \
    X(pre_v250_switch_5_c) X(pre_v250_switch_6_c) X(pre_v250_switch_7_c) X(pre_v250_switch_8_c) \
    X(pre_v250_switch_9_c) X(pre_v250_switch_10_c) X(pre_v250_switch_11_c) X(pre_v250_switch_12_c) \
    X(pre_v250_switch_13_c) X(pre_v250_switch_14_c) X(pre_v250_switch_15_c) \
    X(pre_v250_switch_16_c) X(pre_v251_switch_0_c) X(pre_v251_switch_1_c) X(pre_v251_switch_2_c) \
    X(pre_v251_switch_3_c) X(pre_v251_switch_4_c) X(pre_v251_switch_5_c) X(pre_v251_switch_6_c) \
    X(pre_v251_switch_7_c) X(pre_v251_switch_8_c) X(pre_v251_switch_9_c) X(pre_v251_switch_10_c) \
    X(pre_v251_switch_11_c) X(pre_v260_switch_0_c) X(pre_v260_switch_1_c) X(pre_v260_switch_2_c) \
    X(pre_v260_switch_4_c) X(pre_v260_switch_5_c) X(pre_v260_switch_6_c) X(pre_v260_switch_7_c) \
    X(pre_v260_switch_8_c) X(pre_v260_switch_9_c) X(pre_v260_switch_10_c) X(pre_v260_switch_11_c) \
    X(pre_v261_switch_0_c) X(pre_v261_switch_1_c) X(pre_v261_switch_2_c) X(pre_v261_switch_3_c) \
    X(pre_v261_switch_4_c) X(pre_v261_switch_5_c) X(pre_v261_switch_6_c) X(pre_v261_switch_7_c) \
    X(pre_v261_switch_8_c) X(pre_v261_switch_9_c) X(pre_v261_switch_10_c) X(pre_v261_switch_11_c) \
    X(pre_v261_switch_12_c) X(pre_v261_switch_13_c) X(pre_v261_switch_14_c) \
    X(pre_v261_switch_15_c) X(pre_v261_switch_16_c) X(pre_v261_switch_17_c) \
    X(pre_v261_switch_18_c) X(pre_v261_switch_19_c) X(pre_v261_switch_20_c) \
    X(pre_v261_switch_21_c) X(pre_v261_switch_22_c) X(pre_v261_switch_23_c) \
    X(pre_v261_switch_25_c) X(pre_v261_switch_26_c) X(pre_v261_switch_27_c) \
    X(pre_v261_switch_28_c) X(post_v260_switch_1_c) X(pre_v270_switch_0_c) X(pre_v270_switch_1_c) \
    X(pre_v270_switch_2_c) X(pre_v270_switch_3_c) X(pre_v270_switch_4_c) X(pre_v270_switch_5_c) \
    X(pre_v270_switch_6_c) X(pre_v270_switch_7_c) X(pre_v270_switch_8_c) X(pre_v270_switch_9_c) \
    X(pre_v270_switch_10_c) X(pre_v270_switch_11_c) X(pre_v270_switch_12_c) \
    X(pre_v270_switch_13_c) X(pre_v270_switch_14_c) X(pre_v270_switch_15_c) \
    X(pre_v270_switch_16_c) X(pre_v270_switch_17_c) X(pre_v270_switch_18_c) \
    X(pre_v270_switch_19_c) X(pre_v270_switch_22_c) X(pre_v270_switch_23_c) \
    X(pre_v270_switch_24_c) X(pre_v271_switch_0_c) X(pre_v271_switch_1_c) X(pre_v271_switch_2_c) \
    X(pre_v271_switch_3_c) X(pre_v271_switch_4_c) X(pre_v271_switch_5_c) X(pre_v271_switch_6_c) \
    X(pre_v271_switch_7_c) X(pre_v271_switch_8_c) X(pre_v271_switch_9_c) X(pre_v271_switch_10_c) \
    X(pre_v271_switch_12_c) X(pre_v271_switch_13_c) X(pre_v271_switch_14_c) X(pre_v280_switch_0_c) \
    X(pre_v280_switch_1_c) X(pre_v280_switch_2_c) X(pre_v280_switch_3_c) X(pre_v280_switch_4_c) \
    X(pre_v280_switch_5_c) X(pre_v280_switch_6_c) X(pre_v280_switch_7_c) X(pre_v280_switch_8_c) \
    X(pre_v280_switch_9_c) X(pre_v280_switch_10_c) X(pre_v280_switch_11_c) X(pre_v280_switch_12_c) \
    X(pre_v280_switch_13_c) X(pre_v280_switch_14_c) X(pre_v281_switch_0_c) X(pre_v281_switch_1_c) \
    X(pre_v281_switch_2_c) X(pre_v281_switch_3_c) X(pre_v281_switch_4_c) X(pre_v281_switch_5_c) \
    X(pre_v281_switch_6_c) X(pre_v281_switch_7_c) X(pre_v281_switch_8_c) X(pre_v290_switch_0_c) \
    X(pre_v291_switch_0_c)

// For old_helix_c this gives {LX_SESSION_old_helix_c, "LX_SESSION_old_helix_c"}, followed by the
// comma that separates the rows. The comma left after the last row is allowed in an initializer
// list.
#define ZEM_LX_OPTION_ROW(name) {LX_SESSION_##name, "LX_SESSION_" #name},
const LithocoreSoftwareOption kSoftwareOptions[] = {ZEM_LX_SOFTWARE_OPTIONS(ZEM_LX_OPTION_ROW)};
#undef ZEM_LX_OPTION_ROW

// std::size gives an unsigned size, while the public interface counts in int.
constexpr int kSoftwareOptionCount = static_cast<int>(std::size(kSoftwareOptions));
// Ties the list to the kernel header in use: when the kernel's option count differs, the build
// stops here until the list is brought into line. Only the number is compared, so a row entered
// twice in place of another passes.
static_assert(kSoftwareOptionCount == LX_SESSION_software_option_count_c);

// Pairs a kernel threading format with its token name, for ThreadFormatName and ThreadFormatCode.
struct ThreadFormat {
  int code;
  const char* name;
};
// Besides naming formats, this table is what HandToKernel goes by: a format without a row here is
// not handed to the kernel.
const ThreadFormat kThreadFormats[] = {
    {LX_thread_disabled_c, "LX_thread_disabled_c"},
    {LX_thread_per_processor_c, "LX_thread_per_processor_c"},
    {LX_thread_absolute_c, "LX_thread_absolute_c"},
};

// Runs one of the kernel's yes/no queries, passed in as a function pointer, and turns its answer
// into a bool. When the query fails, `value` keeps what it held, so the caller's earlier setting
// or default stands.
bool AskLogical(LX_ERROR_t (*ask)(LX_LOGICAL_t*), bool& value) {
  LX_LOGICAL_t on = 0;
  if (ask(&on) != 0) return false;
  value = on != 0;
  return true;
}

// The inverse of the conversion in AskLogical, for the kernel's set calls.
LX_LOGICAL_t ToLogical(bool value) { return value ? 1 : 0; }

}  // namespace

// The rows are constants of this program: the caller must not free them, and the pointer stays
// good for the whole run.
const LithocoreSoftwareOption* LithocoreSessionInfo::SoftwareOptions(int& count) {
  count = kSoftwareOptionCount;
  return kSoftwareOptions;
}

// The comparison is case-sensitive and covers the whole token with its prefix:
// "LX_SESSION_old_helix_c" finds its code, "old_helix_c" alone gives 0.
int LithocoreSessionInfo::SoftwareOptionCode(const char* name) {
  // strcmp must not be given a null pointer, so a null name counts as unknown.
  if (name == nullptr) return 0;
  for (const LithocoreSoftwareOption& row : kSoftwareOptions) {
    if (std::strcmp(row.name, name) == 0) return row.code;
  }
  return 0;
}

// A linear search, so it does not depend on the order of the rows. The returned text is a constant
// and outlives any session object.
const char* LithocoreSessionInfo::SoftwareOptionName(int code) {
  for (const LithocoreSoftwareOption& row : kSoftwareOptions) {
    if (row.code == code) return row.name;
  }
  return nullptr;
}

// Gives an empty text instead of null for an unknown format, so the result can go straight into
// ThreadFormatCode, as HandToKernel does.
const char* LithocoreSessionInfo::ThreadFormatName(int format) {
  for (const ThreadFormat& row : kThreadFormats) {
    if (row.code == format) return row.name;
  }
  return "";
}

int LithocoreSessionInfo::ThreadFormatCode(const char* name) {
  if (name == nullptr) return 0;
  for (const ThreadFormat& row : kThreadFormats) {
    if (std::strcmp(row.name, name) == 0) return row.code;
  }
  return 0;
}

// The precision query comes first and acts as the test of whether the kernel answers. If it fails,
// the method stops before the other settings are asked for and m_valid is not changed. The later
// queries are optional: their failure does not change the result.
bool LithocoreSessionInfo::TakeFromKernel() {
  if (LX_SESSION_ask_precision(&m_precision) != 0) return false;
  LX_SESSION_ask_angle_precision(&m_anglePrecision);
  LX_SESSION_smp_t smp{};
  // The answer is collected in a local structure and copied only on success, so a failed query
  // cannot leave m_smp half filled.
  if (LX_SESSION_ask_smp(&smp) == 0) m_smp = smp;
  AskLogical(LX_SESSION_ask_general_topology, m_generalTopology);
  AskLogical(LX_SESSION_ask_check_arguments, m_checkArguments);
  AskLogical(LX_SESSION_ask_swept_spun_surfs, m_sweptSpunSurfs);
  AskLogical(LX_SESSION_ask_check_self_int, m_checkSelfInt);
  // Stores an entry for each table row, so after a successful call the map holds the full set of
  // codes. Taking the settings again overwrites the same keys.
  for (const LithocoreSoftwareOption& row : kSoftwareOptions) {
    // Starts at 0 because the result of the query is not tested: an option for which the kernel
    // writes nothing is recorded as 0.
    int value = 0;
    LX_SESSION_ask_software_option(row.code, &value);
    m_softwareOptions[row.code] = value;
  }
  m_valid = true;
  return true;
}

// Each setting is attempted even after a refusal, and the result is true only when the kernel
// accepted all that were handed over. m_valid is not consulted, so a caller that wants only
// settings taken from a kernel must test it beforehand.
bool LithocoreSessionInfo::HandToKernel() const {
  bool ok = LX_SESSION_set_general_topology(ToLogical(m_generalTopology)) == 0;
  // The call stands to the left of `&& ok` on purpose: with `ok` first, one earlier refusal would
  // short-circuit and the kernel would not get the remaining settings.
  ok = LX_SESSION_set_check_arguments(ToLogical(m_checkArguments)) == 0 && ok;
  ok = LX_SESSION_set_swept_spun_surfs(ToLogical(m_sweptSpunSurfs)) == 0 && ok;
  ok = LX_SESSION_set_check_self_int(ToLogical(m_checkSelfInt)) == 0 && ok;
  // A format the snapshot did not name keeps the kernel's threading as it is.
  if (ThreadFormatCode(ThreadFormatName(m_smp.thread_format)) != 0) {
    // Reached only when the format went from code to name and back to a nonzero code. An unknown
    // format becomes "", which ThreadFormatCode turns into 0, and the call is skipped without
    // counting as a failure.
    ok = LX_SESSION_set_smp(&m_smp) == 0 && ok;
  }
  ok = LX_SESSION_set_precision(m_precision) == 0 && ok;
  ok = LX_SESSION_set_angle_precision(m_anglePrecision) == 0 && ok;
  // The map is ordered, so options are handed over by ascending code. A map that was never filled
  // hands over none and leaves the kernel's switches as they are.
  for (const auto& [code, value] : m_softwareOptions) {
    ok = LX_SESSION_set_software_option(code, value) == 0 && ok;
  }
  return ok;
}

// Compares the threading structure member by member, not as raw memory, where padding could
// differ. The precisions must be equal to the last bit, and the option maps must have the same
// codes with the same values. m_valid takes no part.
bool LithocoreSessionInfo::SameSettings(const LithocoreSessionInfo& other) const {
  return m_smp.o_t_version == other.m_smp.o_t_version &&
         m_smp.thread_format == other.m_smp.thread_format &&
         m_smp.n_threads == other.m_smp.n_threads &&
         m_smp.single_processor == other.m_smp.single_processor &&
         m_generalTopology == other.m_generalTopology &&
         m_checkArguments == other.m_checkArguments && m_sweptSpunSurfs == other.m_sweptSpunSurfs &&
         m_checkSelfInt == other.m_checkSelfInt && m_precision == other.m_precision &&
         m_anglePrecision == other.m_anglePrecision &&
         m_softwareOptions == other.m_softwareOptions;
}
