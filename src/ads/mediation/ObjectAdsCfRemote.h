#pragma once
#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

namespace orvex::sdk {

class ObjectAdsCf;

/// A remote member of the wrong type, or a number that does not fit: the remote
/// configuration parse that met it stops there.
struct AdsConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Applies the members of one country object of the remote ad configuration to `cf`, in
/// their fixed order; absent members leave their fields as they were. Seconds members are
/// held in milliseconds. Throws AdsConfigError on a member of the wrong type.
void applyRemoteMembers(ObjectAdsCf& cf, const nlohmann::ordered_json& members);

/// Applies the optional floor strings "cf_banner" and "cf_full" of one country object of
/// the remote floor configuration. Throws AdsConfigError when one is not text.
void applyRemoteFloor(ObjectAdsCf& cf, const nlohmann::ordered_json& members);

}  // namespace orvex::sdk
