// Session settings held by the state side beside the session's precisions and
// rollback switch: threading, the four checking switches and software options.
// One instance per process; reset when a session starts.
#pragma once

#include <lithocore/lx_state.h>

#include <map>

namespace lxstate {

class StateSettings {
public:
    static StateSettings &Get();

    void Reset();

    // True for a code of the software option table.
    static bool IsSoftwareOption(int code);
    static const int *SoftwareOptionCodes(int *count);

    LX_SESSION_smp_t smp{};
    bool generalTopology = false;
    bool checkArguments = true;
    bool sweptSpunSurfs = false;
    bool checkSelfInt = true;
    std::map<int, int> softwareOptions;
};

} // namespace lxstate
