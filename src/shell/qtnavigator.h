#pragma once

// The Navigator of the running program: creates screens from the factories that the program's
// entry point registers, shows them, waits for modal ones and ends the program.

#include "navigator.h"

#include <QWidget>

#include <functional>
#include <map>

struct Context;

class QtNavigator : public Navigator {
public:
    using Factory = std::function<QWidget *(Context &)>;

    void set_context(Context *context) { context_ = context; }
    void register_screen(ScreenId id, Factory factory);

    void open(ScreenId id) override;
    void open_waiting(ScreenId id) override;
    void end_program() override;

private:
    QWidget *create(ScreenId id);

    Context *context_ = nullptr;
    std::map<ScreenId, Factory> factories_;
};
