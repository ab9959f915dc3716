#pragma once

#include "activity.h"

// 自分の図形: the pupil makes a figure of their own on the dot grid, corner
// by corner, and 「しらべる」 finds its symmetry; once closed it is the
// chooser's 「自分の図形」.
class MyFigureActivity : public Activity
{
public:
    explicit MyFigureActivity(LessonScene &scene) : Activity(scene) {}

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    bool choosesFigures() const override { return false; }
    void click(int command) override;
};
