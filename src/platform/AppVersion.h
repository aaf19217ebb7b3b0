#pragma once
#include <QString>

// The program's own version, compiled in from the project version.
namespace AppVersion {
int major();
int minor();
int release();
int build();
// "major.minor.release.build"
QString text();
} // namespace AppVersion
