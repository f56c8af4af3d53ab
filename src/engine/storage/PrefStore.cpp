/*
 * Keeps int, float and text preferences in memory, with a SQLite table behind them. Opening a file
 * loads the whole table into values_, and the getters look only there. Setters and deleteKey
 * change values_ and mark the key in dirty_; commit turns those marks into one transaction and
 * clears them once it succeeds. A null db_ means memory only, with the marks left standing.
 */
#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {
bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
}  // namespace

PrefStore::~PrefStore() {
    close();
}

void PrefStore::close() {
    if (db_) {
        // The commit needs the handle, so it comes before the close; open and openInMemory rely on
        // this to write the old store's changes before they clear the maps.
        commit();
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void PrefStore::openInMemory() {
    close();
    values_.clear();
    dirty_.clear();
}

bool PrefStore::open(const std::filesystem::path& file) {
    close();
    file_ = file;
    values_.clear();
    dirty_.clear();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK &&
            load())
            return true;
        // SQLite can hand back a handle even when opening fails, so it is closed here too, after
        // the message and code have been read from it.
        std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
        // Only these two codes, and only on the first pass, lead to a move and a second try at the
        // same path.
        if (attempt == 0 && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)) {
            // Keep the damaged file for inspection; never write over it.
            auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
            movedAside_ = file;
            movedAside_ += ".damaged-" + std::to_string(stamp);
            std::filesystem::rename(file, movedAside_, ec);
            // The side files follow under the new name, so that they stay paired with the moved
            // database and the fresh one does not meet an old log.
            for (const char* suffix : {"-wal", "-shm"}) {
                auto side = file;
                side += suffix;
                auto sideTo = movedAside_;
                sideTo += suffix;
                if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, sideTo, ec);
            }
            log::warn("the saved settings at {} were damaged and were moved to {}", file.string(),
                      movedAside_.string());
            if (!ec) continue;
        }
        reportOnce(why);
        return false;
    }
    return false;
}

bool PrefStore::load() {
    if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=NORMAL")) {
        // A read-only place still lets us read; WAL needs to write its side file.
        exec(db_, "PRAGMA journal_mode=DELETE");
    }
    // The value column has no declared type, so SQLite keeps each value's storage class: a float
    // 2.0 comes back as SQLITE_FLOAT, not as an integer.
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) {
        sqlite3_stmt* probe = nullptr;
        // Preparing the query is enough to test that the table is there; it is never stepped.
        bool readable =
            sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!readable) return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER:
                values_[key] = int(sqlite3_column_int64(st, 1));
                break;
            case SQLITE_FLOAT:
                values_[key] = float(sqlite3_column_double(st, 1));
                break;
            case SQLITE_TEXT:
                values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                break;
            default:
                break;  // blobs and nulls read as absent
        }
    }
    sqlite3_finalize(st);
    // Any other code means the read broke off early; open then drops the part already loaded.
    return rc == SQLITE_DONE;
}

int PrefStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto p = std::get_if<int>(&it->second)) return *p;
    return def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto p = std::get_if<float>(&it->second)) return *p;
    return def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    if (auto p = std::get_if<std::string>(&it->second)) return *p;
    return std::string(def);
}

bool PrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::setInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    // False marks a write. With one entry per key the last change wins: a set after a deleteKey
    // turns the mark back, and ten sets before a commit cost one row.
    dirty_[std::string(key)] = false;
}
void PrefStore::setFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    dirty_[std::string(key)] = false;
}
void PrefStore::setString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    dirty_[std::string(key)] = false;
}
void PrefStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // The mark outlives the erased value, so that commit knows which row to remove.
    dirty_[std::string(key)] = true;
}

void PrefStore::reportOnce(std::string_view what) {
    if (reported_) return;
    reported_ = true;
    log::error("progress cannot be saved ({}); the game goes on and keeps it until it can", what);
}

void PrefStore::commit() {
    if (dirty_.empty() || !db_) return;
    // Takes the write lock at once, so a database locked by another writer fails here, before any
    // row is touched.
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &put,
                                  nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    // The first failure ends the loop, and the whole batch is then rolled back.
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = it->first;
        auto v = values_.find(key);
        if (it->second || v == values_.end()) {
            sqlite3_bind_text(del, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(del) == SQLITE_DONE;
            sqlite3_reset(del);
            continue;
        }
        sqlite3_bind_text(put, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
        if (auto i = std::get_if<int>(&v->second))
            sqlite3_bind_int64(put, 2, *i);
        else if (auto f = std::get_if<float>(&v->second))
            sqlite3_bind_double(put, 2, double(*f));
        else {
            auto& s = std::get<std::string>(v->second);
            sqlite3_bind_text(put, 2, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && exec(db_, "COMMIT")) {
        dirty_.clear();
        // A success rearms the report, so a later run of failures is logged once more.
        reported_ = false;
        return;
    }
    // Read before the rollback, which replaces the connection's last message.
    std::string why = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
    reportOnce(why);  // the changes stay pending and go with the next commit
}

}  // namespace eng
