#pragma once

// The Navigator of the running program: creates screens from the factories that the program's
// entry point registers, shows them (a screen that fills the display on the one stage, any other as
// a window of its own), waits for modal ones and ends the program.

#include "idlesteps.h"
#include "navigator.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct Context;
class Stage;

class QtNavigator : public Navigator {
public:
    using Factory = std::function<QWidget *(Context &)>;

    QtNavigator();
    ~QtNavigator() override;

    void set_context(Context *context) { context_ = context; }
    Context *context() const { return context_; }
    void register_screen(ScreenId id, Factory factory);
    // The steps that get a screen ready before it opens (see prepare).
    void register_preparation(ScreenId id, std::function<std::vector<IdleStep>()> steps);
    // The steps that get a screen ready for a lesson's text (see prepare_lesson_text).
    void
    register_lesson_text_preparation(ScreenId id,
                                     std::function<std::vector<IdleStep>(const QString &)> steps);

    void open(ScreenId id) override;
    void open_waiting(ScreenId id) override;
    void end_program() override;
    void prepare(ScreenId id, QObject *owner) override;
    void prepare_lesson_text(ScreenId id, const QString &text, QObject *owner) override;

private:
    QWidget *create(ScreenId id);

    Context *context_ = nullptr;
    std::map<ScreenId, Factory> factories_;
    std::map<ScreenId, std::function<std::vector<IdleStep>()>> preparations_;
    // A preparation cut short by its owner's end starts again with the next owner; one done is not
    // done again until the screen has opened.
    std::map<ScreenId, QPointer<QObject>> preparing_;
    std::set<ScreenId> prepared_;
    std::map<ScreenId, std::function<std::vector<IdleStep>(const QString &)>> text_preparations_;
    QPointer<QObject> preparing_text_;
    // The text asked for last, for which screen, and whether its steps have all run (until a
    // screen opens).
    ScreenId text_prepared_for_ = ScreenId::CoverScreen;
    QString text_prepared_;
    bool text_done_ = false;
    // Made when the first full-screen screen opens.
    std::unique_ptr<Stage> stage_;
};
