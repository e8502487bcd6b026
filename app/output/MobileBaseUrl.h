#pragma once

#include <QString>

class Profile;

// The address of the maker's mobile pages that the page's links start with: the environment
// variable PERTN_MOBILE_BASE_URL, else the profile value "MobileBaseUrl", else our default.
// Without a trailing "/".
QString MobileBaseUrl(const Profile& profile);
