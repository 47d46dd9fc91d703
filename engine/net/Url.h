#pragma once

#include <string>
#include <string_view>

namespace rt {

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so the
// text is one value in a query.
std::string UrlEscape(std::string_view text);

}  // namespace rt
