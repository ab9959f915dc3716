#pragma once

#include "caption.h"

#include <string>

// A caption that only keeps its text: for the web edition, whose page shows
// the text itself, and for tests.
struct TextCaption : Caption
{
    std::string text;
    void setCaption(const std::string &t) override { text = t; }
};
