#pragma once

#include "figurestate.h"
#include "narration.h"
#include "preset.h"

#include <QWidget>

class AngleLabel;
class ImageBox;
class PictureBox;
class QPushButton;

// The program's one window: a drawing box with the figure and its turned
// copy, buttons that turn the copy or load a preset figure, and the angle.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    const FigureState &state() const { return figure; }

signals:
    // After every redraw, so a caller can follow each one.
    void redrawn();

private:
    void Form1_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    void kaiten();
    void turned(std::int16_t angleBefore);
    void presetShown(Preset preset);

    ImageBox *addPicture(const char *name, const QString &resource, const QString &spoken, int left,
                         int top);
    QPushButton *addButton(const char *name, const QString &caption, const QString &spoken,
                           const QFont &font, const QRect &geometry);

    FigureState figure;
    Narration narration;

    ImageBox *Image1 = nullptr;
    PictureBox *Picture1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command1 = nullptr;
    AngleLabel *Label2 = nullptr;
    QPushButton *Command2 = nullptr;
    ImageBox *Image2 = nullptr;
};
