#pragma once

// The point size that titles and name bars take from a size fitted to their height: 3
// less, then 1 less from 8 to 11, 2 less from 12 to 16, 3 less from 17 to 21 (nothing more
// below 8 or from 22 up). The one ladder every such title uses; callers add their own bounds.
namespace PointSizeLadder {

int reduced(int fittedSize);

} // namespace PointSizeLadder
