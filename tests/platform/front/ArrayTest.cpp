// ZEM::Array as the engine's binders and copies use it.
#include <gtest/gtest.h>
#include <zem/Array.h>

#include <functional>
#include <vector>

namespace {

// Reads the array only through GetSize and GetAt, so each expectation compares plain vectors and
// gtest can print both sides on a mismatch.
std::vector<int> Contents(const ZEM::Array<int>& a) {
  std::vector<int> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a.GetAt(i));
  return v;
}

ZEM::Array<int> OneTwoThree() {
  ZEM::Array<int> a;
  const int data[] = {1, 2, 3};
  a.Add(3, data);
  return a;
}

// The expected vector is the whole content after op has run on a fresh array of 1, 2, 3, so an
// operation that must change nothing lists {1, 2, 3} again.
struct Case {
  const char* name;
  std::function<void(ZEM::Array<int>&)> op;
  std::vector<int> expected;
};

TEST(Array, OperationsOnAnArrayOfOneTwoThree) {
  // The lambdas capture this block by reference, so it has to live as long as the table of cases
  // does.
  const int block[] = {7, 8};
  const Case cases[] = {
      {"Add one", [](ZEM::Array<int>& a) { a.Add(4); }, {1, 2, 3, 4}},
      {"Add block", [&](ZEM::Array<int>& a) { a.Add(2, block); }, {1, 2, 3, 7, 8}},
      {"Add count 0", [&](ZEM::Array<int>& a) { a.Add(0, block); }, {1, 2, 3}},
      {"Add negative count", [&](ZEM::Array<int>& a) { a.Add(-1, block); }, {1, 2, 3}},
      {"Add null block", [](ZEM::Array<int>& a) { a.Add(2, nullptr); }, {1, 2, 3}},
      {"Reserve keeps elements", [](ZEM::Array<int>& a) { a.Reserve(100); }, {1, 2, 3}},
      {"Reserve smaller keeps elements", [](ZEM::Array<int>& a) { a.Reserve(1); }, {1, 2, 3}},
      {"RemoveAll", [](ZEM::Array<int>& a) { a.RemoveAll(); }, {}},
      {"operator[] writes", [](ZEM::Array<int>& a) { a[1] = 9; }, {1, 9, 3}},
      {"GetData writes", [](ZEM::Array<int>& a) { a.GetData()[2] = 5; }, {1, 2, 5}},
      {"Assign block replaces", [&](ZEM::Array<int>& a) { a.Assign(2, block); }, {7, 8}},
      {"Assign empty block", [&](ZEM::Array<int>& a) { a.Assign(0, block); }, {}},
      {"Assign array", [](ZEM::Array<int>& a) { a.Assign(ZEM::Array<int>()); }, {}},
      {"Assign itself", [](ZEM::Array<int>& a) { a.Assign(a); }, {1, 2, 3}},
      {"Copy is independent",
       [](ZEM::Array<int>& a) {
         // The copy is changed both in place and by growing, while the check reads a. If the two
         // shared storage, a would start with 0 instead of 1.
         ZEM::Array<int> b = a;
         b[0] = 0;
         b.Add(4);
       },
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZEM::Array<int> a = OneTwoThree();
    c.op(a);
    EXPECT_EQ(Contents(a), c.expected);
    EXPECT_EQ(a.GetSize(), static_cast<int>(c.expected.size()));
  }
}

TEST(Array, NestedArraysFillThroughIndexAndCopyDeeply) {
  // The array-of-arrays binder adds an empty inner array, then fills it through operator[].
  ZEM::Array<ZEM::Array<int>> outer;
  outer.Add(ZEM::Array<int>());
  outer[0].Add(5);
  // This second Add comes after the first inner array holds a 5, so that element has to survive
  // the outer array growing.
  outer.Add(ZEM::Array<int>());
  ASSERT_EQ(outer.GetSize(), 2);
  EXPECT_EQ(outer.GetAt(0).GetSize(), 1);
  EXPECT_EQ(outer.GetAt(1).GetSize(), 0);

  ZEM::Array<ZEM::Array<int>> copy;
  copy = outer;
  // The write goes two levels down. A copy that duplicated only the outer array would let the 6
  // show up in outer as well.
  copy[0][0] = 6;
  EXPECT_EQ(outer.GetAt(0).GetAt(0), 5);
  EXPECT_EQ(copy.GetAt(0).GetAt(0), 6);
}

// The array c differs from a in the last element only, and d is a prefix of a. Both orders of a
// and d are tried because a comparison that walked just the left side's length would find d equal
// to a.
TEST(Array, EqualityElementByElement) {
  const int a3[] = {1, 2, 3}, b3[] = {1, 2, 4}, a2[] = {1, 2};
  ZEM::Array<int> a, b, c, d;
  a.Add(3, a3);
  b.Add(3, a3);
  c.Add(3, b3);
  d.Add(2, a2);
  EXPECT_TRUE(ZEM::operator==(a, b));
  EXPECT_FALSE(a == c);
  EXPECT_FALSE(a == d);
  EXPECT_FALSE(d == a);
  EXPECT_TRUE(ZEM::Array<int>() == ZEM::Array<int>());
}

}  // namespace
