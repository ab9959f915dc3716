#pragma once

#include "caption.h"

#include <QLabel>

class AngleLabel : public QLabel, public Caption
{
    Q_OBJECT

public:
    explicit AngleLabel(QWidget *parent = nullptr);

    void setCaption(const std::string &text) override;
};
