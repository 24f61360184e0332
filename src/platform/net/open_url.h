#pragma once

#include <string>
#include <string_view>

namespace gw {

/// Opens a web page or a store page with the desktop's opener ("xdg-open").
///
/// Only "http://" and "https://" addresses with a host and "market://" store addresses are
/// opened; any other scheme ("javascript:", "file:"...), an address with control characters and
/// anything that is not an address are refused and logged. The address reaches the opener as its
/// one argument, started directly (no shell sees it), and the opener runs on its own: the call
/// does not wait for it. True when the opener was started.
bool OpenUrl(std::string_view address);

/// True when OpenUrl would pass `address` on (the checks above, without opening anything).
bool IsOpenableUrl(std::string_view address);

/// The program OpenUrl starts, found on PATH unless it holds a slash. Tests point it at a
/// recorder; "" restores the default.
void SetUrlOpenerProgram(std::string program);
const std::string& UrlOpenerProgram();

}  // namespace gw
