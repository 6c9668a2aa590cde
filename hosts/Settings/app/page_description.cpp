/*
 * Turns the Settings screen into lines of text. A mail sheet that is up wins over a tweet sheet,
 * and either one hides the page. The page gives a title line, then, indented two spaces, the
 * navigation bar, each section's header, rows and footer, and last an ad banner.
 */
#include "app/page_description.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSString.h>
#include <MessageUI/MFMailComposeViewController.h>
#include <Twitter/TWTweetComposeViewController.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIView.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>
#include <steps/screen_words.h>

#include <filesystem>

namespace Settings::app {

namespace {

std::string joined(id strings) {
    std::string text;
    // ", " separates the strings; an empty array gives "".
    for (id string : NSArrayElements(strings)) text += (text.empty() ? "" : ", ") + StdStringFromNSString(string);
    return text;
}

// The view controller of that class presented over the page, or nil.
id presented(const App& app, Class cls) {
    // The front page is asked first, then the navigation controller; an instance of a subclass of
    // cls also counts.
    for (id presenter : {app.topPage(), app.navigationController()}) {
        id shown = msg(presenter, "presentedViewController"_sel);
        if (objc_isKindOfClass(shown, cls)) return shown;
    }
    return nil;
}

// The page as the navigation bar names it: the text of its title view, or
// its title image, or its own title.
std::string pageLine(const App& app) {
    id page = app.topPage();
    id titleView = msg(msg(page, "navigationItem"_sel), "titleView"_sel);
    if (objc_isKindOfClass(titleView, objc_getClass("UIImageView"))) {
        auto* image = static_cast<UIImage*>(msg(titleView, "image"_sel));
        // Only the file name is told: an image at ".../Icon.png" gives "Icon.png"; an image with
        // no path counts as no title.
        if (image && !image->path.empty())
            return "The page with the title image " + std::filesystem::path(image->path).filename().string() +
                   " shows:";
        return "The page without a title shows:";
    }
    // A UILabel title view wins over the page's title; an empty result counts as no title.
    std::string title = objc_isKindOfClass(titleView, objc_getClass("UILabel"))
                            ? StdStringFromNSString(msg(titleView, "text"_sel))
                            : app.title();
    return title.empty() ? "The page without a title shows:" : "The page \"" + title + "\" shows:";
}

// "Back | Compose": a back button when the page came from another, then
// the page's own buttons.
std::string navigationBarLine(const App& app) {
    id item = msg(app.topPage(), "navigationItem"_sel);
    std::vector<objc::Strong<objc_object>> items = NSArrayElements(msg(item, "leftBarButtonItems"_sel));
    for (const auto& right : NSArrayElements(msg(item, "rightBarButtonItems"_sel))) items.push_back(right);
    std::string line = steps::barItemsLine(items);
    // Back shows only when a page lies below this one and the item does not hide the back button.
    bool back = msg<NSUInteger>(msg(app.navigationController(), "viewControllers"_sel), "count"_sel) > 1 &&
                !msg<BOOL>(item, "hidesBackButton"_sel);
    if (back) line = line.empty() ? "Back" : "Back | " + line;
    // An empty line means no bar line at all, which describePage then leaves out.
    return line.empty() ? "" : "Navigation bar: " + line;
}

id tableOf(id page) {
    return msg<BOOL>(page, "respondsToSelector:"_sel, "table"_sel) ? msg(page, "table"_sel) : nil;
}

// The header above a section: the lines of text of its header view, or the
// section's title; empty for none.
std::string headerLine(id page, NSInteger section) {
    // The header view's labels come first, each quoted: labels "A" and "B" give Header: "A", "B".
    id header = msg(tableOf(page), "headerViewForSection:"_sel, section);
    std::string line;
    for (const auto& label : UIViewSubviewsOfClass(header, objc_getClass("UILabel")))
        line += (line.empty() ? "\"" : ", \"") + StdStringFromNSString(msg(label, "text"_sel)) + "\"";
    if (!line.empty()) return "Header: " + line;
    // A header view without labels gives no line, as does a page without header titles; the title
    // is asked only when there is no header view.
    if (header || !msg<BOOL>(page, "respondsToSelector:"_sel, "tableView:titleForHeaderInSection:"_sel)) return "";
    std::string title =
        StdStringFromNSString(msg(page, "tableView:titleForHeaderInSection:"_sel, tableOf(page), section));
    return title.empty() ? "" : "== " + title;
}

void describeMailSheet(MFMailComposeViewController* sheet, std::vector<std::string>& lines) {
    // The recipients are joined with commas; each attachment follows on its own indented line with
    // its length in bytes.
    lines.push_back("The mail sheet: to " + joined(sheet->toRecipients) + ", subject \"" +
                    StdStringFromNSString(sheet->subject) + "\"");
    for (const MFMailAttachment& attachment : sheet->attachments)
        lines.push_back("  attached: " + StdStringFromNSString(attachment.fileName) + " (" +
                        StdStringFromNSString(attachment.mimeType) + ", " +
                        std::to_string(msg<NSUInteger>(attachment.data, "length"_sel)) + " bytes)");
}

void describePage(const App& app, std::vector<std::string>& lines) {
    lines.push_back(pageLine(app));
    if (std::string bar = navigationBarLine(app); !bar.empty()) lines.push_back("  " + bar);
    // Footers and rows are each read once; the size check below keeps a shorter footer list from
    // being read past its end.
    std::vector<std::string> footers = app.footers();
    std::vector<std::vector<Row>> sections = app.rows();
    for (size_t s = 0; s < sections.size(); ++s) {
        // A header is asked for each section, not only the first.
        if (std::string header = headerLine(app.topPage(), NSInteger(s)); !header.empty())
            lines.push_back("  " + header);
        for (const Row& row : sections[s]) {
            std::string line = "  " + row.text;
            if (!row.detail.empty()) line += ": " + row.detail;
            if (row.switchOn) line += *row.switchOn ? " [on]" : " [off]";
            if (row.checked) line += " (checked)";
            lines.push_back(line);
        }
        // A section's footer follows its rows, marked "--"; empty footers give no line.
        if (s < footers.size() && !footers[s].empty()) lines.push_back("  -- " + footers[s]);
    }
    // The banner line comes from the page's view, after every section.
    if (std::string banner = steps::adBannerLine(msg(app.topPage(), "view"_sel)); !banner.empty())
        lines.push_back("  " + banner);
}

}  // namespace

MFMailComposeViewController* mailSheet(const App& app) {
    return static_cast<MFMailComposeViewController*>(presented(app, MFMailComposeViewController::cls()));
}

TWTweetComposeViewController* tweetSheet(const App& app) {
    return static_cast<TWTweetComposeViewController*>(presented(app, TWTweetComposeViewController::cls()));
}

std::vector<std::string> describeSettingsScreen(const App& app) {
    // The pool frees what the readings autorelease before the lines are returned.
    objc::AutoreleasePool pool;
    std::vector<std::string> lines;
    // The mail sheet is checked before the tweet sheet, so with both up only the mail sheet is
    // told.
    if (MFMailComposeViewController* sheet = mailSheet(app)) describeMailSheet(sheet, lines);
    else if (TWTweetComposeViewController* sheet = tweetSheet(app))
        lines.push_back("The tweet sheet: \"" + StdStringFromNSString(sheet->initialText) + "\"");
    else describePage(app, lines);
    return lines;
}

}  // namespace Settings::app
