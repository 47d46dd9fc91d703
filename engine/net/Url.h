#pragma once

#include <string>
#include <string_view>

namespace rt {

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so the
// text is one value in a query.
std::string UrlEscape(std::string_view text);

// A service's base address with one trailing '/', or empty when it is not a plain https://
// address (no spaces, controls, query or fragment).
std::string ServiceBase(std::string_view address);

}  // namespace rt
