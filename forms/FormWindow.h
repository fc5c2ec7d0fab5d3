#pragma once

#include <QWidget>

class Form;
class QCloseEvent;
class QShowEvent;

// Base of every window of the program: close box, close buttons and other windows' requests all
// end in one unload path, where the window may refuse (queryUnload) and clean up (unloadHandler).
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(Form& form, QWidget* parent = nullptr);
    ~FormWindow() override;

    Form& form() const { return form_; }

    // The load handler, run once after the controls exist. False fails the load: the window goes again.
    virtual bool loadHandler() { return true; }

protected:
    // Return false to keep the window open.
    virtual bool queryUnload() { return true; }
    virtual void unloadHandler() {}

    void closeEvent(QCloseEvent* event) final;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    // For windows that have no taskbar entry: the window manager is told at every showing.
    void setOutOfTaskbar() { outOfTaskbar_ = true; }

private:
    void hideWhatTheEdgeCuts();

    friend class Form;
    Form& form_;
    bool detached_ = false; // the form has let go: never touch it again
    bool outOfTaskbar_ = false;
};
