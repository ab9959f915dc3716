#pragma once

#include <QLabel>

// Shows a picture at its natural size. On a scaled screen every picture pixel
// becomes a block of screen pixels: sharp, never blurred.
class ImageBox : public QLabel
{
    Q_OBJECT

public:
    explicit ImageBox(const QString &resource, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
