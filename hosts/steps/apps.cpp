/*
 * Keeps a fixed table of the three known apps. apps() returns it in table order; identity() finds
 * an app by addressee and falls back to the first entry, the shell, when none matches.
 */
#include "steps/apps.h"

namespace steps {

namespace {

const AppIdentity known[] = {
    {Addressee::Shell, "SpringBoard", "com.apple.springboard", "SpringBoard"},
    {Addressee::Clock, "Clock", "com.apple.mobiletimer", "MobileTimer"},
    {Addressee::Settings, "Settings", "com.apple.Preferences", "Preferences"},
};

}  // namespace

std::span<const AppIdentity> apps() {
    return known;
}

const AppIdentity& identity(Addressee addressee) {
    for (const AppIdentity& app : known)
        if (app.addressee == addressee) return app;
    return known[0];
}

}  // namespace steps
