// A kernel report: a name and ordered records of the two types the engine
// converts. Reports are session-level; the toolkit makes and fills them.
#pragma once

#include <lithocore/lx_state.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lxstate {

struct StateReportRecord {
    int type = 0;
    int value = 0;
    std::vector<int> a, b;                        // type 23850
    int cause = 0;                                // type 23850
    std::vector<std::vector<int64_t>> wide;       // type 23852
    std::vector<std::vector<int>> listsA, listsB; // type 23852
};

class StateReport {
public:
    std::string name;
    std::vector<StateReportRecord> records;

    // Deep copy into kernel memory, released by Free.
    void CopyTo(LX_REPORT_r_s &out) const;
    static void Free(LX_REPORT_r_s &record);
};

} // namespace lxstate
