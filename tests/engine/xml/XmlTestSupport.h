// Shared helpers of the XML engine tests: a guard for the process-wide options and a text
// description of a tree that two trees can be compared by.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "xml/XmlElementNode.h"
#include "xml/XmlTextEncoding.h"

namespace ZEMUNIT015::test {

// Sets the options for one test and puts the process defaults back afterwards.
class XmlOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetXmlGlobalOptions(XmlTextEncoding::Utf8, true, true); }
  void TearDown() override { SetXmlGlobalOptions(XmlTextEncoding::Utf8, true, true); }
  static void KeepWhiteSpace() { SetXmlGlobalOptions(XmlTextEncoding::Utf8, true, false); }
};

// Name, flag, attributes and the content in document order, one node a line.
inline void DescribeTree(const XmlElementNode& n, int level, std::string& out) {
  out.append(level * 2, ' ');
  out += n.m_name ? (n.m_isDeclaration ? "?" : "") + *n.m_name : std::string("(top)");
  for (const XmlAttribute& a : n.m_attributes) {
    out += " [" + a.name + (a.value ? "=" + *a.value : std::string()) + "]";
  }
  out += '\n';
  for (const XmlContentEntry& e : n.m_order) {
    if (e.kind == XmlContentKind::Child) {
      DescribeTree(*n.m_children[e.index], level + 1, out);
    } else if (e.kind == XmlContentKind::Text) {
      out.append(level * 2 + 2, ' ');
      out += "text{" + n.m_texts[e.index] + "}\n";
    } else {
      const XmlRawPart& r = n.m_rawParts[e.index];
      out.append(level * 2 + 2, ' ');
      out += "raw{" + r.openingMarker + "|" + r.content + "|" + r.closingMarker + "}\n";
    }
  }
}

inline std::string DescribeTree(const XmlNodeRef& node) {
  std::string out;
  if (node) DescribeTree(*node.Get(), 0, out);
  return out;
}

}  // namespace ZEMUNIT015::test
