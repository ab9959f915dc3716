#pragma once

#include "drawingbox.h"
#include "pixelcanvas.h"

#include <QImage>
#include <QWidget>

// The drawing box on the desktop: drawing goes into a pixel canvas at the
// screen's resolution, border included, and painting only copies it.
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

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureCanvas();
    void scheduleChanged();

    PixelCanvas m_canvas{PixelCanvas::Format::Xrgb32};
    // The canvas's pixels as Qt sees them; no copy.
    QImage m_image;
    // Asked of update() and not painted yet, in widget coordinates.
    QRect m_scheduled;
};
