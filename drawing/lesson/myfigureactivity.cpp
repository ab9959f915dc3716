#include "myfigureactivity.h"

void MyFigureActivity::draw()
{
}

std::string MyFigureActivity::caption() const
{
    return "自分の図形";
}

std::string MyFigureActivity::spokenAngle() const
{
    return "自分の図形";
}

std::string MyFigureActivity::description() const
{
    return "自分の図形。";
}

std::string MyFigureActivity::shownInWords() const
{
    return "自分の図形にしました";
}

void MyFigureActivity::click(int command)
{
    scene().quiet();
    (void)command;
}
