#pragma once

#include "figurestate.h"
#include "narration.h"
#include "pixelcanvas.h"
#include "textcaption.h"

#include <string>

// The window of the web edition: the same state, handlers and redraw as
// the desktop's, drawing into a canvas whose pixels the page shows, and a
// label whose text it shows.
class Form1
{
public:
    // The box's size in CSS pixels at scale 1, as on the desktop.
    static constexpr int pictureWidth = 400;
    static constexpr int pictureHeight = 259;

    // Device pixels per CSS pixel of the window: the window's scale on the
    // page times the device's pixel ratio.
    explicit Form1(double scale);

    void setScale(double scale);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    // A link's state: the preset at `angle`, reached by the turn buttons'
    // own rules and drawn once. An angle they never reach changes nothing:
    // false.
    bool showState(Preset preset, int angle);

    const PixelCanvas &picture() const { return Picture1; }
    raster::Rect takeChanged() { return Picture1.takeChanged(); }
    const std::string &label() const { return Label2.text; }

    // What a screen reader says, as the desktop program says it: the angle
    // in 度, the picture in words, and what the last command did (empty
    // where it changed nothing).
    std::string spokenAngle() const { return angleInWords(figure.angle); }
    std::string description() const { return narration.description(figure); }
    const std::string &announcement() const { return said; }

private:
    void Form1_Load();
    void kaiten();
    void turned(std::int16_t angleBefore);
    void presetShown(Preset preset);

    FigureState figure;
    Narration narration;
    std::string said;
    PixelCanvas Picture1{PixelCanvas::Format::Rgba8};
    TextCaption Label2;
};
