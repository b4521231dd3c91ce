// Arrays and strings answered to callers, from the kernel's memory registry.
#pragma once

#include "Arrays.h"

#include <string>

namespace lxstate {

template <class T>
T *AllocArray(size_t n)
{
    if (n == 0)
        return nullptr;
    return static_cast<T *>(lxk::MemoryRegistry::Get().Alloc(n * sizeof(T)));
}

template <class T>
T *CopyArray(const std::vector<T> &values)
{
    return lxk::HandOut(values);
}

using lxk::HandOut;

inline char *CopyString(const std::string &text)
{
    char *out = AllocArray<char>(text.size() + 1);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

} // namespace lxstate
