/*
 * Implements the web window's state and handlers, mirroring the desktop's. Each click handler
 * changes `figure` through the shared turn or preset functions, redraws it with `kaiten` into the
 * canvas and label, and keeps the narration's sentence in `said` for `announcement()`. `showState`
 * reaches a linked state silently, keeping the narration as if the clicks had happened. The
 * constructor sizes the canvas before loading the start figure, which is drawn at once.
 */
#include "form1.h"

#include "commands.h"
#include "kaiten.h"

Form1::Form1(double scale)
{
    // The geometry must be set before `Form1_Load`, whose redraw draws into the canvas.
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
    const std::int16_t before = figure.angle;
    turnCounterClockwise(figure);
    turned(before);
}

void Form1::Command2_Click()
{
    const std::int16_t before = figure.angle;
    turnClockwise(figure);
    turned(before);
}

void Form1::Command3_Click()
{
    showPreset(figure, Preset::StartFigure);
    presetShown(Preset::StartFigure);
}

void Form1::Command4_Click()
{
    showPreset(figure, Preset::EquilateralTriangle);
    presetShown(Preset::EquilateralTriangle);
}

void Form1::Command5_Click()
{
    showPreset(figure, Preset::Square);
    presetShown(Preset::Square);
}

void Form1::Command6_Click()
{
    showPreset(figure, Preset::RegularPentagon);
    presetShown(Preset::RegularPentagon);
}

void Form1::Command7_Click()
{
    showPreset(figure, Preset::RegularHexagon);
    presetShown(Preset::RegularHexagon);
}

bool Form1::showState(Preset preset, int angle)
{
    // Only angles that the header calls reachable by the turn buttons pass; any other angle
    // returns false before the loop, which moves `s` one turn at a time until it equals `angle`.
    if (angle % 6 != 0 || angle < -32766 || angle > 996)
        return false;
    FigureState s;
    showPreset(s, preset);
    while (s.angle != angle) {
        if (angle > s.angle)
            turnCounterClockwise(s);
        else
            turnClockwise(s);
    }
    figure = s;
    kaiten();
    // What the narration keeps is what those clicks would have left; none
    // of it is said.
    narration.afterPreset(preset);
    // A turn narrated from 0 leaves the narration as the clicks would have; at angle 0 only the
    // preset counts.
    if (angle != 0)
        narration.afterTurn(0, figure);
    // Clearing keeps the linked state from being announced.
    said.clear();
    return true;
}

void Form1::kaiten()
{
    ::kaiten(figure, Picture1, Label2);
}

void Form1::turned(std::int16_t angleBefore)
{
    kaiten();
    said = narration.afterTurn(angleBefore, figure);
}

void Form1::presetShown(Preset preset)
{
    said = narration.afterPreset(preset);
    kaiten();
}
