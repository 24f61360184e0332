#pragma once

#include <string>

namespace gw {

/// One brand of the maker: the pages its links open. The shell's identity asset carries the brand
/// in use; the brand file on the settings server may replace its values.
struct ApplicationBrand {
    std::string BrandName;
    std::string MoreAppURL_Android;
    std::string MoreAppsURL_iOS;
    std::string FB_URL;
    std::string Twitter_URL;
    std::string GPlus_URL;
    std::string NetworkAppID;  ///< the advertisement network's application identifier for this brand
};

}  // namespace gw
