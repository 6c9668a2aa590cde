// UIImageView: a view showing an image.
#pragma once

#include <UIKit/UIImage.h>
#include <UIKit/UIView.h>

struct UIImageView : UIView {
    objc::Strong<UIImage> image;

    UIImageView() { userInteractionEnabled = false; }

    static Class cls();
};
