/*
 * Builds the program's one window from places in twips, wires the seven buttons to handlers and
 * keeps the picture, the angle label and what a screen reader hears in step. Each handler changes
 * figure through a turn or preset function, then kaiten redraws it through ::kaiten into Picture1
 * and Label2, sets the spoken angle and the picture's description, and emits redrawn. turned and
 * presetShown then announce the change through Label2. Form1_Load runs once, at the end of the
 * constructor, before the window is shown.
 */
#include "form1.h"

#include "anglelabel.h"
#include "colour.h"
#include "commandbutton.h"
#include "commands.h"
#include "imagebox.h"
#include "japanesefaces.h"
#include "kaiten.h"
#include "picturebox.h"
#include "twips.h"

#include <QIcon>
#include <QPushButton>


namespace {

// CustomizeWindowHint drops the default decorations, so only a title, a system menu and a close
// button remain: no minimise or maximise.
constexpr Qt::WindowFlags fixedWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The colour is packed in one number and split into red, green and blue by the colour helpers.
void setBackground(QWidget *widget, std::uint32_t bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(colour::redOf(bgr), colour::greenOf(bgr), colour::blueOf(bgr)));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, fixedWindow)
{
    // The faces must be known before the first japaneseFont call below.
    loadEmbeddedFaces();

    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Quelmoraな図形"));
    setWindowIcon(QIcon(QStringLiteral(":/quelmora.ico")));
    // 6210 by 6600 twips is 414 by 440 pixels.
    setFixedSize(pixelsFromTwips(6210), pixelsFromTwips(6600));
    setBackground(this, colour::lightGreen);

    // Placed at 120 and 50 twips, rounded to 8 and 3 pixels; its size is the picture's own.
    Image1 = addPicture("Image1", QStringLiteral(":/banner.gif"), QStringLiteral("点対称な図形"), 120, 50);

    Picture1 = new PictureBox(this);
    Picture1->setObjectName("Picture1");
    // 120, 1080, 6000 and 3885 twips give 8, 72, 400 and 259 pixels, the size PictureBox gives as
    // its size hint.
    Picture1->setGeometry(rectFromTwips(120, 1080, 6000, 3885));
    Picture1->setAccessibleName(QStringLiteral("図形と回した写し"));

    const QFont figureFont = japaneseFont(proportionalGothic, 12, QFont::Normal);
    // Each preset button is 1215 twips (81 pixels) wide, and they start 1200 twips (80 pixels)
    // apart.
    Command3 = addButton("Command3", QStringLiteral("？"), QStringLiteral("はじめの図形を表示"),
                         figureFont, rectFromTwips(120, 5000, 1215, 495));
    Command4 = addButton("Command4", QStringLiteral("正三角形"), QStringLiteral("正三角形を表示"),
                         figureFont, rectFromTwips(1320, 5000, 1215, 495));
    Command5 = addButton("Command5", QStringLiteral("正方形"), QStringLiteral("正方形を表示"),
                         figureFont, rectFromTwips(2520, 5000, 1215, 495));
    Command6 = addButton("Command6", QStringLiteral("正五角形"), QStringLiteral("正五角形を表示"),
                         figureFont, rectFromTwips(3720, 5000, 1215, 495));
    Command7 = addButton("Command7", QStringLiteral("正六角形"), QStringLiteral("正六角形を表示"),
                         figureFont, rectFromTwips(4920, 5000, 1215, 495));

    const QFont turnFont = japaneseFont(heavyGothic, 20.25, QFont::Normal);
    Command1 = addButton("Command1", QStringLiteral("↓●↑"), QStringLiteral("写しを左回りに6度回す"),
                         turnFont, rectFromTwips(120, 5520, 1575, 615));

    Label2 = new AngleLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(rectFromTwips(1800, 5520, 2655, 615));
    Label2->setAccessibleName(QStringLiteral("回転の角度"));
    Label2->setFont(japaneseFont(monospacedGothic, 33.75, QFont::Bold));
    // AccessibleAngleLabel::characterRect counts on the text standing at the right end of the
    // label.
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setBackground(Label2, colour::lightYellow);

    Command2 = addButton("Command2", QStringLiteral("↑●↓"), QStringLiteral("写しを右回りに6度回す"),
                         turnFont, rectFromTwips(4560, 5520, 1575, 615));

    Image2 = addPicture("Image2", QStringLiteral(":/credit.gif"), QStringLiteral("Quelmora プロジェクト"),
                        2040, 6160);

    // Tab goes from the picture to the two turn buttons and then through the presets.
    setTabOrder(Picture1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Command6);
    setTabOrder(Command6, Command7);
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);

    // Before the window is first shown, so its first frame has the figure.
    Form1_Load();
}

ImageBox *Form1::addPicture(const char *name, const QString &resource, const QString &spoken,
                            int left, int top)
{
    auto *picture = new ImageBox(resource, this);
    picture->setObjectName(name);
    picture->setAccessibleName(spoken);
    picture->move(pixelsFromTwips(left), pixelsFromTwips(top));
    return picture;
}

// The caption's arrows and marks mean nothing read aloud, so every button
// also says what it does.
QPushButton *Form1::addButton(const char *name, const QString &caption, const QString &spoken,
                              const QFont &font, const QRect &geometry)
{
    auto *button = new CommandButton(caption, this);
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    button->setFont(font);
    button->setGeometry(geometry);
    return button;
}

void Form1::Form1_Load()
{
    // The caption starts empty.
    Label2->setCaption({});
    loadPreset(figure, Preset::StartFigure);
    Picture1->setDrawWidth(3);
    // The first figure is drawn with no turn.
    figure.angle = 0;
    kaiten();
}

void Form1::Command1_Click()
{
    // The angle before the turn is kept so the announcement can say how it changed.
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

// The words follow the picture: the label's spoken angle and the box's
// description are those of the redraw just made.
void Form1::kaiten()
{
    ::kaiten(figure, *Picture1, *Label2);
    // Set after ::kaiten, so the spoken angle is that of the redraw just made.
    Label2->setSpokenText(angleInWords(figure.angle));
    Picture1->setAccessibleDescription(QString::fromStdString(narration.description(figure)));
    emit redrawn();
}

// After the redraw, what a screen reader says of it.
void Form1::turned(std::int16_t angleBefore)
{
    kaiten();
    // Announced after the redraw, so the label's spoken angle and the picture's description are
    // already new.
    Label2->announce(narration.afterTurn(angleBefore, figure));
}

void Form1::presetShown(Preset preset)
{
    // Taken from the preset alone, before the redraw; the announcement still comes after kaiten.
    const std::string said = narration.afterPreset(preset);
    kaiten();
    Label2->announce(said);
}
