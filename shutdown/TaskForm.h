#pragma once

#include "forms/Form.h"

class ShutdownTask;

// The form of a window of the scheduler: it hands the window the task, which outlives them both.
template <class W> class TaskForm : public Form {
public:
    TaskForm(const QString& name, Services& services, FormRegistry& registry, ShutdownTask& task)
        : Form(name, services, registry), task_(task) {}

    ShutdownTask& task() const { return task_; }
    W* widget() const { return static_cast<W*>(window()); }

protected:
    FormWindow* createWindow() override { return new W(*this); }

private:
    ShutdownTask& task_;
};
