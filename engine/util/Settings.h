#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace rt {

// The configuration of one run, as named texts ("promo_url"). Three sources, each overriding
// the one before: the settings file ("key = value" lines), the environment (RAILTOP_PROMO_URL
// sets promo_url) and the command line. An empty world has none, so nothing optional is on.
class Settings {
public:
    static constexpr const char* kFileName = "settings.conf";
    static constexpr std::string_view kEnvironmentPrefix = "RAILTOP_";

    // The value of `key`, or `fallback` when it is not set.
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void Set(std::string key, std::string value);

    // Reads "key = value" lines; blank lines and lines starting with '#' are skipped, a line
    // without '=' is logged and skipped. A missing file is no error.
    void ReadFile(const std::filesystem::path& path);
    // Every RAILTOP_<NAME>=value in `environment` (a null-terminated list like environ) sets
    // the lower-case <name>.
    void ReadEnvironment(const char* const* environment);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace rt
