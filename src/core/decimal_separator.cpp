/*
 * Checks whether a separator setting from the system is one usable ASCII character, and falls back
 * to the full stop otherwise.
 */
#include "decimal_separator.h"

namespace lintaro {

bool IsAllowedDecimalSeparator(std::string_view setting) {
  if (setting.size() != 1) return false;
  const auto byte = static_cast<unsigned char>(setting[0]);
  // Blanks, control bytes, DEL and every non-ASCII byte fail here, so a multi-byte setting never
  // passes.
  if (byte <= 0x20 || byte >= 0x7F) return false;
  if (byte >= '0' && byte <= '9') return false;
  return byte != '+' && byte != '-' && byte != 'E' && byte != 'e';
}

char DecimalSeparatorOrFullStop(std::string_view setting) {
  return IsAllowedDecimalSeparator(setting) ? setting[0] : kFullStop;
}

}  // namespace lintaro
