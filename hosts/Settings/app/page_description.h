// What the Settings app's screen in front shows, in lines a user would read:
// a sheet that is up (the mail or the tweet), or the page: its title as the
// navigation bar shows it (text or image), the bar's buttons, the header
// above the first section, the rows and footers, and an ad banner.
#pragma once

#include <Settings/App.h>

#include <objc/objc.h>

#include <string>
#include <vector>

struct MFMailComposeViewController;
struct TWTweetComposeViewController;

namespace Settings::app {

std::vector<std::string> describeSettingsScreen(const App& app);

// The sheet of that kind that is up over the page, or none.
MFMailComposeViewController* mailSheet(const App& app);
TWTweetComposeViewController* tweetSheet(const App& app);

}  // namespace Settings::app
