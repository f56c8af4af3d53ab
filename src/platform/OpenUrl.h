#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace plat {

/// Opens a link in the desktop's browser. Only http and https links pass, and store
/// links "market://details?id=PACKAGE", which open the store's web page for the
/// package; anything else is refused with a log line. The URL reaches the opener
/// program as one argument, never through a shell. Returns whether it was started.
bool openUrl(std::string_view url);

/// The address openUrl would hand to the browser, or nothing when it refuses the link.
std::optional<std::string> browserAddress(std::string_view url);

/// The program started with the address; "xdg-open" unless a test sets another.
void setUrlOpener(std::string program);
/// Waits for the opener programs started so far to end; for tests.
void waitForUrlOpeners();

}  // namespace plat
