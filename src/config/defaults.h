#pragma once
// The reset values that "Yeni" gives a configuration.
#include "config/configuration.h"

namespace zn {

// The device password a new configuration starts with unless the program settings name another.
inline constexpr QLatin1StringView kFactoryDevicePassword("5830926");

// Sets all 48 settings to their reset values and recreates the five tables with their fixed rows
// (24, 8, 40, 20 and 128) and default cells. defaultPassword is the configured seven-digit password.
void Yeni(Configuration& config, const QString& defaultPassword);

} // namespace zn
