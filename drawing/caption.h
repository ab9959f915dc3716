#pragma once

#include <string>

// A control whose text the redraw replaces.
class Caption
{
public:
    virtual ~Caption() = default;
    // UTF-8.
    virtual void setCaption(const std::string &text) = 0;
};
