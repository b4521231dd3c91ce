// The values of one field of an attribute, by the field's kind: integers;
// doubles (doubles, vectors as three per value, axes as six per value, the
// reserved kind); a string; a unicode string; pointers (never transmitted).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lxstate {

struct StateAttribField {
    std::vector<int> ints;
    std::vector<double> reals;
    std::string text;
    std::u16string utext;
    std::vector<uintptr_t> pointers;

    bool operator==(const StateAttribField &) const = default;

    // Doubles per value of a kind stored in reals (0 for other kinds).
    static int RealsPerValue(int kind);
    static bool KnownKind(int kind);
};

} // namespace lxstate
