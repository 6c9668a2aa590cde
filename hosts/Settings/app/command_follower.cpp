#include "app/command_follower.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSString.h>
#include <MessageUI/MFMailComposeViewController.h>
#include <Settings/App.h>
#include <UIKit/UIApplication.h>
#include <device/app_commands.h>
#include <device/time_stamp.h>
#include <dispatch/main_loop.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

namespace {

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

std::string rest(std::istringstream& words) {
    std::string text;
    std::getline(words >> std::ws, text);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

std::string joined(id strings) {
    std::string text;
    for (id string : NSArrayElements(strings)) text += (text.empty() ? "" : ", ") + StdStringFromNSString(string);
    return text;
}

// The mail sheet, when one is up.
MFMailComposeViewController* mailSheet(const Settings::App& app) {
    for (id presenter : {app.topPage(), app.navigationController()}) {
        id presented = msg(presenter, "presentedViewController"_sel);
        if (objc_isKindOfClass(presented, MFMailComposeViewController::cls()))
            return static_cast<MFMailComposeViewController*>(presented);
    }
    return nullptr;
}

using Refused = device::StepRefused;

class Follower {
public:
    Follower(std::ostream& out, Settings::App& app, double dayStart)
        : out_(out), app_(app), dayStart_(dayStart), urlsOpened_(UIKit::openedURLs().size()) {}

    void say(const std::string& line) { out_ << device::timeStamp(dayStart_ + dispatch::now()) << " Settings: " << line << "\n"; }

    // What the screen shows now; with `onlyChanges`, only when it changed
    // since it was last shown.
    void show(bool onlyChanges) {
        std::vector<std::string> screen = describe();
        if (onlyChanges && screen == shown_) return;
        if (onlyChanges) say("The screen changes.");
        for (const std::string& line : screen) out_ << "    " << line << "\n";
        shown_ = std::move(screen);
    }

    void follow(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string text = rest(words);
        if (command == "time" && number(text)) {
            dispatch::runFor(*number(text) - dayStart_ - dispatch::now());
            app_.runMainLoop();
            tellOpenedURLs();
            show(true);
            return;
        }
        if (command == "show" && text.empty()) {
            if (!started_) {
                say("The user looks at the Settings app.");
                show(false);
            }
            started_ = false;
            return;
        }
        started_ = false;
        if (command == "open" && !text.empty()) {
            if (!app_.openPage(text)) throw Refused{"an entry \"" + text + "\" in the list of settings"};
            say("The user taps \"" + text + "\" in the list of settings.");
        } else if (command == "tap" && !text.empty()) {
            needPage();
            if (!hasRow(text)) throw Refused{"a row \"" + text + "\" on the page in front"};
            say("The user taps \"" + text + "\".");
            app_.tapRow(text);
        } else if (command == "switch" && !text.empty()) {
            size_t space = text.rfind(' ');
            std::string state = space == std::string::npos ? "" : text.substr(space + 1);
            std::string row = space == std::string::npos ? text : text.substr(0, space);
            if (state != "on" && state != "off") throw std::invalid_argument(line);
            needPage();
            if (!hasSwitch(row)) throw Refused{"a row \"" + row + "\" with a switch on the page in front"};
            say("The user turns \"" + row + "\" " + state + ".");
            app_.setSwitch(row, state == "on");
        } else if (command == "back" && text.empty()) {
            needPage();
            if (!msg(app_.navigationController(), "topViewController"_sel) ||
                msg<NSUInteger>(msg(app_.navigationController(), "viewControllers"_sel), "count"_sel) < 2)
                throw Refused{"a page with a back button (the list of settings has none)"};
            say("The user taps the back button.");
            app_.goBack();
        } else if (command == "mail" && (text == "send" || text == "cancel")) {
            MFMailComposeViewController* sheet = mailSheet(app_);
            if (!sheet) throw Refused{"the mail sheet on screen"};
            say("The user taps " + std::string(text == "send" ? "Send" : "Cancel") + " on the mail sheet.");
            MFMailComposeFinish(sheet, text == "send" ? MFMailComposeResultSent : MFMailComposeResultCancelled);
        } else {
            throw std::invalid_argument(line);
        }
        app_.runMainLoop();
        tellOpenedURLs();
        show(false);
    }

private:
    void needPage() {
        if (mailSheet(app_)) throw Refused{"the settings page (the mail sheet is up)"};
    }

    bool hasRow(const std::string& text) const {
        for (const auto& section : app_.rows())
            for (const Settings::Row& row : section)
                if (row.text == text) return true;
        return false;
    }

    bool hasSwitch(const std::string& text) const {
        for (const auto& section : app_.rows())
            for (const Settings::Row& row : section)
                if (row.text == text && row.switchOn) return true;
        return false;
    }

    void tellOpenedURLs() {
        std::vector<objc::Strong<objc_object>> urls = UIKit::openedURLs();
        for (size_t i = urlsOpened_; i < urls.size(); ++i)
            say("The phone opens " + StdStringFromNSString(msg(urls[i], "absoluteString"_sel)) + ".");
        urlsOpened_ = urls.size();
    }

    std::vector<std::string> describe() const {
        std::vector<std::string> lines;
        if (MFMailComposeViewController* sheet = mailSheet(app_)) {
            lines.push_back("The mail sheet: to " + joined(sheet->toRecipients) + ", subject \"" +
                            StdStringFromNSString(sheet->subject) + "\"");
            for (const MFMailAttachment& attachment : sheet->attachments)
                lines.push_back("  attached: " + StdStringFromNSString(attachment.fileName) + " (" +
                                StdStringFromNSString(attachment.mimeType) + ", " +
                                std::to_string(msg<NSUInteger>(attachment.data, "length"_sel)) + " bytes)");
            return lines;
        }
        std::string title = app_.title();
        lines.push_back(title.empty() ? std::string("The page shows:") : "The page \"" + title + "\" shows:");
        std::vector<std::string> footers = app_.footers();
        std::vector<std::vector<Settings::Row>> sections = app_.rows();
        for (size_t s = 0; s < sections.size(); ++s) {
            for (const Settings::Row& row : sections[s]) {
                std::string line = "  " + row.text;
                if (!row.detail.empty()) line += ": " + row.detail;
                if (row.switchOn) line += *row.switchOn ? " [on]" : " [off]";
                if (row.checked) line += " (checked)";
                lines.push_back(line);
            }
            if (s < footers.size() && !footers[s].empty()) lines.push_back("  -- " + footers[s]);
        }
        return lines;
    }

    std::ostream& out_;
    Settings::App& app_;
    double dayStart_;
    size_t urlsOpened_;
    std::vector<std::string> shown_;
    bool started_ = true;  // until the first step: the screen was just shown
};

}  // namespace

int followSettingsCommands(std::istream& in, std::ostream& out, Settings::App& app, double dayStart,
                           const std::string& startLine) {
    Follower follower(out, app, dayStart);
    follower.say(startLine);
    follower.show(false);
    out << std::flush;
    return device::followCommandLines(in, out, "Settings", [&](const std::string& line) {
        objc::AutoreleasePool pool;
        follower.follow(line);
    });
}

}  // namespace sim
