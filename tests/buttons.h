#pragma once

#include "form1.h"

#include <QPushButton>
#include <QTest>

#include <array>

// The window's seven buttons by number, 1 to 7, as the tests that click them
// many times need them.
class Buttons
{
public:
    explicit Buttons(Form1 &form)
    {
        for (int n = 1; n <= 7; ++n)
            m_buttons[n - 1] = form.findChild<QPushButton *>(name(n));
    }

    static const char *name(int n)
    {
        static const char *const names[] = {"Command1", "Command2", "Command3", "Command4",
                                            "Command5", "Command6", "Command7"};
        return names[n - 1];
    }

    QPushButton *operator[](int n) const { return m_buttons[n - 1]; }

    void click(int n) const { QTest::mouseClick((*this)[n], Qt::LeftButton); }

private:
    std::array<QPushButton *, 7> m_buttons{};
};
