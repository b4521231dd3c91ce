// Compile-time view of EnumList.inc: name, default and rows (value, text) of every enumeration,
// in stored order, so that text tables and checks need no second copy of the list.
#pragma once

#include <zem/Enums.h>

#include <cstddef>

namespace ZEM {

template <typename E>
struct EnumRow {
  E value;
  const char* text;
};

template <typename E>
struct EnumTraits;  // defined for every enumeration of the list

#define ZEM_TRAITS_BEGIN(E, D, T)                   \
  template <>                                       \
  struct EnumTraits<E> {                            \
    static constexpr const char* Name = #E;         \
    static constexpr E Default = static_cast<E>(D); \
    static constexpr bool HasTextTable = T;         \
    static constexpr EnumRow<E> Rows[] = {
#define ZEM_TRAITS_END(E)                                              \
  }                                                                    \
  ;                                                                    \
  static constexpr std::size_t Count = sizeof(Rows) / sizeof(Rows[0]); \
  }                                                                    \
  ;
#define ZEM_ENUM_BEGIN(E, D) ZEM_TRAITS_BEGIN(E, D, true)
#define ZEM_ENUM_VALUE(E, V, N) {N, #N},
#define ZEM_ENUM_END(E) ZEM_TRAITS_END(E)
#define ZEM_PLAIN_BEGIN(E, D) ZEM_TRAITS_BEGIN(E, D, false)
#define ZEM_PLAIN_VALUE(E, V, N) {N, #N},
#define ZEM_PLAIN_END(E) ZEM_TRAITS_END(E)
#include <zem/EnumList.inc>
#undef ZEM_TRAITS_BEGIN
#undef ZEM_TRAITS_END

// The text of a value by the first row that carries it; "" when none does.
template <typename E>
constexpr const char* EnumText(E value) {
  for (const EnumRow<E>& row : EnumTraits<E>::Rows)
    if (row.value == value) return row.text;
  return "";
}

}  // namespace ZEM
