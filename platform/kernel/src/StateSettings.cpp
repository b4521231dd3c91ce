// Session settings: stored values read back by their ask calls. No behaviour of
// the stand-in depends on the software options; every code of the table is
// accepted and answers 0 until set.
#include "StateSettings.h"

#include "Session.h"
#include "StateCall.h"

#include <algorithm>

namespace lxstate {

namespace {

const int kSoftwareOptionCodes[] = {
    4201, 4202, 4203, 4204, 4205, 4206, 4207, 4208, 4209, 4210,
    4211, 4212, 4213, 4214, 4215, 4216, 4217, 4218, 4219, 4220,
    4221, 4222, 4223, 4224, 4225, 4226, 4227, 4228, 4229, 4230,
    4231, 4232, 4233, 4234, 4235, 4236, 4237, 4238, 4239, 4240,
    4241, 4242, 4243, 4244, 4245, 4451, 4452, 4453, 4454, 4455,
    4456, 4457, 4458, 4459, 4460, 4461, 4462, 4463, 4464, 4465,
    4466, 4467, 4468, 4469, 4470, 4471, 4472, 4501, 4502, 4503,
    4504, 4505, 4551, 4552, 4553, 4554, 4555, 4556, 4557, 4601,
    4602, 4603, 4604, 4605, 4606, 4607, 4608, 4609, 4610, 4611,
    4651, 4652, 4653, 4654, 4655, 4656, 4657, 4658, 4701, 4702,
    4703, 4704, 4705, 4706, 4707, 4708, 4751, 4752, 4753, 4754,
    4755, 4756, 4757, 4758, 4759, 4760, 4800, 4801, 4802, 4803,
    4804, 4805, 4806, 4807, 4808, 4809, 4810, 4811, 4812, 4813,
    4814, 4815, 4816, 4850, 4851, 4852, 4853, 4854, 4855, 4856,
    4857, 4858, 4859, 4860, 4861, 4900, 4901, 4902, 4904, 4905,
    4906, 4907, 4908, 4909, 4910, 4911, 4950, 4951, 4952, 4953,
    4954, 4955, 4956, 4957, 4958, 4959, 4960, 4961, 4962, 4963,
    4964, 4965, 4966, 4967, 4968, 4969, 4970, 4971, 4972, 4973,
    4975, 4976, 4977, 4978, 4990, 5050, 5051, 5052, 5053, 5054,
    5055, 5056, 5057, 5058, 5059, 5060, 5061, 5062, 5063, 5064,
    5065, 5066, 5067, 5068, 5069, 5072, 5073, 5074, 5100, 5101,
    5102, 5103, 5104, 5105, 5106, 5107, 5108, 5109, 5110, 5112,
    5113, 5114, 5150, 5151, 5152, 5153, 5154, 5155, 5156, 5157,
    5158, 5159, 5160, 5161, 5162, 5163, 5164, 5200, 5201, 5202,
    5203, 5204, 5205, 5206, 5207, 5208, 5250, 5300,
};

constexpr int kCodeCount = int(sizeof(kSoftwareOptionCodes) / sizeof(kSoftwareOptionCodes[0]));
static_assert(kCodeCount == LX_SESSION_software_option_count_c);

bool ValidThreadFormat(int format)
{
    return format == LX_thread_disabled_c || format == LX_thread_per_processor_c || format == LX_thread_absolute_c;
}

LX_ERROR_t AskLogical(const char *name, bool value, LX_LOGICAL_t *out)
{
    return Call(name, [&] {
        if (!out)
            return 6;
        *out = value ? 1 : 0;
        return 0;
    });
}

LX_ERROR_t SetLogical(const char *name, bool &value, LX_LOGICAL_t in)
{
    return Call(name, [&] {
        if (in > 1)
            return 6;
        value = in == 1;
        return 0;
    });
}

} // namespace

StateSettings &StateSettings::Get()
{
    static StateSettings settings;
    return settings;
}

void StateSettings::Reset()
{
    *this = StateSettings();
}

bool StateSettings::IsSoftwareOption(int code)
{
    return std::binary_search(kSoftwareOptionCodes, kSoftwareOptionCodes + kCodeCount, code);
}

const int *StateSettings::SoftwareOptionCodes(int *count)
{
    *count = kCodeCount;
    return kSoftwareOptionCodes;
}

} // namespace lxstate

using lxstate::Call;
using lxstate::StateSettings;

extern "C" {

LX_ERROR_t LX_SESSION_set_precision(double precision)
{
    return Call("LX_SESSION_set_precision", [&] {
        if (!(precision > 0.0) || precision > 1.0)
            return 6;
        lxk::Session::Get().precision = precision;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_ask_angle_precision(double *anglePrecision)
{
    return Call("LX_SESSION_ask_angle_precision", [&] {
        if (!anglePrecision)
            return 6;
        *anglePrecision = lxk::Session::Get().anglePrecision;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_set_angle_precision(double anglePrecision)
{
    return Call("LX_SESSION_set_angle_precision", [&] {
        if (!(anglePrecision > 0.0) || anglePrecision > 1.0)
            return 6;
        lxk::Session::Get().anglePrecision = anglePrecision;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_ask_smp(LX_SESSION_smp_t *smp)
{
    return Call("LX_SESSION_ask_smp", [&] {
        if (!smp)
            return 6;
        *smp = StateSettings::Get().smp;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_set_smp(const LX_SESSION_smp_t *smp)
{
    return Call("LX_SESSION_set_smp", [&] {
        if (!smp)
            return 6;
        if (smp->o_t_version != 1 || !lxstate::ValidThreadFormat(smp->thread_format) || smp->single_processor > 1)
            return 5;
        if (smp->n_threads < 0)
            return 6;
        StateSettings::Get().smp = *smp;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_ask_general_topology(LX_LOGICAL_t *on)
{
    return lxstate::AskLogical("LX_SESSION_ask_general_topology", StateSettings::Get().generalTopology, on);
}
LX_ERROR_t LX_SESSION_set_general_topology(LX_LOGICAL_t on)
{
    return lxstate::SetLogical("LX_SESSION_set_general_topology", StateSettings::Get().generalTopology, on);
}
LX_ERROR_t LX_SESSION_ask_check_arguments(LX_LOGICAL_t *on)
{
    return lxstate::AskLogical("LX_SESSION_ask_check_arguments", StateSettings::Get().checkArguments, on);
}
LX_ERROR_t LX_SESSION_set_check_arguments(LX_LOGICAL_t on)
{
    return lxstate::SetLogical("LX_SESSION_set_check_arguments", StateSettings::Get().checkArguments, on);
}
LX_ERROR_t LX_SESSION_ask_swept_spun_surfs(LX_LOGICAL_t *on)
{
    return lxstate::AskLogical("LX_SESSION_ask_swept_spun_surfs", StateSettings::Get().sweptSpunSurfs, on);
}
LX_ERROR_t LX_SESSION_set_swept_spun_surfs(LX_LOGICAL_t on)
{
    return lxstate::SetLogical("LX_SESSION_set_swept_spun_surfs", StateSettings::Get().sweptSpunSurfs, on);
}
LX_ERROR_t LX_SESSION_ask_check_self_int(LX_LOGICAL_t *on)
{
    return lxstate::AskLogical("LX_SESSION_ask_check_self_int", StateSettings::Get().checkSelfInt, on);
}
LX_ERROR_t LX_SESSION_set_check_self_int(LX_LOGICAL_t on)
{
    return lxstate::SetLogical("LX_SESSION_set_check_self_int", StateSettings::Get().checkSelfInt, on);
}

LX_ERROR_t LX_SESSION_ask_software_option(int option, int *value)
{
    return Call("LX_SESSION_ask_software_option", [&] {
        if (!value)
            return 6;
        if (!StateSettings::IsSoftwareOption(option))
            return 6;
        const auto &options = StateSettings::Get().softwareOptions;
        auto found = options.find(option);
        *value = found == options.end() ? 0 : found->second;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_set_software_option(int option, int value)
{
    return Call("LX_SESSION_set_software_option", [&] {
        if (!StateSettings::IsSoftwareOption(option))
            return 6;
        StateSettings::Get().softwareOptions[option] = value;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_is_rollback_on(LX_LOGICAL_t *on)
{
    return Call("LX_SESSION_is_rollback_on", [&] {
        if (!on)
            return 6;
        *on = lxk::Session::Get().rollbackOn ? 1 : 0;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_ask_kernel_version(int *major, int *minor, int *build)
{
    return Call("LX_SESSION_ask_kernel_version", [&] {
        if (!major || !minor || !build)
            return 6;
        *major = 1;
        *minor = 0;
        *build = 0;
        return 0;
    });
}

} // extern "C"
