#include "install/inf_source_files.h"
#include <algorithm>
#include <cctype>
#include <map>

namespace {

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A line without its comment (";" outside double quotes).
std::string WithoutComment(const std::string& line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

// The comma-separated fields of a value, trimmed, their quotes taken off.
std::vector<std::string> Fields(const std::string& value)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : value) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.push_back(std::string());
        } else {
            fields.back() += c;
        }
    }
    for (std::string& field : fields) field = Trim(field);
    return fields;
}

// Whether a section is `base` for every platform or for one.
bool IsSection(const std::string& lowerName, const std::string& base)
{
    return lowerName.compare(0, base.size(), base) == 0 && (lowerName.size() == base.size() || lowerName[base.size()] == '.');
}

// "a", "b" -> "a\b"; empty parts are left out; slashes become backslashes.
std::string Join(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    std::replace(path.begin(), path.end(), '/', '\\');
    while (!path.empty() && path.front() == '\\') path.erase(path.begin());
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path.empty() ? name : path + "\\" + name;
}

// Whether a relative path stays inside its folder.
bool StaysInside(const std::string& path)
{
    if (path.empty() || path.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = Trim(path.substr(start, end - start));
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

struct Entry {
    std::string key;
    std::vector<std::string> fields;
};

} // namespace

std::vector<std::string> InfSourceFiles(const std::string& infText)
{
    std::map<std::string, std::string> diskFolders;  // disk id -> folder
    std::vector<Entry> files;
    std::string section;
    std::size_t start = 0;
    while (start < infText.size()) {
        std::size_t end = infText.find('\n', start);
        if (end == std::string::npos) end = infText.size();
        std::string line = Trim(WithoutComment(infText.substr(start, end - start)));
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line = Trim(line.substr(0, line.size() - 1));
        if (line.empty()) continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            section = Lower(Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        Entry entry{ Fields(line.substr(0, equals)).front(), Fields(line.substr(equals + 1)) };
        if (IsSection(section, "sourcedisksnames")) {
            diskFolders[entry.key] = entry.fields.size() > 3 ? entry.fields[3] : std::string();
        } else if (IsSection(section, "sourcedisksfiles")) {
            files.push_back(entry);
        }
    }

    std::vector<std::string> paths;
    for (const Entry& file : files) {
        const auto disk = diskFolders.find(file.fields.front());
        const std::string diskFolder = disk == diskFolders.end() ? std::string() : disk->second;
        const std::string subfolder = file.fields.size() > 1 ? file.fields[1] : std::string();
        const std::string relative = Join(diskFolder, Join(subfolder, file.key));
        if (!StaysInside(relative)) continue;
        if (std::find(paths.begin(), paths.end(), relative) == paths.end()) paths.push_back(relative);
    }
    return paths;
}
