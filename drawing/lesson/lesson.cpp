#include "lesson.h"

Lesson::Lesson(DrawingBox &box, Caption &caption)
    : m_scene(box, caption)
{
    caption.setCaption({});
    box.setDrawWidth(LessonScene::penWidth);
    m_scene.show(&m_point);
    redraw();
}

Activity &Lesson::active()
{
    switch (m_mode) {
    case Mode::Line: return m_line;
    case Mode::Construction: return m_construction;
    case Mode::FindCentre: return m_findCentre;
    case Mode::MyFigure: return m_myFigure;
    case Mode::Point: break;
    }
    return m_point;
}

const Activity &Lesson::active() const
{
    return const_cast<Lesson *>(this)->active();
}

void Lesson::redraw()
{
    m_scene.begin(active().caption());
    active().draw();
}

std::vector<Lesson::Label> Lesson::drawOnto(DrawingBox &box, bool dashedCopy)
{
    const bool dashed = m_scene.dashed();
    m_scene.setDashed(dashed || dashedCopy);
    auto labels = m_scene.drawOnto(box, [this] {
        m_scene.begin(active().caption());
        active().draw();
    });
    m_scene.setDashed(dashed);
    return labels;
}

void Lesson::drawTaskOnto(DrawingBox &box, int task, bool withAnswer)
{
    m_scene.drawOnto(box, [&] {
        m_scene.begin({});
        m_construction.drawTask(task, withAnswer);
    });
}

void Lesson::setMode(Mode mode)
{
    active().stop();
    m_mode = mode;
    m_scene.show(&active());
    active().enter();
    redraw();
    m_scene.say(active().shownInWords());
}

void Lesson::click(int command)
{
    active().stop();
    m_scene.quiet();
    if (command >= 3 && command <= 7 && active().choosesFigures())
        chooseFigure(command - 3);
    else
        active().click(command);
}

void Lesson::home()
{
    active().home();
}

// A figure is the same in every activity that shows one: each starts from
// it afresh.
void Lesson::chooseFigure(int index)
{
    active().stop();
    if (!m_scene.chooseFigure(index))
        return;
    figureChanged();
    redraw();
    if (!active().choosesFigures()) {
        m_scene.quiet();
        return;
    }
    const std::string name(m_scene.figureName());
    m_scene.say(name + "を表示しました " + active().figureInWords(),
                name + "をもう一度表示しました " + active().figureInWords());
}

void Lesson::figureChanged()
{
    m_point.figureChosen();
    m_line.figureChosen();
    m_findCentre.figureChosen();
}

void Lesson::setCorrespondence(bool on)
{
    active().stop();
    m_scene.setCorrespondence(on);
    redraw();
    m_scene.say(on ? "対応する点を表示しました" : "対応する点を消しました");
}

void Lesson::setDashed(bool on)
{
    active().stop();
    m_scene.setDashed(on);
    redraw();
    m_scene.say(on ? "写しを点線にしました" : "写しを線にもどしました");
}

bool Lesson::press(raster::Point at, double reach)
{
    active().stop();
    return active().press(at, reach);
}

void Lesson::drag(raster::Point at)
{
    active().drag(at);
}

void Lesson::arrow(int dx, int dy)
{
    active().stop();
    active().arrow(dx, dy);
}

void Lesson::select()
{
    active().stop();
    active().select();
}

void Lesson::setFocused(bool focused)
{
    active().setFocused(focused);
}
