/*
 * Gives callers the version text without including the build configuration.
 */
#pragma once

namespace korvel {
const char* versionText();
}
