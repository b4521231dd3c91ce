/*
 * Builds and searches the tables that turn enumeration values and class codes into texts and back.
 * For each enumeration on the front's list, a macro generates a table getter and a prefix getter;
 * the kernel class codes have a handwritten table. The searches rely on the terminator: its null
 * text stops the scan and its value is the answer for an unknown text. Tables are static, so the
 * row pointers handed out stay valid for the life of the process.
 */
#include "foundation/EnumTexts.h"

#include <zem/EnumTraits.h>

#include <array>
#include <cstring>

#include "foundation/ProcessUtilities.h"

namespace ZEMUNIT015 {

namespace {

// The rows of the front's list for one enumeration, with the terminator; made on first use.
template <typename E>
const EnumTextRow* BuildTable() {
  using Traits = ZEM::EnumTraits<E>;
  // The lambda runs once, on the first call for E, and C++ makes concurrent first calls wait for
  // it. The extra element holds the terminator.
  static const std::array<EnumTextRow, Traits::Count + 1> rows = [] {
    std::array<EnumTextRow, Traits::Count + 1> table{};
    for (std::size_t i = 0; i < Traits::Count; ++i) {
      table[i] = {static_cast<int32_t>(Traits::Rows[i].value), Traits::Rows[i].text};
    }
    // TextToEnum returns this value when the scan runs off the last named row, so the default has
    // to sit here.
    table[Traits::Count] = {static_cast<int32_t>(Traits::Default), nullptr};
    return table;
  }();
  return rows.data();
}

}  // namespace

// Including the list expands this once per enumeration. The list must leave ZEM_ENUM_BEGIN
// undefined, because the header defines it twice more with other bodies.
#define ZEM_ENUM_BEGIN(E, D)                                          \
  const EnumTextRow* Get##E##Names() { return BuildTable<ZEM::E>(); } \
  const char* Get##E##EnumName() { return ZEM::EnumTraits<ZEM::E>::Name; }
#include <zem/EnumList.inc>

const EnumTextRow* GetKernelClassNames() {
  // Code 500 appears both as a named row and as the terminator, so "LX_CLASS_null" and an unknown
  // text both give 500, while EnumToText finds the named row for 500. Texts start with either LX_
  // or KWM_, so no single prefix fits them all.
  static const EnumTextRow rows[] = {
      {1003, "LX_CLASS_attrib"},       {6003, "LX_CLASS_attdef"},
      {6005, "LX_CLASS_group"},        {2004, "LX_CLASS_transf"},
      {6002, "LX_CLASS_ki_list"},      {1002, "LX_CLASS_topol"},
      {5012, "LX_CLASS_part"},         {5008, "LX_CLASS_assembly"},
      {5006, "LX_CLASS_body"},         {5007, "LX_CLASS_instance"},
      {5011, "LX_CLASS_region"},       {5005, "LX_CLASS_shell"},
      {5004, "LX_CLASS_face"},         {5003, "LX_CLASS_loop"},
      {5002, "LX_CLASS_edge"},         {5010, "LX_CLASS_fin"},
      {5001, "LX_CLASS_vertex"},       {1001, "LX_CLASS_geom"},
      {2003, "LX_CLASS_surf"},         {4001, "LX_CLASS_plane"},
      {4002, "LX_CLASS_cyl"},          {4003, "LX_CLASS_cone"},
      {4004, "LX_CLASS_sphere"},       {4005, "LX_CLASS_torus"},
      {4006, "LX_CLASS_bsurf"},        {4008, "LX_CLASS_offset"},
      {4011, "LX_CLASS_fsurf"},        {4009, "LX_CLASS_swept"},
      {4010, "LX_CLASS_spun"},         {4007, "LX_CLASS_blendsf"},
      {2002, "LX_CLASS_curve"},        {3001, "LX_CLASS_line"},
      {3002, "LX_CLASS_circle"},       {3003, "LX_CLASS_ellipse"},
      {3005, "LX_CLASS_bcurve"},       {3004, "LX_CLASS_icurve"},
      {3007, "LX_CLASS_fcurve"},       {3006, "LX_CLASS_spcurve"},
      {3009, "LX_CLASS_trcurve"},      {3008, "LX_CLASS_cpcurve"},
      {2501, "LX_CLASS_point"},        {508, "LX_CLASS_partition"},
      {506, "LX_CLASS_mark"},          {507, "LX_CLASS_pmark"},
      {50540, "KWM_CLASS_plate"},      {50541, "KWM_CLASS_joint"},
      {50542, "KWM_CLASS_feat"},       {50544, "KWM_CLASS_attdef"},
      {500, "LX_CLASS_null"},          {50545, "KWM_CLASS_cref"},
      {100001, "LX_CLASS_mesh"},       {100007, "LX_CLASS_pline"},
      {100014, "LX_CLASS_mtopol"},     {100015, "LX_CLASS_mfacet"},
      {100016, "LX_CLASS_mfin"},       {100017, "LX_CLASS_mvertex"},
      {100018, "LX_CLASS_mfin_index"}, {500, nullptr},
  };
  return rows;
}

const char* EnumToText(const EnumTextRow* table, int32_t value) {
  // The terminator's value is never compared, so a default without a named row of its own yields
  // "".
  for (const EnumTextRow* row = table; row->text; ++row) {
    if (row->value == value) return row->text;
  }
  return "";
}

int32_t TextToEnum(const EnumTextRow* table, const char* enumName, const char* text) {
  const EnumTextRow* row = table;
  if (!text) text = "";
  // Texts may come without the enumeration's name; tables whose texts lack it add none.
  std::string prefixed;
  // Only the first row decides whether the table carries the prefix. With the prefix "LX_CLASS_",
  // "face" becomes "LX_CLASS_face" and gives 5004, but "KWM_CLASS_plate" would be prefixed too,
  // match no row and give 500. Testing table->text first covers a table that holds nothing but its
  // terminator.
  if (enumName && table->text) {
    const size_t length = std::strlen(enumName);
    if (!StringsEqualNoCaseN(text, enumName, length) &&
        StringsEqualNoCaseN(table->text, enumName, length)) {
      prefixed = std::string(enumName) + text;
      // text now points into prefixed, which is declared outside this block so that it outlives
      // the scan below.
      text = prefixed.c_str();
    }
  }
  for (; row->text; ++row) {
    if (StringsEqualNoCase(row->text, text)) return row->value;
  }
  // The loop stopped on the terminator, so this is the default.
  return row->value;
}

}  // namespace ZEMUNIT015
