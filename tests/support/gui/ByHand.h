#pragma once

#include "support/gui/RunningApp.h"

/// The first steps of every journey, by real taps. Each starts and ends on the meets screen.
namespace tarvello::ByHand {

inline void registerUser(RunningApp& app, const QString& name = "olivia")
{
    app.chooseFromMenu("Login");
    app.tap("Register");
    app.screen().fill("tiUser", name);
    app.screen().fill("tiEmail", name + "@example.org");
    app.screen().fill("tiPassword", RunningApp::PASSWORD);
    app.screen().fill("tiConfirmedPassword", RunningApp::PASSWORD);
    app.screenshot("register");
    app.tap("btnRegister");
}

/// On the login form that is on show, with the password that every test user has.
inline void logInOnForm(RunningApp& app, const QString& name)
{
    app.tap("tab0");
    app.screen().fill("tiUser", name);
    app.tap("btnNext");
    app.screen().fill("tiPassword", RunningApp::PASSWORD);
    app.tap("btnLogin");
}

inline void logIn(RunningApp& app, const QString& name)
{
    app.chooseFromMenu("Login");
    logInOnForm(app, name);
}

inline void addMeet(RunningApp& app, const QString& name)
{
    app.tap("btnAdd");
    app.confirm();
    app.enter("vcMeetName", name);
    app.tap("btnDone");
}

} // namespace tarvello::ByHand
