/*
 * Holds typed values in a hash map and carries changes to SQLite in two steps. A write marks its
 * slot dirty and lists it; publish() hands the listed slots to the queue, and commitPending()
 * takes them out as one batch, for the background writer or for flush(). The map has no lock and
 * stays with the main thread, while fileMutex_ covers the step from queue to file. The recent-key
 * cache, the dirty list and the queue point into map nodes, so erasing keys must clear all three.
 * Without a database the same calls work on memory alone.
 */
#include "engine/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsWriter.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

void report(const std::string& line) {
    Log::write("preferences: " + line);
}

// Floats compare by their bits, so a NaN written twice is no change and -0 differs from 0.
bool sameValue(const PrefsValue& a, const PrefsValue& b) {
    // A change of type counts as a change even for equal numbers: int 1 and float 1.0 differ.
    if (a.type != b.type) return false;
    if (a.type == PrefsType::Int) return a.intValue == b.intValue;
    return std::memcmp(&a.floatValue, &b.floatValue, sizeof(float)) == 0;
}

template <typename Word>
Word loadWord(const char* bytes) {
    // Copying the bytes allows a load from an address that is not aligned for Word.
    Word w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

// Whether two key texts are equal. Keys are short, and a call to memcmp for each of the
// holders' writes costs more than comparing them here a word at a time.
bool sameKey(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n >= 8) {
        // For 20 bytes the loop compares 0-7 and 8-15, and the last load covers 12-19. For exactly
        // 8 it does not run, and the last load covers the whole key.
        for (size_t i = 0; i + 8 < n; i += 8)
            if (loadWord<uint64_t>(x + i) != loadWord<uint64_t>(y + i)) return false;
        return loadWord<uint64_t>(x + n - 8) == loadWord<uint64_t>(y + n - 8);  // overlaps: stays inside
    }
    if (n >= 4)
        return loadWord<uint32_t>(x) == loadWord<uint32_t>(y) &&
               loadWord<uint32_t>(x + n - 4) == loadWord<uint32_t>(y + n - 4);
    // At most three bytes are left here; two empty keys are equal.
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

std::string homeFolder() {
    // An empty HOME counts as unset, and the password database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

// What a damaged store lost, in words ("" when every row read soundly).
std::string lossSummary(const PrefsDatabase::OpenResult& damaged) {
    std::string text;
    if (damaged.dropped > 0)
        text = std::to_string(damaged.dropped) + (damaged.dropped == 1 ? " row" : " rows") +
               " holding no valid value";
    if (damaged.unreadable)
        text += std::string(text.empty() ? "" : " and ") + "a damaged part that could not be read";
    return text;
}

// The damaged file itself is never changed: it is moved aside whole, and every row that still
// read soundly goes into a new store at the old place.
std::unique_ptr<PrefsDatabase> replaceDamaged(const std::string& path, PrefsDatabase::Sync sync,
                                              PrefsDatabase::OpenResult damaged,
                                              std::vector<PrefsEntry>& entries) {
    // Filled before the steps that can fail, so the caller has the rescued values even when
    // nullptr is returned.
    entries = std::move(damaged.entries);
    const std::string lost = lossSummary(damaged);
    const std::string kept =
        entries.empty()
            ? std::string("the game starts from an empty store")
            : std::to_string(entries.size()) + (entries.size() == 1 ? " value that read soundly was kept"
                                                                    : " values that read soundly were kept");
    const std::string outcome = kept + (lost.empty() ? "" : " (dropped: " + lost + ")");
    const std::string what = path + " is not a usable store (" + damaged.reason + ")";
    std::string error;
    // PrefsDatabase::open() has already destroyed its connection when it reports damage, so the
    // file is not moved from under a handle of this store.
    const std::string aside = PrefsDatabase::setAside(path, error);
    if (aside.empty()) {
        report(what + " and could not be moved aside (" + error + "); " + outcome + ", in memory only");
        return nullptr;
    }
    // The old name is free after the move, so this open creates a new file there.
    PrefsDatabase::OpenResult fresh = PrefsDatabase::open(path, PrefsDatabase::Mode::ReadWrite, sync);
    PrefsBatch carried;
    for (const PrefsEntry& e : entries) carried.rows.emplace(e.key, e.value);
    // The database is used only when the open succeeded. With no rescued rows the batch is empty
    // and commit() returns true, so an empty new store counts as success.
    if (fresh.status != PrefsDatabase::Status::Opened || !fresh.database->commit(carried, error)) {
        const std::string why = fresh.status != PrefsDatabase::Status::Opened ? fresh.reason : error;
        report(what + "; it was moved to " + aside + " and no new store can be written (" + why + "); " +
               outcome + ", in memory only");
        return nullptr;
    }
    report(what + "; it was moved to " + aside + " and " + outcome);
    return std::move(fresh.database);
}

}  // namespace

std::string Prefs::defaultPath() {
    // XDG: a relative $XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable also falls back to the home folder, since its first character is the
    // terminator and not '/'.
    const fs::path data = xdg && xdg[0] == '/' ? fs::path(xdg) : fs::path(homeFolder()) / ".local" / "share";
    return (data / "nightward" / "prefs.db").string();
}

std::unique_ptr<Prefs> Prefs::open(const std::string& path, std::chrono::milliseconds writerInterval) {
    std::vector<PrefsEntry> entries;
    std::unique_ptr<PrefsDatabase> database = openDatabase(path, entries, false);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Prefs>(new Prefs(path, std::move(database), std::move(entries), writerInterval));
}

std::unique_ptr<Prefs> Prefs::openScratch(const std::string& path) {
    std::vector<PrefsEntry> entries;
    std::unique_ptr<PrefsDatabase> database = openDatabase(path, entries, true);
    // The final false leaves out the writer, so the interval passed here has no effect.
    return std::unique_ptr<Prefs>(
        new Prefs(path, std::move(database), std::move(entries), kWriterInterval, false));
}

std::unique_ptr<Prefs> Prefs::inMemory() {
    return std::unique_ptr<Prefs>(new Prefs({}, nullptr, {}, kWriterInterval));
}

// A null result means memory only, not that loading failed: entries may still hold values rescued
// from a damaged file.
std::unique_ptr<PrefsDatabase> Prefs::openDatabase(const std::string& path, std::vector<PrefsEntry>& entries,
                                                   bool scratch) {
    const auto sync = scratch ? PrefsDatabase::Sync::Scratch : PrefsDatabase::Sync::Durable;
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the open below fails and
    // its reason is logged.
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty())
        fs::create_directories(folder, ec);

    PrefsDatabase::OpenResult opened = PrefsDatabase::open(path, PrefsDatabase::Mode::ReadWrite, sync);
    if (opened.status == PrefsDatabase::Status::Damaged)
        return replaceDamaged(path, sync, std::move(opened), entries);
    if (opened.status != PrefsDatabase::Status::Opened) {
        report("cannot open " + path + " (" + opened.reason + "); values are kept in memory only");
        return nullptr;
    }
    // The connection is kept all the same: its values load, and later commits fail and put their
    // changes back in the queue.
    if (opened.database->readOnly()) report(path + " is read-only; changes are kept in memory only");
    entries = std::move(opened.entries);
    return std::move(opened.database);
}

bool Prefs::read(const std::string& path, std::vector<PrefsEntry>& out, std::string& error) {
    // The connection lives only in this result and closes on return. out is replaced only on
    // success; the failing cases set error and leave out as it was.
    PrefsDatabase::OpenResult opened = PrefsDatabase::open(path, PrefsDatabase::Mode::ReadOnly);
    switch (opened.status) {
        case PrefsDatabase::Status::Opened:
            out = std::move(opened.entries);
            return true;
        case PrefsDatabase::Status::Missing:
            error = "there is no preference store at " + path;
            return false;
        case PrefsDatabase::Status::Damaged:
            error = path + " is not a usable store (" + opened.reason + ")";
            return false;
        case PrefsDatabase::Status::Failed:
            error = "cannot open " + path + " (" + opened.reason + ")";
            return false;
    }
    return false;
}

Prefs::Prefs(std::string path, std::unique_ptr<PrefsDatabase> database, std::vector<PrefsEntry> entries,
             std::chrono::milliseconds writerInterval, bool backgroundWriter)
    : path_(std::move(path)), database_(std::move(database)) {
    values_.reserve(entries.size());
    // Loaded values start clean, so opening a store does not by itself cause a write.
    for (PrefsEntry& e : entries) values_.emplace(std::move(e.key), Slot{e.value, false, {}});
    // Sets up the rule that set() relies on: both lists have room for every key at once.
    dirty_.reserve(values_.size());
    outgoing_.reserve(values_.size());
    // Started last, because the callback uses the queue, the mutex and the database of this
    // object. It exists only with a database, which commitPending() uses unchecked.
    if (database_ && backgroundWriter)
        writer_ =
            std::make_unique<PrefsWriter>(queue_, writerInterval, [this] { return commitPending(false); });
}

Prefs::~Prefs() {
    // The writer goes before the final flush and before the members its callback uses are
    // destroyed.
    writer_.reset();
    if (database_) flush();
}

// ---------------------------------------------------------------- values

Prefs::Map::value_type* Prefs::findNode(std::string_view key) const {
    // The address of the text is hashed, not its characters, so choosing a set costs the same for
    // a key of any length.
    const auto bits = reinterpret_cast<uintptr_t>(key.data()) * uint64_t{0x9E3779B97F4A7C15};
    static_assert(kRecentSets == 64, "the set is chosen by the top 6 bits of the hash");
    // Top bits worth 5 select entries 20 to 23. An unused entry has a null text, which a key with
    // null data would match, so the node is tested too.
    RecentKey* set = &recent_[(bits >> 58) * kRecentWays];
    // The text behind a pointer may have changed since: the key itself decides.
    for (size_t way = 0; way < kRecentWays; ++way)
        if (set[way].text == key.data() && set[way].node && sameKey(set[way].node->first, key))
            return set[way].node;
    return findAndRemember(key, set);
}

Prefs::Map::value_type* Prefs::findAndRemember(std::string_view key, RecentKey* set) const {
    const auto it = values_.find(key);
    // A missing key is not cached, so there is no stale miss to correct when addKey() creates it
    // later.
    if (it == values_.end()) return nullptr;
    // Nodes of an unordered_map keep their address when it rehashes, so cached pointers hold until
    // deleteAll(). The cast lets set() write through the node that const lookups share.
    auto* node = const_cast<Map::value_type*>(&*it);
    // The newest entry goes first; the oldest of a full set is forgotten.
    std::copy_backward(set, set + kRecentWays - 1, set + kRecentWays);
    // A set holding a, b, c, d now holds the new entry, a, b, c.
    set[0] = {key.data(), node};
    return node;
}

const PrefsValue* Prefs::find(std::string_view key) const {
    const Map::value_type* node = findNode(key);
    return node ? &node->second.value : nullptr;
}

int Prefs::getInt(std::string_view key, int def) const {
    const PrefsValue* v = find(key);
    return v && v->type == PrefsType::Int ? v->intValue : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
    const PrefsValue* v = find(key);
    return v && v->type == PrefsType::Float ? v->floatValue : def;
}

bool Prefs::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void Prefs::setInt(std::string_view key, int value) {
    set(key, PrefsValue::ofInt(value));
}

void Prefs::setFloat(std::string_view key, float value) {
    set(key, PrefsValue::ofFloat(value));
}

// Writing a slot that is already dirty only replaces its value, so a key set five times in a frame
// is listed once and goes out with the last value. A value changed and then changed back is still
// published.
void Prefs::set(std::string_view key, const PrefsValue& value) {
    Map::value_type* node = findNode(key);
    if (!node) {
        addKey(key, value);
        return;
    }
    // Writing an equal value ends here and causes no work for the file.
    if (sameValue(node->second.value, value)) return;
    Slot& slot = node->second;
    slot.value = value;
    if (!slot.dirty) {
        slot.dirty = true;
        dirty_.push_back(node);  // never grows: there is room for every key
    }
}

void Prefs::addKey(std::string_view key, const PrefsValue& value) {
    // The slot is born dirty and listed below, so a second write before the next publish() does
    // not list it again.
    Map::value_type* node = &*values_.emplace(std::string(key), Slot{value, true, {}}).first;
    // Room for every key to be dirty at once, so that later writes never allocate.
    dirty_.reserve(values_.size());
    outgoing_.reserve(values_.size());
    dirty_.push_back(node);
}

void Prefs::deleteAll() {
    queue_.dropChanges();  // before the keys they point at are freed
    values_.clear();
    // The cache holds pointers to the freed nodes, and a lookup would read a key through them.
    recent_ = {};
    dirty_.clear();
    // Lets publish() run although no slot is dirty. The batch erases before it writes its rows, so
    // keys set after this call survive.
    erasedSincePublish_ = true;
}

std::vector<PrefsEntry> Prefs::entries() const {
    std::vector<PrefsEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) out.push_back({key, slot.value});
    // The map has no useful order, so the sorting is done on the copy.
    std::sort(out.begin(), out.end(), [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return out;
}

// ---------------------------------------------------------------- the file

void Prefs::endFrame() {
    publish();
}

void Prefs::publish() {
    if (dirty_.empty() && !erasedSincePublish_) return;
    outgoing_.clear();
    for (Map::value_type* node : dirty_) {
        // Cleared at the hand-over, so the next change lists the slot again.
        node->second.dirty = false;
        // The key and the ticket go as pointers into the map node, which is why deleteAll() must
        // drop queued changes before it clears the map.
        outgoing_.push_back({&node->first, node->second.value, &node->second.ticket});
    }
    dirty_.clear();
    // Without a database the marks and the list are still cleared, so changes do not pile up.
    if (database_) queue_.publish(erasedSincePublish_, outgoing_);
    erasedSincePublish_ = false;
}

bool Prefs::flush() {
    // A store made without a path has nothing to save and succeeds; one whose file could not be
    // used logs a line and returns false.
    if (!database_) {
        if (!path_.empty())
            report("could not save: " + path_ + " is not open; values are kept in memory only");
        return path_.empty();
    }
    // Takes in changes made since the last endFrame(), which are not in the queue yet.
    publish();
    return commitPending(true);
}

bool Prefs::commitPending(bool explicitFlush) {
    // Held from take() to restore(), not just around the commit. Otherwise flush() could find the
    // queue empty while the writer still held an uncommitted batch, and report success too early.
    std::lock_guard lock(fileMutex_);
    PrefsBatch batch;
    // Nothing pending counts as saved: an earlier commit has already written it.
    if (!queue_.take(batch)) return true;
    std::string error;
    if (database_->commit(batch, error)) {
        if (failing_) report("saved to " + path_ + " again");
        failing_ = false;
        return true;
    }
    // The transaction failed as a whole, so the whole batch goes back, before the lock is released
    // and another caller can take from the queue.
    queue_.restore(std::move(batch));
    // Every failed flush says so; the background writer only at the start of a failing spell.
    if (explicitFlush || !failing_)
        report("could not save to " + path_ + " (" + error + "); values are kept in memory and saved later");
    // Three background failures in a row log one line, and the next success logs "again" once.
    failing_ = true;
    return false;
}

}  // namespace engine
