#include "engine/core/JsonReader.h"

#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

namespace engine {

namespace {

using Json = nlohmann::json;

// RapidJSON's reader recurses once a level of nesting: text nested deeper than this is refused
// here, and so read by nlohmann's reader, which keeps no stack of calls.
constexpr size_t kMaxNesting = 256;

// RapidJSON's reader calls these as it meets each value; they build the tree as nlohmann's
// own reader would: integers without a sign are unsigned, with one signed, anything with a
// fraction or an exponent a double; a key met twice keeps its last value.
class TreeBuilder {
  public:
    using Ch = char;

    Json root;

    bool Null() { return put(nullptr); }
    bool Bool(bool b) { return put(b); }
    bool Int(int i) { return put(static_cast<Json::number_integer_t>(i)); }
    bool Uint(unsigned u) { return put(static_cast<Json::number_unsigned_t>(u)); }
    bool Int64(int64_t i) { return put(static_cast<Json::number_integer_t>(i)); }
    bool Uint64(uint64_t u) { return put(static_cast<Json::number_unsigned_t>(u)); }
    bool Double(double d) { return put(d); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not asked for
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return plainText(s, n) && put(std::string(s, n));
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (!plainText(s, n)) return false;
        slot_ = &(*open_.back()->get_ptr<Json::object_t*>())[std::string(s, n)];
        return true;
    }
    bool StartObject() { return open(Json::value_t::object); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Json::value_t::array); }
    bool EndArray(rapidjson::SizeType) { return close(); }

  private:
    // Where the next value goes: the end of the open list, the slot of the last key, or the root.
    Json* next() {
        if (open_.empty()) return &root;
        if (Json::array_t* list = open_.back()->get_ptr<Json::array_t*>()) {
            if (list->empty()) list->reserve(4);  // most lists are points and colours: one block
            return &list->emplace_back();
        }
        return slot_;
    }
    template <class T>
    bool put(T&& value) {
        *next() = std::forward<T>(value);
        return true;
    }
    bool open(Json::value_t kind) {
        if (open_.size() >= kMaxNesting) return false;
        Json* place = next();
        *place = kind;
        open_.push_back(place);
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    // Texts are checked as UTF-8 here rather than by the reader as it goes, which costs a pass
    // over each byte: almost every text is plain ASCII and needs only a glance. RapidJSON turns
    // an escaped lone low surrogate (\uDC00 to \uDFFF) into the bytes ED B0..BF ..; nlohmann
    // refuses it, and so does the check (it refuses surrogates however written).
    static bool plainText(const char* s, size_t n) {
        unsigned char high = 0;
        for (size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(s[i]);
        if (high < 0x80) return true;
        rapidjson::MemoryStream in(s, n);
        rapidjson::GenericStringBuffer<rapidjson::UTF8<>> ignored;
        while (in.Tell() < n)
            if (!rapidjson::UTF8<>::Validate(in, ignored)) return false;
        return true;
    }

    std::vector<Json*> open_;  ///< the objects and lists being filled, innermost last
    Json* slot_ = nullptr;     ///< the value of the key just read
};

// Decimals rounded exactly as strtod rounds them.
constexpr unsigned kFlags = rapidjson::kParseFullPrecisionFlag;

}  // namespace

bool JsonReader::read(std::string_view text, Json& out) {
    // RapidJSON's streams end at a zero byte; nlohmann reads past it (and refuses the text).
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) return false;
    // Read in place: texts are unescaped inside a copy of the text rather than gathered anew.
    std::string copy(text);
    rapidjson::InsituStringStream in(copy.data());
    TreeBuilder builder;
    rapidjson::Reader reader;
    if (!reader.Parse<kFlags | rapidjson::kParseInsituFlag>(in, builder)) return false;
    out = std::move(builder.root);
    return true;
}

Json JsonReader::parse(std::string_view text) {
    Json out;
    if (read(text, out)) return out;
    // Refused: nlohmann's reader gives the value or its own words for the fault.
    return Json::parse(text);
}

}  // namespace engine
