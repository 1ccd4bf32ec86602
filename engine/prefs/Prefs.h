#pragma once
// The preference store: signed 32-bit integers and 32-bit floats under text keys, in one
// namespace, kept in one SQLite file that outlives the application.
//
// Reads and writes work on memory and never touch the disk; they belong to the main thread.
// A changed value reaches the file in one of three ways:
//   - endFrame() (the World calls it after every frame) hands the frame's changes to a
//     background writer, which writes them within about half a second; the frame thread
//     never waits on the disk for it;
//   - flush() writes every change so far, durably, before it returns;
//   - destroying the store (a normal exit) flushes.
// Each write to the file is one transaction, so a crash leaves the file as some complete
// earlier write left it. A damaged or foreign file is moved aside and the store starts
// empty; a file that cannot be written keeps every value in memory and is tried again on
// the next flush. Problems are reported in the engine log.

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/PrefsEntry.h"
#include "engine/prefs/PrefsQueue.h"

namespace engine {

class PrefsDatabase;
class PrefsWriter;

/// The persistent key/value store of the game.
class Prefs {
  public:
    /// How long the background writer waits between two writes of changing values.
    static constexpr std::chrono::milliseconds kWriterInterval{500};

    /// Opens the store at path, creating it (and its folder) when missing. A damaged or
    /// foreign file is set aside; when no file can be used the store keeps values in memory.
    static std::unique_ptr<Prefs> open(const std::string& path,
                                       std::chrono::milliseconds writerInterval = kWriterInterval);
    /// Opens, like open(), a store that its program removes when it ends and nothing else reads
    /// (the runner's fresh store): it has no background writer, so changes reach the file on
    /// flush() and when it closes, and its writes do not wait for the disk.
    static std::unique_ptr<Prefs> openScratch(const std::string& path);
    /// A store with no file: values last as long as the object (for tests and tools).
    static std::unique_ptr<Prefs> inMemory();
    /// The store of this user: $XDG_DATA_HOME/nightward/prefs.db, else ~/.local/share/nightward/prefs.db.
    static std::string defaultPath();
    /// Reads every entry of the store at path, sorted by key, without changing the file.
    /// False, with the reason in error, when there is no sound store there.
    static bool read(const std::string& path, std::vector<PrefsEntry>& out, std::string& error);

    /// Flushes (a normal exit keeps every value written).
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The integer under key; def when the key is absent or holds a float.
    int getInt(std::string_view key, int def) const;
    /// The float under key; def when the key is absent or holds an integer.
    float getFloat(std::string_view key, float def) const;
    /// Stores an integer under key (replacing a float stored there).
    void setInt(std::string_view key, int value);
    /// Stores a float under key (replacing an integer stored there).
    void setFloat(std::string_view key, float value);
    /// True when the key holds a value of either type.
    bool hasKey(std::string_view key) const;
    /// Erases every key; the file follows at the next write.
    void deleteAll();
    /// Writes every change so far to the file, durably; false (and a log line) when it could not.
    bool flush();
    /// Hands this frame's changes to the background writer (a consistent point between frames).
    void endFrame();
    /// Every key with its type and value, sorted by key.
    std::vector<PrefsEntry> entries() const;
    /// The file of the store (empty for a store in memory).
    const std::string& path() const { return path_; }

  private:
    struct Slot {
        PrefsValue value;
        bool dirty = false;  // changed since the last hand-over
        PrefsQueue::Ticket ticket;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
    // The slot last found through a given key text: callers pass the same literal every
    // frame, so checking that pointer's slot is cheaper than hashing the key.
    struct RecentKey {
        const char* text = nullptr;
        Map::value_type* node = nullptr;
    };
    // Key texts are cached in sets of four entries (one cache line) chosen by the pointer, so
    // that two of the holders' keys landing in the same set do not evict each other every frame.
    static constexpr size_t kRecentWays = 4;
    static constexpr size_t kRecentSets = 64;

    Prefs(std::string path, std::unique_ptr<PrefsDatabase> database, std::vector<PrefsEntry> entries,
          std::chrono::milliseconds writerInterval, bool backgroundWriter = true);
    static std::unique_ptr<PrefsDatabase> openDatabase(const std::string& path,
                                                       std::vector<PrefsEntry>& entries, bool scratch);
    // By reference: a 12-byte value passed in registers is packed and unpacked through the
    // stack, and the partial stores stall the load that follows them on every write.
    void set(std::string_view key, const PrefsValue& value);
    // The first write of a key, out of line for the same reason as findAndRemember().
    [[gnu::noinline]] void addKey(std::string_view key, const PrefsValue& value);
    Map::value_type* findNode(std::string_view key) const;
    // Out of line, so that a key found in the cache does not save the registers the map lookup needs.
    [[gnu::noinline]] Map::value_type* findAndRemember(std::string_view key, RecentKey* set) const;
    const PrefsValue* find(std::string_view key) const;
    void publish();
    bool commitPending(bool explicitFlush);

    std::string path_;
    Map values_;
    alignas(64) mutable std::array<RecentKey, kRecentSets * kRecentWays> recent_{};
    std::vector<Map::value_type*> dirty_;  // the slots marked dirty, in the order they changed
    std::vector<PrefsQueue::Change> outgoing_;
    bool erasedSincePublish_ = false;

    PrefsQueue queue_;
    std::mutex fileMutex_;  // one writer of the file at a time: the background writer or flush()
    std::unique_ptr<PrefsDatabase> database_;
    bool failing_ = false;  // the last write failed (guarded by fileMutex_)
    std::unique_ptr<PrefsWriter> writer_;
};

}  // namespace engine
