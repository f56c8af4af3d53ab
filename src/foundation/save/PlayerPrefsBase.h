#pragma once
#include <string>
#include <string_view>

namespace orvex::sdk {

/// Typed reads and writes of the preference store. Keys and values go to the store
/// unchanged: saved games depend on that plain form. A read that finds no value returns
/// the default passed with it. Nothing here asks the store to write to disk; the engine
/// commits each frame's changes.
class PlayerPrefsBase {
public:
    /// The one wrapper, made on the first call.
    static PlayerPrefsBase& Instance();

    int getInt(std::string_view key, int valdef) const;
    void setInt(std::string_view key, int val);
    std::string getString(std::string_view key, std::string_view valdef) const;
    void setString(std::string_view key, std::string_view val);
    float getFloat(std::string_view key, float valdef) const;
    void setFloat(std::string_view key, float val);
    /// The stored form of a key: the key itself.
    std::string getKey(std::string_view key) const { return std::string(key); }
};

}  // namespace orvex::sdk
