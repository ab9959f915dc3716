#pragma once

#include <QWidget>

// Speaks a message through a screen reader and shows nothing. Orca 43 reads
// out a notification as it appears, but not a label's new text, nor a
// changed name or description; so each message is a notification shown
// anew. Inside a status bar it is read without the word 通知.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent = nullptr);

    void say(const QString &message);
};
