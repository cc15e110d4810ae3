// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/forms/tform.h"
#include "toolkit/forms/tformreader.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

// The application object: owns the windows, runs the message loop and shows every
// exception that escapes a handler or a paint in a message box, then goes on. It is where
// the error reports of the toolkit go while it exists.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    void Initialize() {}

    // The reference is set before the form is built, so that handlers running while it is
    // read (the create handler among them) can use it. The first form is the main window.
    template <class T>
    void CreateForm(T *&Reference)
    {
        T *form = new T();
        FForms.emplace_back(form);
        Reference = form;
        if (!FMainForm)
            FMainForm = form;
        ReadFormFromResource(*form);
    }

    // Shows the main window and dispatches messages until it is closed.
    int Run();
    // Runs the program: its start, its message loop and its end. An exception that leaves it
    // (only a broken build has one: a form or a picture that can't be read) is shown in the
    // error box; the exit code is then 1, otherwise 0.
    int Execute(const std::function<void()> &program);
    // Dispatches every pending message and returns.
    void ProcessMessages();
    // Destroys the windows, with them their controls.
    void DestroyForms();

    TForm *MainForm() const { return FMainForm; }
    QString Title() const { return FTitle; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);

    void HandleException(const std::exception &error);
    void ShowException(const QString &message);

    // What the error box shows: the message, with a full stop added when its last character
    // codes above ".".
    static QString ExceptionBoxText(const QString &message);
    // The executable's file name after the last separator, up to its first dot, every
    // character after the first in lower case.
    static QString TitleFromFileName(const QString &path);

    // Shows the error box; tests replace it.
    using TExceptionBox = std::function<void(const QString &caption, const QString &text)>;
    void SetExceptionBox(TExceptionBox box) { FExceptionBox = std::move(box); }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::vector<std::unique_ptr<TForm>> FForms;
    TForm *FMainForm = nullptr;
    QString FTitle;
    bool FShowHint = true;
    TExceptionBox FExceptionBox;
};

extern TApplication *Application;
