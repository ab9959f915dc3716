#include "form1.h"

#include "commands.h"
#include "kaiten.h"

Form1::Form1(double scale)
{
    Picture1.setGeometry(pictureWidth, pictureHeight, scale);
    Form1_Load();
}

void Form1::setScale(double scale)
{
    Picture1.setGeometry(pictureWidth, pictureHeight, scale);
}

void Form1::Form1_Load()
{
    Label2.setCaption({});
    loadPreset(figure, Preset::StartFigure);
    Picture1.setDrawWidth(3);
    figure.angle = 0;
    kaiten();
}

void Form1::Command1_Click()
{
    turnCounterClockwise(figure);
    kaiten();
}

void Form1::Command2_Click()
{
    turnClockwise(figure);
    kaiten();
}

void Form1::Command3_Click()
{
    showPreset(figure, Preset::StartFigure);
    kaiten();
}

void Form1::Command4_Click()
{
    showPreset(figure, Preset::EquilateralTriangle);
    kaiten();
}

void Form1::Command5_Click()
{
    showPreset(figure, Preset::Square);
    kaiten();
}

void Form1::Command6_Click()
{
    showPreset(figure, Preset::RegularPentagon);
    kaiten();
}

void Form1::Command7_Click()
{
    showPreset(figure, Preset::RegularHexagon);
    kaiten();
}

void Form1::kaiten()
{
    ::kaiten(figure, Picture1, Label2);
}
