/*
 * Installs a Debian package into the phone's root the way dpkg would, and keeps the phone's dpkg
 * status file and .list files in step. installPackage uses the host's dpkg-deb to unpack the
 * control data and the files into a Staging folder inside the phone's database, and checks Depends
 * against the status file. It then finds each member's place through device::resolve, and only
 * after that moves the members in, with rollback, writes the .list file and replaces the package's
 * status paragraph. Each record reads the status file and rewrites it whole, as paragraphs
 * separated by blank lines. installedPackage reads a record back, and recordPhonePackage adds a
 * record with no files.
 */
#include "device/package_install.h"

#include "device/host_command.h"

#include <device/device_root.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace sim {

namespace {

namespace fs = std::filesystem;

const char* const databaseFolder = "/var/lib/dpkg";
const char* const statusFile = "/var/lib/dpkg/status";
const char* const infoFolder = "/var/lib/dpkg/info";
// Only a Status field equal to this counts as installed.
const char* const installedStatus = "install ok installed";

// A file that cannot be opened gives empty text, not an error, so a missing status file reads as
// an empty database.
std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the rest of the first line that starts with the name, a colon and a space, or "" when
// there is none. For "Version: 1.0", field(p, "Version") gives "1.0". Continuation lines are not
// joined.
std::string field(const std::string& paragraph, const std::string& name) {
    std::istringstream lines(paragraph);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    return "";
}

// Splits at each blank line. Trailing newlines are trimmed and one is put back, so every paragraph
// ends in exactly one newline, and empty pieces are dropped.
std::vector<std::string> statusParagraphs() {
    std::string all = fileText(device::resolve(statusFile));
    std::vector<std::string> paragraphs;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find("\n\n", start);
        if (end == std::string::npos) end = all.size();
        std::string paragraph = all.substr(start, end - start);
        while (paragraph.ends_with("\n")) paragraph.pop_back();
        if (!paragraph.empty()) paragraphs.push_back(paragraph + "\n");
        start = end + 2;
    }
    return paragraphs;
}

// Puts `paragraph` in the database, in place of an earlier one of the same package.
void recordStatus(const std::string& paragraph) {
    std::string name = field(paragraph, "Package");
    std::vector<std::string> paragraphs = statusParagraphs();
    // Every paragraph of the same name is dropped before the new one is appended, so a package has
    // at most one record, and an updated record moves to the end of the file.
    std::erase_if(paragraphs, [&](const std::string& p) { return field(p, "Package") == name; });
    paragraphs.push_back(paragraph);
    fs::path file = device::resolve(statusFile);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::trunc);
    // Each paragraph already ends in a newline, so the extra newline between paragraphs makes the
    // blank separator line.
    for (size_t i = 0; i < paragraphs.size(); ++i) out << (i ? "\n" : "") << paragraphs[i];
    if (!out.flush()) throw std::runtime_error("cannot write the phone's package database");
}

std::optional<std::string> recordedParagraph(const std::string& name) {
    for (const std::string& paragraph : statusParagraphs())
        if (field(paragraph, "Package") == name) return paragraph;
    return std::nullopt;
}

bool isInstalled(const std::string& name) {
    std::optional<std::string> paragraph = recordedParagraph(name);
    // A record whose Status is anything else, or a missing record, counts as not installed.
    return paragraph && field(*paragraph, "Status") == installedStatus;
}

// Trims spaces and tabs only. Text that is all blanks gives "".
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "a (>= 1), b | c": each group is met when one of its alternatives is installed.
void checkDependencies(const std::string& package, const std::string& depends) {
    std::istringstream groups(depends);
    for (std::string group; std::getline(groups, group, ',');) {
        bool met = false;
        std::istringstream alternatives(group);
        for (std::string alternative; std::getline(alternatives, alternative, '|');)
            met = met || isInstalled(trimmed(alternative.substr(0, alternative.find('('))));
        if (!met)
            throw std::runtime_error("dependency problems: " + package + " depends on " + trimmed(group) +
                                     ", which is not installed");
    }
}

fs::path listFile(const std::string& package) {
    // dpkg's file list for the package, e.g. /var/lib/dpkg/info/NAME.list, as found in the root.
    return device::resolve(std::string(infoFolder) + "/" + package + ".list");
}

// A fresh folder in the phone's package database, removed with everything
// in it when the install ends.
class Staging {
public:
    Staging() {
        // An empty resolved path means the phone has no such place. The folder sits inside the
        // root because placeMembers moves members out of it with fs::rename, which cannot cross
        // file systems.
        fs::path database = device::resolve(databaseFolder);
        if (database.empty()) throw std::runtime_error(std::string("cannot find ") + databaseFolder + " on the phone");
        fs::create_directories(database);
        std::string pattern = (database / "tmp.XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so the pattern then holds the name of
        // the folder it made.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder to unpack the package in");
        path_ = pattern;
    }
    // Errors are ignored because a destructor must not throw. Members already renamed into place
    // are no longer under this folder, so only leftovers and the old entries set aside during
    // placement are removed here.
    ~Staging() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Member {
    std::string phonePath;  // "/Library/..."
    fs::path unpacked;
    // Taken from symlink_status, so a link is recorded as a link and not as its target.
    fs::file_type type;
    // Left empty here and filled in by findPlaces.
    fs::path destination;  // in the root
};

// The members as unpacked in `folder`, parents before what they hold.
std::vector<Member> unpackedMembers(const fs::path& folder) {
    std::vector<Member> members;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        fs::file_type type = entry.symlink_status().type();
        // For a folder "…/files" and an entry "…/files/Library/x", the phone path is "/Library/x".
        std::string phonePath = "/" + entry.path().lexically_relative(folder).generic_string();
        members.push_back({phonePath, entry.path(), type, {}});
    }
    // Plain string order puts each folder before what it holds, since a prefix sorts first:
    // "/Library" comes before "/Library/x".
    std::sort(members.begin(), members.end(),
              [](const Member& a, const Member& b) { return a.phonePath < b.phonePath; });
    return members;
}

// Where the phone finds `phonePath` in the root: every link on the way read
// as the phone reads it, an absolute target from the root. Throws when this
// machine, which reads an absolute target from its own root and lets ".."
// climb above the phone's, would find it elsewhere.
fs::path placeInRoot(const std::string& phonePath, const std::string& member) {
    fs::path phoneReading = device::resolve(phonePath);
    // weakly_canonical follows links as the host does. For example, with a link /Library ->
    // /var/lib, the phone's reading leads under the root while the host's join leads to the host's
    // own /var/lib, so the two differ and the member is refused.
    bool same = !phoneReading.empty() &&
                fs::weakly_canonical(phoneReading) == fs::weakly_canonical(device::root() / phonePath.substr(1));
    if (!same) throw std::runtime_error("." + member + " would be unpacked through a link that leads out of the phone");
    return phoneReading;
}

// Finds each member's place, refusing the package before anything is placed.
void findPlaces(std::vector<Member>& members) {
    for (Member& member : members) {
        // Only files, folders and links are allowed. Any other kind of member refuses the whole
        // package.
        bool folder = member.type == fs::file_type::directory;
        if (!folder && member.type != fs::file_type::regular && member.type != fs::file_type::symlink)
            throw std::runtime_error("." + member.phonePath + " is neither a file, a folder nor a link");
        if (folder) {
            // A folder is resolved whole. A file or link resolves only its parent and then appends
            // its own name, so a member that is itself a link is placed as the link and not
            // followed.
            member.destination = placeInRoot(member.phonePath, member.phonePath);
        } else {
            size_t slash = member.phonePath.rfind('/');
            member.destination =
                placeInRoot(member.phonePath.substr(0, slash), member.phonePath) / member.phonePath.substr(slash + 1);
        }
        // symlink_status counts an existing link at the destination as a non-folder, so a folder
        // member over a link to a folder is refused.
        fs::file_status there = fs::symlink_status(member.destination);
        if (fs::exists(there) && fs::is_directory(there) != folder)
            throw std::runtime_error("." + member.phonePath + " would replace " +
                                     (folder ? "a file with a folder" : "a folder with a file"));
    }
}

// Puts the members in place; when one cannot be, takes back every one placed
// so far and puts back what they replaced.
void placeMembers(const std::vector<Member>& members, const fs::path& staging) {
    std::vector<fs::path> madeFolders, placed;
    std::vector<std::pair<fs::path, fs::path>> replaced;  // the place and where its old entry waits
    try {
        for (const Member& member : members) {
            if (member.type == fs::file_type::directory) {
                // An existing folder or link is kept and not recorded, so rollback never removes
                // it. create_directory copies the attributes of the unpacked folder.
                if (!fs::exists(fs::symlink_status(member.destination))) {
                    fs::create_directory(member.destination, member.unpacked);
                    madeFolders.push_back(member.destination);
                }
                continue;
            }
            if (fs::exists(fs::symlink_status(member.destination))) {
                // Numbered names keep the entries set aside apart in the staging folder
                // (replaced-0, replaced-1, and so on). Staging deletes them once the install ends.
                fs::path aside = staging / ("replaced-" + std::to_string(replaced.size()));
                fs::rename(member.destination, aside);
                replaced.emplace_back(member.destination, aside);
            }
            // The unpacked file or link itself is renamed, so a link is moved as a link.
            fs::rename(member.unpacked, member.destination);
            placed.push_back(member.destination);
        }
    } catch (...) {
        std::error_code ignored;
        // Undoes in reverse: placed members are removed first, then the old entries are renamed
        // back, then the made folders are removed, last first so children go before parents.
        // Errors are ignored so every step is tried, and the original exception is then rethrown.
        for (auto at = placed.rbegin(); at != placed.rend(); ++at) fs::remove(*at, ignored);
        for (auto at = replaced.rbegin(); at != replaced.rend(); ++at) fs::rename(at->second, at->first, ignored);
        for (auto at = madeFolders.rbegin(); at != madeFolders.rend(); ++at) fs::remove(*at, ignored);
        throw;
    }
}

}  // namespace

InstalledPackage installPackage(const fs::path& package) {
    if (!fs::is_regular_file(package))
        throw std::runtime_error("there is no package at " + package.string() + "; build first");
    Staging staging;
    // dpkg-deb --control writes the control files into the folder it is given, so the control file
    // itself is staging/control/control.
    runHostCommand({"dpkg-deb", "--control", package.string(), (staging.path() / "control").string()});
    std::string control = fileText(staging.path() / "control" / "control");
    InstalledPackage installed{field(control, "Package"), field(control, "Version"), {}};
    // A control file without a Package line, or one that could not be read, gives an empty name.
    if (installed.name.empty()) throw std::runtime_error(package.string() + " names no package");
    checkDependencies(installed.name, field(control, "Depends"));

    // Unpacked where no link of the root can lead it astray.
    fs::path unpacked = staging.path() / "files";
    runHostCommand({"dpkg-deb", "--extract", package.string(), unpacked.string()});
    std::vector<Member> members = unpackedMembers(unpacked);
    // findPlaces throws before anything has moved, so a refused package leaves the root as it was.
    findPlaces(members);
    placeMembers(members, staging.path());

    fs::path list = listFile(installed.name);
    fs::create_directories(list.parent_path());
    std::ofstream listOut(list, std::ios::trunc);
    // The list starts with "/." and then gives every member's phone path in sorted order, folders
    // and links included, while installed.files keeps only the regular files.
    listOut << "/.\n";
    for (const Member& member : members) {
        listOut << member.phonePath << "\n";
        if (member.type == fs::file_type::regular) installed.files.push_back(member.phonePath);
    }
    if (!listOut.flush()) throw std::runtime_error("cannot write the phone's package database");

    // Package and Status come first, then every other control line in its order.
    std::string paragraph = "Package: " + installed.name + "\nStatus: " + installedStatus + "\n";
    std::istringstream lines(control);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("Package: ")) paragraph += line + "\n";
    // Recorded last, so the package counts as installed only once its files and list are in place.
    recordStatus(paragraph);
    return installed;
}

std::optional<InstalledPackage> installedPackage(const std::string& name) {
    std::optional<std::string> paragraph = recordedParagraph(name);
    if (!paragraph || field(*paragraph, "Status") != installedStatus) return std::nullopt;
    InstalledPackage installed{name, field(*paragraph, "Version"), {}};
    // A missing list file gives no paths.
    std::istringstream paths(fileText(listFile(name)));
    for (std::string path; std::getline(paths, path);) {
        device::PathInFolder place = device::resolveFolder(path);
        // A path is kept only when the place that resolveFolder gives now holds a regular file
        // itself, since symlink_status does not follow a link. Removed files, folders and "/."
        // drop out.
        if (!place.folder.empty() && fs::is_regular_file(fs::symlink_status(place.folder / place.name)))
            installed.files.push_back(path);
    }
    return installed;
}

void recordPhonePackage(const std::string& name, const std::string& version, const std::string& description) {
    // Replaces any earlier record of that name. No .list file is written, so installedPackage
    // reports the package with no files.
    recordStatus("Package: " + name + "\nStatus: " + installedStatus + "\nVersion: " + version +
                 "\nArchitecture: iphoneos-arm\nDescription: " + description + "\n");
}

}  // namespace sim
