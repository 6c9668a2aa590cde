/*
 * Checks a table view controller through a subclass built at runtime that reports two rows and
 * makes a plain cell for each row. The fixture makes one grouped instance per test inside an
 * autorelease pool. The first test follows the table from creation through appearing, selecting,
 * disappearing and editing. The second checks that releasing the controller also frees its table.
 */
#include <Foundation/NSString.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableViewController.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

NSInteger twoRows(id, SEL, id, NSInteger) {
    return 2;
}

UITableViewCell* plainCell(id, SEL, id, NSIndexPath*) {
    return static_cast<UITableViewCell*>(
        objc_autorelease(msg(msg(UITableViewCell::cls(), "alloc"_sel), "initWithStyle:reuseIdentifier:"_sel,
                             UITableViewCellStyleDefault, static_cast<id>(nil))));
}

Class listClass() {
    // The function-local static registers the class once per process, so every fixture instance
    // reuses it instead of registering the same name again.
    static const Class cls = objc::ClassBuilder<UITableViewController>("TwoRowList", UITableViewController::cls())
                                 .method("tableView:numberOfRowsInSection:", &twoRows)
                                 .method("tableView:cellForRowAtIndexPath:", &plainCell)
                                 .registerClass();
    return cls;
}

class TableViewControllerTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    // adopt takes over the +1 reference from alloc/init, so the Strong releases it at teardown;
    // the pool is declared first, so it is built before the controller and destroyed after it.
    objc::Strong<UITableViewController> list = objc::adopt(
        msg<UITableViewController*>(msg(listClass(), "alloc"_sel), "initWithStyle:"_sel, UITableViewStyleGrouped));
};

TEST_F(TableViewControllerTest, ServesItsTableWhichFillsWhenItFirstAppears) {
    UITableView* table = msg<UITableView*>(list, "tableView"_sel);
    ASSERT_NE(table, nil);
    EXPECT_EQ(msg<NSInteger>(table, "style"_sel), UITableViewStyleGrouped);
    EXPECT_EQ(msg(table, "dataSource"_sel), list.get());
    EXPECT_EQ(msg(table, "delegate"_sel), list.get());
    // Until the controller first appears, the table reports no sections even though it already has
    // its data source.
    EXPECT_EQ(msg<NSInteger>(table, "numberOfSections"_sel), 0);

    UIKit::appearViewController(list, false);
    EXPECT_EQ(msg<NSInteger>(table, "numberOfRowsInSection:"_sel, NSInteger{0}), 2);
    msg<void>(table, "selectRowAtIndexPath:animated:scrollPosition:"_sel, NSIndexPathMake(1, 0).get(), NO,
              UITableViewScrollPositionNone);
    UIKit::disappearViewController(list, false);
    UIKit::appearViewController(list, false);
    EXPECT_EQ(msg(table, "indexPathForSelectedRow"_sel), nil) << "the selection clears as the list shows again";

    msg<void>(list, "setEditing:animated:"_sel, YES, NO);
    EXPECT_TRUE(msg<BOOL>(table, "isEditing"_sel));
}

TEST_F(TableViewControllerTest, TheTableDoesNotKeepItsControllerAlive) {
    objc::Weak<UITableView> table;
    objc::Weak<UITableViewController> gone = list.get();
    {
        // The inner pool drains references autoreleased by the getter and by the appearance before
        // the controller is dropped, so the weak references can reach nil.
        objc::AutoreleasePool inner;
        table = msg<UITableView*>(list, "tableView"_sel);
        UIKit::appearViewController(list, false);
    }
    list = nil;
    EXPECT_FALSE(gone);
    EXPECT_FALSE(table);
}

}  // namespace
