#pragma once

#include "activity.h"

// 中心をさがそう: a point-symmetric figure without its centre and its copy;
// the pupil joins two pairs of corners they think correspond, and
// 「たしかめる」 turns the copy half round about where the joins cross.
class FindCentreActivity : public Activity
{
public:
    explicit FindCentreActivity(LessonScene &scene) : Activity(scene) {}

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    void click(int command) override;
};
