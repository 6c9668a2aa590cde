// MB2CustomHeaderView: the header above the first section of every settings
// page: the edition's name, the byline and one line picked at random, each
// a centred label hung from the view by constraints.
#pragma once

#include <Preferences/PSTableCell.h>
#include <UIKit/UILabel.h>

struct MB2CustomHeaderView : PSTableCell {
    // The labels are the view's subviews; these only point at them.
    UILabel* headerLabel = nullptr;
    UILabel* subHeaderLabel = nullptr;
    UILabel* randomLabel = nullptr;
};

Class MB2CustomHeaderViewClass();
