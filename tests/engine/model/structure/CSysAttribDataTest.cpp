// The coordinate-system attribute's contents on a real face: what reads, what is refused, what
// is written, the fit to an under face and the comparisons.
#include <cmath>

#include "RelationTestSupport.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"

namespace modeltest {
namespace {

// Puts an empty coordinate-system attribute on the first face of m_body. The tests then fill it
// either raw through Store or through WriteAttributeData, and look at it through fresh
// CSysAttribData records.
class CSysAttribDataTest : public RelationSessionTest {
 protected:
  void SetUp() override {
    RelationSessionTest::SetUp();
    m_face = fx::Faces(m_body).front();
    ASSERT_TRUE(m_lx.AttribCreateEmpty(m_face, m_session->GetCoordinateSystemAttDefTag(), m_attrib));
  }
  // The face's plane, for the under-face checks.
  void Plane(Vec& point, Dir& normal) {
    ASSERT_EQ(m_lx.GetAnalyticData(m_face, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                   nullptr, nullptr, nullptr),
              LX_CLASS_plane);
  }
  // Sets all four fields directly, past CSysAttribData, so contents its writer refuses can be
  // stored too. A failed ASSERT here ends only this helper, not the calling test.
  void Store(std::vector<int32_t> version, std::vector<int32_t> integers,
             std::vector<double> doubles, const char* text = "") {
    ASSERT_TRUE(m_lx.AttribSetInts(m_attrib, CSysAttribData::kVersionField, version));
    ASSERT_TRUE(m_lx.AttribSetInts(m_attrib, CSysAttribData::kIntegersField, integers));
    ASSERT_TRUE(m_lx.AttribSetDoubles(m_attrib, CSysAttribData::kDoublesField,
                                      static_cast<int32_t>(doubles.size()), doubles.data()));
    ASSERT_TRUE(m_lx.AttribSetNamedString(m_attrib, "strings", text));
  }

  int32_t m_face = 0;
  int32_t m_attrib = 0;
};

TEST_F(CSysAttribDataTest, TheDefinitionIsTheStoredOne) {
  KWM_ATTDEF_sf_s definition{};
  CoordinateSystem::FillAttribDefinition(definition);
  EXPECT_STREQ(definition.name, "OBN/ZEM_CSYS");
  EXPECT_EQ(definition.attdef_class, 5801);
  EXPECT_EQ(std::vector<int>(definition.owner_classes, definition.owner_classes + 11),
            (std::vector<int>{50540, 50541, 50542, 5006, 5011, 5005, 5004, 5003, 5002, 5001, 6005}));
  // Fatal, because the checks below index the field arrays up to this count.
  ASSERT_EQ(definition.n_fields, 4);
  EXPECT_EQ(std::vector<int>(definition.field_types, definition.field_types + 4),
            (std::vector<int>{5901, 5901, 5902, 5903}));
  EXPECT_STREQ(definition.field_names[2], "doubles");
  EXPECT_EQ(definition.flag, 0);
  EXPECT_EQ(m_lx.AttribAskAttdef(m_attrib), m_session->GetCoordinateSystemAttDefTag());
  // Only attributes of this definition are taken.
  EXPECT_EQ(CSysAttribData(m_attrib, m_session).attrib, m_attrib);
  // A face tag is a live entity but no attribute of this definition, so the record stays tied to
  // nothing.
  EXPECT_EQ(CSysAttribData(m_face, m_session).attrib, 0);
}

TEST_F(CSysAttribDataTest, WhatReadsAndWhatIsRefused) {
  struct Case {
    const char* name;
    std::vector<int32_t> version;
    std::vector<int32_t> integers;
    std::vector<double> doubles;
    const char* text;
    bool reads;
    // Compared for refused rows as well: doubles that are too few are noticed only after the
    // integers have set the flags, so that row ends with 2.
    int flags;  // set flags after the read
  };
  // The integers are the x, y and z flags, then constrainingType and objectTag. The doubles are
  // the origin plus three per set flag: {1, 0, 1, 1, 77} needs 3 + 2 * 3 = 9. With only four
  // integers the flags count as unset, so three doubles fit and nine do not.
  const Case cases[] = {
      {"origin and x and z", {2}, {1, 0, 1, 1, 77}, {1, 2, 3, 1, 0, 0, 0, 0, 1}, "", true, 2},
      {"version 1 shares the layout", {1}, {0, 0, 0, 0, 77}, {1, 2, 3}, "", true, 0},
      {"version 3 fails on the integers", {3}, {0, 0, 0, 0, 77}, {1, 2, 3}, "", false, 0},
      {"version 0", {0}, {0, 0, 0, 0, 77}, {1, 2, 3}, "", false, 0},
      {"two version values", {2, 2}, {0, 0, 0, 0, 77}, {1, 2, 3}, "", false, 0},
      {"four integers read as no flags", {2}, {1, 1, 1, 0}, {1, 2, 3}, "", true, 0},
      {"four integers, then nine doubles are too many", {2}, {1, 1, 1, 0}, {1, 2, 3, 1, 0, 0, 0, 1, 0},
       "", false, 0},
      {"doubles short of the flags", {2}, {1, 1, 0, 0, 77}, {1, 2, 3, 1, 0, 0}, "", false, 2},
      {"text in the reserved field", {2}, {0, 0, 0, 0, 77}, {1, 2, 3}, "x", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.version, c.integers, c.doubles, c.text);
    // A new record for each row, so flags from the row before cannot carry over.
    CSysAttribData data(m_attrib, m_session);
    EXPECT_EQ(data.ReadAttributeData(), c.reads);
    EXPECT_EQ(data.xFlag + data.yFlag + data.zFlag, c.flags);
    if (!c.reads) continue;
    EXPECT_EQ(data.version, c.version[0]);
    EXPECT_TRUE(Vec::IsEqual(data.origin, Vec(1, 2, 3)));
    if (c.flags == 2) {
      EXPECT_TRUE(Vec::IsEqual(data.xDir, Vec(1, 0, 0)));
      EXPECT_TRUE(Vec::IsEqual(data.zDir, Vec(0, 0, 1)));
      EXPECT_EQ(data.constrainingType, 1);
      EXPECT_EQ(data.objectTag, 77);
    }
  }
}

TEST_F(CSysAttribDataTest, WritingStoresTheFlaggedDirectionsOnly) {
  CSysAttribData data(m_attrib, m_session);
  // Version 0 is refused before any field is touched, which the empty version field confirms.
  EXPECT_FALSE(data.WriteAttributeData(0));
  std::vector<int32_t> version;
  m_lx.AttribAskNamedInts(m_attrib, "version", version);
  EXPECT_TRUE(version.empty()) << "nothing written";
  data.origin = Vec(4, 5, 6);
  data.xFlag = data.zFlag = 1;
  data.xDir = Vec(0, 1, 0);
  data.yDir = Vec(9, 9, 9);  // not flagged: not written
  data.zDir = Vec(0, 0, -1);
  data.constrainingType = 2;
  data.objectTag = 12;
  ASSERT_TRUE(data.WriteAttributeData(2));
  std::vector<double> doubles;
  ASSERT_TRUE(m_lx.AttribAskNamedDoubles(m_attrib, "doubles", doubles));
  // Origin, x and z follow each other without a gap for y: 3 + 3 + 3 values, and none of the
  // nines.
  EXPECT_EQ(doubles, (std::vector<double>{4, 5, 6, 0, 1, 0, 0, 0, -1}));
  // Reads through a second record, so the comparison covers what the attribute holds and not the
  // memory of the writer.
  CSysAttribData back(m_attrib, m_session);
  ASSERT_TRUE(back.ReadAttributeData());
  EXPECT_TRUE(back.CompareReadWriteData(data, 1e-12, true, false));
  // The last argument makes directions without a flag count too; y was never stored, so the record
  // read back cannot have the nines.
  EXPECT_FALSE(back.CompareReadWriteData(data, 1e-12, true, true)) << "y differs, unset";
  EXPECT_TRUE(back.CompareReadWriteData(data, true));

  // A record of a system without attribute is tied to nothing.
  auto* system = CoordinateSystem::Create(m_session, m_body);
  ASSERT_NE(system, nullptr);
  // Reading, writing and the version step must all report failure here instead of working on tag
  // 0.
  CSysAttribData none(system);
  EXPECT_EQ(none.attrib, 0);
  EXPECT_FALSE(none.ReadAttributeData());
  EXPECT_FALSE(none.ReadWriteAttributeVersion(true));
  EXPECT_FALSE(none.WriteAttributeData(2));
  system->Destroy();
}

TEST_F(CSysAttribDataTest, TheFrameMustFitTheUnderFaceAndBeOrthonormal) {
  Vec point;
  Dir normal;
  Plane(point, normal);
  const Dir along = Dir::AnyPerpendicular(normal);
  CSysAttribData data;
  // The two offsets bracket the distance tolerance: 1e-9 off the plane still fits, 1e-6 does not.
  data.origin = point + normal * 1e-9;
  EXPECT_TRUE(data.ValidateData(m_face));
  data.origin = point + normal * 1e-6;
  EXPECT_FALSE(data.ValidateData(m_face));
  data.origin = point;
  // The origin fits again at this point, so the missing face alone causes the refusal.
  EXPECT_FALSE(data.ValidateData(0));
  EXPECT_FALSE(data.ValidateData(fx::Edges(m_body).front())) << "no surface";

  data.xFlag = 1;
  // The length check is much tighter than the distance check: an error of 1e-12 passes and 1e-10
  // fails.
  data.xDir = along * (1 + 1e-12);
  EXPECT_TRUE(data.ValidateData(m_face));
  data.xDir = along * (1 + 1e-10);
  EXPECT_FALSE(data.ValidateData(m_face));
  // Back to unit length, so that the later refusals can only come from z or from constrainingType.
  data.xDir = along;
  data.zFlag = 1;
  data.zDir = normal;
  EXPECT_TRUE(data.ValidateData(m_face));
  // Normalised after tilting, so its length is right and only the dot product with x, about 1e-3,
  // is wrong.
  data.zDir = Dir::FromVec(normal + along * 1e-3);
  EXPECT_FALSE(data.ValidateData(m_face)) << "not perpendicular";
  data.zDir = normal;
  // The frame itself is valid again; the value 3 alone is refused.
  data.constrainingType = 3;
  EXPECT_FALSE(data.ValidateData(m_face));

  // On a cylinder the origin must be at the radius from the axis.
  const int32_t cylinder = fx::SolidCylinder(2, 5);
  const int32_t side = fx::FaceOfClass(cylinder, LX_CLASS_cyl);
  Vec axisPoint;
  Dir axis;
  m_lx.GetAnalyticData(side, nullptr, nullptr, &axisPoint, &axis, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
  CSysAttribData onCylinder;
  // The cylinder has radius 2, so stepping 2.0 from the axis lands on the side face, while 2.1
  // ends 0.1 outside it.
  onCylinder.origin = axisPoint + Dir::AnyPerpendicular(axis) * 2.0;
  EXPECT_TRUE(onCylinder.ValidateData(side));
  onCylinder.origin = axisPoint + Dir::AnyPerpendicular(axis) * 2.1;
  EXPECT_FALSE(onCylinder.ValidateData(side));
  m_lx.EntityDelete(cylinder);
}

}  // namespace
}  // namespace modeltest
