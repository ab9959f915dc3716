#pragma once

#include "colour.h"
#include "drawingbox.h"

#include <QImage>
#include <QWidget>

#include <vector>

// A drawing box that keeps its picture: drawing goes into an image at device
// resolution, and painting only copies that image to the screen.
class PictureBox : public QWidget, public DrawingBox
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void Cls() override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Circle(float x, float y, float radius) override;
    void setForeColor(std::uint32_t colour) override;
    void setDrawWidth(std::int16_t pixels) override;

    QSize sizeHint() const override;

    static constexpr double twipsPerPixel = 15;
    static constexpr double twipsPerUnitX = 49.75;
    static constexpr double twipsPerUnitY = 49.687439;
    static constexpr int borderWidth = 1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Shape
    {
        enum class Kind { Line, Circle } kind;
        float x1, y1, x2, y2; // a circle keeps its radius in x2
        QRgb pen;
        std::int16_t width;
    };

    void add(const Shape &shape);
    // Returns the bounds of what it drew, in image pixels.
    QRect render(const Shape &shape);
    QRect toLogical(const QRect &image) const;
    void schedule(const QRect &rect);
    void ensureImage();
    void rebuild();
    QPointF toDevice(float x, float y) const;
    QRect deviceArea() const;

    QRgb m_backColor = rgbFromBgr(colour::lightYellow);
    QRgb m_foreColor = rgbFromBgr(colour::black);
    QRgb m_fillColor = rgbFromBgr(colour::red);
    std::int16_t m_drawWidth = 1;

    qreal m_dpr = 1;
    QImage m_image;
    // Bounds of everything on the image that is not back colour.
    QRect m_inked;
    // Asked of update() and not painted yet, in widget coordinates.
    QRect m_scheduled;
    // Everything drawn since the last Cls, to draw it again when the size or
    // the device pixel ratio changes.
    std::vector<Shape> m_shapes;
};
