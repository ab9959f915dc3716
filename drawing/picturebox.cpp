#include "picturebox.h"

#include "raster.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double pixelsPerUnitX = PictureBox::twipsPerUnitX / PictureBox::twipsPerPixel;
constexpr double pixelsPerUnitY = PictureBox::twipsPerUnitY / PictureBox::twipsPerPixel;

// A turned copy that should fall on the figure misses it by about 1e-4 units.
// On a grid of 1/256 unit both land on the same point, whatever the screen's
// scale, and so cover the same pixels; the grid is far finer than a pixel.
double snap(float units)
{
    return std::round(double(units) * 256) / 256;
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_shapes.reserve(16);
}

QSize PictureBox::sizeHint() const
{
    return {400, 259};
}

void PictureBox::Cls()
{
    m_shapes.clear();
    ensureImage();
    // Only what was drawn needs clearing, and copying to the screen.
    raster::fillRect(m_image, m_inked, m_backColor);
    schedule(toLogical(m_inked));
    m_inked = QRect();
}

void PictureBox::Line(float x1, float y1, float x2, float y2)
{
    add({Shape::Kind::Line, x1, y1, x2, y2, m_foreColor, m_drawWidth});
}

void PictureBox::Circle(float x, float y, float radius)
{
    add({Shape::Kind::Circle, x, y, radius, 0, m_foreColor, m_drawWidth});
}

void PictureBox::setForeColor(std::uint32_t colour)
{
    m_foreColor = rgbFromBgr(colour);
}

void PictureBox::setDrawWidth(std::int16_t pixels)
{
    m_drawWidth = pixels;
}

void PictureBox::add(const Shape &shape)
{
    m_shapes.push_back(shape);
    const QRect inked = render(shape);
    m_inked |= inked;
    schedule(toLogical(inked));
}

// A redraw mostly lands where the last one was; asking Qt once for the
// whole area is far cheaper than once per shape.
void PictureBox::schedule(const QRect &rect)
{
    if (rect.isEmpty() || m_scheduled.contains(rect))
        return;
    m_scheduled |= rect;
    update(m_scheduled);
}

QPointF PictureBox::toDevice(float x, float y) const
{
    return {snap(x) * pixelsPerUnitX * m_dpr, snap(y) * pixelsPerUnitY * m_dpr};
}

QRect PictureBox::render(const Shape &shape)
{
    if (m_image.isNull())
        return {};
    const double width = shape.width * m_dpr;
    switch (shape.kind) {
    case Shape::Kind::Line: {
        const QPointF a = toDevice(shape.x1, shape.y1);
        const QPointF b = toDevice(shape.x2, shape.y2);
        raster::fillLine(m_image, a, b, width, shape.pen);
        const double margin = width / 2 + 1;
        return QRectF(a, b).normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect();
    }
    case Shape::Kind::Circle: {
        const QPointF centre = toDevice(shape.x1, shape.y1);
        const double r = snap(shape.x2) * pixelsPerUnitX * m_dpr;
        raster::fillDisc(m_image, centre, r, m_fillColor);
        raster::fillRing(m_image, centre, r - width / 2, r + width / 2, shape.pen);
        const double reach = r + width / 2 + 1;
        return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
    }
    }
    return {};
}

void PictureBox::rebuild()
{
    const QSize area = deviceArea().size();
    m_image = area.isEmpty() ? QImage() : QImage(area, QImage::Format_RGB32);
    m_image.fill(m_backColor);
    m_inked = QRect();
    for (const Shape &shape : m_shapes)
        m_inked |= render(shape);
    update();
}

// Widget coordinates of a rectangle of the image, rounded outwards.
QRect PictureBox::toLogical(const QRect &image) const
{
    if (image.isEmpty())
        return {};
    const QRectF device(image.translated(deviceArea().topLeft()));
    const QRectF logical(device.topLeft() / m_dpr, device.size() / m_dpr);
    return logical.toAlignedRect();
}

// The drawing area in device pixels: whole pixels, so the image is copied
// one to one at any scale, and a border at least one pixel wide.
QRect PictureBox::deviceArea() const
{
    const int border = qMax(1, qRound(borderWidth * m_dpr));
    const QSize whole = size() * m_dpr;
    return QRect(QPoint(0, 0), whole).adjusted(border, border, -border, -border);
}

// Also called while the box is hidden, where no resize event has come yet,
// so that a picture drawn before the window is shown is there when it is.
void PictureBox::ensureImage()
{
    const qreal dpr = devicePixelRatioF();
    if (dpr == m_dpr && m_image.size() == deviceArea().size())
        return;
    m_dpr = dpr;
    rebuild();
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    ensureImage();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    ensureImage();
    if (event->rect().contains(m_scheduled))
        m_scheduled = QRect();

    QPainter p(this);
    p.setWorldTransform(QTransform::fromScale(1 / m_dpr, 1 / m_dpr));
    const QRect area = deviceArea();
    const QRectF exposed(QRectF(event->rect()).topLeft() * m_dpr, QSizeF(event->rect().size()) * m_dpr);
    // Decided in device pixels: in widget coordinates, rounded outwards, the
    // drawing area may seem to cover the border at fractional scales.
    if (!area.contains(exposed.toAlignedRect())) {
        const QRect whole = area.adjusted(-area.left(), -area.top(), area.left(), area.top());
        const QColor border = Qt::black;
        p.fillRect(QRect(0, 0, whole.width(), area.top()), border);
        p.fillRect(QRect(0, area.bottom() + 1, whole.width(), whole.bottom() - area.bottom()), border);
        p.fillRect(QRect(0, area.top(), area.left(), area.height()), border);
        p.fillRect(QRect(area.right() + 1, area.top(), whole.right() - area.right(), area.height()), border);
    }
    const QRect target = exposed.toAlignedRect() & area;
    p.drawImage(target.topLeft(), m_image, target.translated(-area.topLeft()));
}
