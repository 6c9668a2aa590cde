// UITableView: rows in sections, asked from a data source. Only the rows
// inside the bounds (the bounds' origin is the content offset) have cells;
// a cell whose row leaves them goes back to the pool of its reuse
// identifier, from which dequeueReusableCellWithIdentifier: hands it out
// again. The data source and the delegate are held weakly.
#pragma once

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UITableViewCell.h>
#include <UIKit/UIView.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct NSIndexPath;

enum : NSInteger {
    UITableViewStylePlain = 0,
    UITableViewStyleGrouped = 1,
};

enum : NSInteger {
    UITableViewRowAnimationFade = 0,
    UITableViewRowAnimationNone = 5,
    UITableViewRowAnimationAutomatic = 100,
};

enum : NSInteger {
    UITableViewScrollPositionNone = 0,
};

struct UITableView : UIView {
    using Place = std::pair<NSInteger, NSInteger>;  // section, row

    objc::Weak<objc_object> dataSource;
    objc::Weak<objc_object> delegate;
    std::vector<std::vector<objc::Strong<UITableViewCell>>> cells;  // by section, then row; none off screen
    std::vector<std::vector<CGFloat>> rowHeights;
    std::vector<objc::Strong<UIView>> headerViews;  // nil where the delegate gave none
    std::vector<CGFloat> headerHeights;             // the room each header takes
    std::vector<Place> selection;                   // in the order the rows were selected
    std::vector<Place> pendingDeletions;            // before the update
    std::vector<Place> pendingInsertions;           // after the update
    int updateDepth = 0;
    std::map<std::string, std::vector<objc::Strong<UITableViewCell>>> reusableCells;  // by identifier
    objc::Strong<UIView> tableHeaderView;
    objc::Strong<UIView> tableFooterView;
    NSInteger style = UITableViewStylePlain;
    NSInteger separatorStyle = 1;
    CGFloat rowHeight = 44;
    bool editing = false;
    bool allowsSelection = true;
    bool allowsSelectionDuringEditing = false;
    bool allowsMultipleSelection = false;
    bool allowsMultipleSelectionDuringEditing = false;

    static Class cls();
};

namespace UIKit {

// A user's tap on a row, as the phone handles it. A row off screen (it has
// no cell) or whose cell takes no touch (UIViewTakesTouches) is not tapped.
// Otherwise it asks the delegate
// tableView:shouldHighlightRowAtIndexPath:, then selects the row (in
// multiple selection, toggles it) and tells the delegate through
// tableView:willSelectRowAtIndexPath: / tableView:didSelectRowAtIndexPath:
// and their deselecting counterparts. Answers whether the tap changed or
// confirmed a selection.
bool tapTableViewRow(id tableView, NSIndexPath* indexPath);

}  // namespace UIKit
