/*
 * Builds the UITableViewCell class at runtime: each function below is bound to a selector in
 * registerUITableViewCell, and cls() registers the class on its first call. initWithFrame: goes
 * through initWithStyle:reuseIdentifier:, which builds the content view that the labels, made on
 * first request, are added to. The selected, highlighted and editing setters without an animation
 * flag send their animated forms, so a subclass that overrides only the animated form still sees
 * every change. The accessory and background setters keep the view hierarchy in step with the
 * stored pointer.
 */
#include <UIKit/UITableViewCell.h>

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

constexpr CGFloat defaultRowHeight = 44;

UITableViewCell* initWithStyle(UITableViewCell* self, SEL, NSInteger style, NSString* reuseIdentifier) {
    // The cell starts 320 wide and one default row tall; the content view takes these bounds and,
    // being flexible in width and height, follows later frame changes.
    self = msgSuper<UITableViewCell*>(UITableViewCell::cls(), self, "initWithFrame:"_sel,
                                      CGRectMake(0, 0, 320, defaultRowHeight));
    if (!self) return nil;
    self->style = style;
    // The identifier is copied, so a mutable string that the caller changes afterwards does not
    // change the cell's identifier.
    self->reuseIdentifier = objc::adopt(msg<NSString*>(reuseIdentifier, "copy"_sel));
    self->contentView = UIViewMake(UIView::cls(), msg<CGRect>(self, "bounds"_sel));
    msg<void>(self->contentView, "setAutoresizingMask:"_sel,
              NSUInteger{UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight});
    msg<void>(self, "addSubview:"_sel, self->contentView.get());
    return self;
}

UITableViewCell* initWithFrame(UITableViewCell* self, SEL, CGRect frame) {
    // Default style and no identifier, then the caller's frame replaces the 320 by 44 one set by
    // the designated initializer.
    self = msg<UITableViewCell*>(self, "initWithStyle:reuseIdentifier:"_sel, UITableViewCellStyleDefault, nil);
    msg<void>(self, "setFrame:"_sel, frame);
    return self;
}

objc::Strong<UIView> makeLabel(UITableViewCell* self) {
    Class labelClass = objc_getClass("UILabel");
    // With no UILabel class this answers nil, so the label field stays empty and the next call to
    // textLabel or detailTextLabel tries again.
    if (!labelClass) return nil;
    objc::Strong<UIView> label = UIViewMake(labelClass, CGRectZero);
    msg<void>(self->contentView, "addSubview:"_sel, label.get());
    return label;
}

UIView* textLabel(UITableViewCell* self, SEL) {
    if (!self->textLabel) self->textLabel = makeLabel(self);
    return self->textLabel;
}

UIView* detailTextLabel(UITableViewCell* self, SEL) {
    // In the default style this stays nil on every call; other styles make the label on first
    // request.
    if (!self->detailTextLabel && self->style != UITableViewCellStyleDefault) self->detailTextLabel = makeLabel(self);
    return self->detailTextLabel;
}

void setSelectedAnimated(UITableViewCell* self, SEL, BOOL selected, BOOL) {
    // The animation flag is ignored; only the state is stored.
    self->selected = selected;
}

void setSelected(UITableViewCell* self, SEL, BOOL selected) {
    msg<void>(self, "setSelected:animated:"_sel, selected, NO);
}

void setHighlightedAnimated(UITableViewCell* self, SEL, BOOL highlighted, BOOL) {
    self->highlighted = highlighted;
}

void setHighlighted(UITableViewCell* self, SEL, BOOL highlighted) {
    msg<void>(self, "setHighlighted:animated:"_sel, highlighted, NO);
}

// While editing the cell shows its editing accessory, which is none: the
// accessory view leaves the cell and comes back after.
void setEditingAnimated(UITableViewCell* self, SEL, BOOL editing, BOOL) {
    self->editing = editing;
    if (!self->accessoryView) return;
    // The accessory is removed only if it is still this cell's subview; when editing ends it is
    // added back.
    if (editing && self->accessoryView->superview == self) msg<void>(self->accessoryView, "removeFromSuperview"_sel);
    else if (!editing) msg<void>(self, "addSubview:"_sel, self->accessoryView.get());
}

void setEditing(UITableViewCell* self, SEL, BOOL editing) {
    msg<void>(self, "setEditing:animated:"_sel, editing, NO);
}

// The accessory view sits at the cell's trailing edge, outside the content.
void setAccessoryView(UITableViewCell* self, SEL, UIView* view) {
    // Setting the same view again returns early instead of removing it and adding it back.
    if (self->accessoryView == view) return;
    if (self->accessoryView) msg<void>(self->accessoryView, "removeFromSuperview"_sel);
    self->accessoryView = view;
    // While editing, a new accessory is stored but not shown; ending editing adds it.
    if (view && !self->editing) msg<void>(self, "addSubview:"_sel, view);
}

// The slot is the field being replaced; the new view goes in at index 0, behind the content view
// and accessory, so of the two backgrounds the one set last lies behind the other.
void replaceBackground(UITableViewCell* self, objc::Strong<UIView>& slot, UIView* view) {
    if (slot == view) return;
    if (slot) msg<void>(slot, "removeFromSuperview"_sel);
    slot = view;
    if (view) msg<void>(self, "insertSubview:atIndex:"_sel, view, NSInteger{0});
}

void setBackgroundView(UITableViewCell* self, SEL, UIView* view) {
    replaceBackground(self, self->backgroundView, view);
}

void setSelectedBackgroundView(UITableViewCell* self, SEL, UIView* view) {
    replaceBackground(self, self->selectedBackgroundView, view);
}

// Does nothing here; subclasses override it to reset state before the cell is handed out again.
void prepareForReuse(UITableViewCell*, SEL) {}

Class registerUITableViewCell() {
    return objc::ClassBuilder<UITableViewCell>("UITableViewCell", UIView::cls())
        .method("initWithStyle:reuseIdentifier:", &initWithStyle)
        .method("initWithFrame:", &initWithFrame)
        .property<&UITableViewCell::reuseIdentifier>("reuseIdentifier")
        .property<&UITableViewCell::contentView>("contentView")
        .method("textLabel", &textLabel)
        .method("detailTextLabel", &detailTextLabel)
        .property<&UITableViewCell::accessoryView>("accessoryView")
        .method("setAccessoryView:", &setAccessoryView)
        .property<&UITableViewCell::accessoryType>("accessoryType", "setAccessoryType:")
        .property<&UITableViewCell::selectionStyle>("selectionStyle", "setSelectionStyle:")
        .property<&UITableViewCell::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setBackgroundView)
        .property<&UITableViewCell::selectedBackgroundView>("selectedBackgroundView")
        .method("setSelectedBackgroundView:", &setSelectedBackgroundView)
        .property<&UITableViewCell::selected>("isSelected")
        .method("setSelected:", &setSelected)
        .method("setSelected:animated:", &setSelectedAnimated)
        .property<&UITableViewCell::highlighted>("isHighlighted")
        .method("setHighlighted:", &setHighlighted)
        .method("setHighlighted:animated:", &setHighlightedAnimated)
        .property<&UITableViewCell::editing>("isEditing")
        .method("setEditing:", &setEditing)
        .method("setEditing:animated:", &setEditingAnimated)
        .method("prepareForReuse", &prepareForReuse)
        .registerClass();
}

}  // namespace

Class UITableViewCell::cls() {
    // A function-local static, so registration runs once even if several threads call cls() at the
    // same time.
    static const Class registered = registerUITableViewCell();
    return registered;
}
