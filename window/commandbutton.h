#pragma once

#include <QPushButton>

// A push button that Enter presses too, as in a browser: screen-reader
// users press Enter by habit. Space works as in any push button, and the
// button is never a default button: Enter presses the one that has the focus.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
