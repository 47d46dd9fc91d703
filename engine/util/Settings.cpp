/*
 * Gathers named texts from a file and from the environment into one map. Nothing records where a
 * value came from: the later write wins, so the precedence of the sources rests on the caller
 * reading the file first, then the environment, then applying the command line.
 */
#include "engine/util/Settings.h"

#include <cctype>
#include <fstream>

#include "engine/util/Log.h"

namespace rt {

namespace {

// The result is a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    // Only a missing key gives the fallback; a key set to an empty text returns that empty text.
    return it == values_.end() ? std::string(fallback) : it->second;
}

void Settings::Set(std::string key, std::string value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

void Settings::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The views point into `line`, which the next getline overwrites, so key and value are
        // copied before they are stored.
        std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        // The first '=' splits the line, so "a = b=c" sets a to "b=c". A '#' after the value stays
        // part of it.
        size_t eq = text.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view{} : Trim(text.substr(0, eq));
        // Catches both a line without '=' and one with nothing before it, such as "= 5".
        if (key.empty()) {
            LogWarning("settings: ", path.string(), ":", number, " is not 'key = value'; skipped");
            continue;
        }
        Set(std::string(key), std::string(Trim(text.substr(eq + 1))));
    }
}

void Settings::ReadEnvironment(const char* const* environment) {
    for (; environment && *environment; ++environment) {
        std::string_view entry = *environment;
        size_t eq = entry.find('=');
        // The last test rejects an empty name: in "RAILTOP_=x" the '=' stands right behind the
        // prefix. The prefix holds no '=', so past these tests the length below cannot go
        // negative.
        if (!entry.starts_with(kEnvironmentPrefix) || eq == std::string_view::npos ||
            eq == kEnvironmentPrefix.size())
            continue;
        std::string key(entry.substr(kEnvironmentPrefix.size(), eq - kEnvironmentPrefix.size()));
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Unlike a value from the file, this one keeps its surrounding spaces.
        Set(std::move(key), std::string(entry.substr(eq + 1)));
    }
}

}  // namespace rt
