#pragma once

#include "platform/ui/ChildProgram.h"

#include <QList>

#include <memory>
#include <vector>

// The toolbox's own programs (the music player's) as silent stand-ins: each start and each line sent is
// recorded; a program says nothing, and ends only when told to quit or killed.
class FakeChildPrograms : public ChildPrograms {
public:
    struct Started {
        QString program;
        QStringList arguments;
        QList<QByteArray> received = {};
        bool running = true;
    };
    std::vector<std::shared_ptr<Started>> started;

    std::unique_ptr<ChildProgram> start(const QString& program, const QStringList& arguments) override {
        started.push_back(std::make_shared<Started>(Started{program, arguments}));
        return std::make_unique<Child>(started.back());
    }

private:
    class Child : public ChildProgram {
    public:
        explicit Child(std::shared_ptr<Started> record) : record_(std::move(record)) {}
        void send(const QByteArray& line) override {
            record_->received << line;
            if (line == "quit")
                record_->running = false;
        }
        void kill() override { record_->running = false; }
        void killAfter(int) override {}
        bool waitForEnd(QDeadlineTimer) override { return !record_->running; }

    private:
        std::shared_ptr<Started> record_;
    };
};
