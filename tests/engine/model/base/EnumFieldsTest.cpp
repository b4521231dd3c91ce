// Enumeration and list fields of snapshot XML.
#include <gtest/gtest.h>

#include "model/base/DoIOEnum.h"
#include "model/base/EnumFields.h"
#include "xml/SnapshotXMLIO.h"

namespace {

using namespace ZEMUNIT015;

// The lookup ignores case and accepts a name with or without its type prefix. Text that matches no
// name is no error but yields Modelling, so even a near miss such as "Positioned" does not become
// Positioning.
TEST(EnumFields, ReferenceBehaviourTextsInEveryVariant) {
  const struct {
    const char* text;
    ZEM::ReferenceBehaviour value;
  } rows[] = {
      {"Positioning", ZEM::ReferenceBehaviourPositioning},
      {"positioning", ZEM::ReferenceBehaviourPositioning},
      {"ReferenceBehaviourPositioning", ZEM::ReferenceBehaviourPositioning},
      {"REFERENCEBEHAVIOURPOSITIONING", ZEM::ReferenceBehaviourPositioning},
      {"referenceBehaviourModelling", ZEM::ReferenceBehaviourModelling},
      {"Modelling", ZEM::ReferenceBehaviourModelling},
      {"Positioned", ZEM::ReferenceBehaviourModelling},
      {"", ZEM::ReferenceBehaviourModelling},
  };
  // The text is printed in quotes so that a failing row shows where it begins and ends.
  for (const auto& row : rows)
    EXPECT_EQ(GetReferenceBehaviourFromText(row.text), row.value) << '"' << row.text << '"';
}

TEST(EnumFields, ObjectTypeNamesAndAnAbsentValue) {
  EXPECT_EQ(GetObjectTypeName(ZEM::ObjectTypeReference), "ObjectTypeReference");
  EXPECT_EQ(GetObjectTypeFromText("reference"), ZEM::ObjectTypeReference);
  // A number outside the named values stands for data the name table does not know.
  const auto absent = static_cast<ZEM::ObjectType>(987654);
  EXPECT_EQ(GetObjectTypeName(absent), "");

  // Written without text (the writer leaves empty values out), read back as the default.
  SnapshotXMLIO writer;
  ZEM::ObjectType value = absent;
  // Writing a value without a name still succeeds, so the loss shows only when the text is read
  // back.
  ASSERT_TRUE(DoIOEnum(writer, "objType", value));
  std::string text;
  writer.GetXMLString(text);
  EXPECT_EQ(text.find("ObjectType"), std::string::npos);
  SnapshotXMLIO reader;
  ASSERT_TRUE(reader.LoadNodeFromString(text.c_str(), "ZEMXML"));
  // The reader has to enter the root element before fields inside it can be found by name.
  ASSERT_TRUE(reader.BeginElement("ZEMXML"));
  bool wasEmpty = false;
  // The variable still holds 987654 here, so the ObjectTypeUnknown checked below must come from
  // this read. The flag lets a caller tell a defaulted value from a stored one.
  DoIOEnum(reader, "objType", value, &wasEmpty);
  EXPECT_TRUE(wasEmpty);
  EXPECT_EQ(value, ZEM::ObjectTypeUnknown);
}

TEST(EnumFields, DoubleListsKeepSixteenDigitsAndEmptyListsReadEmpty) {
  SnapshotXMLIO writer;
  // One third has no finite decimal form, and sixteen digits need not restore the last bit of a
  // double. The comparison below therefore allows a few units in the last place.
  std::vector<double> values{0.1, -2.5e-9, 1.0 / 3.0};
  std::vector<double> none;
  ASSERT_TRUE(DoIODoubleList(writer, "ReferenceHelpDataValueArray", "ReferenceHelpDataValue",
                             "element", values));
  ASSERT_TRUE(DoIODoubleList(writer, "Empty", "ReferenceHelpDataValue", "element", none));
  std::string text;
  writer.GetXMLString(text);

  SnapshotXMLIO reader;
  ASSERT_TRUE(reader.LoadNodeFromString(text.c_str(), "ZEMXML"));
  ASSERT_TRUE(reader.BeginElement("ZEMXML"));
  // The 7.0 must vanish: reading replaces the contents of the list and does not append.
  std::vector<double> read{7.0};
  ASSERT_TRUE(DoIODoubleList(reader, "ReferenceHelpDataValueArray", "ReferenceHelpDataValue",
                             "element", read));
  // A fatal check, since the loop below indexes both vectors up to the size of the first.
  ASSERT_EQ(read.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(read[i], values[i]);
  // Two old entries show that reading an empty list clears the target instead of leaving it alone.
  std::vector<double> empty{1.0, 2.0};
  EXPECT_TRUE(DoIODoubleList(reader, "Empty", "ReferenceHelpDataValue", "element", empty));
  EXPECT_TRUE(empty.empty());
}

}  // namespace
