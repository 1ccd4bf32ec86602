#pragma once
// Scene, prefab, sound and index files are read into nlohmann::json, whose own reader goes
// through the text a character at a time and is half the cost of loading a scene. RapidJSON's
// reader scans the same text several times faster; this puts what it reads into the same
// nlohmann::json values, so that nothing after the read changes.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Reads JSON text into nlohmann::json: the same values and the same faults as
/// nlohmann::json::parse, found faster.
class JsonReader {
  public:
    /// The value the text holds. Text that is not one JSON value throws the exception that
    /// nlohmann::json::parse throws for it (the text is then read again by nlohmann's reader).
    static nlohmann::json parse(std::string_view text);
    /// RapidJSON's reading alone: false for text it refuses, which is all text nlohmann refuses
    /// and a little it takes (a byte-order mark in front, a zero byte inside, lists and objects
    /// nested more than 256 deep).
    static bool read(std::string_view text, nlohmann::json& out);
};

}  // namespace engine
