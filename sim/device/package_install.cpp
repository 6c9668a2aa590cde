#include "device/package_install.h"

#include "device/host_command.h"

#include <device/device_root.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sim {

namespace {

const char* const statusFile = "/var/lib/dpkg/status";
const char* const infoFolder = "/var/lib/dpkg/info";
const char* const installedStatus = "install ok installed";

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string field(const std::string& paragraph, const std::string& name) {
    std::istringstream lines(paragraph);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    return "";
}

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
    std::erase_if(paragraphs, [&](const std::string& p) { return field(p, "Package") == name; });
    paragraphs.push_back(paragraph);
    std::filesystem::path file = device::resolve(statusFile);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::trunc);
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
    return paragraph && field(*paragraph, "Status") == installedStatus;
}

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

std::filesystem::path listFile(const std::string& package) {
    return device::resolve(std::string(infoFolder) + "/" + package + ".list");
}

// The paths of "dpkg-deb --contents": after mode, owner, size, date and time,
// up to " -> " for a link.
std::vector<std::pair<std::string, bool>> packageEntries(const std::string& listing) {
    std::vector<std::pair<std::string, bool>> entries;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mode, owner, size, date, time;
        if (!(words >> mode >> owner >> size >> date >> time)) continue;
        std::string path;
        std::getline(words >> std::ws, path);
        if (size_t arrow = path.find(" -> "); arrow != std::string::npos) path.resize(arrow);
        if (path.starts_with("./")) path.erase(0, 1);
        if (path.size() > 1 && path.ends_with("/")) path.pop_back();
        if (path == "/") path = "/.";
        entries.emplace_back(path, mode.starts_with("-"));
    }
    return entries;
}

}  // namespace

InstalledPackage installPackage(const std::filesystem::path& package) {
    if (!std::filesystem::is_regular_file(package))
        throw std::runtime_error("there is no package at " + package.string() + "; build first");
    std::string control = runHostCommand({"dpkg-deb", "--field", package.string()});
    InstalledPackage installed{field(control, "Package"), field(control, "Version"), {}};
    if (installed.name.empty()) throw std::runtime_error(package.string() + " names no package");
    checkDependencies(installed.name, field(control, "Depends"));

    auto entries = packageEntries(runHostCommand({"dpkg-deb", "--contents", package.string()}));
    runHostCommand({"dpkg-deb", "--extract", package.string(), device::root().string()});

    std::filesystem::path list = listFile(installed.name);
    std::filesystem::create_directories(list.parent_path());
    std::ofstream listOut(list, std::ios::trunc);
    if (entries.empty() || entries.front().first != "/.") listOut << "/.\n";
    for (const auto& [path, regular] : entries) {
        listOut << path << "\n";
        if (regular) installed.files.push_back(path);
    }
    std::sort(installed.files.begin(), installed.files.end());

    std::string paragraph = "Package: " + installed.name + "\nStatus: " + installedStatus + "\n";
    std::istringstream lines(control);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("Package: ")) paragraph += line + "\n";
    recordStatus(paragraph);
    return installed;
}

std::optional<InstalledPackage> installedPackage(const std::string& name) {
    std::optional<std::string> paragraph = recordedParagraph(name);
    if (!paragraph || field(*paragraph, "Status") != installedStatus) return std::nullopt;
    InstalledPackage installed{name, field(*paragraph, "Version"), {}};
    std::istringstream paths(fileText(listFile(name)));
    for (std::string path; std::getline(paths, path);) {
        device::PathInFolder place = device::resolveFolder(path);
        if (!place.folder.empty() && std::filesystem::is_regular_file(std::filesystem::symlink_status(place.folder / place.name)))
            installed.files.push_back(path);
    }
    return installed;
}

void recordPhonePackage(const std::string& name, const std::string& version, const std::string& description) {
    recordStatus("Package: " + name + "\nStatus: " + installedStatus + "\nVersion: " + version +
                 "\nArchitecture: iphoneos-arm\nDescription: " + description + "\n");
}

}  // namespace sim
