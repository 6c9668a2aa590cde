/*
 * Registers UIImageView as a UIView subclass that holds one image and sizes itself to it.
 * initWithImage: sets the frame from the image's size before storing the image. sizeThatFits:
 * ignores the offered size and answers the current image's size.
 */
#include <UIKit/UIImageView.h>

#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// Takes the image's size.
UIImageView* initWithImage(UIImageView* self, SEL, UIImage* image) {
    // The size is read before init so the frame can be set through initWithFrame:, at origin zero.
    CGSize size = msg<CGSize>(image, "size"_sel);
    self = msg<UIImageView*>(self, "initWithFrame:"_sel, CGRect{CGPointZero, size});
    if (self) self->image = image;
    return self;
}

CGSize sizeThatFits(UIImageView* self, SEL, CGSize) {
    // Follows the image currently set, not the size the view was made with.
    return msg<CGSize>(self->image, "size"_sel);
}

Class registerUIImageView() {
    return objc::ClassBuilder<UIImageView>("UIImageView", UIView::cls())
        .method("initWithImage:", &initWithImage)
        .property<&UIImageView::image>("image", "setImage:")
        .method("sizeThatFits:", &sizeThatFits)
        .registerClass();
}

}  // namespace

Class UIImageView::cls() {
    static const Class registered = registerUIImageView();
    return registered;
}
