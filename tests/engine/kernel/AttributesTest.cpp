// Application items, attribute definitions and attributes.
#include "KernelTestSupport.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using Attributes = KernelTest;

// Creates a definition that bodies, faces and curves may own. Field i is named "f" followed by i,
// so tests can reach it by index or by name. The name table has nine entries, so a definition can
// have at most nine fields.
int32_t MakeDefinition(LXUtils& lx, const char* name, std::vector<int> fields) {
  static const int owners[] = {LX_CLASS_body, LX_CLASS_face, LX_CLASS_curve};
  static const char* const names[] = {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8"};
  // The structure only points at the owners, fields and names; the fields parameter is a local
  // copy that stays alive until the call below has returned.
  const LX_ATTDEF_sf_t definition{name,
                                  LX_ATTDEF_class_data_c,
                                  3,
                                  owners,
                                  static_cast<int>(fields.size()),
                                  fields.data(),
                                  names,
                                  0};
  return lx.AttdefCreate(definition);
}

TEST_F(Attributes, ApplicationItems) {
  LXUtils lx;
  // Only the address matters: it is the pointer stored in the item and expected back.
  int anchor = 0;
  const int32_t item = lx.AppitemCreate(&anchor);
  ASSERT_NE(item, 0);
  EXPECT_EQ(lx.AppitemAsk(item), &anchor);
  EXPECT_TRUE(lx.AppitemIs(item));
  EXPECT_FALSE(lx.AppitemIs(fx::Block()));
  EXPECT_FALSE(lx.AppitemIs(0));  // refused by the kernel: no item
  lx.AppitemDelete(item);
  // A deleted item answers with null, not with the pointer it used to hold.
  EXPECT_EQ(lx.AppitemAsk(item), nullptr);
  // The second item stores a null pointer, which is a valid content for an item.
  const std::vector<int32_t> items{lx.AppitemCreate(&anchor), lx.AppitemCreate(nullptr)};
  lx.AppitemDeleteAll(items);
  EXPECT_FALSE(lx.AppitemIs(items[0]));  // dead now: refused
  EXPECT_EQ(lx.AppitemAsk(items[0]), nullptr);
}

TEST_F(Attributes, AppendingAndFillingReads) {
  LXUtils lx;
  // Fields 0 to 3 hold integers, reals, pointers and a string, in this order; the indices below
  // rely on it.
  const int32_t attdef = MakeDefinition(lx, "TEST/INTS",
                                        {LX_ATTRIB_field_integer_c, LX_ATTRIB_field_real_c,
                                         LX_ATTRIB_field_pointer_c, LX_ATTRIB_field_string_c});
  ASSERT_NE(attdef, 0);
  EXPECT_EQ(lx.AttdefFind("TEST/INTS"), attdef);
  EXPECT_EQ(lx.AttdefFind("TEST/NONE"), 0);
  const LX_TAG_t body = fx::Block();
  int32_t attrib = 0;
  ASSERT_TRUE(lx.AttribCreateEmpty(body, attdef, attrib));
  EXPECT_EQ(lx.AttribAskAttdef(attrib), attdef);
  EXPECT_EQ(lx.AttribAskOwner(attrib), body);
  // A failed creation also sets the tag to 0, which is why the attribute has to be created again
  // before the reads below.
  EXPECT_FALSE(lx.AttribCreateEmpty(0, attdef, attrib));
  EXPECT_EQ(attrib, 0);
  ASSERT_TRUE(lx.AttribCreateEmpty(body, attdef, attrib));

  ASSERT_TRUE(lx.AttribSetInts(attrib, 0, std::vector<int32_t>{4, 5}));
  std::vector<int32_t> ints;
  // Reading by index appends to the vector, so two reads leave 4, 5, 4, 5.
  EXPECT_TRUE(lx.AttribAskInts(attrib, 0, ints));
  EXPECT_TRUE(lx.AttribAskInts(attrib, 0, ints));
  EXPECT_EQ(ints, (std::vector<int32_t>{4, 5, 4, 5}));
  // Reading by name replaces the contents: the four old values are gone and two reads leave just
  // 4, 5.
  EXPECT_TRUE(lx.AttribAskNamedInts(attrib, "f0", ints));
  EXPECT_TRUE(lx.AttribAskNamedInts(attrib, "f0", ints));
  EXPECT_EQ(ints, (std::vector<int32_t>{4, 5}));
  int32_t second = 0;
  // The position within the field counts from 0, so position 1 is the 5; position 7 is past the
  // end and refused.
  EXPECT_TRUE(lx.AttribAskNthInt(attrib, 0, 1, second));
  EXPECT_EQ(second, 5);
  EXPECT_FALSE(lx.AttribAskNthInt(attrib, 0, 7, second));
  // An unknown field name returns false and also empties the vector.
  EXPECT_FALSE(lx.AttribAskNamedInts(attrib, "nothing", ints));
  EXPECT_TRUE(ints.empty());

  // Storing no values is allowed. A later read then succeeds with an empty result, unlike the read
  // of an unknown field.
  ASSERT_TRUE(lx.AttribSetInts(attrib, 0, std::vector<int32_t>{}));
  EXPECT_TRUE(lx.AttribAskNamedInts(attrib, "f0", ints));
  EXPECT_TRUE(ints.empty());

  const double values[] = {1.5, -2.0};
  ASSERT_TRUE(lx.AttribSetDoubles(attrib, 1, 2, values));
  // The 7.0 must disappear, since the named read replaces what was there.
  std::vector<double> doubles{7.0};
  EXPECT_TRUE(lx.AttribAskNamedDoubles(attrib, "f1", doubles));
  EXPECT_EQ(doubles, (std::vector<double>{1.5, -2.0}));

  // Pointer reads go the other way: they return a count and append, so this first null stays in
  // front of whatever is read.
  std::vector<void*> pointers{nullptr};
  EXPECT_EQ(lx.AttribAskNamedPointers(attrib, "f2", pointers), 0);
  EXPECT_EQ(pointers.size(), 1u);
  int a = 0, b = 0;
  ASSERT_TRUE(lx.AttribSetNamedPointers(attrib, "f2", {&a, &b}));
  EXPECT_EQ(lx.AttribAskNamedPointers(attrib, "f2", pointers), 2);
  EXPECT_EQ(pointers, (std::vector<void*>{nullptr, &a, &b}));

  // A field never set and an attribute that does not exist both read as an empty string, so the
  // result alone does not tell them apart.
  EXPECT_EQ(lx.AttribAskNamedString(attrib, "f3"), "");
  ASSERT_TRUE(lx.AttribSetNamedString(attrib, "f3", "text"));
  EXPECT_EQ(lx.AttribAskNamedString(attrib, "f3"), "text");
  EXPECT_EQ(lx.AttribAskNamedString(0, "f3"), "");
}

TEST_F(Attributes, CopySkipsTheReservedKind) {
  LXUtils lx;
  // One field of each kind the copy has to deal with. The last, field 7, is of the reserved kind
  // and is left unset; the copy has to succeed in spite of it.
  const int32_t attdef =
      MakeDefinition(lx, "TEST/ALL",
                     {LX_ATTRIB_field_integer_c, LX_ATTRIB_field_real_c, LX_ATTRIB_field_string_c,
                      LX_ATTRIB_field_vector_c, LX_ATTRIB_field_axis_c, LX_ATTRIB_field_pointer_c,
                      LX_ATTRIB_field_ustring_c, LX_ATTRIB_field_reserved_c});
  ASSERT_NE(attdef, 0);
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t target = fx::Block();
  int32_t attrib = 0;
  ASSERT_TRUE(lx.AttribCreateEmpty(source, attdef, attrib));
  const int ints[] = {1, 2, 3};
  const double reals[] = {0.5};
  const LX_VECTOR_t vectors[] = {fx::Vec(1, 2, 3)};
  const LX_AXIS1_sf_t axes[] = {{fx::Vec(0, 0, 0), fx::Vec(0, 0, 1)}};
  int anchor = 0;
  void* const pointers[] = {&anchor};
  // The values are set through the kernel directly, which returns 0 on success; the second
  // argument is the index of the field in the definition.
  ASSERT_EQ(LX_ATTRIB_set_ints(attrib, 0, 3, ints), 0);
  ASSERT_EQ(LX_ATTRIB_set_doubles(attrib, 1, 1, reals), 0);
  ASSERT_EQ(LX_ATTRIB_set_string(attrib, 2, "name"), 0);
  ASSERT_EQ(LX_ATTRIB_set_vectors(attrib, 3, 1, vectors), 0);
  ASSERT_EQ(LX_ATTRIB_set_axes(attrib, 4, 1, axes), 0);
  ASSERT_EQ(LX_ATTRIB_set_pointers(attrib, 5, 1, pointers), 0);
  ASSERT_EQ(LX_ATTRIB_set_ustring(attrib, 6, u"wide"), 0);

  // Returns an error code, so 0 means success, unlike the calls of LXUtils that return true.
  EXPECT_EQ(lx.AttribCopy(attrib, target), 0);
  std::vector<int32_t> copies;
  ASSERT_TRUE(lx.EntityAskAttribs(target, attdef, copies));
  // The target is a new block, so the one attribute found there must be the copy.
  ASSERT_EQ(copies.size(), 1u);
  const int32_t copy = copies[0];
  std::vector<int32_t> copiedInts;
  EXPECT_TRUE(lx.AttribAskInts(copy, 0, copiedInts));
  EXPECT_EQ(copiedInts, (std::vector<int32_t>{1, 2, 3}));
  std::vector<double> copiedReals;
  EXPECT_TRUE(lx.AttribAskNamedDoubles(copy, "f1", copiedReals));
  EXPECT_EQ(copiedReals, std::vector<double>{0.5});
  EXPECT_EQ(lx.AttribAskNamedString(copy, "f2"), "name");
  std::vector<void*> copiedPointers;
  EXPECT_EQ(lx.AttribAskNamedPointers(copy, "f5", copiedPointers), 1);
  int n = 0;
  LX_VECTOR_t* copiedVectors = nullptr;
  // The kernel allocates the array and the caller has to release it with LX_MEMORY_free; the same
  // holds for the wide string below.
  ASSERT_EQ(LX_ATTRIB_ask_vectors(copy, 3, &n, &copiedVectors), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(copiedVectors[0].coord[2], 3.0);
  LX_MEMORY_free(copiedVectors);
  char16_t* wide = nullptr;
  ASSERT_EQ(LX_ATTRIB_ask_ustring(copy, 6, &wide), 0);
  EXPECT_EQ(std::u16string(wide), u"wide");
  LX_MEMORY_free(wide);

  // A missing source and a missing target each give a non-zero code.
  EXPECT_NE(lx.AttribCopy(0, target), 0);
  EXPECT_NE(lx.AttribCopy(attrib, 0), 0);
}

TEST_F(Attributes, CallbackRegistration) {
  LXUtils lx;
  const int32_t attdef = MakeDefinition(lx, "TEST/CB", {LX_ATTRIB_field_integer_c});
  // Value initialisation leaves all callbacks null. Registering them still succeeds, and so does
  // registering again on the same definition with the flag set.
  const LX_ATTDEF_callbacks_t callbacks{};
  EXPECT_TRUE(lx.AttdefRegisterCallbacks(attdef, callbacks, false));
  EXPECT_TRUE(lx.AttdefRegisterCallbacks(attdef, callbacks, true));
  EXPECT_TRUE(lx.AttdefSetCallbackFlags(attdef, LX_ATTDEF_callback_flags_t{}));
  // Definition 0 is refused by both calls.
  EXPECT_FALSE(lx.AttdefRegisterCallbacks(0, callbacks, false));
  EXPECT_FALSE(lx.AttdefSetCallbackFlags(0, LX_ATTDEF_callback_flags_t{}));
}

}  // namespace
}  // namespace kerneltest
