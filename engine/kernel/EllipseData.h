// One ellipse-data attribute's contents: its definition and its four fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZEMUNIT015 {

struct EllipseData {
  int32_t attributeDefinition = 0;
  std::vector<int32_t> version;   // field 0
  std::vector<int32_t> integers;  // field 1
  std::vector<double> doubles;    // field 2
  std::string text;               // field 3
};

}  // namespace ZEMUNIT015
