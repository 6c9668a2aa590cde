// UIImage: an image file's bytes. Its size in points is a PNG's width and
// height as its header gives them; other formats are not decoded and
// measure 0 x 0.
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/objc.h>

#include <string>

struct UIImage : objc_object {
    std::string bytes;
    std::string path;  // the phone path it was read from; empty for data
    CGSize size;

    static Class cls();
};

// The width and height in a PNG's header; zero for anything else.
CGSize UIImagePNGSize(const std::string& bytes);
