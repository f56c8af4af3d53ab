#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace eng {

/// The preference store: int, float and text values by key, kept in SQLite. Reads come
/// from memory; the changes of a frame are written at its end as one transaction, so
/// that a kill at any moment leaves the values of the last finished frame.
class PrefStore {
public:
    PrefStore() = default;
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;

    /// Opens (or creates) the store. A damaged file is moved aside and a new one begun;
    /// an unwritable place leaves the store in memory only. Returns whether it is on disk.
    bool open(const std::filesystem::path& file);
    /// Keeps everything in memory (tests, throw-away saves).
    void openInMemory();
    void close();

    /// A value of another type reads as the default.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    /// Writes the changes made since the last commit in one transaction.
    void commit();
    bool onDisk() const { return db_ != nullptr; }
    /// The file a damaged store was moved to at open, if any.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    size_t pendingWrites() const { return dirty_.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    bool load();
    void reportOnce(std::string_view what);

    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, bool, std::less<>> dirty_;  ///< key -> deleted
    std::filesystem::path file_, movedAside_;
    bool reported_ = false;
};

}  // namespace eng
