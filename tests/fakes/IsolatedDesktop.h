#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

// While it lives, the test's process names no display, compositor or desktop: the display and compositor
// sockets and the desktop's name are unset, and XDG_RUNTIME_DIR is a folder of its own, so whatever the code
// under test starts reaches no real desktop. The test points PATH at its stubs before it starts anything.
// Everything, PATH included, is put back as it was afterwards.
class IsolatedDesktop {
public:
    IsolatedDesktop();
    ~IsolatedDesktop();
    IsolatedDesktop(const IsolatedDesktop&) = delete;
    IsolatedDesktop& operator=(const IsolatedDesktop&) = delete;

    bool isValid() const { return runtime_.isValid(); }

private:
    QTemporaryDir runtime_;
    QList<QByteArray> saved_;
    QList<bool> wasSet_;
};
