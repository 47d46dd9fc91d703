/*
 * Writes each message to stderr as one tagged line, dropping those below a minimum level shared by
 * the whole process.
 */
#include "engine/util/Log.h"

#include <cstdio>
#include <string>

namespace rt {

namespace {
LogLevel gMinLevel = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the four enumerators.
    return "info";
}
}  // namespace

void SetMinLogLevel(LogLevel level) { gMinLevel = level; }
LogLevel MinLogLevel() { return gMinLevel; }

void LogLine(LogLevel level, std::string_view message) {
    // Log already tests the level before it formats; this test covers direct callers.
    if (level < gMinLevel) return;
    // Newlines inside a message would break the one-line-per-message promise.
    std::string line;
    // The longest decoration, "[warning] " and the newline, takes 11 characters, so 16 spare ones
    // avoid a second allocation.
    line.reserve(message.size() + 16);
    line += '[';
    line += LevelName(level);
    line += "] ";
    for (char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace rt
