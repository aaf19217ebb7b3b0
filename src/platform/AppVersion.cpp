/*
 * Hands out the four version numbers compiled in from VestrelVersion and joins them with dots,
 * such as 1.2.3.4.
 */
#include "AppVersion.h"
#include "VestrelVersion.h"

namespace AppVersion {
int major() { return VestrelVersion::Major; }
int minor() { return VestrelVersion::Minor; }
int release() { return VestrelVersion::Release; }
int build() { return VestrelVersion::Build; }
QString text() { return QStringLiteral("%1.%2.%3.%4").arg(major()).arg(minor()).arg(release()).arg(build()); }
} // namespace AppVersion
