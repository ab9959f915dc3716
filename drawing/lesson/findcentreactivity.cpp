#include "findcentreactivity.h"

void FindCentreActivity::draw()
{
    scene().foreColor(0x000000FF);
    scene().chain(scene().chain());
}

std::string FindCentreActivity::caption() const
{
    return "中心";
}

std::string FindCentreActivity::spokenAngle() const
{
    return "中心";
}

std::string FindCentreActivity::description() const
{
    return std::string(scene().figureName()) + "。";
}

std::string FindCentreActivity::shownInWords() const
{
    return "中心をさがそうにしました";
}

void FindCentreActivity::click(int command)
{
    scene().quiet();
    (void)command;
}
