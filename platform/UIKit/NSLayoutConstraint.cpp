/*
 * Registers NSLayoutConstraint as a root class with its factory and properties, and at load adds
 * addConstraint: and constraints to UIView. Constraints are only stored here; nothing in this code
 * solves them. Only constant has a setter. A view keeps its constraints in a C++ vector, and
 * constraints answers them as an NSArray.
 */
#include <UIKit/NSLayoutConstraint.h>

#include <Foundation/NSArray.h>
#include <Foundation/instances.h>
#include <UIKit/UIView.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/encoding.h>
#include <objc/message.h>

namespace {

NSLayoutConstraint* constraintWithItem(Class cls, SEL, id item, NSInteger attribute, NSInteger relation, id toItem,
                                       NSInteger toAttribute, CGFloat multiplier, CGFloat constant) {
    // Built from the receiving class, so a subclass's factory call yields a subclass instance.
    objc::Strong<NSLayoutConstraint> constraint = Foundation::makeInstance<NSLayoutConstraint>(cls);
    constraint->firstItem = item;
    constraint->firstAttribute = attribute;
    constraint->relation = relation;
    // toItem may be nil, for a constraint on one item alone.
    constraint->secondItem = toItem;
    constraint->secondAttribute = toAttribute;
    constraint->multiplier = multiplier;
    constraint->constant = constant;
    return Foundation::autoreleased(std::move(constraint));
}

void addConstraint(UIView* self, SEL, NSLayoutConstraint* constraint) {
    // A nil constraint is ignored; the same constraint added twice is stored twice.
    if (constraint) self->constraints.emplace_back(constraint);
}

NSArray* constraints(UIView* self, SEL) {
    objc::Strong<NSArray> list = NSArrayWithObjects({});
    // Copies the vector, so the array is a snapshot that later addConstraint: calls do not change.
    list->objects = self->constraints;
    return Foundation::autoreleased(std::move(list));
}

}  // namespace

Class NSLayoutConstraint::cls() {
    static const Class registered =
        objc::ClassBuilder<NSLayoutConstraint>("NSLayoutConstraint", objc::rootClass())
            .classMethod("constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:",
                         &constraintWithItem)
            .property<&NSLayoutConstraint::firstItem>("firstItem")
            .property<&NSLayoutConstraint::secondItem>("secondItem")
            .property<&NSLayoutConstraint::firstAttribute>("firstAttribute")
            .property<&NSLayoutConstraint::secondAttribute>("secondAttribute")
            .property<&NSLayoutConstraint::relation>("relation")
            .property<&NSLayoutConstraint::multiplier>("multiplier")
            .property<&NSLayoutConstraint::constant>("constant", "setConstant:")
            .registerClass();
    return registered;
}

namespace {

// The view's side of constraints joins UIView as the library loads.
__attribute__((constructor)) void loadLayoutConstraints() {
    // UIView's class is made first, so the methods below have a class to join.
    Class view = UIView::cls();
    // class_addMethod does not replace an implementation the class already has; it leaves it in
    // place.
    class_addMethod(view, "addConstraint:"_sel, reinterpret_cast<IMP>(&addConstraint),
                    objc::methodEncoding<decltype(&addConstraint)>());
    class_addMethod(view, "constraints"_sel, reinterpret_cast<IMP>(&constraints),
                    objc::methodEncoding<decltype(&constraints)>());
    // Registers the constraint class at load as well, so code naming it finds it.
    NSLayoutConstraint::cls();
}

}  // namespace
