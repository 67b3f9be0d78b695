#pragma once

// A Navigator for tests: records which screens were asked for and how, creates none.

#include "shell/navigator.h"

#include <QList>
#include <QString>

#include <functional>

class FakeNavigator : public Navigator {
public:
    enum class How { Replacing, Waiting };
    struct Opened {
        ScreenId id;
        How how;
        bool operator==(const Opened &) const = default;
    };

    QList<Opened> opened;
    int ends = 0;
    // The screens asked to be prepared, in order.
    QList<ScreenId> prepared;
    // Runs for a screen opened waiting, as what the user does in it before it closes.
    std::function<void(ScreenId)> while_waiting;

    void open(ScreenId id) override { opened.append({id, How::Replacing}); }
    void open_waiting(ScreenId id) override {
        opened.append({id, How::Waiting});
        if (while_waiting)
            while_waiting(id);
    }
    void end_program() override { ++ends; }
    void prepare(ScreenId id, QObject *) override { prepared.append(id); }
    // The lesson texts asked to be prepared, in order.
    struct LessonText {
        ScreenId id;
        QString text;
        bool operator==(const LessonText &) const = default;
    };
    QList<LessonText> prepared_texts;
    void prepare_lesson_text(ScreenId id, const QString &text, QObject *) override {
        prepared_texts.append({id, text});
    }
};
