// The document tree: counted handles, building, lookups with running positions, deletion.
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "xml/XmlWriter.h"

namespace ZEMUNIT015::test {
namespace {

using XmlTree = XmlOptionsTest;

// Unformatted, so the expected strings show document order without layout white space.
std::string Text(const XmlNodeRef& n) { return CreateXmlText(n, false); }

TEST_F(XmlTree, LastHandleFreesTheWholeTree) {
  // Counts are compared with this starting value, so nodes alive before the test do not matter.
  const long before = XmlElementNode::TestLiveNodeCount();
  XmlNodeRef kept;
  {
    XmlNodeRef root = CreateRootElement("R", false);
    XmlNodeRef a = CreateChildElement(root, "A", false);
    // The returned handle is dropped at once; B stays alive through its parent A, which makes it
    // the fourth node counted below.
    CreateChildElement(a, "B", false);
    kept = CreateChildElement(root, "C", false);
    EXPECT_EQ(XmlElementNode::TestLiveNodeCount(), before + 4);
  }
  // The root went with its last handle; the held child lives on alone.
  EXPECT_EQ(XmlElementNode::TestLiveNodeCount(), before + 1);
  // The held child must not keep a link to the freed root, so its parent reads as empty.
  EXPECT_TRUE(IsEmpty(GetParentNode(kept)));
  kept.Reset();
  EXPECT_EQ(XmlElementNode::TestLiveNodeCount(), before);
}

TEST_F(XmlTree, HandlesCountReferences) {
  XmlNodeRef root = CreateRootElement("R", false);
  EXPECT_EQ(root->ReferenceCount(), 1);
  XmlNodeRef child = CreateChildElement(root, "A", false);
  EXPECT_EQ(child->ReferenceCount(), 2) << "the parent and the handle";
  XmlNodeRef copy = child;
  EXPECT_EQ(child->ReferenceCount(), 3);
  copy = copy;  // self-assignment changes nothing
  EXPECT_EQ(child->ReferenceCount(), 3);
  copy = root;
  // Assigning over a handle gives up the old node and takes the new one: the child goes from 3 to
  // 2, the root from 1 to 2.
  EXPECT_EQ(child->ReferenceCount(), 2);
  // The two are `root` and `copy`. The child's link to its parent is not counted; if it were,
  // parent and child would keep each other alive.
  EXPECT_EQ(root->ReferenceCount(), 2);
  XmlNodeRef moved = std::move(copy);
  EXPECT_TRUE(IsEmpty(copy));
  // A move hands the reference over, so the count stays at 2 and the source is left empty.
  EXPECT_EQ(root->ReferenceCount(), 2);
}

TEST_F(XmlTree, DeleteNodeWithAndWithoutForce) {
  const long before = XmlElementNode::TestLiveNodeCount();
  XmlNodeRef root = CreateRootElement("R", false);
  AddText(root, "t");
  XmlNodeRef a = CreateChildElement(root, "A", false);
  AddText(root, "u");
  CreateChildElement(root, "B", false);
  CreateChildElement(a, "Deep", false);
  XmlNodeRef other = a;

  // DeleteNode empties the handle it is given, so the unforced call gets a copy and `a` stays
  // usable for the forced one.
  XmlNodeRef handle = a;
  DeleteNode(handle, false);  // one reference less; the parent still holds it
  EXPECT_TRUE(IsEmpty(handle));
  EXPECT_EQ(GetChildCount(root), 2);

  DeleteNode(a, true);  // out of the tree, even though `other` still holds it
  EXPECT_TRUE(IsEmpty(a));
  // A went out from between the two texts, and the entries after it kept their order.
  EXPECT_EQ(Text(root), "<R>tu<B/></R>");
  ASSERT_FALSE(IsEmpty(other));
  EXPECT_TRUE(IsEmpty(GetParentNode(other)));
  EXPECT_EQ(GetChildCount(other), 0) << "the survivor is emptied, not freed";
  other.Reset();
  root.Reset();
  // This holds only if Deep was freed too when A was emptied, as no handle to it was kept.
  EXPECT_EQ(XmlElementNode::TestLiveNodeCount(), before);
}

TEST_F(XmlTree, DeleteTextAndAttributeKeepDocumentOrder) {
  XmlNodeRef root = CreateRootElement("R", false);
  AddAttribute(root, "a", "1");
  AddAttribute(root, "b", nullptr);
  AddText(root, "t0");
  CreateChildElement(root, "C", false);
  AddText(root, "t1");
  AddRawPart(root, "r", nullptr, nullptr);
  AddText(root, "t2");
  // The entries are t0, C, t1, r, t2. Taking out text 1 moves t2 from index 2 to 1, and its entry
  // in the document order has to follow, or the writer would pick the wrong text.
  DeleteText(root, 1);
  DeleteAttribute(root, 0);
  DeleteText(root, 7);        // out of range: nothing
  DeleteAttribute(root, -1);  // likewise
  EXPECT_EQ(Text(root), "<R b>t0<C/><![CDATA[r]]>t2</R>");
  EXPECT_EQ(GetTextCount(root), 2);
  EXPECT_STREQ(GetText(root, 1), "t2");
  // Index 2 was valid before the deletion and is now one past the end, which answers null.
  EXPECT_EQ(GetText(root, 2), nullptr);
}

TEST_F(XmlTree, AttachMovesNodesAndRefusesCycles) {
  XmlNodeRef root = CreateRootElement("R", false);
  XmlNodeRef a = CreateChildElement(root, "A", false);
  XmlNodeRef b = CreateChildElement(root, "B", false);
  XmlNodeRef inner = CreateChildElement(a, "I", false);
  // Attaching a child again where it already is moves it behind its siblings, so A, B becomes B, A
  // without a second entry.
  EXPECT_EQ(AttachChildNode(root, a), a);  // within the same parent: to the end
  EXPECT_EQ(Text(root), "<R><B/><A><I/></A></R>");
  EXPECT_EQ(AttachChildNode(b, inner), inner);  // to another parent
  EXPECT_EQ(Text(root), "<R><B><I/></B><A/></R>");
  EXPECT_EQ(GetParentNode(inner), b);
  // Allowing this would close a ring with no way up to a root. The refusal answers an empty
  // handle, and the text below shows that the tree is as before.
  EXPECT_TRUE(IsEmpty(AttachChildNode(inner, root))) << "an ancestor below its descendant";
  EXPECT_TRUE(IsEmpty(AttachChildNode(b, b)));
  EXPECT_EQ(Text(root), "<R><B><I/></B><A/></R>");
  XmlNodeRef loose = CreateRootElement("L", false);
  AttachChildNode(a, loose);
  EXPECT_EQ(loose->ReferenceCount(), 2);
}

TEST_F(XmlTree, AttributeLookupWalksDuplicatesWithPosition) {
  XmlNodeRef n = CreateRootElement("R", false);
  AddAttribute(n, "Key", "first");
  AddAttribute(n, "other", "x");
  AddAttribute(n, "key", "second");
  // An attribute without a name is not added, which leaves three.
  AddAttribute(n, nullptr, "ignored");
  EXPECT_EQ(GetAttributeCount(n), 3);
  EXPECT_STREQ(GetAttribute(n, "KEY"), "first") << "a name given twice is found first";
  // The position is the index where the next search starts. From 0 the match at index 0 sets it to
  // 1, from there the match at index 2 sets it to 3, and a search without a match leaves it alone.
  // Names match without regard to case.
  int position = 0;
  EXPECT_STREQ(GetAttribute(n, "key", &position), "first");
  EXPECT_EQ(position, 1);
  EXPECT_STREQ(GetAttribute(n, "key", &position), "second");
  EXPECT_EQ(position, 3);
  EXPECT_EQ(GetAttribute(n, "key", &position), nullptr);
  EXPECT_EQ(position, 3);
}

TEST_F(XmlTree, EmptyHandleAnswersNothing) {
  XmlNodeRef none;
  EXPECT_TRUE(IsEmpty(none));
  EXPECT_TRUE(IsEmpty(CreateChildElement(none, "A", false)));
  EXPECT_TRUE(IsEmpty(CreateChildElement(CreateRootElement("R", false), nullptr, false)));
  EXPECT_TRUE(IsEmpty(CreateRootElement(nullptr, false)));
  AddAttribute(none, "a", "b");
  AddText(none, "t");
  AddRawPart(none, "r", nullptr, nullptr);
  EXPECT_EQ(GetAttribute(none, "a"), nullptr);
  EXPECT_TRUE(IsEmpty(GetChildNode(none, 0)));
  EXPECT_TRUE(IsEmpty(GetChildNode(none, "a", nullptr)));
  EXPECT_TRUE(IsEmpty(GetParentNode(none)));
  EXPECT_EQ(GetText(none, 0), nullptr);
  EXPECT_EQ(GetChildCount(none) + GetChildCount(none, "a") + GetTextCount(none) +
                GetAttributeCount(none) + GetRawPartCount(none),
            0);
  DeleteNode(none, true);
  DeleteText(none, 0);
  DeleteAttribute(none, 0);
  EXPECT_EQ(CreateXmlText(none, true), "");
}

TEST_F(XmlTree, DeepTreesAreWrittenAndFreedWithoutRecursion) {
  const long before = XmlElementNode::TestLiveNodeCount();
  // Deep enough that one call per level, in the writer or in the freeing code, would likely
  // exhaust an ordinary stack.
  const int depth = 200000;
  {
    XmlNodeRef root = CreateRootElement("a", false);
    XmlNodeRef n = root;
    // The handle moves down a level on each turn; the node it leaves is held by its parent.
    for (int i = 0; i < depth; ++i) n = CreateChildElement(n, "a", false);
    const std::string text = CreateXmlText(root, false);
    // Each of the 200000 outer elements takes 7 bytes, "<a>" and "</a>", and the innermost "<a/>"
    // takes 4: 1400004 in all.
    EXPECT_EQ(text.size(), static_cast<size_t>(depth) * 7 + 4);
  }
  EXPECT_EQ(XmlElementNode::TestLiveNodeCount(), before);
}

}  // namespace
}  // namespace ZEMUNIT015::test
