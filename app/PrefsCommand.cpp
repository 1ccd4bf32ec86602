// `nightward prefs`: prints every key of a preference store with its type and value,
// sorted by key, as text or as JSON. It only reads: the file is never changed.

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "engine/prefs/Prefs.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "usage: nightward prefs [--prefs FILE] [--json]\n"
    "Prints every key of a preference store with its type and value, sorted by key.\n"
    "  --prefs FILE  the store to read (default: the player's store, %s)\n"
    "  --json        print a JSON array of {\"key\", \"type\", \"value\"} objects\n"
    "  --help        print this help\n";

struct Options {
    std::string path;
    bool json = false;
    bool help = false;
};

// Reads the options; false, with the complaint printed, when they are not understood.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--prefs") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nightward prefs: --prefs needs a file\n");
                return false;
            }
            options.path = argv[++i];
        } else {
            std::fprintf(stderr, "nightward prefs: unknown option '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

// The shortest text that reads back as the same float.
std::string floatText(float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::string valueText(const engine::PrefsValue& v) {
    return v.type == engine::PrefsType::Int ? std::to_string(v.intValue) : floatText(v.floatValue);
}

void printText(const std::vector<engine::PrefsEntry>& entries) {
    size_t width = 0;
    for (const auto& e : entries) width = std::max(width, e.key.size());
    for (const auto& e : entries) {
        const std::string_view type = engine::PrefsValue::typeName(e.value.type);
        std::printf("%-*s  %-5.*s  %s\n", static_cast<int>(width), e.key.c_str(),
                    static_cast<int>(type.size()), type.data(), valueText(e.value).c_str());
    }
}

void printJson(const std::vector<engine::PrefsEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entries) {
        nlohmann::json item = {{"key", e.key}, {"type", engine::PrefsValue::typeName(e.value.type)}};
        if (e.value.type == engine::PrefsType::Int)
            item["value"] = e.value.intValue;
        else
            item["value"] = e.value.floatValue;  // NaN and infinities print as null
        list.push_back(std::move(item));
    }
    // Keys are the scene's texts; bytes that are not UTF-8 are shown as replacement characters.
    std::printf("%s\n", list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

}  // namespace

int prefsCommand(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, kUsage, engine::Prefs::defaultPath().c_str());
        return 2;
    }
    if (options.help) {
        std::printf(kUsage, engine::Prefs::defaultPath().c_str());
        return 0;
    }
    if (options.path.empty()) options.path = engine::Prefs::defaultPath();

    std::vector<engine::PrefsEntry> entries;
    std::string error;
    if (!engine::Prefs::read(options.path, entries, error)) {
        std::fprintf(stderr, "nightward prefs: %s\n", error.c_str());
        return 1;
    }
    if (options.json)
        printJson(entries);
    else
        printText(entries);
    return 0;
}

}  // namespace app
