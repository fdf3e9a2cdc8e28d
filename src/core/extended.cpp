/*
 * Holds the out-of-line throw that the inline extended operations call on overflow.
 */
#include "extended.h"

namespace lintaro::detail {

void ThrowOverflow() { throw FloatOverflowError(); }

}  // namespace lintaro::detail
