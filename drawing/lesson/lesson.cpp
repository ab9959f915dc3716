/*
 * Routes each button, pointer, key and focus event to the one of five activities that the mode
 * selects, and redraws through the shared scene. Most routes call stop on the active activity
 * first. A figure chosen in one activity is passed to the point, line and find-centre activities.
 * The state text is a set of keys: common ones written here and the active activity's own. Reading
 * goes in a fixed order and fails on any unread key.
 */
#include "lesson.h"

#include "nullbox.h"
#include "textcaption.h"

#include <algorithm>
#include <array>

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
    // Mode::Point, and any value this switch does not name, falls to the point activity.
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
    // The scene's own dashed setting is put back afterwards, so drawing a dashed copy into another
    // box leaves the window's picture as it was.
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
    // Stopped before the mode changes, since afterwards stop would reach the new activity instead.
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
    // Commands 3 to 7 choose figures 0 to 4 where the activity takes figures; command 5, for
    // example, gives figure 2. Anywhere else the activity gets the command itself.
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
    // The picture still changes for an activity that takes no figures, but nothing is spoken.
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

bool Lesson::letGo()
{
    active().stop();
    m_scene.quiet();
    return active().letGo();
}

void Lesson::setFocused(bool focused)
{
    m_scene.quiet();
    active().setFocused(focused);
}

// ---- A link to the state ------------------------------------------------------

namespace {

// In Mode's order: the mode's value indexes this array both when writing and when reading.
constexpr std::array<std::string_view, 5> modeNames = {"point", "line", "construction", "findcentre", "myfigure"};

} // namespace

std::string Lesson::stateText() const
{
    LessonState state;
    state.put("v", LessonState::number(LessonState::version));
    if (m_mode != Mode::Point)
        state.put("m", std::string(modeNames[std::size_t(m_mode)]));
    const std::string own = m_myFigure.keptText();
    if (!own.empty())
        state.put("g", own);
    if (m_scene.figure() != 0)
        state.put("f", LessonState::number(m_scene.figure()));
    // Correspondence and dashes give "c", "d" or "cd"; with both off the key is left out.
    const std::string options = std::string(m_scene.correspondence() ? "c" : "") + (m_scene.dashed() ? "d" : "");
    if (!options.empty())
        state.put("o", options);
    active().writeState(state);
    return state.text();
}

bool Lesson::restoreState(std::string_view text)
{
    // Tried first on a lesson of its own, so that text refused half way
    // leaves this one as it was.
    {
        NullBox box;
        TextCaption caption;
        // The trial lesson is thrown away; this lesson is changed only when the trial reads every
        // part.
        Lesson trial(box, caption);
        if (!trial.readState(text))
            return false;
    }
    return readState(text);
}

// In a fixed order, each part through the setters its buttons use, and one
// picture at the end. Both versions mean the same here; a link of the
// first, whose centre every mode shared, gives it to the mode that has one,
// and to 点対称 from any other.
bool Lesson::readState(std::string_view text)
{
    std::optional<LessonState> state = LessonState::parse(text);
    if (!state)
        return false;
    const std::optional<std::string_view> v = state->take("v");
    // Only versions from 1 up to the current one are read; any other number, or no version,
    // refuses the text.
    const std::optional<int> version = v ? LessonState::number(*v, 1, LessonState::version) : std::nullopt;
    if (!version)
        return false;

    Mode mode = Mode::Point;
    if (const auto m = state->take("m")) {
        const auto at = std::find(modeNames.begin(), modeNames.end(), *m);
        if (at == modeNames.end())
            return false;
        mode = Mode(at - modeNames.begin());
    }

    active().stop();
    if (const auto own = state->take("g")) {
        // The restored figure must write back the same text, so a link that restores but would be
        // written differently is refused.
        if (!m_myFigure.restore(*own) || m_myFigure.keptText() != *own)
            return false;
    }
    int figure = 0;
    if (const auto f = state->take("f")) {
        const std::optional<int> n = LessonState::number(*f, 0, m_scene.figureCount() - 1);
        if (!n)
            return false;
        figure = *n;
    }
    // Figure 0 where the link names none. It is chosen before the modes' own keys are read, so
    // they read against this figure.
    m_scene.chooseFigure(figure);
    figureChanged();

    // A first-version centre under "c" goes to the point activity here; in the point and line
    // modes it is left for the active activity's own readState.
    if (*version == 1 && mode != Mode::Point && mode != Mode::Line) {
        const auto c = state->take("c");
        if (c && !m_point.readPoint(*c))
            return false;
    }

    const std::optional<std::string_view> o = state->take("o");
    if (o && *o != "c" && *o != "d" && *o != "cd")
        return false;
    // Only "c", "d" and "cd" get this far, so the first and last letters are enough; with no "o",
    // both are off.
    m_scene.setCorrespondence(o && o->front() == 'c');
    m_scene.setDashed(o && o->back() == 'd');

    m_mode = mode;
    m_scene.show(&active());
    active().enter();
    // allTaken refuses the text if any key went unread by all the steps above.
    if (!active().readState(*state) || !state->allTaken())
        return false;
    redraw();
    m_scene.quiet();
    return true;
}
