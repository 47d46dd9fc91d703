#pragma once

#include <sstream>
#include <string_view>

namespace rt {

enum class LogLevel { Debug, Info, Warning, Error };

// One line per message on stderr: "[level] message".
void LogLine(LogLevel level, std::string_view message);
void SetMinLogLevel(LogLevel level);
LogLevel MinLogLevel();

// The parts are streamed one after another: LogWarning("store: ", path, " is corrupt").
template <class... Parts>
void Log(LogLevel level, const Parts&... parts) {
    if (level < MinLogLevel()) return;
    std::ostringstream out;
    (out << ... << parts);
    LogLine(level, out.str());
}
template <class... Parts> void LogDebug(const Parts&... p) { Log(LogLevel::Debug, p...); }
template <class... Parts> void LogInfo(const Parts&... p) { Log(LogLevel::Info, p...); }
template <class... Parts> void LogWarning(const Parts&... p) { Log(LogLevel::Warning, p...); }
template <class... Parts> void LogError(const Parts&... p) { Log(LogLevel::Error, p...); }

// Logs the first time only: `logged` remembers that it has spoken (one flag per message).
template <class... Parts>
void LogOnce(bool& logged, LogLevel level, const Parts&... parts) {
    if (logged) return;
    logged = true;
    Log(level, parts...);
}

}  // namespace rt
