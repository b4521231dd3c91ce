// The text forms of the front's public enumerations and of the kernel's and toolkit's class
// codes: the XML vocabulary of snapshots, journals and options. Each enumeration has a table of
// (value, text) rows in stored order, ended by a row whose text is null and whose value is the
// enumeration's default, and a name function giving the prefix of its texts. The tables are
// built from the front's list of enumerations, so values and texts have one source.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <string>

namespace ZEMUNIT015 {

struct EnumTextRow {
  int32_t value;
  const char* text;  // null in the terminator
};

// Get<Enumeration>Names () and Get<Enumeration>EnumName () for each enumeration of the list.
#define ZEM_ENUM_BEGIN(E, D)          \
  const EnumTextRow* Get##E##Names(); \
  const char* Get##E##EnumName();
#include <zem/EnumList.inc>

// Kernel and toolkit class codes ("LX_CLASS_face", "KWM_CLASS_plate"); default 500.
const EnumTextRow* GetKernelClassNames();

// The text of the first row carrying value; "" when no row does.
const char* EnumToText(const EnumTextRow* table, int32_t value);
// The value of the first row whose text equals text ignoring ASCII case, after putting
// enumName in front of a text that lacks it (when the table's texts carry it; a null enumName
// means no prefix); the default for a text that matches no row, null included.
int32_t TextToEnum(const EnumTextRow* table, const char* enumName, const char* text);

template <typename E>
struct EnumTextTable;  // the table and name functions of one enumeration

#define ZEM_ENUM_BEGIN(E, D)                                      \
  template <>                                                     \
  struct EnumTextTable<ZEM::E> {                                  \
    static const EnumTextRow* Names() { return Get##E##Names(); } \
    static const char* EnumName() { return Get##E##EnumName(); }  \
  };
#include <zem/EnumList.inc>

template <typename E>
const char* EnumToText(E value) {
  return EnumToText(EnumTextTable<E>::Names(), static_cast<int32_t>(value));
}

template <typename E>
E TextToEnum(const char* text) {
  return static_cast<E>(TextToEnum(EnumTextTable<E>::Names(), EnumTextTable<E>::EnumName(), text));
}

template <typename E>
E TextToEnum(const std::string& text) {
  return TextToEnum<E>(text.c_str());
}

}  // namespace ZEMUNIT015
