#include "picturebox.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

namespace {

// A picture to a screen reader (画像), described in words.
QAccessibleInterface *accessiblePictureBox(const QString &className, QObject *object)
{
    if (className == QLatin1String(PictureBox::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(&accessiblePictureBox);
        return true;
    }();
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QSize PictureBox::sizeHint() const
{
    return {400, 259};
}

// Also called while the box is hidden, where no resize event has come yet,
// so that a picture drawn before the window is shown is there when it is.
void PictureBox::ensureCanvas()
{
    const qreal dpr = devicePixelRatioF();
    if (!m_image.isNull() && dpr == m_canvas.scale() && m_image.size() == size() * dpr)
        return;
    // A scale the canvas cannot take leaves the picture as it was; the one
    // that can come from outside, QT_SCALE_FACTOR, is checked at start.
    if (!m_canvas.setGeometry(width(), height(), dpr))
        return;
    m_image = QImage(reinterpret_cast<const uchar *>(m_canvas.pixels()), m_canvas.width(), m_canvas.height(),
                     m_canvas.width() * qsizetype(sizeof(std::uint32_t)), QImage::Format_RGB32);
    m_canvas.takeChanged();
    update();
}

// A redraw mostly lands where the last one was; asking Qt once for the
// whole area is far cheaper than once per shape.
void PictureBox::scheduleChanged()
{
    const raster::Rect changed = m_canvas.takeChanged();
    if (changed.isEmpty())
        return;
    const qreal dpr = m_canvas.scale();
    const QRect rect = QRectF(QPointF(changed.left, changed.top) / dpr,
                              QPointF(changed.right, changed.bottom) / dpr)
                           .toAlignedRect();
    if (m_scheduled.contains(rect))
        return;
    m_scheduled |= rect;
    update(m_scheduled);
}

void PictureBox::Cls()
{
    ensureCanvas();
    m_canvas.Cls();
    scheduleChanged();
}

// A redraw begins with Cls, which has made sure of the canvas already.
void PictureBox::Line(float x1, float y1, float x2, float y2)
{
    if (m_image.isNull())
        ensureCanvas();
    m_canvas.Line(x1, y1, x2, y2);
    scheduleChanged();
}

void PictureBox::Circle(float x, float y, float radius)
{
    if (m_image.isNull())
        ensureCanvas();
    m_canvas.Circle(x, y, radius);
    scheduleChanged();
}

void PictureBox::setForeColor(std::uint32_t colour)
{
    m_canvas.setForeColor(colour);
}

void PictureBox::setDrawWidth(std::int16_t pixels)
{
    m_canvas.setDrawWidth(pixels);
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    ensureCanvas();
}

// The canvas holds the whole box, border included, one image pixel to one
// device pixel, so every pixel painted comes from it.
void PictureBox::paintEvent(QPaintEvent *event)
{
    ensureCanvas();
    if (event->rect().contains(m_scheduled))
        m_scheduled = QRect();

    const qreal dpr = m_canvas.scale();
    const QRectF exposed(QRectF(event->rect()).topLeft() * dpr, QSizeF(event->rect().size()) * dpr);
    const QRect target = exposed.toAlignedRect() & m_image.rect();
    QPainter p(this);
    p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    p.drawImage(target.topLeft(), m_image, target);
}
