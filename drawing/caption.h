#pragma once

class QString;

// A control whose text the redraw replaces.
class Caption
{
public:
    virtual ~Caption() = default;
    virtual void setCaption(const QString &text) = 0;
};
