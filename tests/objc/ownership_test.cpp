/*
 * Tests reference counting with Node objects, which own their child through a strong property and
 * see their parent through a weak one. Node's dealloc increments deallocations and then passes on
 * to the superclass's dealloc through msgSuper. Tests count deallocations to check when graphs,
 * weak references, autorelease pools and class objects let objects go.
 */
#include <objc/class_builder.h>
#include <objc/message.h>

#include <gtest/gtest.h>

namespace {

int deallocations = 0;

struct Node : objc_object {
    objc::Strong<objc_object> child;
    objc::Weak<objc_object> parent;
};

void nodeDealloc(id self, SEL) {
    ++deallocations;
    // The send starts above Node, so the superclass's dealloc runs after the count is taken.
    msgSuper<void>(objc_getClass("Node"), self, "dealloc"_sel);
}

Class nodeClass() {
    return objc::ClassBuilder<Node>("Node", "NSObject")
        .property<&Node::child>("child", "setChild:")
        .property<&Node::parent>("parent", "setParent:")
        .method("dealloc", &nodeDealloc)
        .registerClass();
}

TEST(Ownership, ReleasingTheRootFreesTheWholeGraph) {
    Class node = nodeClass();
    {
        objc::Strong<objc_object> root = objc::adopt(msg(node, "new"_sel));
        objc::Strong<objc_object> child = objc::adopt(msg(node, "new"_sel));
        msg<void>(root, "setChild:"_sel, child.get());
        // The weak parent does not retain root, so releasing root can free both nodes; a strong
        // back-reference would leave a cycle.
        msg<void>(child, "setParent:"_sel, root.get());  // weak: no cycle
        // Two references: the local Strong and root's child property.
        EXPECT_EQ(objc_retainCount(child), 2);
        EXPECT_EQ(msg(child, "parent"_sel), root.get());
    }
    // At scope end, child's local goes first and root follows; root's child member then releases
    // the last reference to child, so both nodes are deallocated.
    EXPECT_EQ(deallocations, 2);
}

TEST(Ownership, AWeakReferenceClearsWhenItsObjectGoes) {
    Class node = nodeClass();
    objc::Strong<objc_object> object = objc::adopt(msg(node, "new"_sel));
    objc::Weak<objc_object> weak = object.get();
    // A copied Weak tracks the same object, and both read nullptr once the only strong reference
    // is dropped.
    objc::Weak<objc_object> copy = weak;
    EXPECT_EQ(weak.get(), object.get());
    object = nullptr;
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST(Ownership, AutoreleasedObjectsLiveUntilTheirPoolDrains) {
    Class node = nodeClass();
    {
        objc::AutoreleasePool outer;
        // new returns a +1 object, and autorelease hands it to the innermost open pool. Draining
        // the inner pool frees one object, and draining the outer pool frees the second.
        msg(msg(node, "new"_sel), "autorelease"_sel);
        {
            objc::AutoreleasePool inner;
            msg(msg(node, "new"_sel), "autorelease"_sel);
        }
        EXPECT_EQ(deallocations, 1);
    }
    EXPECT_EQ(deallocations, 2);
}

TEST(Ownership, ClassesIgnoreRetainAndRelease) {
    Class node = nodeClass();
    // Retaining and releasing a class object, with more releases than retains, leaves it
    // registered and findable by name.
    msg(node, "retain"_sel);
    msg<void>(node, "release"_sel);
    msg<void>(node, "release"_sel);
    EXPECT_EQ(objc_getClass("Node"), node);
}

}  // namespace
