#pragma once

#include "caption.h"

#include <QLabel>

class Announcement;

// The angle as the window shows it, and as a screen reader reads it: the
// spoken text says 度 where the label shows °, and the label is the status
// bar through which the window's news is spoken.
class AngleLabel : public QLabel, public Caption
{
    Q_OBJECT

public:
    explicit AngleLabel(QWidget *parent = nullptr);

    void setCaption(const std::string &text) override;

    // UTF-8, as long as the caption, one character for each of it.
    void setSpokenText(const std::string &text);
    const QString &spokenText() const { return m_spoken; }

    // Read out once by a screen reader; empty says nothing.
    void announce(const std::string &message);

private:
    QString m_spoken;
    Announcement *m_announcement = nullptr;
};
